#pragma once
// Fixture files for tests that need no temporary home.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::filesystem::path fixturePath(const std::string& name) { return std::filesystem::path(TIBBET_FIXTURES) / name; }

inline std::string readFixture(const std::string& name)
{
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folders of src/ form layers: a folder includes only folders below it, and no folders
// include each other in a circle. The order is written once, here and in the README.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom to top; folders on one line are side by side and do not include each other.
const std::vector<std::vector<std::string>> kLayers = {
    {"framework"},
    {"calendar"},
    {"render"},
    {"export"},
    {"controls"},
    {"editing", "settings", "print"},
    {"window"},
    {"app"},
};

struct Include {
    std::string file; // path below src/
    std::string from; // folder of the file
    std::string to;   // folder the include names
};

std::vector<Include> includesOf(const fs::path& src)
{
    static const std::regex line(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path rel = fs::relative(entry.path(), src);
        if (!entry.is_regular_file() || std::distance(rel.begin(), rel.end()) < 2)
            continue; // the entry point sits at the top, above every folder
        std::ifstream in(entry.path());
        std::string text;
        std::smatch m;
        while (std::getline(in, text)) {
            if (std::regex_search(text, m, line))
                found.push_back({rel.generic_string(), rel.begin()->string(), m[1]});
        }
    }
    return found;
}

// Every include that breaks the order, and every circle of folders, as one line each.
std::vector<std::string> layerProblems(const std::vector<Include>& includes)
{
    std::map<std::string, std::size_t> level;
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        for (const std::string& folder : kLayers[i])
            level[folder] = i;

    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> graph;
    for (const Include& inc : includes) {
        if (inc.from == inc.to)
            continue;
        graph[inc.from].insert(inc.to);
        const auto from = level.find(inc.from);
        const auto to = level.find(inc.to);
        if (from == level.end() || to == level.end())
            problems.push_back(inc.file + ": folder not in the layer list (" + inc.from + " -> " + inc.to + ")");
        else if (to->second >= from->second)
            problems.push_back(inc.file + ": " + inc.from + " includes " + inc.to + ", which is not below it");
    }

    // Depth-first search; a folder met again while still on the path closes a circle.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : graph[folder]) {
            if (state[next] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    circle += *it + " -> ";
                problems.push_back("circle: " + circle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : graph)
        if (state[folder] == 0)
            visit(folder);
    return problems;
}

} // namespace

TEST(Layers, SourceFoldersIncludeOnlyFoldersBelowThem)
{
    const auto includes = includesOf(TIBBET_SOURCE_DIR);
    ASSERT_FALSE(includes.empty());
    for (const std::string& problem : layerProblems(includes))
        ADD_FAILURE() << problem;
}

TEST(Layers, UpwardIncludesSidewaysIncludesAndCirclesAreFound)
{
    const auto problems = layerProblems({
        {"calendar/month_grid.cpp", "calendar", "app"},
        {"print/print_what_window.cpp", "print", "settings"},
        {"window/cal_window.cpp", "window", "editing"},
        {"editing/edit_date.cpp", "editing", "window"},
        {"gadgets/knob.cpp", "gadgets", "framework"},
        {"app/app.cpp", "app", "window"},
    });
    const std::vector<std::string> expected = {
        "calendar/month_grid.cpp: calendar includes app, which is not below it",
        "print/print_what_window.cpp: print includes settings, which is not below it",
        "editing/edit_date.cpp: editing includes window, which is not below it",
        "gadgets/knob.cpp: folder not in the layer list (gadgets -> framework)",
        "circle: window -> editing -> window",
    };
    EXPECT_EQ(problems, expected);
}

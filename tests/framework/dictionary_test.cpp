#include <gtest/gtest.h>

#include "framework/dictionary.h"

namespace {

std::vector<std::string> keysOf(const Dictionary<int>& d)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : d.entries())
        keys.push_back(key);
    return keys;
}

} // namespace

// Keys keep the order they were first stored in: storing again replaces the value in place,
// and a removed key stored again goes to the end.
TEST(Dictionary, KeepsFirstStoredOrder)
{
    Dictionary<int> d;
    d.setValue("1", 10);
    d.setValue("0", 0);
    d.setValue("2", 20);
    d.setValue("1", 11);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"1", "0", "2"}));
    ASSERT_NE(d.find("1"), nullptr);
    EXPECT_EQ(*d.find("1"), 11);

    EXPECT_TRUE(d.remove("1"));
    EXPECT_FALSE(d.remove("1"));
    EXPECT_FALSE(d.hasKey("1"));
    EXPECT_EQ(d.find("1"), nullptr);
    d.setValue("1", 12);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"0", "2", "1"}));
    EXPECT_EQ(d.count(), 3u);

    // Keys are compared exactly: no case folding, no trimming.
    EXPECT_FALSE(d.hasKey("1 "));
    d.setValue("a", 1);
    d.setValue("A", 2);
    EXPECT_EQ(*d.find("a"), 1);
    EXPECT_EQ(*d.find("A"), 2);

    d.clear();
    EXPECT_EQ(d.count(), 0u);
    EXPECT_FALSE(d.hasKey("0"));
}

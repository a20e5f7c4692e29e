// The flat map of text pairs: look-ups of near keys, keys that share a hash,
// growth from empty, and a refill after emptying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/text_pair_map.h"

namespace ui {
namespace {

using namespace std::string_literals;

TEST(TextPairMap, NearKeysAreDistinct) {
    // Pairs a careless hash or comparison would confuse: the split moved, an
    // empty side, a difference in the last byte of a long text, a NUL inside,
    // a blank at an edge, letter case, non-ASCII bytes.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"ab", "c"},
        {"a", "bc"},
        {"abc", ""},
        {"", "abc"},
        {"", ""},
        {" ", ""},
        {"Параметр 12345678", "Значение 1.1"},
        {"Параметр 12345678", "Значение 1.2"},
        {"Параметр 1234567", "8Значение 1.1"},
        {"x\0y"s, "z"},
        {"x", "z"},
        {"x ", "z"},
        {"X", "z"},
        {"0123456789abcdef", "0123456789abcdef"},
        {"0123456789abcdef", "0123456789abcdeg"},
    };
    TextPairMap<int> map;
    map.clear();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_TRUE(map.insert({keys[i].first, keys[i].second}, static_cast<int>(i)).second) << i;
    EXPECT_EQ(map.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int* v = map.find({keys[i].first, keys[i].second});
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, static_cast<int>(i));
    }
    EXPECT_EQ(map.find({"a", "b"}), nullptr);
    EXPECT_EQ(map.find({"ab", ""}), nullptr);
}

TEST(TextPairMap, KeysOfOneHashAreKeptApart) {
    struct Case {
        const char* what;
        std::uint64_t hash;  // every key of the case is stored under it
        int keys;
    };
    const Case cases[] = {
        {"two keys", 7, 2},
        {"a long chain", 7, 40},
        {"a chain that wraps past the last place", 0xffffffffULL, 12},
        {"a chain across growth", 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        for (int i = 0; i < c.keys; ++i) names.push_back("k" + std::to_string(i));
        TextPairMap<int> map;
        for (int i = 0; i < c.keys; ++i) {
            auto [value, added] = map.insert({names[static_cast<std::size_t>(i)], "v"}, c.hash, i);
            EXPECT_TRUE(added);
            EXPECT_EQ(*value, i);
        }
        for (int i = 0; i < c.keys; ++i) {
            const int* v = map.find({names[static_cast<std::size_t>(i)], "v"}, c.hash);
            ASSERT_NE(v, nullptr) << i;
            EXPECT_EQ(*v, i);
            // The same key again is found, not added.
            EXPECT_FALSE(map.insert({names[static_cast<std::size_t>(i)], "v"}, c.hash, -1).second);
        }
        EXPECT_EQ(map.find({"absent", "v"}, c.hash), nullptr);
        EXPECT_EQ(map.size(), static_cast<std::size_t>(c.keys));
    }
}

TEST(TextPairMap, GrowsAndRefills) {
    struct Case {
        const char* what;
        std::size_t room;  // given to clear
        int keys;
    };
    const Case cases[] = {
        {"no room given", 0, 5000},
        {"room for all", 5000, 5000},
        {"room for a few", 10, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names, values;
        for (int i = 0; i < c.keys; ++i) {
            names.push_back("Параметр " + std::to_string(i % 97));
            values.push_back("Значение " + std::to_string(i));
        }
        TextPairMap<int> map;
        for (int fill = 0; fill < 2; ++fill) {
            map.clear(c.room);
            EXPECT_TRUE(map.empty());
            EXPECT_EQ(map.find({names[0], values[0]}), nullptr);
            auto key = [&](int i) {
                return TextPair{names[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i)]};
            };
            for (int i = 0; i < c.keys; ++i) map[key(i)] = i + fill;
            ASSERT_EQ(map.size(), static_cast<std::size_t>(c.keys));
            for (int i = 0; i < c.keys; ++i) {
                const int* v = map.find(key(i));
                ASSERT_NE(v, nullptr) << i;
                EXPECT_EQ(*v, i + fill);
            }
            // Entries stay in the order they were added.
            EXPECT_EQ(map.entries().front().value, fill);
            EXPECT_EQ(map.entries().back().value, c.keys - 1 + fill);
        }
    }
}

TEST(TextPairMap, FirstValueOfAKeyStays) {
    TextPairMap<int> map;
    EXPECT_EQ(map.find({"a", "b"}), nullptr);  // never filled
    EXPECT_TRUE(map.insert({"a", "b"}, 1).second);
    auto [value, added] = map.insert({"a", "b"}, 2);
    EXPECT_FALSE(added);
    EXPECT_EQ(*value, 1);
    map[{"a", "b"}] = 3;
    EXPECT_EQ(*map.find({"a", "b"}), 3);
    EXPECT_EQ(map.size(), 1u);
}

}  // namespace
}  // namespace ui

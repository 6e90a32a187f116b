// The GUID table keeps every entry findable while neighbours that share a
// probe run come and go.
#include <gtest/gtest.h>

#include <map>

#include "network/transport/GuidTable.h"

using transport::Guid;
using transport::GuidTable;

TEST(GuidTable, FindsWhatIsLeftAfterAnyMixOfPutsAndErasures) {
    GuidTable<int> table;
    std::map<uint64_t, int> expected;
    // Small sequential values crowd the same runs; large ones are spread like drawn GUIDs.
    auto key = [](int n) { return n % 3 == 0 ? uint64_t(n) : uint64_t(n) * 0x5851f42d4c957f2dull + 1; };
    for (int n = 1; n <= 300; ++n) {
        table.put(Guid{key(n)}, n);
        expected[key(n)] = n;
        if (n % 4 == 0) {
            const uint64_t gone = key(n / 2);
            EXPECT_EQ(table.erase(Guid{gone}), expected.erase(gone) == 1);
        }
    }
    table.put(Guid{key(7)}, -7);
    expected[key(7)] = -7;
    ASSERT_EQ(table.size(), expected.size());
    for (int n = 1; n <= 300; ++n) {
        const auto found = expected.find(key(n));
        const int* value = table.find(Guid{key(n)});
        if (found == expected.end()) {
            EXPECT_EQ(value, nullptr) << n;
        } else {
            ASSERT_NE(value, nullptr) << n;
            EXPECT_EQ(*value, found->second) << n;
        }
    }
    EXPECT_FALSE(table.contains(Guid{}));
    table.put(Guid{}, 1);
    EXPECT_EQ(table.size(), expected.size()) << "an unassigned GUID is never kept";
    table.clear();
    EXPECT_FALSE(table.contains(Guid{key(1)}));
}

// The selector table against the message table it mirrors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "registration/message_table.h"
#include "script/selector_table.h"

using namespace pellumor;

TEST(SelectorTable, HasARowForEveryMethodLineAndNoneBeyond) {
    // The message table is kept as a head and a tail; the head is made a std::string first because
    // two character arrays cannot be added.
    const std::string table = std::string(kMessageTableHead) + kMessageTableTail;
    EXPECT_EQ(table.size(), kMessageTableLength);
    EXPECT_EQ(std::strlen(kMessageTableHead), kMessageTableHeadLength);
    int globals = 0;
    for (int32_t selector = 1; selector <= kSelectorCount; ++selector) {
        const SelectorRow* row = selectorRow(selector);
        ASSERT_NE(row, nullptr);
        // The two comparisons differ only when exactly one pointer is null, so a row with both a
        // method and a global, or with neither, fails.
        EXPECT_NE(row->method == nullptr, row->global == nullptr) << selector;
        EXPECT_NE(row->entry, nullptr) << selector;
        globals += row->global != nullptr;
    }
    EXPECT_EQ(globals, 2);
    EXPECT_NE(selectorRow(12)->global, nullptr);
    EXPECT_NE(selectorRow(13)->global, nullptr);
    // Selectors count from 1. Zero, negative and too large numbers must give null and not a
    // neighbouring row.
    EXPECT_EQ(selectorRow(0), nullptr);
    EXPECT_EQ(selectorRow(49), nullptr);
    EXPECT_EQ(selectorRow(-1), nullptr);
}

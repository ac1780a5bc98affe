// The values the host holds: giving one up gives up its latest hold, and what is left keeps
// the order the holds were taken in, through compaction too; checked against the plain list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "refhost/core/held_values.h"

namespace {

using pellumor::ScriptValue;

TEST(HeldValues, GivingUpTakesTheLatestHoldAndKeepsTheOrder) {
    std::mt19937 random(3);
    refhost::HeldValues held;
    std::vector<ScriptValue> plain;
    auto same = [](const ScriptValue& a, const ScriptValue& b) { return a.word[0] == b.word[0] && a.word[1] == b.word[1]; };
    for (int step = 0; step < 60000; ++step) {
        // Few distinct values, so that most are held more than once; more holds than drops
        // at first, then more drops, so that the list grows, compacts and empties.
        const ScriptValue v = {{static_cast<uint32_t>(random() % 300), static_cast<uint32_t>(random() % 3)}};
        const bool holding = step < 30000 ? random() % 3 != 0 : random() % 3 == 0;
        if (holding) {
            held.hold(v);
            plain.push_back(v);
        } else {
            auto latest = std::find_if(plain.rbegin(), plain.rend(), [&](const ScriptValue& h) { return same(h, v); });
            const bool wasHeld = latest != plain.rend();
            if (wasHeld) plain.erase(std::next(latest).base());
            ASSERT_EQ(held.drop(v), wasHeld) << "step " << step;
        }
        if (step % 997 == 0 || step == 59999) {
            std::vector<ScriptValue> order;
            held.forEach([&](const ScriptValue& h) { order.push_back(h); });
            ASSERT_EQ(order.size(), plain.size()) << "step " << step;
            for (size_t i = 0; i < order.size(); ++i) ASSERT_TRUE(same(order[i], plain[i])) << "step " << step << " at " << i;
        }
    }
    held.clear();
    EXPECT_FALSE(held.drop(ScriptValue{{1, 1}}));
}

}  // namespace

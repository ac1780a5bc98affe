// setResolution, restoreResolution, setCursorPos and SimulateClick against the virtual desktop.
#include <climits>
#include <cstring>

#include "host_test.h"

#if !defined(_WIN32)

using namespace pellumor;

namespace {

// Each test gets a new script object and reads the effects of its calls from the virtual desktop's
// request logs and state.
class DesktopMethods : public HostTest {
protected:
    refhost::ScriptObject& object = host.newObject();
    refhost::VirtualDesktop& desktop = world.desktop();

    // Looks at the logs of requests, not at the resulting state, so a request that the system
    // turned down also counts as touching the desktop.
    bool desktopUntouched() const {
        return desktop.displayRequests().empty() && desktop.cursorRequests().empty() &&
               desktop.mouseEvents().empty() && desktop.pauses().empty();
    }
};

// The record as the system reads it, byte by byte: zero but for the five fields asked for.
std::vector<uint8_t> pixelModeBytes(uint32_t width, uint32_t height, uint32_t depth) {
    std::vector<uint8_t> bytes(156, 0);
    auto put = [&](size_t offset, uint32_t value, size_t width_) {
        // Writes the lowest byte first: a width of 800, which is 0x320, puts 0x20 at offset 108
        // and 0x03 at offset 109.
        for (size_t i = 0; i < width_; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(36, 156, 2);        // size
    // The mask is the sum of 0x40000, 0x80000 and 0x100000, one bit for each of the three fields
    // named.
    put(40, 0x1C0000, 4);   // fields: bits per pixel, width, height
    put(104, depth, 4);
    put(108, width, 4);
    put(112, height, 4);
    return bytes;
}

// Copies the entire record, so that comparing it with pixelModeBytes also catches a stray value in
// a field that was not asked for.
std::vector<uint8_t> bytesOf(const refhost::DisplayRequest& request) {
    const auto* first = reinterpret_cast<const uint8_t*>(&request.record);
    return std::vector<uint8_t>(first, first + sizeof request.record);
}

}  // namespace

TEST_F(DesktopMethods, SetResolutionAsksForThePixelModeAloneAndAnswersZeroWhateverTheSystemSays) {
    // Success and failure answers alike must give kOk: the script learns nothing from the method
    // about whether the mode was changed.
    const int32_t answers[] = {refhost::kDisplayChanged, refhost::kDisplayBadMode, -1, 1};
    for (int32_t answer : answers) {
        SCOPED_TRACE(answer);
        desktop.answerDisplayChanges(answer);
        // The log grows across the loop, so each round checks for exactly one more request and
        // then looks at the last one.
        const size_t before = desktop.displayRequests().size();
        const refhost::CallOutcome out =
            object.call(refhost::sel::setResolution, {world.integer(800), world.integer(600), world.integer(16)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        ASSERT_EQ(desktop.displayRequests().size(), before + 1);
        const refhost::DisplayRequest& request = desktop.displayRequests().back();
        EXPECT_TRUE(request.hasRecord);
        EXPECT_EQ(bytesOf(request), pixelModeBytes(800, 600, 16));
        EXPECT_EQ(request.flags, 4u);
    }
}

TEST_F(DesktopMethods, SetResolutionIsTemporaryAndRestoreResolutionReturnsToTheStoredMode) {
    // A copy taken before the change, so the later comparisons are against the original mode.
    const refhost::ScreenMode stored = desktop.storedScreen();
    object.call(refhost::sel::setResolution, {world.integer(800), world.integer(600), world.integer(16)});
    EXPECT_EQ(desktop.screen().width, 800u);
    EXPECT_EQ(desktop.screen().height, 600u);
    EXPECT_EQ(desktop.screen().bitsPerPixel, 16u);
    // The screen has changed but the stored mode has not, which is what lets restoreResolution
    // find its way back.
    EXPECT_EQ(desktop.storedScreen().width, stored.width);

    EXPECT_EQ(object.call(refhost::sel::restoreResolution).code, kOk);
    EXPECT_EQ(desktop.screen().width, stored.width);
    EXPECT_EQ(desktop.screen().height, stored.height);
    EXPECT_EQ(desktop.screen().bitsPerPixel, stored.bitsPerPixel);
}

TEST_F(DesktopMethods, RestoreResolutionAsksForTheStoredModeWithAnyArgumentOrNone) {
    struct Case {
        std::vector<ScriptValue> args;
        int32_t count;
    };
    // The count includes the object itself, so no arguments means 1 and two arguments mean 3. The
    // last case passes 0, less than a normal call has; it still runs because the selector's row
    // reads no arguments, and its entry then skips the count check.
    const Case cases[] = {
        {{}, 1}, {{world.integer(5)}, 2}, {{world.string("dummy")}, 2}, {{world.integer(1), world.integer(2)}, 3}, {{}, 0},
    };
    for (int32_t answer : {refhost::kDisplayChanged, -1}) {
        desktop.answerDisplayChanges(answer);
        for (const Case& c : cases) {
            const size_t before = desktop.displayRequests().size();
            const refhost::CallOutcome out = object.callWithCount(refhost::sel::restoreResolution, c.args, c.count);
            EXPECT_EQ(out.code, kOk) << c.count;
            EXPECT_FALSE(out.touched);
            ASSERT_EQ(desktop.displayRequests().size(), before + 1);
            // No record and flags of 0 together form the request for the stored mode.
            EXPECT_FALSE(desktop.displayRequests().back().hasRecord);
            EXPECT_EQ(desktop.displayRequests().back().flags, 0u);
        }
    }
    EXPECT_EQ(world.trace().count("HostValues.toInteger"), 0) << "the declared argument is never read";
}

TEST_F(DesktopMethods, SetCursorPosPassesTheNumbersOnAndMovesTheCursor) {
    EXPECT_EQ(object.call(refhost::sel::setCursorPos, {world.integer(100), world.integer(200)}).code, kOk);
    EXPECT_EQ(desktop.cursorX(), 100);
    EXPECT_EQ(desktop.cursorY(), 200);

    // Off the screen: the module passes the numbers as given; the system keeps the cursor on it.
    const refhost::CallOutcome out = object.call(refhost::sel::setCursorPos, {world.integer(-5), world.integer(INT_MAX)});
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    ASSERT_EQ(desktop.cursorRequests().size(), 2u);
    // The request log holds the raw numbers, while the cursor's own position below is limited to
    // the screen: x goes from -5 to 0, and y from INT_MAX to the height less one.
    EXPECT_EQ(desktop.cursorRequests()[1].x, -5);
    EXPECT_EQ(desktop.cursorRequests()[1].y, INT_MAX);
    EXPECT_EQ(desktop.cursorX(), 0);
    EXPECT_EQ(desktop.cursorY(), static_cast<int32_t>(desktop.screen().height) - 1);
}

TEST_F(DesktopMethods, SimulateClickPressesAndReleasesOneButtonWhereTheCursorStands) {
    struct Case {
        int32_t button;
        uint32_t down, up;
    };
    // Button 0 gives the pair 0x02 and 0x04, the left button's press and release. Other values,
    // negative and extreme ones included, give 0x08 and 0x10, the right button's pair.
    const Case cases[] = {
        {0, 0x02, 0x04}, {1, 0x08, 0x10}, {2, 0x08, 0x10}, {-1, 0x08, 0x10}, {INT_MIN, 0x08, 0x10}, {INT_MAX, 0x08, 0x10},
    };
    object.call(refhost::sel::setCursorPos, {world.integer(321), world.integer(123)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Drops the calls traced so far, so that the sequence checked below belongs to this click
        // alone.
        world.trace().clear();
        const size_t before = desktop.mouseEvents().size();
        const refhost::CallOutcome out = object.call(refhost::sel::SimulateClick, {world.integer(c.button)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        ASSERT_EQ(desktop.mouseEvents().size(), before + 2);
        const refhost::MouseEvent& down = desktop.mouseEvents()[before];
        const refhost::MouseEvent& up = desktop.mouseEvents()[before + 1];
        EXPECT_EQ(down.flags, c.down);
        EXPECT_EQ(up.flags, c.up);
        for (const refhost::MouseEvent& e : {down, up}) {
            // The three fields joined by OR are zero only if each one is: the click asks for no
            // movement of its own and happens at 321, 123, where the cursor was put before.
            EXPECT_EQ(e.dx | e.dy | e.data, 0u);
            EXPECT_EQ(e.extraInfo, 0u);
            EXPECT_EQ(e.x, 321);
            EXPECT_EQ(e.y, 123);
        }
        // The pause between press and release must show in the event times as at least 50; the
        // trace then confirms that the sleep lies between the two events.
        EXPECT_GE(up.time - down.time, 50u);
        EXPECT_EQ(world.trace().ops("Desktop."),
                  (std::vector<std::string>{"Desktop.mouse_event", "Desktop.Sleep", "Desktop.mouse_event"}));
    }
}

// An argument that is no integer: the conversion's code comes back and nothing reaches the desktop.
TEST_F(DesktopMethods, ArgumentsThatAreNoIntegersChangeNothingOnTheDesktop) {
    struct Case {
        int32_t selector;
        int arguments;
    };
    const Case cases[] = {{refhost::sel::setResolution, 3}, {refhost::sel::setCursorPos, 2}, {refhost::sel::SimulateClick, 1}};
    for (const Case& c : cases) {
        // Moves the fault through each argument position, so that a method that has already
        // converted some arguments is covered too. For setResolution with bad at 2, the first call
        // passes 7, "wide", 7; the second passes 7, 7, 7 and has the second conversion fail.
        for (int bad = 1; bad <= c.arguments; ++bad) {
            SCOPED_TRACE("selector " + std::to_string(c.selector) + ", argument " + std::to_string(bad));
            std::vector<ScriptValue> args(static_cast<size_t>(c.arguments), world.integer(7));
            args[static_cast<size_t>(bad - 1)] = world.symbolValue("wide");
            const refhost::CallOutcome refused = object.call(c.selector, args);
            EXPECT_EQ(refused.code, refhost::ErrBadValue);
            EXPECT_FALSE(refused.touched);

            args[static_cast<size_t>(bad - 1)] = world.integer(7);
            world.faults().clearAll();
            // A code injected here must come back as it is, which shows that the method passes on
            // the conversion's answer and does not put one of its own in its place.
            world.faults().failOn("HostValues.toInteger", bad, code(0x80045555));
            const refhost::CallOutcome failed = object.call(c.selector, args);
            world.faults().clearAll();
            EXPECT_EQ(failed.code, code(0x80045555));
            EXPECT_FALSE(failed.touched);
            // The logs are not reset within the test, so this covers both calls of this round and
            // the earlier rounds.
            EXPECT_TRUE(desktopUntouched());
        }
    }
}

TEST_F(DesktopMethods, NoActiveMovieKeepsTheDesktopAsItWas) {
    world.faults().failAlways("HostPlayer.getActiveMovie");
    // Three arguments are enough for each of the four selectors, since the entry's check sets only
    // a lower limit. The failure therefore comes from the movie fetch, which ends the call before
    // the method's code runs.
    const std::vector<ScriptValue> args = {world.integer(800), world.integer(600), world.integer(16)};
    for (int32_t selector : {refhost::sel::setResolution, refhost::sel::restoreResolution, refhost::sel::setCursorPos,
                             refhost::sel::SimulateClick})
        EXPECT_NE(object.call(selector, args).code, kOk) << selector;
    EXPECT_TRUE(desktopUntouched());
}

#endif

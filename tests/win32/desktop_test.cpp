// The desktop methods against the real desktop: Win32 under Wine on a virtual X display.
// The cursor, synthesised clicks, the display mode and the stage window's rectangle.
#include <cstdlib>
#include <string>

#include "host_test.h"
#include "refhost/desktop/windows.h"
#include "test_window.h"

using namespace pellumor;
using namespace win32test;

namespace {

// The object is made by its member initialiser, which runs before the constructor body. The wait
// for the desktop therefore follows it, and still precedes the first desktop call of a test.
class Win32Desktop : public HostTest {
protected:
    Win32Desktop() { waitForDesktop(); }
    refhost::ScriptObject& object = host.newObject();
};

// Whatever a test asked of the display, the next one starts from the stored mode.
struct StoredModeAfterwards {
    // A destructor also runs when an ASSERT leaves the test early, so the mode is restored then
    // too. The guard has to be declared before the first call that may change the mode.
    ~StoredModeAfterwards() { restoreDisplayMode(); }
};

}  // namespace

TEST_F(Win32Desktop, SetCursorPosMovesTheSystemCursor) {
    // The last point is the far corner of a 1024 by 768 screen. The system keeps the cursor on the
    // screen, so a smaller display would fail here.
    const struct {
        int32_t x, y;
    } points[] = {{10, 20}, {700, 500}, {0, 0}, {1023, 767}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const refhost::CallOutcome out = object.call(refhost::sel::setCursorPos, {world.integer(p.x), world.integer(p.y)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        // No tested point has a negative coordinate, so a position that was never filled in cannot
        // pass for one.
        int32_t x = -1, y = -1;
        cursorPosition(&x, &y);
        EXPECT_EQ(x, p.x);
        EXPECT_EQ(y, p.y);
    }
}

TEST_F(Win32Desktop, SimulateClickSendsOneDownAndOneUpToTheWindowUnderTheCursor50msApart) {
    TestWindow window(120, 100, 400, 300);
    const ScreenRect r = window.outerRect();
    // For the requested rectangle this is (320, 250), well inside the client area. A click on the
    // title bar or border would arrive as a non-client message, which the window does not record.
    placeCursor((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // Only 0 gives the left button; the other values tried, including the negative one, give the
    // right.
    const struct {
        int32_t button;
        bool right;
    } cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        // The clicks of the previous case would otherwise add to the two expected below.
        window.forgetButtons();
        const ScriptValue button = world.integer(c.button);
        refhost::CallOutcome out{};
        // The method runs on a worker thread so that this thread, which owns the window, can go on
        // taking its messages. Capturing by reference works because pumpWhile joins the worker
        // before it returns.
        window.pumpWhile([&] { out = object.call(refhost::sel::SimulateClick, {button}); }, 2);
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        const std::vector<ButtonMessage>& got = window.buttons();
        // ASSERT and not EXPECT, because the lines below index both messages.
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].right, c.right);
        EXPECT_TRUE(got[0].down);
        EXPECT_EQ(got[1].right, c.right);
        EXPECT_FALSE(got[1].down);
        // Only a lower bound is tested, since scheduling can lengthen the pause between down and
        // up.
        EXPECT_GE(got[1].time - got[0].time, 50);
    }
}

TEST_F(Win32Desktop, OnThePlainDisplayTheModeIsRefusedAndBothMethodsStillAnswerZero) {
    // This test and the next divide the two kinds of desktop between them: where one runs, the
    // other skips.
    if (inWineVirtualDesktop()) GTEST_SKIP() << "for the plain display";
    StoredModeAfterwards restore;
    // The size is taken before the first call and compared after each method, so a change by
    // either one shows.
    const int32_t width = screenWidth(), height = screenHeight();
    const refhost::CallOutcome set =
        object.call(refhost::sel::setResolution, {world.integer(800), world.integer(600), world.integer(16)});
    EXPECT_EQ(set.code, kOk);
    EXPECT_FALSE(set.touched);
    EXPECT_EQ(screenWidth(), width);
    EXPECT_EQ(screenHeight(), height);
    const refhost::CallOutcome back = object.call(refhost::sel::restoreResolution, {world.integer(0)});
    EXPECT_EQ(back.code, kOk);
    EXPECT_FALSE(back.touched);
    EXPECT_EQ(screenWidth(), width);
    EXPECT_EQ(screenHeight(), height);
}

// Registered a second time to run in a prefix whose programs show in a Wine virtual desktop,
// with PELLUMOR_EXPECT_VIRTUAL_DESKTOP set; elsewhere it has nothing to show.
TEST_F(Win32Desktop, InAVirtualDesktopTheScreenBecomes800By600AndReturnsToItsStoredSize) {
    if (!inWineVirtualDesktop()) {
        // With the variable set, a missing virtual desktop is a failure and not a skip; otherwise
        // a wrongly prepared prefix would go unnoticed. FAIL returns from the test, so the skip
        // below is not reached then.
        if (std::getenv("PELLUMOR_EXPECT_VIRTUAL_DESKTOP") != nullptr) FAIL() << "the prefix shows no virtual desktop";
        GTEST_SKIP() << "for a virtual desktop";
    }
    StoredModeAfterwards restore;
    const int32_t width = screenWidth(), height = screenHeight();
    // On a screen already 800 wide the change to 800 could not be told from no change.
    ASSERT_NE(width, 800);
    const refhost::CallOutcome set =
        object.call(refhost::sel::setResolution, {world.integer(800), world.integer(600), world.integer(16)});
    EXPECT_EQ(set.code, kOk);
    EXPECT_EQ(screenWidth(), 800);
    EXPECT_EQ(screenHeight(), 600);
    // restoreResolution reads no argument: none given.
    const refhost::CallOutcome back = object.call(refhost::sel::restoreResolution, {});
    EXPECT_EQ(back.code, kOk);
    EXPECT_FALSE(back.touched);
    EXPECT_EQ(screenWidth(), width);
    EXPECT_EQ(screenHeight(), height);
}

// The host's rect prints as rect(left, top, right, bottom); the four numbers differ at every
// place, so a field put in the wrong place shows.
std::string rectText(const ScreenRect& r) {
    return "rect(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

TEST_F(Win32Desktop, GetStageRectIsTheStageWindowsOuterRectangleAndFollowsItsMoves) {
    TestWindow window(130, 90, 420, 310);
    // The stage is pointed at the test's own window, so the rectangle the method returns can be
    // compared with the one the system reports.
    refhost::StageWindow& stage = world.movie().stageWindow();
    stage.info.kind = refhost::StageWindow::kNativeKind;
    stage.info.nativeWindow = window.nativeHandle();
    // The first place is where the window was created; the last has a negative left edge, which
    // must keep its sign.
    const struct {
        int32_t left, top;
    } places[] = {{130, 90}, {310, 260}, {-40, 35}};
    for (const auto& at : places) {
        SCOPED_TRACE(testing::Message() << "at " << at.left << ", " << at.top);
        window.moveTo(at.left, at.top);
        const ScreenRect r = window.outerRect();
        // These asserts make sure the move took effect, since an unmoved window would still match
        // its own rectangle. At (310, 260) the expected text is rect(310, 260, 730, 570), given
        // the size of 420 by 310.
        ASSERT_EQ(r.left, at.left);
        ASSERT_EQ(r.top, at.top);
        const refhost::CallOutcome out = object.call(refhost::sel::getStageRect);
        EXPECT_EQ(out.code, kOk);
        ASSERT_TRUE(out.touched);
        EXPECT_EQ(world.text(out.result), rectText(r));
    }
}

TEST_F(Win32Desktop, GetStageRectOfAWindowThatIsGoneIsAllZeros) {
    uint32_t gone = 0;
    {
        // The inner scope destroys the window before the call, while the number of its handle
        // lives on in gone.
        TestWindow window(200, 150, 300, 200);
        gone = window.nativeHandle();
    }
    refhost::StageWindow& stage = world.movie().stageWindow();
    stage.info.kind = refhost::StageWindow::kNativeKind;
    stage.info.nativeWindow = gone;
    const refhost::CallOutcome out = object.call(refhost::sel::getStageRect);
    EXPECT_EQ(out.code, kOk);
    ASSERT_TRUE(out.touched);
    EXPECT_EQ(world.text(out.result), "rect(0, 0, 0, 0)");
}

// winGetParent and getStageRect: the host's window handles and the stage's rectangle.
#include <climits>

#include "host_test.h"

using namespace pellumor;

namespace {

// stage is the same object the method gets from the movie, so tests set its fields directly and
// read its reference count after a call.
class WindowMethods : public HostTest {
protected:
    refhost::ScriptObject& object = host.newObject();
    refhost::StageWindow& stage = world.movie().stageWindow();

    // Slot in which the object keeps the stage window during a call; it must be null again
    // afterwards.
    static constexpr int kStageWindowSlot = 7;
};

}  // namespace

TEST_F(WindowMethods, WinGetParentListsInstanceThenWindow) {
    struct Case {
        int32_t instance, window;
        const char* list;
    };
    // 0x000300A2 is 3 * 65536 + 162 = 196770. The last case shows that handles become signed
    // numbers: the top bit gives a negative value and is not lost.
    const Case cases[] = {
        {0x00400000, 0x000300A2, "[4194304, 196770]"},
        {0, 0, "[0, 0]"},
        {-1, INT_MIN, "[-1, -2147483648]"},
    };
    for (const Case& c : cases) {
        world.appWindow().instance = c.instance;
        world.appWindow().window = c.window;
        const refhost::CallOutcome out = object.call(refhost::sel::winGetParent);
        EXPECT_EQ(out.code, kOk);
        ASSERT_TRUE(out.touched);
        EXPECT_EQ(world.text(out.result), c.list);
    }
}

TEST_F(WindowMethods, WinGetParentWithoutHandlesAnswersTheHostsCodeAndMakesNoList) {
    world.faults().failAlways("HostAppWindow.getAppInstanceAndWindow", code(0x80043333));
    const refhost::CallOutcome out = object.call(refhost::sel::winGetParent);
    EXPECT_EQ(out.code, code(0x80043333));
    EXPECT_FALSE(out.touched);
    // The handles are asked for before a list is made, so a failure there leaves no list to clean
    // up.
    EXPECT_EQ(world.trace().count("HostLists.newList"), 0);
}

// A failing list operation is passed over: the call answers 0 with what could be made, and
// neither an unmade list nor an unmade number is used.
TEST_F(WindowMethods, WinGetParentPassesOverFailingListOperations) {
    struct Case {
        const char* op;
        int nth;
        bool touched;
        const char* list;
    };
    // The first number is the instance and the second the window. When making or appending one
    // fails, the list holds just the other: a failure at the first leaves [196770]. Without a list
    // there is nothing to return, so the result stays untouched.
    const Case cases[] = {
        {"HostLists.newList", 1, false, ""},
        {"HostValues.fromInteger", 1, true, "[196770]"},
        {"HostValues.fromInteger", 2, true, "[4194304]"},
        {"HostLists.append", 1, true, "[196770]"},
        {"HostLists.append", 2, true, "[4194304]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " #" + std::to_string(c.nth));
        // Removes the fault of the previous case, so that only the one named in the trace can
        // strike.
        world.faults().clearAll();
        world.faults().failOn(c.op, c.nth);
        const refhost::CallOutcome out = object.call(refhost::sel::winGetParent);
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(out.touched, c.touched);
        // An untouched result holds no list, so its text is read only when one was set.
        if (c.touched) {
            EXPECT_EQ(world.text(out.result), c.list);
        }
    }
}

TEST_F(WindowMethods, GetStageRectOfANonNativeStageIsAllZeros) {
    // Zero, a neighbouring value, a negative and the largest integer: any kind other than the
    // native one is treated alike.
    for (int32_t kind : {0, 2, -1, INT_MAX}) {
        stage.info.kind = kind;
        world.trace().clear();
        const refhost::CallOutcome out = object.call(refhost::sel::getStageRect);
        EXPECT_EQ(out.code, kOk) << kind;
        ASSERT_TRUE(out.touched);
        EXPECT_EQ(world.text(out.result), "rect(0, 0, 0, 0)") << kind;
        // The count shows that the zeros do not come from a failed query: the system is not asked
        // at all.
        EXPECT_EQ(world.trace().count("Desktop.GetWindowRect"), 0) << kind;
    }
}

TEST_F(WindowMethods, GetStageRectFailuresAnswerTheHostsCodeAndReleaseTheStage) {
    // The first operation fails before a stage is held, the second while one is. The second case
    // thus proves that the error path releases the stage and empties the slot.
    for (const char* op : {"HostMovie.getStageWindow", "HostStageWindow.getWindowInfo"}) {
        SCOPED_TRACE(op);
        world.faults().clearAll();
        world.faults().failAlways(op, code(0x80044444));
        const refhost::CallOutcome out = object.call(refhost::sel::getStageRect);
        EXPECT_EQ(out.code, code(0x80044444));
        EXPECT_FALSE(out.touched);
        EXPECT_EQ(stage.moduleRefs(), 0);
        EXPECT_EQ(object.slot(kStageWindowSlot), nullptr);
    }
}

// The rectangle was found but could not be made into a value. The call still answers kOk, so only
// the untouched result tells the caller.
TEST_F(WindowMethods, GetStageRectWithoutARectValueLeavesTheResultAsPassed) {
    world.faults().failAlways("HostValues.fromRect");
    const refhost::CallOutcome out = object.call(refhost::sel::getStageRect);
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
}

TEST_F(WindowMethods, GetStageRectHoldsTheStageForOneCallOnly) {
    // A second call shows that the first left nothing behind on which the next would build.
    for (int call = 1; call <= 2; ++call) {
        const refhost::CallOutcome out = object.call(refhost::sel::getStageRect);
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(object.slot(kStageWindowSlot), nullptr) << "after call " << call;
        EXPECT_EQ(stage.moduleRefs(), 0) << "after call " << call;
    }
    // The stage is fetched anew and released in each call. Equal counts of 2 rule out a kept stage
    // as well as a leaked one.
    EXPECT_EQ(world.trace().count("HostMovie.getStageWindow"), 2);
    EXPECT_EQ(world.trace().count("HostStageWindow.release"), 2);
}

#if !defined(_WIN32)

// The host's rect prints as rect(left, top, right, bottom); the numbers are all different, so a
// field put in the wrong place shows.
TEST_F(WindowMethods, GetStageRectGivesTheWindowsOuterRectangleAndFollowsIt) {
    // The window starts out 648 wide and 506 high: 744 - 96 and 564 - 58. Returning width and
    // height in place of right and bottom would fail.
    const refhost::CallOutcome first = object.call(refhost::sel::getStageRect);
    EXPECT_EQ(first.code, kOk);
    EXPECT_EQ(world.text(first.result), "rect(96, 58, 744, 564)");
    // One query per call, made with the handle from the stage's own information.
    EXPECT_EQ(world.trace().lines("Desktop."),
              std::vector<std::string>{"Desktop.GetWindowRect " + std::to_string(stage.info.nativeWindow)});

    // The window changes between two calls on the same object, so a rectangle remembered from the
    // first would show. The negative edges must keep their signs.
    world.desktop().moveWindow(stage.info.nativeWindow, {-1200, 7, -400, 613});
    const refhost::CallOutcome moved = object.call(refhost::sel::getStageRect);
    EXPECT_EQ(world.text(moved.result), "rect(-1200, 7, -400, 613)");
}

TEST_F(WindowMethods, GetStageRectOfAWindowTheSystemDoesNotKnowIsAllZeros) {
    // Copied first, because the loop overwrites the field it came from.
    const uint32_t closed = stage.info.nativeWindow;
    world.desktop().closeWindow(closed);
    // A closed window, the null handle and a number that was never a window must all give the same
    // answer.
    for (uint32_t window : {closed, 0u, world.desktop().unknownWindow()}) {
        stage.info.nativeWindow = window;
        const refhost::CallOutcome out = object.call(refhost::sel::getStageRect);
        EXPECT_EQ(out.code, kOk) << window;
        EXPECT_EQ(world.text(out.result), "rect(0, 0, 0, 0)") << window;
    }
    // Unlike with a non-native stage, the system is asked for each handle, even for 0; the zeros
    // follow from its refusal.
    EXPECT_EQ(world.trace().count("Desktop.GetWindowRect"), 3);
}

#endif

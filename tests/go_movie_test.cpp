// goMovie: the command text it runs through "do", its length limits and refused names.
#include "host_test.h"
#include "refhost/movie/movie.h"

using namespace pellumor;
namespace sel = refhost::sel;

namespace {

class GoMovie : public HostTest {
protected:
    refhost::ScriptObject& object = host.newObject();
    refhost::Player& player = world.player();

    refhost::CallOutcome go(const std::string& name) { return object.call(sel::goMovie, {world.string(name)}); }
};

}  // namespace

TEST_F(GoMovie, JumpsToTheNamedMovie) {
    refhost::Movie& other = player.addMovie("Other Movie");
    const refhost::CallOutcome out = go("other movie");
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    EXPECT_EQ(player.commands, std::vector<std::string>{"go movie \"other movie\""});
    EXPECT_EQ(player.activeMovie, &other);
    EXPECT_EQ(world.trace().lines("HostPlayer.callHandler"), std::vector<std::string>{"HostPlayer.callHandler do 1"});
}

TEST_F(GoMovie, CommandLengthsUpToTheBuffer) {
    const std::string longest(1012, 'm');
    refhost::Movie& far = player.addMovie(longest);
    struct Case {
        std::string name;
        std::string command;
        Result code;
    } cases[] = {
        // An empty name is still quoted; no movie has it, and do says so.
        {"", "go movie \"\"", refhost::ErrNotFound},
        // 1012 characters make a command of 1023: it runs.
        {longest, "go movie \"" + longest + "\"", kOk},
        // A name that fills the conversion limit is cut there by the host's conversion.
        {longest + "xyz", "go movie \"" + longest + "\"", kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        player.commands.clear();
        player.activeMovie = &world.movie();
        EXPECT_EQ(go(c.name).code, c.code);
        ASSERT_EQ(player.commands, std::vector<std::string>{c.command});
        EXPECT_EQ(player.commands[0].size(), c.name.empty() ? 11u : 1023u);
        if (c.code == kOk) {
            EXPECT_EQ(player.activeMovie, &far);
        }
    }
}

TEST_F(GoMovie, NamesThatCouldLeaveTheirQuotesRunNothing) {
    player.addMovie("a");
    for (const char* name : {"a\"b", "a\rb", "a\nb", "\"", "a\" & quit & \"", "\n"}) {
        SCOPED_TRACE(name);
        world.trace().clear();
        const refhost::CallOutcome out = go(name);
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        EXPECT_EQ(world.trace().count("HostValues.fromString"), 0);
        EXPECT_EQ(world.trace().count("HostPlayer.callHandler"), 0);
    }
    EXPECT_TRUE(player.commands.empty());
    EXPECT_EQ(player.activeMovie, &world.movie());
}

TEST_F(GoMovie, EachFailingStepReturnsItsCodeAndTheCommandValueIsAlwaysReleased) {
    player.addMovie("b");
    struct Case {
        const char* fault;
        int nth;
        int handlerCalls;
    } cases[] = {
        {"HostValues.symbolFromString", 1, 0},
        {"HostValues.toString", 1, 0},
        {"HostValues.fromString", 1, 0},
        // The command value is made and handed over; the leak check sees that it is released.
        {"HostPlayer.callHandler", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        world.trace().clear();
        world.faults().clearAll();
        world.faults().failOn(c.fault, c.nth, code(0x80046666u));
        EXPECT_EQ(go("b").code, code(0x80046666u));
        EXPECT_EQ(world.trace().count("HostPlayer.callHandler"), c.handlerCalls);
        EXPECT_EQ(world.trace().count("HostValues.releaseValue"), c.handlerCalls);
    }
    world.faults().clearAll();
    EXPECT_EQ(player.activeMovie, &world.movie());
}

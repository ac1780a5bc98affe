// Handler calls, sprite messages and nested calls back into the same object.
#include "host_test.h"
#include "refhost/movie/movie.h"

using namespace pellumor;
using refhost::HandlerCall;
namespace sel = refhost::sel;

namespace {

// Calls script methods of one object that pass control on to handlers of the player, a movie or a
// sprite channel, and checks what the handlers receive and what the script gets back. A test binds
// lambdas as handlers first, then calls the object by selector and compares the returned code, the
// touched flag, the result and the host's trace. Handlers made by bindRecorder append to the
// shared list of calls, and texts turns script values into strings for comparison. Some handlers
// call the same object again while its outer call is still running, which tests how references to
// the movie are held. The trace grows through a test until it is cleared.
class HandlerCalls : public HostTest {
protected:
    refhost::ScriptObject& object = host.newObject();
    refhost::Player& player = world.player();

    // Binds a player handler that records its call and answers answer.
    void bindRecorder(const std::string& name, ScriptValue answer) {
        // The answer is captured by value because the handler runs after bindRecorder has
        // returned.
        player.handlers.bind(name, [this, answer](HandlerCall& call) {
            calls.push_back(call);
            return answer;
        });
    }
    std::vector<std::string> texts(const std::vector<ScriptValue>& values) {
        std::vector<std::string> out;
        // Literals keep the kinds of value apart: a string two comes out in quotes, a symbol two
        // as #two, so a symbol passed on as a string would show.
        for (const ScriptValue& v : values) out.push_back(world.literal(v));
        return out;
    }

    // Holds copies in the order the handlers ran, so the arguments can still be read after the
    // call has ended.
    std::vector<HandlerCall> calls;
};

}  // namespace

TEST_F(HandlerCalls, CallAFunctionHandsOnTheArgumentsAfterTheSymbolAndReturnsTheValue) {
    bindRecorder("answer", world.string("forty-two"));
    struct Case {
        std::vector<ScriptValue> extra;
        std::vector<std::string> seen;
    } cases[] = {
        {{}, {}},
        {{world.integer(1), world.symbolValue("two")}, {"1", "#two"}},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that calls[0] is this case's call; the trace is not cleared, so
        // the check after the loop sees both cases.
        calls.clear();
        // In the second case the method is given #answer, 1 and #two, and the handler must see
        // only 1 and #two.
        std::vector<ScriptValue> args = {world.symbolValue("answer")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const refhost::CallOutcome out = object.call(sel::callAFunction, args);
        EXPECT_EQ(out.code, kOk);
        ASSERT_TRUE(out.touched);
        EXPECT_EQ(world.text(out.result), "forty-two");
        // Stops the test here if the handler did not run, since calls[0] would then be read from
        // an empty vector.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].resultWanted);
        EXPECT_EQ(texts(calls[0].args), c.seen);
    }
    // The number at the end of each line counts the arguments without the handler's symbol: 0,
    // then 2.
    EXPECT_EQ(world.trace().lines("HostPlayer.callHandler"),
              (std::vector<std::string>{"HostPlayer.callHandler answer 0", "HostPlayer.callHandler answer 2"}));
}

TEST_F(HandlerCalls, CallACommandRunsTheHandlerAndYieldsNoValue) {
    bindRecorder("answer", world.integer(7));
    // The handler is named by a string here, not a symbol, and must be found all the same. Its
    // answer 7 must not show up as a result.
    const refhost::CallOutcome out = object.call(sel::callACommand, {world.string("answer"), world.integer(3)});
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].resultWanted);
    EXPECT_EQ(texts(calls[0].args), std::vector<std::string>{"3"});
}

TEST_F(HandlerCalls, AnArgumentThatIsNoSymbolReturnsTheConversionsCodeAndRunsNothing) {
    bindRecorder("answer", world.integer(7));
    for (int32_t selector : {sel::callAFunction, sel::callACommand}) {
        const refhost::CallOutcome out = object.call(selector, {world.integer(5), world.integer(6)});
        EXPECT_EQ(out.code, refhost::ErrBadValue) << selector;
        EXPECT_FALSE(out.touched);
    }
    // The trace shows that the player was not even asked; the empty list alone would miss a call
    // made under another name.
    EXPECT_EQ(world.trace().count("HostPlayer.callHandler"), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HandlerCalls, AFailedHandlerCallReturnsItsCodeAndLeavesTheResultAlone) {
    player.handlers.bind("broken", [](HandlerCall& call) {
        // A handler reports failure through the call's code, not through the value it returns.
        call.code = code(0x80041234u);
        return kVoidValue;
    });
    struct Case {
        const char* handler;
        Result code;
    } cases[] = {{"broken", code(0x80041234u)}, {"nobodyHome", refhost::ErrNotFound}};
    // One handler runs and fails, the other name is bound nowhere; both codes must arrive
    // unchanged.
    for (const Case& c : cases) {
        // The failed call poisons its result place: none of it may reach the script.
        const refhost::CallOutcome out = object.call(sel::callAFunction, {world.symbolValue(c.handler)});
        EXPECT_EQ(out.code, c.code) << c.handler;
        EXPECT_FALSE(out.touched) << c.handler;
    }
}

TEST_F(HandlerCalls, MovieHandlersAreReachedThroughThePlayer) {
    world.movie().handlers.bind("fromMovie", [this](HandlerCall&) { return world.integer(11); });
    // The symbol is in capitals although the handler was bound as fromMovie, so the lookup must
    // also ignore case.
    const refhost::CallOutcome out = object.call(sel::callAFunction, {world.symbolValue("FROMMOVIE")});
    EXPECT_EQ(out.code, kOk);
    EXPECT_EQ(world.text(out.result), "11");
}

TEST_F(HandlerCalls, AHandlerMayCallTheSameObjectAgainAndEveryReferenceIsReleasedOnce) {
    refhost::Movie& movie = world.movie();
    player.handlers.bind("inner", [this](HandlerCall&) { return world.integer(7); });
    std::vector<int32_t> movieRefsInside;
    player.handlers.bind("outer", [&](HandlerCall&) {
        movieRefsInside.push_back(movie.moduleRefs());
        const refhost::CallOutcome nested = object.call(sel::callAFunction, {world.symbolValue("inner")});
        // Sampled again after the nested call: 2 would mean it kept its own reference, 0 that it
        // gave back the outer call's.
        movieRefsInside.push_back(movie.moduleRefs());
        EXPECT_EQ(nested.code, kOk);
        return nested.result;
    });
    const refhost::CallOutcome out = object.call(sel::callAFunction, {world.symbolValue("outer")});
    EXPECT_EQ(out.code, kOk);
    EXPECT_EQ(world.text(out.result), "7");
    // The outer call keeps its movie while the nested one takes and gives back its own.
    EXPECT_EQ(movieRefsInside, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(movie.moduleRefs(), 0);
    EXPECT_EQ(movie.score.moduleRefs(), 0);
    // Two calls on the object, outer and nested, make two releases; together with the counts of 0
    // above, neither call released too often or too seldom.
    EXPECT_EQ(world.trace().count("HostMovie.release"), 2);
    EXPECT_EQ(world.trace().count("HostScore.release"), 2);
    EXPECT_EQ(object.slot(11), nullptr);
    EXPECT_EQ(object.slot(14), nullptr);
}

TEST_F(HandlerCalls, ANestedJumpLeavesTheOuterCallsMovieToTheOuterCall) {
    refhost::Movie& next = player.addMovie("next");
    player.handlers.bind("jump", [&](HandlerCall&) {
        EXPECT_EQ(object.call(sel::goMovie, {world.string("next")}).code, kOk);
        return kVoidValue;
    });
    EXPECT_EQ(object.call(sel::callACommand, {world.symbolValue("jump")}).code, kOk);
    EXPECT_EQ(player.activeMovie, &next);
    EXPECT_EQ(world.movie().moduleRefs(), 0);
    // Cleared so that the next check sees only what typeCount does. Its single getScore must go to
    // the new movie, which shows that the object did not hold on to the one it used before the
    // jump.
    world.trace().clear();
    object.call(sel::typeCount);
    EXPECT_EQ(world.trace().lines("HostMovie.getScore"), std::vector<std::string>{"HostMovie.getScore next"});
    EXPECT_EQ(next.moduleRefs(), 0);
}

TEST_F(HandlerCalls, SendSpriteMsgHandsTheSpriteTheMessageFirstAndReturnsZero) {
    std::vector<std::string> seen;
    // Starts at a value other than the expected 3, so a handler that never ran fails the check.
    int32_t channel = 0;
    // The handler's value goes back to the module, which has no use for it and must release it.
    world.movie().spriteHandlers[3].bind("hello", [&](HandlerCall& call) {
        seen = texts(call.args);
        channel = call.channel;
        return world.string("reply");
    });
    const refhost::CallOutcome out = object.call(
        sel::sendSpriteMsg,
        {world.integer(3), world.symbolValue("hello"), world.integer(1), world.string("two"), world.symbolValue("three")});
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    EXPECT_EQ(channel, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"#hello", "1", "\"two\"", "#three"}));
    // The count at the end is 4 because the message itself is included: #hello, 1, "two" and
    // #three. In the callHandler lines the symbol is left out.
    EXPECT_EQ(world.trace().lines("HostMovie.sendSpriteMessage"),
              std::vector<std::string>{"HostMovie.sendSpriteMessage 3 hello 4"});
    EXPECT_EQ(world.trace().lines("HostValues.releaseValue"), std::vector<std::string>{"HostValues.releaseValue \"reply\""});
}

TEST_F(HandlerCalls, SendSpriteMsgReturnsZeroWhateverTheSendAnswered) {
    world.movie().spriteHandlers[2].bind("fail", [](HandlerCall& call) {
        call.code = code(0x80045555u);
        return kVoidValue;
    });
    struct Case {
        const char* what;
        // A script value rather than a number, so that one case can pass a string as the channel.
        ScriptValue channel;
        const char* message;
        const char* fault;
    } cases[] = {
        {"no such handler", world.integer(2), "other", nullptr},
        {"no such channel", world.integer(0), "fail", nullptr},
        {"the handler fails", world.integer(2), "fail", nullptr},
        {"the send fails", world.integer(2), "fail", "HostMovie.sendSpriteMessage"},
        {"a channel that is no integer", world.string("two"), "fail", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // failAlways stays in force until cleared; without this the fault of the fourth case would
        // also hit the fifth.
        world.faults().clearAll();
        if (c.fault) world.faults().failAlways(c.fault);
        // A failed send poisons its value: releasing it would be found.
        const refhost::CallOutcome out = object.call(sel::sendSpriteMsg, {c.channel, world.symbolValue(c.message)});
        // Unlike callAFunction, which passes a failure's code on, this method answers kOk even
        // when the channel does not convert.
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
    }
    world.faults().clearAll();
}

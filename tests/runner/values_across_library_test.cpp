// What a script hands to the library comes back as it went in: every kind of value through
// each of the three handler calls, lists as the very lists the script holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/identifiers.h"
#include "host_test.h"
#include "refhost/core/codes.h"
#include "refhost/movie/cast.h"
#include "refhost/service.h"
#include "runner/language/parser.h"
#include "runner/xtra/value_bridge.h"
#include "runner/session/xtra_host.h"

namespace {

using runner::Value;

// A runner on the fixture's host whose put lines are kept; sprite channel 1 runs the script.
class ValuesAcrossLibrary : public HostTest {
protected:
    struct Window : runner::XtraHost {
        using XtraHost::XtraHost;
        void print(const std::string& line) override { lines.push_back(line); }
        std::vector<std::string> lines;
    };

    // The put lines joined by '|', then the error if the script stopped at one.
    std::string run(const std::string& text) {
        runner::TraceOutput trace(world.trace(), nullptr);
        Window xtra(host, trace, {});
        std::string error;
        EXPECT_TRUE(xtra.start(&error)) << error;
        xtra.addSpriteChannel(world.movie(), 1);
        runner::Interpreter in(xtra);
        std::string out;
        try {
            in.load(runner::parseScript(text));
            xtra.attach(in);
            in.runStart();
        } catch (const runner::ScriptError& e) {
            error = e.where("script");
        }
        for (size_t i = 0; i < xtra.lines.size(); ++i) out += (i ? "|" : "") + xtra.lines[i];
        return error.empty() ? out : out + "|" + error;
    }
};

TEST_F(ValuesAcrossLibrary, EveryKindReachesEachHandlerCallAndComesBackUnchanged) {
    struct Kind {
        const char* script;  // the value as the script writes it
        const char* shown;   // as put shows it, with its ilk
    };
    const Kind kinds[] = {
        {"7", "#integer, 7"},
        {"2.5", "#float, 2.5000"},
        {"\"text\"", "#string, \"text\""},
        {"#sym", "#symbol, #sym"},
        {"VOID", "#void, <Void>"},
        {"point(1, 2)", "#point, point(1, 2)"},
        {"rect(1, 2, 3, 4)", "#rect, rect(1, 2, 3, 4)"},
        {"[1, [2, 3]]", "#list, [1, [2, 3]]"},
        {"[#k: [6]]", "#propList, [#k: [6]]"},
        {"[[#a: 1.5], [:], []]", "#list, [[#a: 1.5000], [:], []]"},
        {"obj", "#instance, <Xtra child \"Pellumor\" 1>"},
    };
    // Each line shows the value's ilk, the value, and whether it is still equal to what was sent.
    const std::string handlers =
        "global sent\n"
        "on echo x\n  put [ilk(x), x, (x = sent)]\n  return x\nend\n"
        "on spriteEcho m, x\n  put [ilk(x), x, (x = sent), m]\nend\n"
        "obj = new(xtra \"Pellumor\")\n";
    const std::string calls =
        "r = callAFunction(obj, #echo, sent)\n"
        "put [ilk(r), r, (r = sent)]\n"
        "callACommand(obj, #echo, sent)\n"
        "sendSpriteMsg(obj, 1, #spriteEcho, sent)\n";
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.script);
        const std::string shown = std::string("-- [") + kind.shown + ", 1";
        EXPECT_EQ(run(handlers + "sent = " + kind.script + "\n" + calls),
                  shown + "]|" + shown + "]|" + shown + "]|" + shown + ", #spriteEcho]");
    }
}

// Points and rects the library takes and answers are the host's: a sprite's loc set through
// the score, a rect in a list the host keeps, the stage's rect as getStageRect answers it.
TEST_F(ValuesAcrossLibrary, PointsAndRectsCrossAsTheHostsOwn) {
    EXPECT_EQ(run("obj = new(xtra \"Pellumor\")\n"
                  "setScoreSpriteProp(obj, 1, \"loc\", point(7, -8))\n"
                  "put scoreSpriteProp(obj, 1, \"loc\") = point(7, -8)\n"
                  "put sprite(1).loc\n"
                  "setCastProp(obj, 1, \"selection\", [rect(1, 2, 3, 4)])\n"
                  "put castProp(obj, 1, \"selection\")[1].right\n"),
              "-- 1|-- point(7, -8)|-- 3");
#if !defined(_WIN32)
    // The virtual desktop's stage window: the stage's sides are where the library finds them.
    EXPECT_EQ(run("obj = new(xtra \"Pellumor\")\n"
                  "r = getStageRect(obj)\n"
                  "put r = rect(the stageLeft, the stageTop, the stageRight, the stageBottom)\n"
                  "put r.width > 0 and r.height > 0\n"),
              "-- 1|-- 1");
#endif
}

// A field's text the library set past the bound of a script's texts is refused where the
// script reads it, not cut.
TEST_F(ValuesAcrossLibrary, AFieldTextPastTheBoundIsRefused) {
    refhost::Member& field = world.movie().cast(1).addMember(30, "field", "long");
    const pellumor::ScriptValue text = world.string(std::string((16u << 20) + 1, 'x'));
    field.properties().put(world.symbol("text"), text);
    EXPECT_EQ(run("put length(field \"long\")"),
              "|script:1:12: the text of (member 30 of castLib 1) is longer than a script's texts may be (16777217 bytes)");
}

TEST_F(ValuesAcrossLibrary, AListIsTheCallersListInTheHandlerAndTheHandlersResultIsTheSameList) {
    const std::string handlers =
        "on grow l\n  append(l, 99)\nend\n"
        "on spriteGrow m, l\n  append(l, 99)\nend\n"
        "on growInner p\n  append(getProp(p, #k), 5)\nend\n"
        "on same l\n  return l\nend\n"
        "obj = new(xtra \"Pellumor\")\n";
    struct Case {
        const char* script;
        const char* output;
    };
    const Case cases[] = {
        {"m = [1]\ncallAFunction(obj, #grow, m)\nput m", "-- [1, 99]"},
        {"m = [1]\ncallACommand(obj, #grow, m)\nput m", "-- [1, 99]"},
        {"m = [1]\nsendSpriteMsg(obj, 1, #spriteGrow, m)\nput m", "-- [1, 99]"},
        // Nested in a property list it is the same list too.
        {"n = [1]\ncallACommand(obj, #growInner, [#k: n])\nput n", "-- [1, 5]"},
        {"m = [1]\nr = callAFunction(obj, #same, m)\nappend(r, 2)\nput m", "-- [1, 2]"},
        {"p = [#a: 1]\nr = callAFunction(obj, #same, p)\naddProp r, #b, 2\nput p", "-- [#a: 1, #b: 2]"},
        // The list the handler answers, inside another handler's answer.
        {"m = [1]\nr = callAFunction(obj, #same, [m])\nappend(getAt(r, 1), 3)\nput m", "-- [1, 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(handlers + c.script), c.output);
    }
}

// The host's models keep the script's list itself: the module reads what the script changed
// since, and the script changes what the host keeps.
TEST_F(ValuesAcrossLibrary, TheHostAndTheModuleSeeTheScriptsListAsItIsNow) {
    EXPECT_EQ(run("obj = new(xtra \"Pellumor\")\n"
                  "sel = [[1, 2]]\n"
                  "setCastProp(obj, 1, \"selection\", sel)\n"
                  "append(sel, [4, 4])\n"
                  "put getCastSel(obj, 1)\n"
                  "s = castProp(obj, 1, \"selection\")\n"
                  "append(s, [6, 6])\n"
                  "put sel\n"
                  "put getCastSel(obj, 1)\n"),
              "-- [1, 2, 4]|-- [[1, 2], [4, 4], [6, 6]]|-- [1, 2, 4, 6]");
}

// HostLists on the handle of a script's list works on that list; the list cannot be made to
// hold itself.
TEST_F(ValuesAcrossLibrary, HostListsOnAScriptsListChangeThatList) {
    runner::ValueBridge bridge(world, {[](const Value&, runner::Position) { return std::string("object"); },
                                       [](const std::string& name) { return Value::object(name, 0); }});
    auto* lists = service<pellumor::HostLists>(world, pellumor::ids::HostLists);
    auto* values = service<pellumor::HostValues>(world, pellumor::ids::HostValues);
    const Value script = Value::listValue({Value::integerValue(1)});
    pellumor::ScriptValue handle = bridge.toHost(script, {});
    const pellumor::ScriptValue five = world.integer(5);
    EXPECT_EQ(lists->append(&handle, &five), pellumor::kOk);
    EXPECT_EQ(runner::literal(script), "[1, 5]");
    EXPECT_EQ(lists->count(&handle), 2);
    pellumor::ScriptValue item = pellumor::kVoidValue;
    ASSERT_EQ(lists->getAt(&handle, 2, &item), pellumor::kOk);
    int32_t n = 0;
    EXPECT_EQ(values->toInteger(&item, &n), pellumor::kOk);
    EXPECT_EQ(n, 5);
    values->releaseValue(&item);
    EXPECT_EQ(lists->append(&handle, &handle), refhost::ErrBadValue);
    EXPECT_EQ(runner::literal(script), "[1, 5]");
    EXPECT_EQ(bridge.fromHost(handle).list(), script.list());
    EXPECT_EQ(world.text(handle), "[1, 5]");
    values->releaseValue(&handle);
    lists->release();
    values->release();
}

}  // namespace

// Script instances are no lists, though they hold their properties as one: arithmetic
// refuses them at its place, and duplicate() gives the instance itself.
#include <gtest/gtest.h>

#include "runner/language/interpreter.h"
#include "runner/language/parser.h"

namespace {

struct Outcome {
    std::vector<std::string> output;
    std::string error;
};

Outcome runWithNode(const std::string& text) {
    runner::NoLibrary env;
    runner::Interpreter in(env, runner::Limits{});
    Outcome out;
    try {
        in.loadNamed("node", runner::parseScript("property v\non new me\n  return me\nend\n"));
        in.load(runner::parseScript(text));
        in.runStart();
    } catch (const runner::ScriptError& e) {
        out.error = e.where("");
    }
    out.output = env.lines;
    return out;
}

TEST(RunnerInstanceValues, ArithmeticOnAnInstanceIsAnErrorAtItsPlace) {
    struct Case {
        const char* expression;
        const char* error;
    };
    const Case cases[] = {
        {"x + 1", "2:7: '+' needs numbers, not <offspring \"node\" 2 1> and 1"},
        {"1 + x", "2:7: '+' needs numbers, not 1 and <offspring \"node\" 2 1>"},
        {"-x", "2:5: '-' needs a number, not <offspring \"node\" 1 1>"},
        {"x * x", "2:7: '*' needs numbers, not <offspring \"node\" 3 1> and <offspring \"node\" 3 1>"},
        {"x / 2", "2:7: '/' needs numbers, not <offspring \"node\" 1 1> and 2"},
        {"x mod 2", "2:7: 'mod' needs numbers, not <offspring \"node\" 1 1> and 2"},
        {"[x] * 2", "2:9: '*' needs numbers, not <offspring \"node\" 2 1> and 2"},
        {"[1, 2] + x", "2:12: '+' needs numbers, not 1 and <offspring \"node\" 2 1>"},
    };
    for (const Case& c : cases) {
        const Outcome out = runWithNode(std::string("x = new(script \"node\")\nput ") + c.expression);
        EXPECT_EQ(out.error, c.error) << c.expression;
        EXPECT_TRUE(out.output.empty()) << c.expression;
    }
}

TEST(RunnerInstanceValues, DuplicateCopiesListsButKeepsTheirInstances) {
    const Outcome out = runWithNode(
        "x = new(script \"node\")\nx.v = 1\nput duplicate(x) = x\nput ilk(duplicate(x))\n"
        "l = duplicate([x, [x]])\nl[1].v = 2\nput x.v && (l[2][1] = x)");
    EXPECT_EQ(out.error, "");
    ASSERT_EQ(out.output.size(), 3u);
    EXPECT_EQ(out.output[0], "-- 1");
    EXPECT_EQ(out.output[1], "-- #instance");
    EXPECT_EQ(out.output[2], "-- \"2 1\"");
}

}  // namespace

namespace {

// A list or instance that would hold itself is refused however it comes about, also right
// after it was made; a chain of twenty thousand links, each given to the next just
// made, is no such case.
TEST(RunnerInstanceValues, NothingHoldsItselfAndLongChainsAreBuilt) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"l = []\nadd l, l", "2:1: add: a list cannot hold itself"},
        {"x = new(script \"node\")\nx.v = x", "2:1: an instance cannot hold itself"},
        {"x = new(script \"node\")\nl = [x]\nx.v = l", "3:1: an instance cannot hold itself"},
        {"x = new(script \"node\")\ny = new(script \"node\")\ny.v = x\nx.v = y", "4:1: an instance cannot hold itself"},
        {"x = new(script \"node\")\nl = [1]\nadd l, [x]\nx.v = l", "4:1: an instance cannot hold itself"},
        {"l = [1]\nm = [[l]]\nappend l, m", "3:1: append: a list cannot hold itself"},
        {"c = new(script \"node\")\nrepeat with i = 1 to 20000\n  x = new(script \"node\")\n  x.v = c\n  c = x\nend repeat\n"
         "n = 0\nrepeat while not voidP(c)\n  n = n + 1\n  c = c.v\nend repeat\nput n",
         ""},
    };
    for (const Case& c : cases) {
        const Outcome out = runWithNode(c.script);
        EXPECT_EQ(out.error, c.error) << c.script;
    }
    EXPECT_EQ(runWithNode(cases[6].script).output, std::vector<std::string>{"-- 20001"});
}

}  // namespace

// A handler's properties are its instance's first entries of those names, however the script
// spells them (twice, in another case) and whoever calls it: its own instance, another
// instance of the script, an ancestor's handler through its offspring.
TEST(RunnerInstanceValues, HandlersBindTheFirstPropertyOfEachName) {
    runner::NoLibrary env;
    runner::Interpreter in(env, runner::Limits{});
    in.loadNamed("base", runner::parseScript("property Count\non new me\n  Count = 100\n  return me\nend\n"
                                             "on bump me\n  count = count + 1\n  return count\nend\n"));
    in.loadNamed("pair", runner::parseScript("property a, B, A, ancestor\non new me\n  ancestor = new(script \"base\")\n"
                                             "  return me\nend\n"
                                             "on fill me, x\n  a = x\n  B = x * 10\n  A = A + 1\n  return a & \",\" & b\nend\n"));
    in.load(runner::parseScript("p = new(script \"pair\")\nq = new(script \"pair\")\n"
                                "put p.fill(1)\nput q.fill(5)\nput p.fill(7)\nput p.a & \",\" & p.b\n"
                                "put p.bump()\nput p.bump()\nput q.bump()\n"));
    in.runStart();
    EXPECT_EQ(env.lines, (std::vector<std::string>{"-- \"2,10\"", "-- \"6,50\"", "-- \"8,70\"", "-- \"8,70\"", "-- 101",
                                                   "-- 102", "-- 101"}));
}

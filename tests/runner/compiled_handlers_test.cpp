// Handlers run compiled give what the syntax tree gives: output, error, place and steps, at
// the bounds too. Each case runs twice, compiled and on the tree, and the two must agree; a
// few say what that answer is, so that the cases are known to reach what they aim at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/language/interpreter.h"
#include "runner/language/parser.h"

namespace {

struct Outcome {
    std::vector<std::string> output;
    std::string error;
    int64_t steps = 0;
};

// The movie script `text`, with a parent script "counter" beside it.
Outcome run(const std::string& text, bool compiled, int64_t maxSteps) {
    runner::NoLibrary env;
    runner::Limits limits;
    limits.maxSteps = maxSteps;
    limits.compiledHandlers = compiled;
    runner::Interpreter in(env, limits);
    Outcome out;
    try {
        in.loadNamed("counter", runner::parseScript("property total\non new me\n  total = 0\n  return me\nend\n"
                                                    "on bump me, n\n  total = total + n\n  return total\nend\n"
                                                    "on add me, x\n  return \"own add\"\nend\n"));
        in.load(runner::parseScript(text));
        in.runStart();
    } catch (const runner::ScriptError& e) {
        out.error = e.where("");
    }
    out.output = env.lines;
    out.steps = in.steps();
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += (all.empty() ? "" : "|") + l;
    return all;
}

// Both engines; the compiled run's outcome.
Outcome agreed(const std::string& text, int64_t maxSteps = 100000) {
    const Outcome compiled = run(text, true, maxSteps), tree = run(text, false, maxSteps);
    EXPECT_EQ(joined(compiled.output), joined(tree.output)) << text;
    EXPECT_EQ(compiled.error, tree.error) << text;
    EXPECT_EQ(compiled.steps, tree.steps) << text;
    return compiled;
}

std::string repeated(const std::string& part, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += part;
    return all;
}

TEST(RunnerCompiledHandlers, ValuesErrorsAndPlacesAreTheTrees) {
    struct Case {
        const char* script;
        const char* output;
        const char* error;
    };
    const Case cases[] = {
        // Integers at the 32-bit edges, in every quick form: x = y op z, operators, returns.
        {"on startMovie\n  x = 2147483647\n  y = x + 1\n  z = -x - 2\n  put y\n  put z\n  put x * x\n  put -y\n"
         "  put y / -1\n  put -7 mod 3\n  put 7 / -2\nend",
         "-- -2147483648|-- 2147483647|-- 1|-- -2147483648|-- -2147483648|-- -1|-- -3", ""},
        {"on startMovie\n  x = 5\n  y = x mod 0\nend", "", "3:9: mod by zero"},
        {"on startMovie\n  x = 5\n  put x / (x - 5)\nend", "", "3:9: division by zero"},
        {"on startMovie\n  x = \"4\"\n  y = x + 1\n  put y\n  x = 2.5\n  put x * 2\nend", "-- 5|-- 5.0000", ""},
        {"on startMovie\n  x = #a\n  y = x + 1\nend", "", "3:9: '+' needs numbers, not #a and 1"},
        {"on startMovie\n  y = x + 1\nend", "", "2:7: variable \"x\" has no value"},
        {"on startMovie\n  if x < 1 then put 1\nend", "", "2:6: variable \"x\" has no value"},
        {"on startMovie\n  x = \"a\"\n  if x then put 1\nend", "", "3:6: a condition must be a number (TRUE or FALSE), not \"a\""},
        {"on startMovie\n  x = \"b\"\n  if x < \"c\" then put 1\n  if not (x = \"B\") then put 2\n  put x and 0\nend", "-- 1",
         "5:7: a condition must be a number (TRUE or FALSE), not \"b\""},
        {"on startMovie\n  repeat with i = 1 to \"3\"\n  end repeat\nend", "", "2:24: a repeat's end must be an integer, not \"3\""},
        // Loops: an empty one, exit repeat, next repeat, exit, down to, a counter that is a global.
        {"on startMovie\n  repeat with i = 1 to 3\n  end repeat\n  put i\nend", "-- 3", ""},
        {"global g\non startMovie\n  global g\n  s = 0\n  repeat with g = 10 down to 1\n    if g mod 2 = 0 then next repeat\n"
         "    if g < 4 then exit repeat\n    s = s + g\n  end repeat\n  put s\n  put g\n  repeat while s > 0\n    s = s - 7\n"
         "    if s < 3 then exit\n  end repeat\n  put \"not here\"\nend",
         "-- 21|-- 3", ""},
        // Calls: fewer and more arguments than declared, the result, a handler's value of every kind.
        {"on f a, b\n  if b = VOID then return a\n  return a + b + the paramCount + param(3)\nend\n"
         "on g\n  return [1, 2]\nend\non startMovie\n  put f(1)\n  put f(1, 2, 3)\n  f(5)\n  put the result\n"
         "  l = g()\n  add l, 3\n  put l\n  put f(\"x\") & f(#y)\nend",
         "-- 1|-- 9|-- 5|-- [1, 2, 3]|-- \"xy\"", ""},
        {"on d n\n  return d(n + 1)\nend\non startMovie\n  put d(1)\nend", "", "2:10: handlers nested deeper than 100 (endless recursion?)"},
        // Calls of every count of arguments, and an instance first taking a call of a movie
        // handler's name.
        {"on z\n  return 7\nend\non k a, b, c\n  return a + b * c\nend\non h a, b, c, d\n  return a - b - c - d\nend\n"
         "on bump a, b\n  return \"movie's\"\nend\non startMovie\n  c = new(script \"counter\")\n"
         "  put z() + k(1, 2, 3) + h(20, 1, 2, 3)\n  put bump(c, 5)\n  put bump(3, 4)\nend",
         "-- 28|-- 5|-- \"movie's\"", ""},
        // The forms a called handler's body runs in place: every comparison of a slot with a
        // literal or a slot, + and - at the 32-bit edges, a variable that held a text, a command,
        // and operands of other kinds (their statements' own ways); arguments read in place
        // (a slot, n + 1, n - 1), at the edges and holding a text. Each call's second round
        // goes the plain way.
        {"on cmp a, b\n  s = 0\n  if a < 2 then s = s + 1\n  if a <= b then s = s + 2\n  if a = 2 then s = s + 4\n"
         "  if a <> b then s = s + 8\n  if a > 2147483646 then s = s + 16\n  if a >= b then s = s + 32\n"
         "  return s\nend\n"
         "on arith a, b\n  x = a + 1\n  y = a - b\n  z = b - 2147483647\n  v = \"text\"\n  v = a - 1\n  note(v)\n"
         "  return [x, y, z, v]\nend\n"
         "on note x\n  put \"note\" && x\nend\n"
         "on startMovie\n  m = -2147483647 - 1\n  t = 2\n  repeat with k = 1 to 2\n"
         "    c1 = cmp(1, 2)\n    c2 = cmp(2, 2)\n    c3 = cmp(2147483647, m)\n    c4 = cmp(m, 2147483647)\n"
         "    c5 = cmp(3, 1)\n    c6 = cmp(\"a\", \"b\")\n    c7 = cmp(2.5, 2)\n    put [c1, c2, c3, c4, c5, c6, c7]\n"
         "    r = arith(2147483647, m)\n    put r\n    r = arith(m, 2147483647)\n    put r\n"
         "    r = arith(\"4\", 1)\n    put r\n    r = arith(m - 1, m + 1)\n    put r\n    r = arith(t + 1, t - 1)\n"
         "    put r\n    t = \"4\"\n  end repeat\n  r = arith(#a, 1)\nend\n",
         "-- [11, 38, 56, 11, 40, 26, 40]|-- \"note 2147483646\"|-- [-2147483648, -1, 1, 2147483646]"
         "|-- \"note 2147483647\"|-- [-2147483647, 1, 0, 2147483647]|-- \"note 3\"|-- [5, 3, -2147483646, 3]"
         "|-- \"note 2147483646\"|-- [-2147483648, -2, 2, 2147483646]|-- \"note 2\"|-- [4, 2, -2147483646, 2]"
         "|-- [11, 38, 56, 11, 40, 26, 40]|-- \"note 2147483646\"|-- [-2147483648, -1, 1, 2147483646]"
         "|-- \"note 2147483647\"|-- [-2147483647, 1, 0, 2147483647]|-- \"note 3\"|-- [5, 3, -2147483646, 3]"
         "|-- \"note 2147483646\"|-- [-2147483648, -2, 2, 2147483646]|-- \"note 4\"|-- [6, 2, -2147483644, 4]",
         "12:9: '+' needs numbers, not #a and 1"},
        // The list functions done where the list is, and every case left to the function.
        {"on startMovie\n  l = []\n  repeat with i = 1 to 5\n    add l, i * i\n  end repeat\n  s = 0\n"
         "  repeat with i = 1 to count(l)\n    s = s + getAt(l, i)\n  end repeat\n  put s\n  add l, \"x\"\n  add l, [1]\n"
         "  put getAt(l, 7)\n  sort l\n  add l, 0\n  put l\n  put getAt(l, 9)\nend",
         "-- 55|-- [1]|-- [0, 1, 4, 9, 16, 25, \"x\", [1]]", "17:7: getAt: position 9 is outside the list of 8 items"},
        {"on startMovie\n  l = [1]\n  add l, l\nend", "", "3:3: add: a list cannot hold itself"},
        {"on startMovie\n  x = 3\n  put count(x)\nend", "", "3:7: count: argument 1 must be a list, not 3"},
        {"on getAt l, i\n  return \"mine\"\nend\non startMovie\n  l = [1]\n  put getAt(l, 1)\n  x = 1 + getAt(l, 1)\nend",
         "-- \"mine\"", "7:9: '+' needs numbers, not 1 and \"mine\""},
        // Method calls on an instance, its properties as variables, a handler of the instance
        // taking a call by its name.
        {"on startMovie\n  c = new(script \"counter\")\n  repeat with i = 1 to 4\n    c.bump(i)\n  end repeat\n"
         "  put c.total\n  put c.bump(5)\n  put add(c, 1)\n  put c.nothing(1)\nend",
         "-- 10|-- 15|-- \"own add\"", "9:8: no handler \"nothing\" in <offspring \"counter\" 2 1>"},
        {"on startMovie\n  c = 5\n  put c.bump(1)\nend", "", "3:8: '.bump()' is no method of 5 (an Xtra object's method, or a function of the language such as count)"},
    };
    for (const Case& c : cases) {
        const Outcome out = agreed(c.script);
        EXPECT_EQ(joined(out.output), c.output) << c.script;
        EXPECT_EQ(out.error, c.error) << c.script;
    }
}

// The step bound passed at every statement, loop round and call of a run: the same place each
// time, compiled or not.
TEST(RunnerCompiledHandlers, TheStepBoundStopsAtTheTreesPlace) {
    const std::string script =
        "on fib n\n  if n < 2 then return n\n  return fib(n - 1) + fib(n - 2)\nend\n"
        "on startMovie\n  l = []\n  repeat with i = 1 to 3\n    add l, fib(i)\n    s = i * 2\n  end repeat\n"
        "  repeat with j = 5 down to 1\n    s = s + j\n  end repeat\n"
        "  c = new(script \"counter\")\n  repeat with k = 1 to getAt(l, 3)\n    c.bump(k - 1)\n  end repeat\n"
        "  put c.total + fib(4) + s\nend";
    const Outcome whole = agreed(script);
    EXPECT_EQ(whole.error, "");
    EXPECT_EQ(joined(whole.output), "-- 25");
    for (int64_t bound = 1; bound <= whole.steps + 1; ++bound) agreed(script, bound);
}

// The nesting bound counts expressions and handlers inside each other: a recursion whose
// every level nests its call k deep passes the bound at a depth that depends on k, and the
// error is at the place the tree finds it, also where a statement nests past the bound only
// in part.
TEST(RunnerCompiledHandlers, TheNestingBoundIsPassedWhereTheTreePassesIt) {
    int nestedTooDeeply = 0, ranThrough = 0;
    for (int k : {1, 2, 5, 8, 9, 10, 11, 12, 13, 20, 40, 120, 190}) {
        const std::string deep = "return " + repeated("1 + (", k) + "r(n - 1)" + repeated(")", k);
        const std::string script = "on r n\n  if n = 0 then return 0\n  " + deep + "\nend\non startMovie\n  put r(98)\nend";
        const Outcome out = agreed(script);
        if (out.error.find("nested too deeply") != std::string::npos) ++nestedTooDeeply;
        else if (out.error.empty()) ++ranThrough;
    }
    EXPECT_GT(nestedTooDeeply, 0);
    EXPECT_GT(ranThrough, 0);
}

// s = s & a & b grows s where it is: its right sides are at the levels where the tree has
// them, so that near the nesting bound it stops where t = s & a & b (evaluated as ever) does.
// Each level of the recursion nests its call w deep, so that the join runs near the bound.
TEST(RunnerCompiledHandlers, AJoinOntoItselfNestsAsTheTreeDoes) {
    int nestedTooDeeply = 0, ranThrough = 0;
    for (int w : {9, 10, 11}) {
        for (int depth = 85; depth <= 99; ++depth) {
            std::string outcomes[2];
            for (int k = 0; k < 2; ++k) {
                const std::string target = k == 0 ? "s" : "t";
                const std::string script =
                    "on r n\n  if n = 0 then\n    s = \"x\"\n    t = \"x\"\n    " + target +
                    " = s & \"a\" & \"b\" & \"c\" & \"d\" & \"e\" & \"f\"\n    return " + target + "\n  end if\n  return " +
                    repeated("\"\" & (", w) + "r(n - 1)" + repeated(")", w) + "\nend\non startMovie\n  put r(" +
                    std::to_string(depth) + ")\nend";
                const Outcome out = agreed(script, 1000000);
                outcomes[k] = joined(out.output) + "|" + out.error;
            }
            EXPECT_EQ(outcomes[0], outcomes[1]) << w << " " << depth;
            if (outcomes[1].find("nested too deeply") != std::string::npos) ++nestedTooDeeply;
            else if (outcomes[1].find("xabcdef") != std::string::npos) ++ranThrough;
        }
    }
    EXPECT_GT(nestedTooDeeply, 0);
    EXPECT_GT(ranThrough, 0);
}

}  // namespace

// A call compiled into a handler reaches the handler of its name as the latest load has it,
// also after it went the quick way to the one before.
TEST(RunnerCompiledHandlers, ACallReachesTheHandlerTheLatestLoadDefines) {
    for (const bool compiled : {true, false}) {
        runner::NoLibrary env;
        runner::Limits limits;
        limits.compiledHandlers = compiled;
        runner::Interpreter in(env, limits);
        in.load(runner::parseScript("on f\n  return 1\nend\non g\n  return f() + f()\nend\non startMovie\n  put g()\n  put g()\nend"));
        in.runStart();
        in.load(runner::parseScript("on f n\n  return 5\nend\non startMovie\n  put g()\nend"));
        in.runStart();
        EXPECT_EQ(joined(env.lines), "-- 2|-- 2|-- 10") << compiled;
    }
}

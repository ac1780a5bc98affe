// The language alone: what scripts print, and the error (with its place) of those that fail.
#include <gtest/gtest.h>

#include "runner/language/properties.h"
#include "runner/library/run_script.h"

namespace {

struct Case {
    const char* script;
    const char* output;  // put lines joined by '|'
    const char* error;   // "line:col: message", or "" for none
};

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? "|" : "") + lines[i];
    return s;
}

TEST(RunnerLanguage, ScriptsPrintTheHostsForms) {
    const Case cases[] = {
        {"put 5\nput \"text\"\nput [1, 2, 5]\nput #name\nput point(200, 200)\nput [#a: 1]\nput [:]\nput []",
         "-- 5|-- \"text\"|-- [1, 2, 5]|-- #name|-- point(200, 200)|-- [#a: 1]|-- [:]|-- []", ""},
        {"put 7 / 2\nput 7.0 / 2\nput -7 mod 3\nput 2147483647 + 1", "-- 3|-- 3.5000|-- -1|-- -2147483648", ""},
        {"put 1 + 2 * 3 & \"x\" && \"y\"\nput 1 < 2 and not 2 < 1 or 0", "-- \"7x y\"|-- 1", ""},
        {"put \"ABC\" = \"abc\"\nput \"Hello\" contains \"ELL\"\nput \"Hello\" starts \"he\"\nput [1, [2]] = [1, [2]]",
         "-- 1|-- 1|-- 1|-- 1", ""},
        {"a = [1]\nb = a\nadd b, 2\nput a", "-- [1, 2]", ""},
        {"on twice n\n  return n * 2\nend twice\nput twice(3)\nSET x TO Twice(4)\nput X", "-- 6|-- 8", ""},
        {"global g\non bump\n  g = g + 1\nend\ng = 1\nbump\nbump\nput g", "-- 3", ""},
        {"repeat with i = 1 to 5\n  if i = 2 then next repeat\n  if i = 4 then exit repeat\n  put i\nend repeat",
         "-- 1|-- 3", ""},
        {"case 3 of\n  1, 2: put \"low\"\n  3:\n    put \"three\"\n  otherwise put \"other\"\nend case", "-- \"three\"", ""},
        {"if 0 then put 1\nelse if 0 then\n  put 2\nelse\n  put 3\nend if", "-- 3", ""},
        {"s = \"one two, three\" & RETURN & \"four\"\nput word 2 of s\nput item 2 of s\nput line 2 of s\n"
         "put char 2 to 3 of s\nput the number of words in s",
         "-- \"two,\"|-- \" three\rfour\"|-- \"four\"|-- \"ne\"|-- 4", ""},
        {"put value(\"[1, 2]\")\nput value(\"1 +\")\nput ilk(1.5) && ilk([:]) && ilk(VOID)\nput integer(\"12\") + integer(2.6)",
         "-- [1, 2]|-- <Void>|-- \"float propList void\"|-- 15", ""},
        {"p = [#b: 2]\naddProp p, #c, 3\nput getProp(p, #c) && getaProp(p, #zz) && count(p) && getPos([4, 5], 5)",
         "-- \"3  2 2\"", ""},
        {"put min(3, 1, 2) && max([1, 9]) && abs(-4) && offset(\"lo\", \"hello\") && chars(\"hello\", 2, 3)",
         "-- \"1 9 4 4 el\"", ""},
    };
    for (const Case& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script);
        EXPECT_EQ(run.error, c.error) << c.script;
        EXPECT_EQ(joined(run.output), c.output) << c.script;
    }
}

// A handler's value used by an operator, a return or an argument is read without a value in
// between when it is an integer: the answers, errors and their places are those of any other
// value, whatever the handler returned.
TEST(RunnerLanguage, HandlersValuesGiveOneAnswerWhateverTheyHold) {
    const char* identity = "on f x\n  return x\nend\n";
    const Case cases[] = {
        {"put f(1) + f(2)\nput f(2.5) + f(1)\nput f(\"3\") + 1\nput f([1, 2]) + f(1)\nput f(2147483647) + f(1)",
         "-- 3|-- 3.5000|-- 4|-- [2, 3]|-- -2147483648", ""},
        {"put f(1) < f(2)\nput f(\"a\") = \"A\"\nput f(7) mod f(4)\nput f(1) & f(2)", "-- 1|-- 1|-- 3|-- \"12\"", ""},
        {"put f(1) + f(2) * f(3) - f(f(4))\nx = f(2) + 3\nput x\nif f(1) < f(2) then put \"less\"", "-- 3|-- 5|-- \"less\"",
         ""},
        {"l = [1]\nm = f(l)\nappend m, 2\nput l", "-- [1, 2]", ""},
        {"put 1 + f(#a)", "", "4:7: '+' needs numbers, not 1 and #a"},
        {"on h\n  return\nend\nput h() + 1", "", "7:9: '+' needs numbers, not <Void> and 1"},
        {"on g x\n  return x + y\nend\nput g(1) + 1", "", "5:14: variable \"y\" has no value"},
        {"on d n\n  return d(n + 1) + 1\nend\nput d(1)", "", "5:10: handlers nested deeper than 100 (endless recursion?)"},
        {"on g x\n  return x + the paramCount\nend\nput g(1, 2, 3) + 1", "-- 5", ""},
        {"on fib n\n  if n < 2 then return n\n  return fib(n - 1) + fib(n - 2)\nend\nput fib(20)", "-- 6765", ""},
    };
    for (const Case& c : cases) {
        const std::string script = identity + std::string(c.script);
        const runner::ScriptRun run = runner::runScriptText(script);
        EXPECT_EQ(run.error, c.error) << c.script;
        EXPECT_EQ(joined(run.output), c.output) << c.script;
    }
    const runner::ScriptRun bounded = runner::runScriptText(
        std::string(identity) + "on fib n\n  if n < 2 then return n\n  return fib(n - 1) + fib(n - 2)\nend\nput fib(20)", 1000);
    EXPECT_EQ(bounded.error, "6:10: stopped after 1000 steps (--max-steps N allows more)");
}

TEST(RunnerLanguage, BadScriptsStopWithOneMessageAtTheirPlace) {
    const std::string deep = "put " + std::string(300, '(');
    const Case cases[] = {
        {"put 1 +", "", "1:8: an expression expected, found the end of the line"},
        {"put x", "", "1:5: variable \"x\" has no value"},
        {"put 1\nput 1 / 0\nput 2", "-- 1", "2:7: division by zero"},
        {"on f\n  return f()\nend\nput f()", "", "2:10: handlers nested deeper than 100 (endless recursion?)"},
        {"repeat while 1\nend repeat", "", "1:1: stopped after 100000 steps (--max-steps N allows more)"},
        {"l = []\nadd l, l", "", "2:1: add: a list cannot hold itself"},
        {"l = [1]\nput getAt(l, 2)", "", "2:5: getAt: position 2 is outside the list of 1 items"},
        {"put [1][2]", "", "1:8: position 2 is outside the list of 1 items"},
        {"put 5[1]", "", "1:6: an integer cannot be indexed with [] (5)"},
        {"put [1].name", "", "1:8: a list has no property \"name\" ([1])"},
        {"put [#a: 1] < [#a: 2]", "", "1:13: '<' cannot order [#a: 1] and [#a: 2]"},
        {"put [#a: 1] + 1", "", "1:13: '+' on a property list is not supported"},
        {"put -[#a: 1]", "", "1:5: '-' on a property list is not supported"},
        {"put [1] + [\"a\"]", "", "1:9: '+' needs numbers, not 1 and \"a\""},
        {"put getProp([#a: 1], #b)", "", "1:5: getProp: no property #b"},
        {"setProp [#a: 1], #b, 2", "", "1:1: setProp: no property #b"},
        {"addAt [1], 0, 5", "", "1:1: addAt: position 0 is below 1"},
        {"put getPropAt([1], 1)", "", "1:5: getPropAt: argument 1 must be a property list, not [1]"},
        {"l = [1]\nl[1] = l", "", "2:1: a list cannot hold itself"},
        {"p = [:]\np.a = p", "", "2:1: a list cannot hold itself"},
        {"l = [1]\nl.count = 5", "", "2:1: the count of a list cannot be set"},
        {"x[1] = 5", "", "1:1: variable \"x\" has no value"},
        {"tell x", "", "1:1: \"tell\" statements are not supported"},
        {"put castCount(new(xtra \"Pellumor\"))", "", "1:15: no Xtra \"Pellumor\" is loaded"},
        {"if \"a\" then put 1", "", "1:4: a condition must be a number (TRUE or FALSE), not \"a\""},
        {"s = \"ab\"\nrepeat with i = 1 to 40\n  s = s & s\nend repeat", "", "3:9: a text longer than 16777216 characters"},
        {deep.c_str(), "", "1:104: nesting deeper than 200 levels"},
    };
    for (const Case& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script);
        EXPECT_EQ(run.error, c.error) << c.script;
        EXPECT_EQ(joined(run.output), c.output) << c.script;
    }
}

// A block left open is reported where it opened, whether the text ends inside it or the
// "end" of something else closes it; an error in value()'s text is placed at the call, with
// its place in the text; one in a handler the text called keeps the handler's place.
TEST(RunnerLanguage, ErrorsNameWhereTheirBlockOpenedAndTheCallOfATextsPlace) {
    const Case cases[] = {
        {"put 1\nif 1 then\n  put 2", "", "2:1: \"if\" without its \"end if\""},
        {"on f\n  if 1 then\n    put 1\nend", "", "2:3: \"if\" without its \"end if\"; found \"end\" at 4:1"},
        {"if 1 then\n  put 1\nelse put 2\nput 3", "", "1:1: \"if\" without its \"end if\"; found \"put\" at 4:1"},
        {"put 1\nrepeat while 0\n  put 2", "", "2:1: \"repeat\" without its \"end repeat\""},
        {"repeat with i = 1 to 2\n  if i then\n    put i\nend repeat", "",
         "2:3: \"if\" without its \"end if\"; found \"end repeat\" at 4:1"},
        {"case 1 of\n  1: put 1\n  otherwise\n    put 2", "", "1:1: \"case\" without its \"end case\""},
        {"on f\n  case 1 of\n    1: put 1\nend", "", "2:3: \"case\" without its \"end case\"; found \"end\" at 4:1"},
        {"on twice n\nend\nput 1\non TWICE\nend", "", "4:1: handler \"TWICE\" is already defined at 1:1"},
        {"on f a, b, A\nend", "", "1:12: parameter \"A\" is named twice in handler \"f\""},
        {"put 1\nput value(\"1 / 0\")", "-- 1", "2:5: at 1:3 of the text given to value(): division by zero"},
        {"put value(\"value(\" & QUOTE & \"1 + #a\" & QUOTE & \")\")", "",
         "1:5: at 1:1 of the text given to value(): at 1:3 of the text given to value(): '+' needs numbers, not 1 and #a"},
        {"on f\n  return 1 / 0\nend\nput value(\"f()\")", "", "2:12: division by zero"},
    };
    for (const Case& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script);
        EXPECT_EQ(run.error, c.error) << c.script;
        EXPECT_EQ(joined(run.output), c.output) << c.script;
    }
}

TEST(RunnerLanguage, ListsNestedAHundredThousandDeepPrintAndGoWithoutRecursion) {
    const runner::ScriptRun run = runner::runScriptText(
        "root = []\ncur = root\nrepeat with i = 1 to 100000\n  n = []\n  add cur, n\n  cur = n\nend repeat\nput count(root)",
        10000000);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(joined(run.output), "-- 1");
}

// duplicate copies such a list by a work list, and its copy is a list of its own; arithmetic
// on lists nested past a hundred is an error, not a recursion as deep.
TEST(RunnerLanguage, ListsNestedAHundredThousandDeepDuplicateAndRefuseArithmetic) {
    const std::string nest =
        "root = [0]\ncur = root\nrepeat with i = 1 to 100000\n  n = [0]\n  add cur, n\n  cur = n\nend repeat\n";
    runner::ScriptRun run = runner::runScriptText(
        nest + "copy = duplicate(root)\ncopy[1] = 5\ncur = copy\nrepeat with i = 1 to 100000\n  cur = cur[2]\nend repeat\n"
               "cur[1] = 7\nput root[1] && copy[1] && cur && (root = copy)",
        10000000);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(joined(run.output), "-- \"0 5 [7] 0\"");
    const std::string deep = "l = 1\nrepeat with i = 1 to 200\n  l = [l]\nend repeat\n";
    run = runner::runScriptText(deep + "put [[[1]]] + 1\nput l + 1");
    EXPECT_EQ(run.error, "6:7: lists nested too deeply for arithmetic");
    EXPECT_EQ(joined(run.output), "-- [[[2]]]");
    run = runner::runScriptText(deep + "put -l");
    EXPECT_EQ(run.error, "5:5: lists nested too deeply for arithmetic");
}

std::string repeated(const std::string& part, size_t times, const std::string& between) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += (i ? between : "") + part;
    return s;
}

// Inputs a few lines long and hundreds of kilobytes wide: each ends with one message, or
// runs where it is valid; none crashes the parser, the interpreter or the freeing of its tree
// (an operator chain is a tree as deep as it is long).
TEST(RunnerLanguage, HugeExpressionsEndWithOneMessageOrRun) {
    const std::string pluses = std::string(100000, '+') + "1";
    const std::string chain = repeated("1", 300000, "+");
    const std::string mixed = "-- \"-10980" + repeated("a", 40, " ") + "\"";
    const struct {
        std::string script;
        const char* output;
        const char* error;
    } cases[] = {
        {"put " + pluses, "", "1:203: nesting deeper than 200 levels"},
        {"put -" + pluses, "", "1:203: nesting deeper than 200 levels"},
        // value() gives VOID for a text that is no expression of the language.
        {"put value(\"" + pluses + "\")", "-- <Void>", ""},
        // A chain of operators of one level is no nesting an author sees: it runs, however
        // long, a step a link, within --max-steps.
        {"on f\n  return " + chain + "\nend\nput 1\nput f()", "-- 1", "2:200003: stopped after 100000 steps (--max-steps N allows more)"},
        {"put " + repeated("1", 50000, "+"), "-- 50000", ""},
        {"put " + repeated("1", 1200, " - ") + " & " + repeated("\"a\"", 3, " & "), "-- \"-1198aaa\"", ""},
        {"put " + repeated("10 - 2 + 1", 1000, " - ") + " & " + repeated("\"a\"", 40, " && "), mixed.c_str(), ""},
        {"put " + repeated("7 * 6 / 3 mod 5", 500, " * "), "-- 1", ""},
        {"x = 3\nput " + repeated("x", 1200, " mod ") + "\nput " + repeated("x", 1200, " + ") + " + y", "-- 0", "3:4805: variable \"y\" has no value"},
        {"put 1" + repeated(".foo()", 100000, ""), "", "1:592806: expressions and handlers nested too deeply"},
    };
    for (const auto& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script);
        EXPECT_EQ(run.error, c.error) << c.script.substr(0, 40);
        EXPECT_EQ(joined(run.output), c.output) << c.script.substr(0, 40);
    }
}

// A list literal past the item bound is refused as it is read, in a script as in value()'s
// text, before its million items are made.
TEST(RunnerLanguage, ListLiteralsRespectTheItemBound) {
    const std::string items = repeated("1", (1u << 20) + 1, ",");
    const runner::ScriptRun run = runner::runScriptText("x = value(\"[" + items + "]\")");
    EXPECT_EQ(run.error, "1:5: at 1:2097153 of the text given to value(): a list longer than 1048576 items");
}

// Joining in a loop grows the text where it is; put shows it whole, a zero byte included.
TEST(RunnerLanguage, JoiningInALoopKeepsEveryCharacter) {
    const runner::ScriptRun run = runner::runScriptText(
        "s = \"\"\nrepeat with i = 1 to 1000\n  s = s & \"ab\"\n  put \"c\" after s\nend repeat\nput length(s)",
        100000);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, std::vector<std::string>{"-- 3000"});
    const runner::ScriptRun joined = runner::runScriptText(
        "s = \"x\"\nt = s\nrepeat with i = 1 to 1000\n  s = s & i && #y\nend repeat\n"
        "put length(s) && t && char 1 to 9 of s\ns = s & s\nput length(s)\nput \"a" + std::string(1, '\0') + "b\"",
        100000);
    EXPECT_EQ(joined.error, "");
    ASSERT_EQ(joined.output.size(), 3u);
    EXPECT_EQ(joined.output[0], "-- \"4894 x x1 y2 y3 \"");
    EXPECT_EQ(joined.output[1], "-- 9788");
    EXPECT_EQ(joined.output[2], std::string("-- \"a") + '\0' + "b\"");
}

// Edges of the language's values and texts: one rule for floats (a finite number or an error,
// as power() has it), a byte-order mark before a script, a char past the end put where the
// text ends, and an error quoting a value of megabytes cut to a readable length.
TEST(RunnerLanguage, EdgesOfNumbersTextsAndMessages) {
    const std::string big = "s = \"x\"\nrepeat with i = 1 to 20\n  s = s & s\nend repeat\n";
    const Case cases[] = {
        {"x = 10000000000.0\ny = x * x * x * x * x * x * x * x * x * x\nput y > 0\nput y * y * y * y", "-- 1",
         "4:15: '*' gives no finite number ("},
        {"x = 0.0 - 1.0e300\n", "", ""},
        {"put power(10, 400)", "", "1:5: power: the result is no finite number"},
        {"\xEF\xBB\xBFput 1\nput \"\xEF\xBB\xBF\" = EMPTY", "-- 1|-- 0", ""},
        {"s = \"abc\"\nput \"x\" into char 16777300 of s\nput s\nput \"y\" into word 2147483647 of s\nput s",
         "-- \"abcx\"|-- \"abcx y\"", ""},
        {"s = \"abc\"\nput \"x\" into item 16777300 of s", "", "2:1: a text longer than 16777216 characters"},
        // Lists too deep to compare: the error is placed at what compared them.
        {"a = 1\nb = 1\nrepeat with i = 1 to 200\n  a = [a]\n  b = [b]\nend repeat\nput 1\nput a = b", "-- 1",
         "8:7: lists too large or too deep to compare"},
        {"a = 1\nrepeat with i = 1 to 200\n  a = [a]\nend repeat\nput getPos([1, a], duplicate(a))", "",
         "5:5: lists too large or too deep to compare"},
        {"a = 1\nrepeat with i = 1 to 200\n  a = [a]\nend repeat\ncase duplicate(a) of\n  a: put 1\nend case", "",
         "6:3: lists too large or too deep to compare"},

    };
    for (const Case& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script, 1000000);
        EXPECT_EQ(run.error.substr(0, std::string(c.error).size()), c.error) << c.script;
        EXPECT_EQ(joined(run.output), c.output) << c.script;
    }
    const runner::ScriptRun literal =
        runner::runScriptText("put 1\nx = \"" + std::string((16u << 20) + 1, 'x') + "\"", 1000000);
    EXPECT_EQ(literal.error, "2:5: a text longer than 16777216 characters");
    EXPECT_TRUE(literal.output.empty()) << "a literal past the bound is refused as the script is read";
    const runner::ScriptRun quoted = runner::runScriptText(big + "put s + [1]", 1000000);
    EXPECT_LT(quoted.error.size(), 1100u);
    EXPECT_EQ(quoted.error.substr(0, 33), "5:7: '+' needs numbers, not \"xxxx");
    EXPECT_NE(quoted.error.find(" bytes cut) ... "), std::string::npos);
    EXPECT_EQ(quoted.error.substr(quoted.error.size() - 6), " and 1");
}

// The longer joins grow the text in place too, and read every right side as it was.
TEST(RunnerLanguage, LongerJoinsGiveWhatTheJoinsWouldGive) {
    const Case cases[] = {
        {"s = \"a\"\nx = \"b\"\nrepeat with i = 1 to 3\n  s = s & x & RETURN\nend repeat\nput length(s) && line 2 of s",
         "-- \"7 b\"", ""},
        {"s = \"a\"\nrepeat with i = 1 to 2\n  s = s & \"bc\" & \"d\"\nend repeat\nput s", "-- \"abcdbcd\"", ""},
        {"s = \"a\"\ns = s & \"-\" & s & s\nput s", "-- \"a-aa\"", ""},
        {"s = \"a\"\nt = s\ns = s && 1 & #b && 2.5\nput s & \"|\" & t", "-- \"a 1b 2.5000|a\"", ""},
        {"s = \"a\"\ns = s & \"b\" & nothing", "", "2:15: variable \"nothing\" has no value"},
        {"s = \"\"\nx = \"0123456789abcdef\"\nrepeat with i = 1 to 20\n  x = x & x\nend repeat\n"
         "repeat with i = 1 to 20\n  s = s & x & x\nend repeat",
         "", "7:13: a text longer than 16777216 characters"},
    };
    for (const Case& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script, 1000000);
        EXPECT_EQ(run.error, c.error) << c.script;
        EXPECT_EQ(joined(run.output), c.output) << c.script;
    }
}

}  // namespace

// A global property as a family registers it: read, set by every form, and one without a
// writer refused; an unknown one named.
namespace {
runner::Value gSetting = runner::Value::integerValue(1);
}  // namespace

TEST(RunnerLanguage, GlobalPropertiesAreReadAndSetThroughTheirTable) {
    runner::registerGlobalProperty(
        "testSetting", [](runner::Interpreter&, runner::Position) { return gSetting; },
        [](runner::Interpreter&, const runner::Value& v, runner::Position) { gSetting = v; });
    runner::registerGlobalProperty(
        "testFixed", [](runner::Interpreter&, runner::Position) { return runner::Value::integerValue(7); }, nullptr);
    const Case cases[] = {
        {"put the testSetting\nset the TESTSETTING to 2\nput the testSetting\nthe testSetting = [3]\nput the testSetting",
         "-- 1|-- 2|-- [3]", ""},
        {"put the testFixed + 1\nset the testFixed to 2", "-- 8", "2:1: \"the testFixed\" cannot be set"},
        {"put the noSuchSetting", "", "1:5: \"the noSuchSetting\" is not supported"},
        {"set the noSuchSetting to 1", "", "1:1: \"the noSuchSetting\" is not supported"},
        {"the testFixed", "", "1:1: a statement cannot begin with \"the\" unless it sets a property"},
    };
    for (const Case& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script);
        EXPECT_EQ(run.error, c.error) << c.script;
        EXPECT_EQ(joined(run.output), c.output) << c.script;
    }
    // Emptied here: a list left in it would outlive the values' own end at exit.
    gSetting = runner::Value();
}

// The language alone has no movie: the references are values still, and everything that
// would read or change the movie says so at its place.
TEST(RunnerLanguage, WithoutAMovieTheMoviesFormsSaySo) {
    const Case cases[] = {
        {"put sprite(2)\nput ilk(sprite 2) && (sprite(2) = sprite 2) && (sprite(2) = sprite(3))", "-- (sprite 2)|-- \"sprite 1 0\"",
         ""},
        {"put sprite(1).loc", "", "1:14: no movie: (sprite 1).loc needs one, and the language runs alone here"},
        {"set the locH of sprite 1 to 5", "", "1:1: no movie: (sprite 1).loch needs one, and the language runs alone here"},
        {"put the frame", "", "1:5: no movie: the frame needs one, and the language runs alone here"},
        {"put member \"logo\" of castLib 2", "", "1:5: no movie: member \"logo\" needs one, and the language runs alone here"},
        {"put castLib(1)", "", "1:5: no movie: castLib 1 needs one, and the language runs alone here"},
        {"put the number of castLibs", "", "1:5: no movie: the number of castLibs needs one, and the language runs alone here"},
        {"x = the number of members of sprite 3", "",
         "1:5: no movie: the number of members of (sprite 3) needs one, and the language runs alone here"},
        {"put sprite(\"a\")", "", "1:5: sprite: argument 1 must be an integer, not \"a\""},
    };
    for (const Case& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script);
        EXPECT_EQ(run.error, c.error) << c.script;
        EXPECT_EQ(joined(run.output), c.output) << c.script;
    }
}

// The runner dispatches by the message table the library registered, and by nothing else.
#include <gtest/gtest.h>

#include "host_test.h"
#include "runner/language/parser.h"
#include "runner/xtra/message_table.h"
#include "runner/session/xtra_host.h"

namespace {

// Copies the text line by line, each with its newline, and leaves out every line that begins with
// start. The match is a plain, case-sensitive prefix, so a caller ends a method name with a space
// to keep longer names that share the prefix.
std::string withoutLine(const std::string& text, const std::string& start) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at + 1);
        if (line.rfind(start, 0) != 0) out += line;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

class RunnerTable : public HostTest {
protected:
    // The module is registered before each test, so run() gives the host a table without calling
    // start().
    void SetUp() override { ASSERT_EQ(host.registerModule(), 0); }
    runner::MessageTable parse(const std::string& text) {
        runner::MessageTable table;
        runner::TableError error;
        EXPECT_TRUE(runner::parseMessageTable(text, table, error)) << error.line << ": " << error.message;
        return table;
    }
    // Runs script lines against the library with table in place of the registered one.
    std::vector<std::string> run(const runner::MessageTable& table, const std::string& script, std::string* error) {
        runner::TraceOutput trace(world.trace(), nullptr);
        runner::XtraHost xtra(host, trace, {});
        // What put writes goes to a temporary file, read back once the script has ended.
        std::FILE* sink = std::tmpfile();
        xtra.out = sink;
        xtra.useTable(table);
        runner::Interpreter in(xtra);
        xtra.attach(in);
        // Parsing sits inside the try with loading and running, so a ScriptError from any of them
        // lands in error. On success error is left as it was, and lines put before a failure are
        // still returned.
        try {
            in.load(runner::parseScript(script));
            in.runStart();
        } catch (const runner::ScriptError& e) {
            *error = e.what();
        }
        std::vector<std::string> out;
        std::rewind(sink);
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, sink)) out.emplace_back(buffer);
        std::fclose(sink);
        return out;
    }
};

TEST_F(RunnerTable, EveryNameOfTheStoredTableResolvesToItsLine) {
    const runner::MessageTable table = parse(host.messageTable());
    EXPECT_EQ(table.xtraName, "Pellumor");
    ASSERT_EQ(table.methods.size(), 48u);
    for (size_t i = 0; i < table.methods.size(); ++i) {
        const runner::MethodEntry* m = table.find(table.methods[i].name);
        ASSERT_NE(m, nullptr);
        // A selector is the method's place in the table counted from 1: index 0 has selector 1,
        // index 47 has 48.
        EXPECT_EQ(m->selector, static_cast<int32_t>(i) + 1) << m->name;
    }
    // The stored name is castCount; the lookup ignores case.
    EXPECT_EQ(table.find("CASTCOUNT")->selector, 23);
    EXPECT_TRUE(table.find("callAFunction")->variadic);
    EXPECT_FALSE(table.find("dumpTypes")->instance);
    EXPECT_EQ(table.find("setResolution")->arguments.size(), 3u);
    EXPECT_EQ(table.find("new"), nullptr);
}

TEST_F(RunnerTable, ALineAddedOrRemovedChangesWhatResolves) {
    const std::string stored = host.messageTable();
    const runner::MessageTable fewer = parse(withoutLine(stored, "castCount "));
    EXPECT_EQ(fewer.find("castCount"), nullptr);
    // With selector 23 gone from the text, the line that was 24th is now 23rd.
    EXPECT_EQ(fewer.find("movieProp")->selector, 23);  // the lines after it move up
    // The stored text must end in a newline, or the added line would run on from its last one.
    // After 48 methods, the new one gets 49.
    const runner::MessageTable more = parse(stored + "shout object me, string text -- an added line\n");
    ASSERT_NE(more.find("shout"), nullptr);
    EXPECT_EQ(more.find("shout")->selector, 49);

    // Dispatch follows the table: without the castCount line the name is unknown, and
    // movieProp now carries castCount's selector to the library.
    std::string error;
    run(fewer, "obj = new(xtra \"Pellumor\")\nput castCount(obj)\n", &error);
    EXPECT_EQ(error, "unknown method \"castCount\"");
    error.clear();
    const auto out = run(fewer, "obj = new(xtra \"Pellumor\")\nput movieProp(obj, \"ignored\")\n", &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "-- 1\n");  // the cast count of the world's movie
}

// Lines count from 1 and include the xtra line; a method named twice is reported at its second
// line, here 3.
TEST(RunnerTableText, LinesItCannotReadNameTheirPlace) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"castCount object me\n", 1},
        {"xtra X\nbad line here\n", 2},
        {"xtra X\nm object me, integer\n", 2},
        {"xtra X\nm object me, *, integer n\n", 2},
        {"xtra X\nm object me\nm object me\n", 3},
    };
    for (const Case& c : cases) {
        runner::MessageTable table;
        runner::TableError error;
        EXPECT_FALSE(runner::parseMessageTable(c.text, table, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
    }
}

}  // namespace

namespace {

// Uses HostTest itself, since RunnerTable would have registered the module before the application
// info is changed; here start() makes the attempt and passes the refusal back as text.
TEST_F(HostTest, RunnerReportsARefusedRegistrationInOneMessage) {
    world.appInfo().set(6, "5.0");
    runner::TraceOutput trace(world.trace(), nullptr);
    runner::XtraHost xtra(host, trace, {});
    std::string error;
    EXPECT_FALSE(xtra.start(&error));
    EXPECT_EQ(error, "the library refused registration: Register returned 0x80040014 (host too old)");
}

}  // namespace

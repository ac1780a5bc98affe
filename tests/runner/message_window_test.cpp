// The message window's input within bounds: a line longer than the text bound is refused
// with its place and never held whole, and the window goes on with the next line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host_test.h"
#include "runner/cli/line_input.h"
#include "runner/cli/message_window.h"
#include "runner/language/interpreter.h"

namespace {

class MessageWindow : public HostTest {
protected:
    struct Window : runner::XtraHost {
        using XtraHost::XtraHost;
        void print(const std::string& line) override { lines.push_back(line); }
        std::vector<std::string> lines;
    };
};

TEST_F(MessageWindow, ALineLongerThanTheTextBoundIsRefusedAndTheNextRuns) {
    runner::TraceOutput trace(world.trace(), nullptr);
    Window xtra(host, trace, {});
    std::string error;
    ASSERT_TRUE(xtra.start(&error)) << error;
    runner::Limits limits;
    limits.maxText = 1000;
    runner::Interpreter in(xtra, limits);
    xtra.attach(in);
    std::istringstream input("put 1\nput \"" + std::string(5000, 'x') + "\"\nput 2\nput \"" + std::string(990, 'y') +
                             "\"\n");
    testing::internal::CaptureStderr();
    const std::unique_ptr<runner::cli::LineInput> lines = runner::cli::streamLines(input, false, limits.maxText);
    const int status = runner::runMessageWindow(in, xtra, *lines, false);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(shown, "script:2:1: a line longer than 1000 characters\n");
    ASSERT_EQ(xtra.lines.size(), 3u);
    EXPECT_EQ(xtra.lines[1], "-- 2");
    EXPECT_EQ(xtra.lines[2].size(), 3u + 2 + 990);
}

}  // namespace

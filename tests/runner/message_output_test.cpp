// What put writes to the message window: every byte of the line, a zero byte included, and
// RETURN in a text as a new line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host_test.h"
#include "runner/language/parser.h"
#include "runner/session/xtra_host.h"

namespace {

class MessageOutput : public HostTest {
protected:
    // What the script's put lines wrote, read back from the file the window wrote to.
    std::string written(const std::string& script) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "pellumor-message-output.txt";
        std::FILE* file = std::fopen(path.string().c_str(), "w+b");
        EXPECT_NE(file, nullptr);
        if (file == nullptr) return "";
        runner::TraceOutput trace(world.trace(), nullptr);
        runner::XtraHost xtra(host, trace, {});
        xtra.out = file;
        std::string error;
        EXPECT_TRUE(xtra.start(&error)) << error;
        runner::Interpreter in(xtra);
        in.load(runner::parseScript(script));
        xtra.attach(in);
        in.runStart();
        std::string text;
        std::rewind(file);
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
        std::fclose(file);
        std::filesystem::remove(path);
        return text;
    }
};

TEST_F(MessageOutput, PutWritesATextWholeWithAZeroByteAndReturnAsANewLine) {
    const std::string zero(1, '\0');
    EXPECT_EQ(written("put \"a" + zero + "b\"\nput \"c\" & RETURN & \"d\""),
              "-- \"a" + zero + "b\"\n-- \"c\nd\"\n");
}

}  // namespace

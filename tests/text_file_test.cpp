// moaFileWrite: the first bytes of myfile.txt come back, the argument's text goes where the
// read left off, through the host's file object on the real file system.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "host_test.h"

using namespace pellumor;

namespace {

// Slot of the script object that write() inspects after each call; anything but null there means
// the stream outlived the call.
constexpr int kFileStreamSlot = 3;

// Each call goes through write(), while setFile() and file() use plain C++ streams on the same
// path. What is on disk is thus checked without the host's file object.
class TextFileWrite : public HostTest {
protected:
    refhost::ScriptObject& object = host.newObject();

    std::string path() { return world.files().place("myfile.txt"); }
    // Binary mode keeps zero bytes and line ends as given, and opening truncates an earlier file.
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the method under test opens it.
    void setFile(const std::string& bytes) {
        std::ofstream(path(), std::ios::binary) << bytes;
    }
    // nullopt stands for a missing file and an empty string for an empty one; the createFile fault
    // case depends on that difference.
    std::optional<std::string> file() {
        std::ifstream in(path(), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The slot check sits here so that it covers failing calls as well as successful ones.
    refhost::CallOutcome write(const ScriptValue& value) {
        const refhost::CallOutcome out = object.call(refhost::sel::moaFileWrite, {value});
        EXPECT_EQ(object.slot(kFileStreamSlot), nullptr) << "fileStream is empty after every call";
        return out;
    }
    // An untouched result is reported and replaced by a marker, so that its value is never turned
    // into text. EXPECT is used because gtest's ASSERT macros cannot return from a function with a
    // value.
    std::string resultText(const refhost::CallOutcome& out) {
        EXPECT_TRUE(out.touched);
        return out.touched ? world.text(out.result) : std::string("<untouched>");
    }
};

// Forty different characters: a read or write that is off by one byte changes the compared text.
// Index 30 is 'U', the last character of k31.
const std::string k40 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
const std::string k31 = k40.substr(0, 31);

struct WriteCase {
    const char* what;
    std::optional<std::string> before;  // none: no file
    std::string text;
    std::string result;
    std::string after;
};

}  // namespace

TEST_F(TextFileWrite, ReturnsTheFirstBytesAndWritesWhereTheReadLeftOff) {
    // In the longer-file case the read stops after byte 31, so "xy" replaces 'V' and 'W' and the
    // seven characters from 'X' on stay: 31 + 2 + 7 = 40 bytes. In the zero-byte case all five
    // bytes are read although the result shows only "ab", so "!" lands at offset 5. That string is
    // built with an explicit length, since a plain literal would end at its zero.
    const WriteCase cases[] = {
        {"missing file: created, text at its start", std::nullopt, "hello world", "new file", "hello world"},
        {"five bytes: text appended", "hello", " there", "hello", "hello there"},
        {"empty file", "", "abc", "", "abc"},
        {"exactly 31 bytes: all read, text appended", k31, "xy", k31, k31 + "xy"},
        {"longer file: 31 bytes read, text over byte 32 on, the rest kept", k40, "xy", k31,
         k31 + "xy" + k40.substr(33)},
        {"text longer than the limit: 30 characters fit", std::nullopt, k40, "new file", k40.substr(0, 30)},
        {"empty text: nothing written", "hello", "", "hello", "hello"},
        {"a zero byte ends the text read", std::string("ab\0cd", 5), "!", "ab", std::string("ab\0cd!", 6)},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the file of the previous case would still be there, and the cases with no
        // file would not begin without one.
        std::remove(path().c_str());
        if (c.before) setFile(*c.before);
        // Clearing the trace makes the count of writes below belong to this case alone.
        world.trace().clear();
        const refhost::CallOutcome out = write(world.string(c.text));
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(world.trace().count("HostStream.write"), 1) << "an empty text is written too, with the count 0";
        EXPECT_EQ(resultText(out), c.result);
        EXPECT_EQ(file(), c.after);
    }
}

TEST_F(TextFileWrite, AsksTheHostInItsOrderWithItsValues) {
    setFile("hello");
    write(world.string("!"));
    // With the file present, createFile does not appear. The HostFile and HostStream lines are
    // compared as two separate lists, so how the two groups interleave is not checked.
    EXPECT_EQ(world.trace().lines("HostFile."),
              (std::vector<std::string>{"HostFile.setFileName myfile.txt", "HostFile.getStream 32", "HostFile.exists"}));
    EXPECT_EQ(world.trace().lines("HostStream."),
              (std::vector<std::string>{"HostStream.open 1 0", "HostStream.read 31", "HostStream.write !",
                                        "HostStream.release " + path()}));
}

// The first call creates the file and writes at offset 0. The second reads two bytes, which leaves
// the position at 2, and its text goes there.
TEST_F(TextFileWrite, TwiceWithAbOnANewFileLeavesAbab) {
    EXPECT_EQ(resultText(write(world.string("ab"))), "new file");
    EXPECT_EQ(resultText(write(world.string("ab"))), "ab");
    EXPECT_EQ(file(), "abab");
}

// The second call first reads "42" and then writes behind it, so one file shows both text forms.
TEST_F(TextFileWrite, AnyValueIsWrittenInItsTextForm) {
    write(world.integer(42));
    write(world.symbolValue("done"));
    EXPECT_EQ(file(), "42done");
}

TEST_F(TextFileWrite, AFailingStepReturnsItsCodeAndLeavesTheResultAlone) {
    struct Fault {
        const char* op;
        bool fileExists;
    };
    // createFile is paired with a missing file because an existing one never leads to that call;
    // the other steps run on a file that holds "hello".
    const Fault faults[] = {{"HostFile.setFileName", true}, {"HostFile.getStream", true},
                            {"HostFile.createFile", false}, {"HostStream.open", true},
                            {"HostStream.read", true}};
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.op);
        std::remove(path().c_str());
        if (f.fileExists) setFile("hello");
        world.faults().failOn(f.op, 1, code(0x80041234));
        world.trace().clear();
        const refhost::CallOutcome out = write(world.string("xyz"));
        EXPECT_EQ(out.code, code(0x80041234));
        EXPECT_FALSE(out.touched);
        EXPECT_EQ(world.trace().count("HostStream.write"), 0);
        // A failed createFile must leave no file behind, which nullopt expresses; in the other
        // cases the old bytes must be unchanged.
        EXPECT_EQ(file(), f.fileExists ? std::optional<std::string>("hello") : std::nullopt);
    }
}

// The read comes before the write, so its text is already available when the write fails. The
// caller gets both the failure code and the result, unlike with a failure in an earlier step.
TEST_F(TextFileWrite, AFailedWriteStillHandsBackWhatWasRead) {
    setFile("hello");
    world.faults().failAlways("HostStream.write", code(0x80041234));
    const refhost::CallOutcome out = write(world.string("xyz"));
    EXPECT_EQ(out.code, code(0x80041234));
    EXPECT_EQ(resultText(out), "hello");
}

// A failed value conversion does not become the call's code, in contrast to a failed file step:
// both calls answer kOk.
TEST_F(TextFileWrite, FailedConversionsNeitherBecomeTheResultNorGetWritten) {
    setFile("hello");
    // The result's value could not be made: the field stays as the host passed it; the write goes on.
    world.faults().failOn("HostValues.fromString", 1);
    refhost::CallOutcome out = write(world.string("A"));
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    EXPECT_EQ(file(), "helloA");
    // The argument has no text: an empty text is written, whatever the failed conversion left.
    world.faults().failOn("HostValues.toString", 1);
    out = write(world.string("B"));
    EXPECT_EQ(out.code, kOk);
    // The result conversion works again in this call, so it returns all six bytes, including the
    // "A" written by the first.
    EXPECT_EQ(resultText(out), "helloA");
    EXPECT_EQ(file(), "helloA");
}

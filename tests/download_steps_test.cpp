// downloadFile's steps and their failures, and isStreamDone before any download: nothing
// here reaches a server, so it runs on every build of the reference host.
#include "host/identifiers.h"
#include "host_test.h"
#include "methods/general/download_address.h"

using namespace pellumor;

namespace {

constexpr int kDownloadStreamSlot = 8;

class DownloadSteps : public HostTest {
protected:
    refhost::ScriptObject& object = host.newObject();
};

}  // namespace

TEST_F(DownloadSteps, IsStreamDoneBeforeAnyDownloadSaysSo) {
    const refhost::CallOutcome out = object.call(refhost::sel::isStreamDone);
    EXPECT_EQ(out.code, ErrNoDownload);
    // The result is written although the code is an error. The ASSERT stops the test before it
    // reads a value that was never set.
    ASSERT_TRUE(out.touched);
    EXPECT_EQ(world.literal(out.result), "0");
}

TEST_F(DownloadSteps, AFailingStepEndsTheMethodWithItsCodeAndReleasesWhatItMade) {
    // Each step needs what the steps before made; the trace shows how far the method went.
    struct Fault {
        const char* op;
        // Which call of the operation fails, counted from 1; it tells the two createInstance calls
        // apart.
        int nth;
        std::vector<std::string> reached;
    };
    // The trace lines of a full run in order. A change in the order or arguments of a step shows
    // up as a difference here.
    const std::vector<std::string> all = {
        "HostCallback.createInstance PathSpecClass", "HostCallback.createInstance UrlFileClass",
        "HostPathSpec.setUrl " + std::string(methods::kDefaultDownloadAddress) + " 4 1 0",
        "HostFile.setPathSpec", "HostFile.getStream 0", "HostStream.open 0 0"};
    auto upTo = [&](size_t n) { return std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(n)); };
    // The failing step is in its own list, because the trace records the call even when it fails.
    // setUrl is the third step, so its case expects three lines.
    const Fault faults[] = {
        {"HostCallback.createInstance", 1, upTo(1)}, {"HostCallback.createInstance", 2, upTo(2)},
        {"HostPathSpec.setUrl", 1, upTo(3)},         {"HostFile.setPathSpec", 1, upTo(4)},
        {"HostFile.getStream", 1, upTo(5)},          {"HostStream.open", 1, upTo(6)},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(std::string(f.op) + " #" + std::to_string(f.nth));
        // Removes the fault of the previous case, so that exactly one step fails in each round.
        world.faults().clearAll();
        world.faults().failOn(f.op, f.nth, code(0x80041234));
        world.trace().clear();
        const refhost::CallOutcome out = object.call(refhost::sel::downloadFile);
        EXPECT_EQ(out.code, code(0x80041234));
        EXPECT_FALSE(out.touched);
        std::vector<std::string> steps;
        // Leaves out releases and the movie and player operations around the method, so only its
        // own steps are compared. rfind with position 0 tests for a prefix.
        for (const std::string& line : world.trace().lines())
            if (line.find(".release") == std::string::npos && line.rfind("HostPlayer.", 0) != 0 &&
                line.rfind("HostMovie.", 0) != 0)
                steps.push_back(line);
        EXPECT_EQ(steps, f.reached);
        // This holds for the last case too, where the stream exists but does not open: it must not
        // be kept in the slot.
        EXPECT_EQ(object.slot(kDownloadStreamSlot), nullptr);
        EXPECT_TRUE(world.files().downloads().empty());
        EXPECT_EQ(object.call(refhost::sel::isStreamDone).code, ErrNoDownload)
            << "a download that never began is no download";
    }
}

TEST_F(DownloadSteps, ReleasesTheUrlFileThenThePathSpecificationAndKeepsTheStream) {
    // Without downloads in the host, the method could not succeed, so the test is skipped instead
    // of failing.
    if (!refhost::downloadsHosted()) GTEST_SKIP() << "this reference host is built without downloads";
    // The default address is not mapped: the host refuses to fetch it, after the method is done.
    const refhost::CallOutcome out = object.call(refhost::sel::downloadFile);
    ASSERT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    std::vector<std::string> releases;
    // ".release" has 8 characters. The size check comes first because the subtraction would wrap
    // around for a shorter name.
    for (const std::string& op : world.trace().ops())
        if (op.size() > 8 && op.compare(op.size() - 8, 8, ".release") == 0) releases.push_back(op);
    // The exact list also shows that the stream is not released. The file goes before the path
    // specification it was given, and the call's own movie and score follow once the method is
    // done.
    EXPECT_EQ(releases, (std::vector<std::string>{"HostFile.release", "HostPathSpec.release", "HostMovie.release",
                                                  "HostScore.release"}));
    EXPECT_NE(object.slot(kDownloadStreamSlot), nullptr);
}

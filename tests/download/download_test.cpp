// downloadFile and isStreamDone over a real HTTP download from a server on loopback that
// the test starts, holds back and stops.
#include "methods/general/download_address.h"
#include "tests/download/loopback_http_server.h"
#include "tests/host_test.h"

using namespace pellumor;
using pellumor::testing::LoopbackHttpServer;
using refhost::UrlDownload;

namespace {

constexpr int kDownloadStreamSlot = 8;
const std::string kBody = "the other file, as the server sends it\n";

class Download : public HostTest {
protected:
    // Stops before the host ends: every connection closes before the world's checks run.
    LoopbackHttpServer server;
    refhost::ScriptObject& object = host.newObject();

    // Points the method's built-in address at the loopback server, so downloadFile runs with its
    // own address and still fetches from the test.
    Download() { world.files().mapUrl(methods::kDefaultDownloadAddress, server.url()); }

    UrlDownload& startDownload() {
        const refhost::CallOutcome out = object.call(refhost::sel::downloadFile);
        // These are EXPECT checks because the ASSERT macros return without a value, which a
        // function returning a reference cannot do.
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        EXPECT_NE(object.slot(kDownloadStreamSlot), nullptr);
        return *world.files().lastDownload();
    }
    // The code and the result's text of one isStreamDone.
    std::pair<Result, std::string> streamDone() {
        const refhost::CallOutcome out = object.call(refhost::sel::isStreamDone);
        // The placeholder keeps a result that was never written apart from one written as "0" or
        // "1".
        return {out.code, out.touched ? world.literal(out.result) : "<untouched>"};
    }
};

using Done = std::pair<Result, std::string>;

}  // namespace

TEST_F(Download, PendingWhileTheServerHoldsTheBodyThenFinished) {
    // The answer must be set before the download starts, because the server copies it when a
    // request arrives.
    server.answer({200, kBody, /*holdBody=*/true});
    UrlDownload& download = startDownload();
    // The method has returned; the host carries on with the download.
    EXPECT_EQ(streamDone(), Done(ErrStreamPending, "0"));
    EXPECT_EQ(streamDone(), Done(ErrStreamPending, "0"));

    // The body has to be let go before wait(), since the download cannot complete while the server
    // holds it back.
    server.releaseBody();
    ASSERT_EQ(download.wait(), UrlDownload::State::Complete) << download.failure();
    EXPECT_EQ(streamDone(), Done(kOk, "1"));
    EXPECT_EQ(streamDone(), Done(kOk, "1")) << "the stream stays for later questions";
    EXPECT_EQ(download.bytes(), kBody);
    // A single request line shows that the four isStreamDone calls asked about the existing stream
    // and fetched nothing again.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /other-file.txt HTTP/1.1"});
}

TEST_F(Download, ABrokenDownloadCountsAsFinishedWithItsCode) {
    struct Broken {
        const char* what;
        int status;  // 0: nobody listens
    };
    for (const Broken b : {Broken{"refused connection", 0}, Broken{"HTTP 404", 404}, Broken{"HTTP 500", 500}}) {
        SCOPED_TRACE(b.what);
        LoopbackHttpServer other;
        other.answer({b.status, "no such file", false});
        // Stopping the server leaves its port number in url() but nobody listening there, which
        // gives the refused connection.
        if (b.status == 0) other.stop();
        world.files().mapUrl(methods::kDefaultDownloadAddress, other.url());
        ASSERT_EQ(startDownload().wait(), UrlDownload::State::Failed);
        // The "1" says the download is over, not that it succeeded; the failure is told by the
        // code alone.
        EXPECT_EQ(streamDone(), Done(refhost::ErrDownloadFailed, "1"));
    }
}

TEST_F(Download, EachStreamQueryDecidesAsItAnswers) {
    server.answer({200, kBody, false});
    // The download is complete before the faults are set, so a pending or failed answer below can
    // come only from the injected fault.
    ASSERT_EQ(startDownload().wait(), UrlDownload::State::Complete);
    struct Fault {
        const char* op;
        Result code;
        Done expected;
    };
    // A pending code from either query gives "0", and another error gives "1". In both cases the
    // query's own code is passed on.
    const Fault faults[] = {
        {"HostStream.getEnd", ErrStreamPending, {ErrStreamPending, "0"}},
        {"HostStream.getPosition", ErrStreamPending, {ErrStreamPending, "0"}},
        {"HostStream.getEnd", code(0x80041234), {code(0x80041234), "1"}},
        {"HostStream.getPosition", code(0x80041234), {code(0x80041234), "1"}},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(std::string(f.op) + " " + std::to_string(f.code));
        world.faults().failOn(f.op, 1, f.code);
        world.trace().clear();
        EXPECT_EQ(streamDone(), f.expected);
        // getEnd is asked first and its failure ends the method, so getPosition is then not
        // reached. When getPosition is the one that fails, it has been called once.
        EXPECT_EQ(world.trace().count("HostStream.getPosition"), std::string(f.op) == "HostStream.getEnd" ? 0 : 1);
    }
    // A result that could not be made leaves the field as the host passed it.
    world.faults().failOn("HostValues.fromInteger", 1);
    // The code stays kOk although the value could not be made, so the untouched result is the only
    // sign of it.
    EXPECT_EQ(streamDone(), Done(kOk, "<untouched>"));
}

TEST_F(Download, ANewDownloadReleasesTheStreamOfTheLastFirst) {
    server.answer({200, kBody, /*holdBody=*/true});
    UrlDownload& first = startDownload();
    // Drops the first download's operations from the trace, so the front entry below belongs to
    // the second call. The held body keeps the first download unfinished, so that it ends through
    // the release and not by completing.
    world.trace().clear();
    UrlDownload& second = startDownload();
    ASSERT_NE(&first, &second);
    const std::vector<std::string> ops = world.trace().ops("HostStream.");
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front(), "HostStream.release") << "the held stream goes before the new one is made";
    EXPECT_EQ(first.state(), UrlDownload::State::Failed) << "its last reference gone, the host ends that download";
    server.releaseBody();
    EXPECT_EQ(second.wait(), UrlDownload::State::Complete) << second.failure();
    EXPECT_EQ(streamDone(), Done(kOk, "1"));
}

TEST_F(Download, TheObjectsEndReleasesAHeldStreamAndEndsItsDownload) {
    server.answer({200, kBody, /*holdBody=*/true});
    UrlDownload& download = startDownload();
    // The object is gone after this, but the download's record can still be asked for its state.
    host.drop(object);
    EXPECT_EQ(download.state(), UrlDownload::State::Failed);
    EXPECT_EQ(world.trace().count("HostStream.release"), 1);
    // The world's checks at the end find every reference released, this stream's included.
}

// xferMedia, saveMedia and readMedia: media moved between members of cast 1, and the media
// file, which holds a member's composite bytes and nothing else.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "movie_fixture.h"

using namespace pellumor;
namespace fs = std::filesystem;
namespace sel = refhost::sel;
using refhost::ErrBadValue;
using refhost::ErrNotFound;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr Result kInjected = code(0x80047772);

// Line ends, the DOS end-of-file byte and zeros among them: a text-mode stream would change them.
Bytes binaryBytes() {
    Bytes bytes = {'A', '\r', '\n', 0x1A, 0x00, 0xFF, '\n', '\r', 0x00, 'z', '\r'};
    for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    return bytes;
}

class MediaMethods : public MovieTest {
protected:
    refhost::Member& photo = internal.addMember(3, "bitmap", "Photo");
    refhost::Member& sketch = internal.addMember(5, "bitmap", "Sketch");

    MediaMethods() {
        photo.setComposite(binaryBytes());
        sketch.setComposite({1, 2, 3});
    }

    std::string path(const std::string& name) { return world.files().place(name); }
    static std::optional<Bytes> file(const std::string& at) {
        std::ifstream in(at, std::ios::binary | std::ios::ate);
        if (!in) return std::nullopt;
        Bytes bytes(static_cast<size_t>(in.tellg()));
        in.seekg(0).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!in) return std::nullopt;
        return bytes;
    }
    // The names in the movie's folder, to show that nothing was left beside a file.
    std::set<std::string> names() {
        std::set<std::string> all;
        for (const fs::directory_entry& entry : fs::directory_iterator(world.files().movieFolder()))
            all.insert(entry.path().filename().string());
        return all;
    }
    static void setFile(const std::string& at, const Bytes& bytes) {
        std::ofstream(at, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    refhost::CallOutcome save(const ScriptValue& member, const std::string& at) {
        return call(sel::saveMedia, {member, string(at)});
    }
    refhost::CallOutcome read(const ScriptValue& member, const std::string& at) {
        return call(sel::readMedia, {member, string(at)});
    }
    refhost::CallOutcome xfer(const ScriptValue& from, const ScriptValue& to, const char* label = "Composite",
                              const char* format = "moaHandle") {
        return call(sel::xferMedia, {from, to, string(label), string(format)});
    }
};

}  // namespace

TEST_F(MediaMethods, SaveThenReadGivesANewBitmapTheSameBytesExactlyAsTheFileHoldsThem) {
    const std::string at = path("photo.media");
    const refhost::CallOutcome saved = save(integer(3), at);
    EXPECT_EQ(saved.code, kOk);
    EXPECT_FALSE(saved.touched);
    EXPECT_EQ(file(at), binaryBytes()) << "the handle's bytes and nothing else, no line end changed";

    const refhost::CallOutcome read = this->read(integer(7), at);
    EXPECT_EQ(read.code, kOk);
    EXPECT_FALSE(read.touched);
    refhost::Member* made = internal.member(7);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(refhost::foldCase(made->typeName()), "bitmap");
    ASSERT_NE(made->composite(), nullptr);
    EXPECT_EQ(*made->composite(), binaryBytes());
    EXPECT_EQ(lines("HostHandles.newHandle"), std::vector<std::string>{"HostHandles.newHandle 611"});
}

TEST_F(MediaMethods, MembersAreNamedByIndexOrByNameAndFilesWrittenElsewhereReadBack) {
    // A file another program wrote, in the one format: raw bytes.
    const std::string at = path("other.media");
    setFile(at, {0x1A, 0x00, '\r', '\n'});
    EXPECT_EQ(read(string("Sketch"), at).code, kOk);
    EXPECT_EQ(*sketch.composite(), (Bytes{0x1A, 0x00, '\r', '\n'})) << "the member already at the index gets the media";
    EXPECT_EQ(sketch.memberName(), "Sketch");

    const std::string again = path("again.media");
    EXPECT_EQ(save(string("sketch"), again).code, kOk);
    EXPECT_EQ(file(again), (Bytes{0x1A, 0x00, '\r', '\n'}));
}

TEST_F(MediaMethods, AnEmptyFileGivesAnEmptyMediaHandle) {
    const std::string at = path("empty.media");
    setFile(at, {});
    EXPECT_EQ(read(integer(8), at).code, kOk);
    ASSERT_NE(internal.member(8), nullptr);
    ASSERT_NE(internal.member(8)->composite(), nullptr);
    EXPECT_TRUE(internal.member(8)->composite()->empty());

    internal.member(8)->setComposite({});
    const std::string back = path("back.media");
    EXPECT_EQ(save(integer(8), back).code, kOk);
    EXPECT_EQ(file(back), Bytes{});
}

TEST_F(MediaMethods, ReadMediaReadsAReadOnlyFile) {
    const std::string at = path("locked.media");
    setFile(at, {9, 8, 7});
    fs::permissions(at, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const refhost::CallOutcome out = read(integer(9), at);
    fs::permissions(at, fs::perms::owner_all);
    EXPECT_EQ(out.code, kOk);
    ASSERT_NE(internal.member(9), nullptr);
    EXPECT_EQ(*internal.member(9)->composite(), (Bytes{9, 8, 7}));
}

#if defined(__linux__)
// A file that nobody may open for writing, not even a process that may write any file: the
// program that is running (the system answers "text file busy"). readMedia reads it all the same.
TEST_F(MediaMethods, ReadMediaReadsAFileThatCannotBeOpenedForWriting) {
    const std::string running = "/proc/self/exe";
    ASSERT_EQ(std::fopen(running.c_str(), "rb+"), nullptr);
    const std::optional<Bytes> expected = file(running);
    ASSERT_TRUE(expected.has_value());
    const refhost::CallOutcome out = read(integer(9), running);
    EXPECT_EQ(out.code, kOk);
    ASSERT_NE(internal.member(9), nullptr);
    ASSERT_NE(internal.member(9)->composite(), nullptr);
    EXPECT_EQ(internal.member(9)->composite()->size(), expected->size());
    EXPECT_TRUE(*internal.member(9)->composite() == *expected);
}
#endif

TEST_F(MediaMethods, SaveMediaFailuresWriteNoFileAndAnswerTheirCode) {
    struct Case {
        const char* name;
        ScriptValue member;
        std::string at;
        const char* fail;  // an operation made to fail once
        Result expected;
    } cases[] = {
        {"no member at the index", integer(4), path("a.media"), nullptr, ErrNotFound},
        {"a name the cast does not know", string("Nobody"), path("b.media"), nullptr, ErrNotFound},
        {"a member without composite media", integer(7), path("c.media"), nullptr, ErrNotFound},
        {"the media cannot be got", integer(3), path("d.media"), "HostMember.getMedia", kInjected},
        {"the media record cannot be made", integer(3), path("e.media"), "HostMedia.newMediaInfo", kInjected},
        {"the path does not convert", integer(3), path("f.media"), "HostValues.toString", kInjected},
        {"a folder that does not exist", integer(3), path("none") + "/g.media", nullptr, ErrMediaFileOpen},
        {"a folder", integer(3), world.files().movieFolder(), nullptr, ErrMediaFileOpen},
        // Neither names a file: nothing is made beside it, nor in the current folder.
        {"an empty path", integer(3), "", nullptr, ErrMediaFileOpen},
        {"a folder's form", integer(3), path("h.media") + "/", nullptr, ErrMediaFileOpen},
    };
    internal.addMember(7, "bitmap", "Blank");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fail != nullptr) world.faults().failOn(c.fail, 1, kInjected);
        const refhost::CallOutcome out = save(c.member, c.at);
        world.faults().clearAll();
        EXPECT_EQ(out.code, c.expected);
        EXPECT_FALSE(out.touched);
        if (c.at != world.files().movieFolder()) {
            EXPECT_FALSE(fs::exists(c.at));
        }
        EXPECT_TRUE(names().empty());
        EXPECT_FALSE(fs::exists(".pellumor-0.tmp"));
    }
    // Media that was got went back every time it was not written.
    EXPECT_EQ(world.trace().count("HostMember.getMedia"), 7);
    EXPECT_EQ(world.trace().count("HostMedia.releaseMedia"), 5);
}

TEST_F(MediaMethods, ReadMediaFailuresLeaveNoMemberBehind) {
    const std::string good = path("good.media");
    setFile(good, {5, 6, 7, 8});
    // Larger than any stream buffer, so that the bytes are read from the file after it shrank.
    const std::string shrinking = path("shrinking.media");
    setFile(shrinking, Bytes(100000, 0x5A));
    fs::create_directory(path("folder"));
    struct Case {
        const char* name;
        ScriptValue member;
        std::string at;
        const char* fail;
        std::vector<Result> expected;  // a folder: the system may refuse to open it or to read it
    } cases[] = {
        {"a missing file", integer(7), path("missing.media"), nullptr, {ErrMediaFileOpen}},
        {"a folder", integer(7), path("folder"), nullptr, {ErrMediaFileOpen, ErrMediaFileRead}},
        {"a file that shrinks while it is read", integer(7), shrinking, nullptr, {ErrMediaFileRead}},
        {"no handle", integer(7), good, "HostHandles.newHandle", {ErrNoMediaHandle}},
        {"a handle that cannot be locked", integer(7), good, "HostHandles.lockHandle", {ErrNoMediaHandle}},
        {"the member name does not convert", string("New"), good, "HostValues.toString", {kInjected}},
        {"the path does not convert", integer(7), good, "HostValues.toString", {kInjected}},
        {"the media record cannot be made", integer(7), good, "HostMedia.newMediaInfo", {kInjected}},
        {"the new member cannot be fetched", integer(7), good, "HostCast.getMember", {kInjected}},
        {"the member refuses the media", integer(7), good, "HostMember.setMedia", {kInjected}},
        {"a name that names no member", string("Nobody"), good, nullptr, {ErrNotFound}},
    };
    world.onOperation("HostHandles.lockHandle", [&] {
        if (fs::exists(shrinking) && fs::file_size(shrinking) > 10) fs::resize_file(shrinking, 10);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.trace().clear();
        if (c.fail != nullptr) world.faults().failOn(c.fail, 1, kInjected);
        const refhost::CallOutcome out = read(c.member, c.at);
        world.faults().clearAll();
        EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), out.code), c.expected.end()) << out.code;
        EXPECT_FALSE(out.touched);
        EXPECT_EQ(internal.usedIndices(), (std::vector<int32_t>{3, 5}));
        // Each handle made went to the member's setMedia or back with disposeHandle.
        const bool noHandle = c.fail != nullptr && std::string(c.fail) == "HostHandles.newHandle";
        EXPECT_EQ(world.trace().count("HostHandles.newHandle") - (noHandle ? 1 : 0),
                  world.trace().count("HostHandles.disposeHandle") + world.trace().count("HostMember.setMedia"));
    }
}

TEST_F(MediaMethods, XferMediaMovesMediaByIndexByNameAndOntoTheSameMember) {
    struct Case {
        const char* name;
        ScriptValue from;
        ScriptValue to;
        int32_t destination;
        Bytes expected;
    } cases[] = {
        {"by index", integer(3), integer(5), 5, binaryBytes()},
        {"by name", string("sketch"), string("PHOTO"), 3, binaryBytes()},
        {"onto the same member", integer(5), string("Sketch"), 5, binaryBytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const refhost::CallOutcome out = xfer(c.from, c.to);
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        EXPECT_EQ(*internal.member(c.destination)->composite(), c.expected);
    }
    EXPECT_EQ(*photo.composite(), binaryBytes()) << "the source keeps its media";
}

TEST_F(MediaMethods, XferMediaSetsNothingThatWasNotGot) {
    struct Case {
        const char* name;
        ScriptValue from;
        ScriptValue to;
        const char* label;
        const char* fail;
        int nth;  // the call of fail that fails
        Result expected;
        int releases;  // media got and then given back
    } cases[] = {
        {"no source member", integer(9), integer(5), "Composite", nullptr, 0, ErrNotFound, 0},
        {"the source's media cannot be got", integer(3), integer(5), "Composite", "HostMember.getMedia", 1, kInjected,
         0},
        {"a label the host does not give", integer(3), integer(5), "Thumbnail", nullptr, 0, ErrBadValue, 0},
        // The label and the format are converted first.
        {"the source name does not convert", string("Photo"), integer(5), "Composite", "HostValues.toString", 3,
         kInjected, 0},
        {"the destination name does not convert", integer(3), string("Sketch"), "Composite", "HostValues.toString", 3,
         kInjected, 1},
        {"no destination member", integer(3), string("Nobody"), "Composite", nullptr, 0, ErrNotFound, 1},
        // The member rule tries an index that fetches nothing once more as a name: no member is called "5".
        {"the destination cannot be fetched", integer(3), integer(5), "Composite", "HostCast.getMember", 2, ErrNotFound,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.trace().clear();
        if (c.fail != nullptr) world.faults().failOn(c.fail, c.nth, kInjected);
        const refhost::CallOutcome out = xfer(c.from, c.to, c.label);
        world.faults().clearAll();
        EXPECT_EQ(out.code, c.expected);
        EXPECT_EQ(world.trace().count("HostMember.setMedia"), 0);
        EXPECT_EQ(world.trace().count("HostMedia.releaseMedia"), c.releases);
        EXPECT_EQ(*sketch.composite(), (Bytes{1, 2, 3})) << "the destination keeps its media";
    }
}

TEST_F(MediaMethods, XferMediaPassesTheDestinationsRefusal) {
    // The destination takes the media over even when it refuses it.
    EXPECT_EQ(xfer(integer(3), integer(5), "score", "moahandle").code, ErrBadValue) << "no filmloop gives a score";
    internal.addMember(6, "filmloop", "Loop");
    internal.addMember(8, "filmloop", "Other");
    world.faults().failOn("HostMember.setMedia", 1, kInjected);
    EXPECT_EQ(xfer(integer(6), integer(8), "score", "moahandle").code, kInjected);
    EXPECT_EQ(world.trace().count("HostMedia.releaseMedia"), 0);
}

// A write that falls short: the process may write no more than a kilobyte or two into any
// file, as on a full disk. Natively the test sets the limit and lifts it again when it ends.
// A Windows program cannot set it: under Wine the limit is the Unix process's, set before Wine
// starts the test (tests/media/under-file-size-limit.sh, which sets PELLUMOR_FILE_SIZE_LIMITED).
#if !defined(_WIN32)
#include <sys/resource.h>

#include <csignal>
#endif

namespace {

class FileSizeLimit {
public:
#if defined(_WIN32)
    FileSizeLimit() {}  // set before the program started, for the whole process
    static bool inForce() { return std::getenv("PELLUMOR_FILE_SIZE_LIMITED") != nullptr; }
#else
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        rlimit limited = saved_;
        limited.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    static bool inForce() { return true; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
#endif
};

}  // namespace

TEST_F(MediaMethods, SaveMediaWhoseWriteFallsShortLeavesWhatWasThere) {
    if (!FileSizeLimit::inForce()) GTEST_SKIP() << "runs under a file-size limit (tests/media/under-file-size-limit.sh)";
    internal.addMember(8, "bitmap", "Large");
    internal.member(8)->setComposite(Bytes(100000, 0x42));
    internal.addMember(9, "bitmap", "Small");
    internal.member(9)->setComposite(Bytes(3000, 0x43));
    internal.addMember(10, "bitmap", "Fits");
    internal.member(10)->setComposite(Bytes(200, 0x44));
    const std::string existing = path("existing.media");
    setFile(existing, {1, 2, 3});
    const FileSizeLimit limit;
    const std::set<std::string> before = names();
    struct Case {
        const char* name;
        int32_t member;
        std::string at;
        std::optional<Bytes> left;  // what the path holds afterwards
    } cases[] = {
        {"a new file", 8, path("large.media"), std::nullopt},
        {"a new file, a few kilobytes", 9, path("small.media"), std::nullopt},
        {"over a file that was there", 8, existing, Bytes{1, 2, 3}},
        {"over a file that was there, a few kilobytes", 9, existing, Bytes{1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(save(integer(c.member), c.at).code, ErrMediaFileWrite);
        EXPECT_EQ(file(c.at), c.left) << "the old file byte for byte, or none";
        EXPECT_EQ(names(), before) << "nothing left beside it";
    }
    // A save that fits replaces the file.
    EXPECT_EQ(save(integer(10), existing).code, kOk);
    EXPECT_EQ(file(existing), Bytes(200, 0x44));
    EXPECT_EQ(names(), before);
    EXPECT_EQ(world.trace().count("HostMedia.releaseMedia"), 5);
}

TEST_F(MediaMethods, APathThatFillsItsWholeBufferIsRefusedTouchingNoFile) {
    // Paths of the movie's folder of a given length; the host cuts a longer one to 255 characters.
    const std::string folder = path("x").substr(0, path("x").size() - 1);
    const auto named = [&](size_t length) { return folder + std::string(length - folder.size(), 'm'); };
    const std::string filling = named(255);
    const std::string fitting = named(254);
    setFile(filling, {7, 7});
    for (const std::string& at : {filling, named(275)}) {
        SCOPED_TRACE(at.size());
        EXPECT_EQ(save(integer(3), at).code, ErrMediaFileOpen);
        EXPECT_EQ(read(integer(7), at).code, ErrMediaFileOpen);
        EXPECT_EQ(file(filling), (Bytes{7, 7}));
        EXPECT_EQ(names(), std::set<std::string>{fs::path(filling).filename().string()});
        EXPECT_EQ(internal.member(7), nullptr);
    }
    EXPECT_EQ(save(integer(3), fitting).code, kOk);
    EXPECT_EQ(read(integer(7), fitting).code, kOk);
    EXPECT_EQ(*internal.member(7)->composite(), binaryBytes());
}

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST_F(MediaMethods, SaveAndReadRefuseAPathThatNamesNoPlainFile) {
    const std::string pipe = path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Both ends stay open meanwhile, so that no open of the pipe could wait: a method that
    // opened it would answer another code instead of hanging the test.
    const int ends = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(ends, 0);
    fs::create_symlink("pipe", path("to-pipe"));
    fs::create_directory(path("folder"));
    const std::set<std::string> before = names();
    for (const std::string& at : {pipe, path("to-pipe"), path("folder"), std::string("/dev/null")}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(save(integer(3), at).code, ErrMediaFileOpen);
        EXPECT_EQ(read(integer(7), at).code, ErrMediaFileOpen);
        EXPECT_EQ(internal.member(7), nullptr);
        EXPECT_EQ(names(), before);
    }
    char byte = 0;
    EXPECT_EQ(::read(ends, &byte, 1), -1) << "nothing was written into the pipe";
    ::close(ends);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(MediaMethods, SaveMediaKeepsTheFilesPermissionsAndWritesThroughALink) {
    const std::string target = path("target.media");
    setFile(target, {1});
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("target.media", path("link.media"));
    fs::create_symlink(path("link.media"), path("link-to-link.media"));
    struct Case {
        const char* name;
        int32_t member;
        std::string at;
        Bytes expected;
    } cases[] = {
        {"through a link", 3, path("link.media"), binaryBytes()},
        {"through a link to a link", 5, path("link-to-link.media"), {1, 2, 3}},
        {"the file itself", 3, target, binaryBytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(save(integer(c.member), c.at).code, kOk);
        EXPECT_EQ(file(target), c.expected);
        EXPECT_TRUE(fs::is_symlink(path("link.media")));
        EXPECT_TRUE(fs::is_symlink(path("link-to-link.media")));
        EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    // A new file gets the permissions a new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(save(integer(3), path("new.media")).code, kOk);
    EXPECT_EQ(static_cast<mode_t>(fs::status(path("new.media")).permissions()), 0666 & ~mask);
    EXPECT_EQ(names(), (std::set<std::string>{"link-to-link.media", "link.media", "new.media", "target.media"}));
}
#endif

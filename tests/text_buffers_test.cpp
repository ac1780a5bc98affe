// The library's fixed text buffers at their edges: a text as long as a buffer holds reaches
// the host whole, and one character more is cut to that length (or, for a media file's path,
// which a cut would make another path, refused). Each buffer through a method that uses it.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "movie_fixture.h"

using namespace pellumor;
namespace sel = refhost::sel;

namespace {

class TextBuffers : public MovieTest {};

// LabelText: 255 bytes with the terminator.
TEST_F(TextBuffers, LabelsAndCastNamesHold254CharactersAndCutTheRest) {
    score.addFrames(4);
    for (size_t length : {size_t{254}, size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'l');
        EXPECT_EQ(call(sel::setLabel, {integer(3), string(text)}).code, kOk);
        EXPECT_EQ(score.frame(3).label, text.substr(0, 254));
        const std::string name = std::string(length - 1, 'c') + std::to_string(length % 10);
        const refhost::CallOutcome added = call(sel::addXcast, {string(name), string("x.cst")});
        EXPECT_EQ(result(added), std::to_string(movie.castCount()));
        EXPECT_EQ(movie.cast(movie.castCount()).castName(), name.substr(0, 254));
    }
}

// LongNameText (255 with the terminator) and NameText (32): a member's name, a cast's name.
TEST_F(TextBuffers, MemberAndCastNamesAreFoundByTheirFirstCharactersThatFit) {
    const std::string member(254, 'm');
    internal.addMember(4, "bitmap", member);
    EXPECT_EQ(result(call(sel::memNameToInd, {integer(1), string(member)})), "4");
    EXPECT_EQ(result(call(sel::memNameToInd, {integer(1), string(member + "x")})), "4") << "cut to 254";
    EXPECT_EQ(result(call(sel::memNameToInd, {integer(1), string(member.substr(1))})), "0");

    const std::string cast(31, 'k');
    movie.addCast(cast).addMember(2, "text", "inside");
    EXPECT_EQ(result(call(sel::memNameToInd, {string(cast), string("inside")})), "2");
    EXPECT_EQ(result(call(sel::memNameToInd, {string(cast + "x"), string("inside")})), "2") << "cut to 31";
    EXPECT_FALSE(call(sel::memNameToInd, {string(cast.substr(1)), string("inside")}).touched) << "no such cast";
}

// MediaPathText (256 with the terminator): a path that fills it may be the start of a longer
// one, so only a path shorter than 255 characters is opened.
TEST_F(TextBuffers, MediaPathsShorterThan255CharactersAreReadAndLongerOnesRefused) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "pellumor-text-buffers";
    fs::create_directories(folder);
    for (size_t length : {size_t{254}, size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string base = (folder / "").string();
        const std::string at = base + std::string(length - base.size(), 'p');
        std::ofstream(at, std::ios::binary) << "bytes";
        const refhost::CallOutcome out = call(sel::readMedia, {integer(9), string(at)});
        EXPECT_EQ(out.code, length == 254 ? kOk : ErrMediaFileOpen);
        fs::remove(at);
    }
    fs::remove(folder);
}

}  // namespace

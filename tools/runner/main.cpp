// pellumor-run: loads the built library through its five exports, registers it, makes a
// script object, calls it, lets go of it, and reports what the reference host found.
#include <cstdio>
#include <string>
#include <vector>

#include "host/identifiers.h"
#include "refhost/core/problems.h"
#include "refhost/host.h"
#include "refhost/movie/cast.h"
#include "refhost/movie/score.h"

namespace {

// Raised by the problem sink and read at the end of main, where it alone decides the exit status.
int problemCount = 0;
// Problems go to stderr, apart from the report on stdout.
void countProblem(const std::string& problem) {
    ++problemCount;
    std::fprintf(stderr, "problem: %s\n", problem.c_str());
}

std::string describe(const refhost::CallOutcome& out) {
    return "code " + std::to_string(out.code) + ", result " + (out.touched ? "set" : "untouched");
}

// Each part is added only if the member has it, so the same line serves bitmaps, filmloops and
// members a failed call never made. A missing member gives a text and no error.
std::string memberText(refhost::Cast& cast, int32_t index) {
    refhost::Member* member = cast.member(index);
    if (member == nullptr) return "no member " + std::to_string(index);
    std::string text = "member " + std::to_string(index) + " (" + member->typeName() + ")";
    if (member->composite() != nullptr) text += ", " + std::to_string(member->composite()->size()) + " composite bytes";
    if (refhost::Score* score = member->isFilmloop() ? member->loopScore() : nullptr)
        text += ", a score of " + std::to_string(score->frameCount()) + " frame(s)";
    return text;
}

// The media, score and filmloop methods on the default movie: cast 1 gets a bitmap with
// media and an empty bitmap, the score a second frame.
void runMediaAndScoreMethods(refhost::World& world, refhost::ScriptObject& object) {
    // The calls below build on one another: loopToMovie uses the member 2 that makeLoop made, and
    // readMedia reads the file that saveMedia wrote. Changing their order changes what is
    // reported.
    refhost::Cast& cast = world.movie().cast(1);
    refhost::Score& score = world.movie().score;
    // The seven bytes contain a zero and line-end characters, so a copy that stops at a zero or
    // translates line ends would differ.
    cast.addMember(1, "bitmap", "Logo").setComposite({'P', 'L', '\r', '\n', 0x1A, 0x00, 0xFF});
    cast.addMember(5, "bitmap", "Copy");
    // Frame 2 has to be added before it can be given a label.
    score.addFrames(1);
    score.frame(2).label = "end";

    refhost::CallOutcome out = object.call(refhost::sel::makeLoop,
                                           {world.integer(2), world.integer(1), world.integer(4), world.integer(3)});
    std::printf("makeLoop 2, 1, 4, 3: %s; %s, channel 4 at", describe(out).c_str(), memberText(cast, 2).c_str());
    // If makeLoop failed there may be no member 2 or no score in it; the line then ends without
    // locations. Otherwise it shows the location in channel 4 frame by frame, counting from 1.
    if (refhost::Score* loop = cast.member(2) ? cast.member(2)->loopScore() : nullptr)
        for (int32_t frame = 1; frame <= loop->frameCount(); ++frame)
            std::printf(" %s", world.literal(loop->spriteValue(frame, 4, "loc")).c_str());
    std::printf("\n");

    out = object.call(refhost::sel::movieToLoop, {world.integer(3)});
    std::printf("movieToLoop 3: %s; %s from the movie's %d\n", describe(out).c_str(), memberText(cast, 3).c_str(),
                score.frameCount());

    // The loop goes back into the movie's score, so the frame count is read after the call and can
    // differ from the one printed for movieToLoop.
    out = object.call(refhost::sel::loopToMovie, {world.integer(2)});
    std::printf("loopToMovie 2: %s; the movie's score has %d frame(s) now\n", describe(out).c_str(),
                score.frameCount());

    out = object.call(refhost::sel::xferMedia,
                      {world.string("Logo"), world.integer(5), world.string("Composite"), world.string("moaHandle")});
    std::printf("xferMedia \"Logo\", 5: %s; %s\n", describe(out).c_str(), memberText(cast, 5).c_str());

    const std::string path = world.files().place("logo.media");
    out = object.call(refhost::sel::saveMedia, {world.integer(1), world.string(path)});
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // The size stays -1 when the file cannot be opened or its end not reached, which tells a
    // missing file from an empty one with 0 bytes.
    long size = -1;
    if (file != nullptr && std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (file != nullptr) std::fclose(file);
    std::printf("saveMedia 1: %s; the file holds %ld bytes\n", describe(out).c_str(), size);

    out = object.call(refhost::sel::readMedia, {world.integer(6), world.string(path)});
    // Member 6 is tested for null because readMedia may have failed; member 1 got its bytes at the
    // start of this function. The comparison covers length and content.
    const bool same = cast.member(6) != nullptr && cast.member(6)->composite() != nullptr &&
                      *cast.member(6)->composite() == *cast.member(1)->composite();
    std::printf("readMedia 6: %s; %s, %s member 1's\n", describe(out).c_str(), memberText(cast, 6).c_str(),
                same ? "the same bytes as" : "bytes other than");
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the host is constructed, so that problems found while the library loads are
    // counted too.
    refhost::setProblemSink(countProblem);
    const std::string path = argc > 1 ? argv[1] : refhost::defaultLibraryPath();
    refhost::Host host(path);
    refhost::World& world = host.world();
    std::printf("library: %s\n", path.c_str());

    pellumor::ClassInfoRecord* records = nullptr;
    const pellumor::Result info = host.library().getClassInfo(world.allocator().self(), &records);
    // The array carries no length: an entry with the null class id ends it and is not counted. The
    // code is tested first, so after a failure no record is read and the count is 0.
    int count = 0;
    for (pellumor::ClassInfoRecord* r = records; info == pellumor::kOk && !(r->classId == pellumor::ids::Null); ++r)
        ++count;
    std::printf("class information: code %d, %d records\n", info, count);
    // The library was handed this allocator for the array, so the block goes back through it,
    // after the records have been counted.
    if (records != nullptr) world.allocator().freeHostBlock(records);

    const pellumor::Result registered = host.registerModule();
    std::printf("register: code %d, message table of %zu characters\n", registered, host.messageTable().size());

    refhost::ScriptObject& object = host.newObject();
    // These three numbers have no row in the selector table; the calls show how the library
    // answers a selector it does not know.
    for (int32_t selector : {0, 49, -1}) {
        const refhost::CallOutcome out = object.call(selector);
        std::printf("call selector %d: code %d, result %s\n", selector, out.code, out.touched ? "set" : "untouched");
    }

    // A few methods as a movie's script would call them.
    struct Sample {
        const char* name;
        int32_t selector;
        std::vector<pellumor::ScriptValue> args;
    };
    const Sample samples[] = {
        {"castCount", refhost::sel::castCount, {}},
        {"movieProp #frame", refhost::sel::movieProp, {world.symbolValue("frame")}},
        {"typeCount", refhost::sel::typeCount, {}},
        {"typeName #bitmap", refhost::sel::typeName, {world.symbolValue("bitmap")}},
        {"indexToRgb 35", refhost::sel::indexToRgb, {world.integer(35)}},
        {"winGetParent", refhost::sel::winGetParent, {}},
        {"getStageRect", refhost::sel::getStageRect, {}},
        {"dumpAppInfo", refhost::sel::dumpAppInfo, {}},
    };
    for (const Sample& sample : samples) {
        const refhost::CallOutcome out = object.call(sample.selector, sample.args);
        // An untouched result is named as such, because it holds no value of the method that could
        // be printed.
        std::printf("%s: code %d, result %s\n", sample.name, out.code,
                    out.touched ? world.literal(out.result).c_str() : "untouched");
    }
    // Printed before the media and score methods run, so only output collected up to this point
    // appears.
    for (const std::string& line : world.player().output) std::printf("  put: %s\n", line.c_str());
    runMediaAndScoreMethods(world, object);
    // The object is let go first, so that it cannot be what keeps the library in use when
    // canUnloadNow is asked.
    host.drop(object);
    std::printf("can unload now: code %d\n", host.library().canUnloadNow());
    // Finishing comes before the total is printed, so problems reported during it are still
    // included.
    host.finish();
    std::printf("reference host findings: %d\n", problemCount);
    // Only reported problems make the run fail; the codes printed for the single calls do not
    // affect the exit status.
    return problemCount == 0 ? 0 : 1;
}

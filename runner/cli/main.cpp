// pellumor-run: runs movie scripts against the built library with no host application.
//   pellumor-run [SCRIPT] [options]     (--help lists them)
// Without SCRIPT it is a message window on standard input.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "pellumor_version.h"
#include "refhost/core/problems.h"
#include "refhost/host.h"
#include "runner/files/file_access.h"
#include "runner/language/interpreter.h"
#include "runner/language/parser.h"
#include "runner/cli/memory_use.h"
#include "runner/cli/message_window.h"
#include "runner/movie/movie_loader.h"
#include "runner/movie/movie_scripts.h"
#include "runner/session/player.h"
#include "runner/session/xtra_host.h"
#if defined(PELLUMOR_PICTURES)
#include "runner/pictures/filmstrip.h"
#include "runner/pictures/score_picture.h"
#include "runner/pictures/stage_picture.h"
#endif

namespace {

const int64_t kDefaultMaxSteps = runner::Limits{}.maxSteps;
const int64_t kDefaultMaxMemory = runner::Limits{}.maxMemory;

struct Options {
    std::string script;
    std::vector<std::string> scripts;
    std::string library;
    std::string movie;
    std::string movieDir;
    std::string traceJson;
    // --stage's picture, of the score's frame --at (0: the playhead's at the end).
    std::string stage;
    int64_t at = 0;
    // --stage DIR/ (a name that ends in a slash) with --play: a picture of each frame played.
    bool stageFrames = false;
    // --filmstrip's filmloop and picture.
    std::string filmloop;
    std::string filmstrip;
    std::string score;
    bool trace = false;
    bool keepGoing = false;
    bool desktop = false;
    bool play = false;
    int64_t frames = 0;
    int64_t maxFrames = runner::PlayOptions{}.maxFrames;
    int64_t maxSteps = kDefaultMaxSteps;
    int64_t maxMemory = kDefaultMaxMemory;
    // random()'s seed; none: the clock's.
    bool seeded = false;
    int64_t seed = 0;
};

int findings = 0;
void countFinding(const std::string& problem) {
    ++findings;
    std::fflush(stdout);
    std::fprintf(stderr, "reference host: %s\n", problem.c_str());
}

const char* const kUsage =
    "usage: pellumor-run [SCRIPT] [--library FILE] [--movie FILE] [--movie-dir DIR] [--trace]\n"
    "                    [--trace-json FILE] [--max-steps N] [--max-memory N] [--keep-going]\n"
    "                    [--desktop] [--seed N] [--script FILE]...\n"
    "                    [--play [--frames N] [--max-frames N]] [--stage FILE.png [--at N]]\n"
    "                    [--filmstrip MEMBER FILE.png] [--score FILE.png]\n"
    "       pellumor-run --version | --help\n";

void printHelp() {
    std::fputs(kUsage, stdout);
    std::printf(
        "\n"
        "Runs SCRIPT, a movie script, against the Pellumor library on the reference host: its\n"
        "statements outside handlers, then its startMovie handler. Without SCRIPT it is the\n"
        "message window: each line of standard input runs as soon as it is complete (a handler\n"
        "or a block may go over several lines), with a step budget of its own; an error is\n"
        "shown and the next line runs; \"quit\" or the end of the input leaves it. It prompts\n"
        "only on a terminal.\n"
        "\n"
        "options:\n"
        "  --library FILE     the library to load (default: %s;\n"
        "                     PELLUMOR_LIBRARY in the environment names another)\n"
        "  --movie FILE       a movie description in JSON (default: the built-in default movie)\n"
        "  --script FILE      one more parent script, named by the file's name without its\n"
        "                     extension (bird.ls is script \"bird\"); may be given again\n"
        "  --movie-dir DIR    the movie's folder, where its files go (default: the description's\n"
        "                     \"folder\", else a fresh temporary folder removed at the end)\n"
        "  --trace            print every host operation the library calls (default: off)\n"
        "  --trace-json FILE  write them as trace events, times in microseconds (default: off)\n"
        "  --max-steps N      statements and loop rounds a run, or a line of the message window,\n"
        "                     may take, 1 to %lld (default: %lld)\n"
        "  --max-memory N     bytes a run's texts and lists may take, 1 to %lld\n"
        "                     (default: %lld, a gibibyte)\n"
        "  --keep-going       report each method that answers a non-zero code and run on\n"
        "                     (default: off, the first such code stops the run)\n"
        "  --desktop          on Windows, let the desktop methods change the real display and\n"
        "                     cursor (default: off; elsewhere a virtual desktop takes them)\n"
        "  --play             play the score after the script's statements outside handlers: from\n"
        "                     the frame, prepareMovie, beginSprite, prepareFrame, startMovie,\n"
        "                     enterFrame, exitFrame, then a frame at a time to the last frame\n"
        "                     or a halt, then stopMovie (default: off, startMovie alone runs)\n"
        "  --frames N         with --play: play N frames, from the last back to the first\n"
        "                     (default: to the end of the score)\n"
        "  --max-frames N     with --play: frames a run may play, 1 to %lld (default: %lld)\n"
        "  --seed N           random()'s seed, 0 to %lld: the same numbers on every run\n"
        "                     (default: none, the clock's)\n"
        "  --stage FILE.png   draw the stage at the end of the run (default: off; native builds)\n"
        "  --at N             with --stage: draw the score's frame N (default: the playhead's)\n"
        "  --stage DIR/       with --play: draw each frame played, DIR/frame-0001.png and on\n"
        "  --filmstrip MEMBER FILE.png\n"
        "                     draw the filmloop MEMBER's frames side by side at the end of the\n"
        "                     run (default: off; native builds)\n"
        "  --score FILE.png   draw the score at the end of the run (default: off; native builds)\n"
        "  --version          print the version\n"
        "  --help, -h         print this\n"
        "\n"
        "exit status:\n"
        "  0  the run ended and reported no error\n"
        "  1  an error stopped the script, a line of the message window failed, --keep-going\n"
        "     reported an error, a file could not be read or written, or the reference host\n"
        "     found a problem\n"
        "  2  the command line is wrong\n"
        "\n"
        "The language is described in docs/language.md, movie descriptions in docs/movie.md,\n"
        "the runner in runner/README.md (in the Pellumor sources).\n",
        refhost::defaultLibraryPath().c_str(), static_cast<long long>(INT64_MAX),
        static_cast<long long>(kDefaultMaxSteps), static_cast<long long>(INT64_MAX),
        static_cast<long long>(kDefaultMaxMemory), static_cast<long long>(INT64_MAX),
        static_cast<long long>(runner::PlayOptions{}.maxFrames), static_cast<long long>(INT64_MAX));
}

// A count from `least`: digits alone, within 64 bits.
bool parseCount(const std::string& option, const std::string& text, int64_t& into, int64_t least = 1) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    errno = 0;
    const long long n = digits ? std::strtoll(text.c_str(), nullptr, 10) : 0;
    if (digits && errno == ERANGE) {
        std::fprintf(stderr, "pellumor-run: %s %s is out of range: %lld to %lld\n", option.c_str(), text.c_str(),
                     static_cast<long long>(least), static_cast<long long>(INT64_MAX));
        return false;
    }
    if (!digits || n < least) {
        std::fprintf(stderr, "pellumor-run: %s needs a %s number, not \"%s\"\n", option.c_str(),
                     least == 1 ? "positive" : "non-negative", text.c_str());
        return false;
    }
    into = n;
    return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pellumor-run: %s needs a value\n%s", a.c_str(), kUsage);
                return false;
            }
            into = argv[++i];
            return true;
        };
        auto fileValue = [&](std::string& into) {
            if (!value(into)) return false;
            if (!into.empty()) return true;
            std::fprintf(stderr, "pellumor-run: %s needs a file name, not \"\"\n", a.c_str());
            return false;
        };
        if (a == "--library") { if (!value(o.library)) return false; }
        else if (a == "--movie") { if (!value(o.movie)) return false; }
        else if (a == "--script") {
            std::string file;
            if (!value(file)) return false;
            o.scripts.push_back(file);
        }
        else if (a == "--movie-dir") { if (!value(o.movieDir)) return false; }
        else if (a == "--trace-json") {
            if (!value(o.traceJson)) return false;
            if (o.traceJson.empty()) {
                std::fprintf(stderr, "pellumor-run: --trace-json needs a file name, not \"\"\n");
                return false;
            }
        }
        else if (a == "--stage") {
            if (!fileValue(o.stage)) return false;
            o.stageFrames = o.stage.back() == '/';
        }
        else if (a == "--filmstrip") { if (!value(o.filmloop) || !fileValue(o.filmstrip)) return false; }
        else if (a == "--score") { if (!fileValue(o.score)) return false; }
        else if (a == "--at") {
            std::string n;
            if (!value(n) || !parseCount(a, n, o.at)) return false;
        }
        else if (a == "--trace") o.trace = true;
        else if (a == "--keep-going") o.keepGoing = true;
        else if (a == "--desktop") o.desktop = true;
        else if (a == "--play") o.play = true;
        else if (a == "--frames") {
            std::string n;
            if (!value(n) || !parseCount(a, n, o.frames)) return false;
        } else if (a == "--max-frames") {
            std::string n;
            if (!value(n) || !parseCount(a, n, o.maxFrames)) return false;
        }
        else if (a == "--max-steps") {
            std::string n;
            if (!value(n) || !parseCount(a, n, o.maxSteps)) return false;
        } else if (a == "--max-memory") {
            std::string n;
            if (!value(n) || !parseCount(a, n, o.maxMemory)) return false;
        } else if (a == "--seed") {
            std::string n;
            if (!value(n) || !parseCount(a, n, o.seed, 0)) return false;
            o.seeded = true;
        } else if (a == "--version") {
            // The project's one version, the one the library's build carries too.
            std::printf("pellumor-run %s\n", PELLUMOR_VERSION);
            std::exit(0);
        } else if (a == "--help" || a == "-h") {
            printHelp();
            std::exit(0);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "pellumor-run: unknown option %s\n%s", a.c_str(), kUsage);
            return false;
        } else if (o.script.empty()) {
            o.script = a;
        } else {
            std::fprintf(stderr, "pellumor-run: one script at a time (%s and %s)\n", o.script.c_str(), a.c_str());
            return false;
        }
    }
    if (!o.play && (o.frames != 0 || o.maxFrames != runner::PlayOptions{}.maxFrames)) {
        std::fprintf(stderr, "pellumor-run: --frames and --max-frames are for --play\n");
        return false;
    }
    if (o.play && o.script.empty()) {
        std::fprintf(stderr, "pellumor-run: --play needs a SCRIPT (the message window does not play)\n");
        return false;
    }
#if !defined(PELLUMOR_PICTURES)
    if (!o.stage.empty() || !o.filmstrip.empty() || !o.score.empty()) {
        std::fprintf(stderr, "pellumor-run: %s: not built with pictures\n",
                     !o.stage.empty() ? "--stage" : !o.filmstrip.empty() ? "--filmstrip" : "--score");
        return false;
    }
#endif
    if (o.at != 0 && o.stage.empty()) {
        std::fprintf(stderr, "pellumor-run: --at needs --stage\n");
        return false;
    }
    if (o.stageFrames && (!o.play || o.at != 0)) {
        std::fprintf(stderr, "pellumor-run: --stage %s (a folder) draws each frame played: it needs --play, not --at\n",
                     o.stage.c_str());
        return false;
    }
    return true;
}

bool readInput(const std::string& path, std::string& text) {
    std::string reason;
    if (runner::readWholeFile(path, &text, &reason)) return true;
    std::fprintf(stderr, "pellumor-run: cannot read %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder a path lies in, absolute: the runner changes into the movie's folder, and what
// was relative to where it started must keep meaning the same.
std::string absoluteFolderOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    return fs::absolute(fs::path(path), ignored).parent_path().lexically_normal().string();
}

std::string absolute(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    return fs::absolute(fs::path(path), ignored).lexically_normal().string();
}

// A picture is written at the end of the run, over a plain file or where nothing is, in a
// folder that is there: what would refuse it is found before the script runs.
bool picturePathUsable(const std::string& path, const std::string& shown) {
    if (path.empty()) return true;
    std::string reason;
    std::error_code ignored;
    if (runner::plainFileOrNothing(path, &reason) &&
        !std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ignored))
        reason = "no such folder";
    if (reason.empty()) return true;
    std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", shown.c_str(), reason.c_str());
    return false;
}

}  // namespace

static int run(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) return 2;
    // The runner works in the movie's folder: every path of the command line is taken from
    // where it started, so it is made absolute before anything changes folder.
    if (!o.movieDir.empty()) o.movieDir = absolute(o.movieDir);
    const std::string traceJsonShown = o.traceJson;
    if (!o.traceJson.empty()) o.traceJson = absolute(o.traceJson);
    const std::string stageShown = o.stage;
    if (!o.stage.empty()) o.stage = absolute(o.stage);
    const std::string filmstripShown = o.filmstrip;
    if (!o.filmstrip.empty()) o.filmstrip = absolute(o.filmstrip);
    const std::string scoreShown = o.score;
    if (!o.score.empty()) o.score = absolute(o.score);

    // Everything that can be checked before the library runs is: the script parses, the
    // movie description reads, the trace can be written, the library loads.
    runner::Script script;
    const std::string shownName = o.script.empty() ? "message" : baseName(o.script);
    if (!o.script.empty()) {
        std::string text;
        if (!readInput(o.script, text)) return 1;
        try {
            script = runner::parseScript(text);
        } catch (const runner::ScriptError& e) {
            std::fprintf(stderr, "%s\n", e.where(shownName).c_str());
            return 1;
        }
    }
    std::string movieText = runner::defaultMovieText();
    std::string movieSource = "default movie";
    std::string movieBase = absolute(".");
    if (!o.movie.empty()) {
        if (!readInput(o.movie, movieText)) return 1;
        movieSource = o.movie;
        movieBase = absoluteFolderOf(o.movie);
    }
    runner::TraceJsonFile traceJson;
    if (!o.traceJson.empty()) {
        std::string reason;
        if (!traceJson.open(o.traceJson, &reason)) {
            std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", traceJsonShown.c_str(), reason.c_str());
            return 1;
        }
    }
    std::error_code noFolder;
    if (o.stageFrames && !std::filesystem::is_directory(o.stage, noFolder)) {
        std::fprintf(stderr, "pellumor-run: cannot write %s: no such folder\n", stageShown.c_str());
        return 1;
    }
    if (!picturePathUsable(o.stageFrames ? std::string() : o.stage, stageShown) || !picturePathUsable(o.filmstrip, filmstripShown) ||
        !picturePathUsable(o.score, scoreShown))
        return 1;
    const std::string libraryPath = o.library.empty() ? refhost::defaultLibraryPath() : o.library;
    std::string loadError;
    std::string notPlain;
    // A pipe or a device would make the loader wait; only a plain file is loaded.
    if (!runner::plainFileOrNothing(libraryPath, &notPlain)) {
        std::fprintf(stderr, "pellumor-run: cannot load %s: %s\n", libraryPath.c_str(), notPlain.c_str());
        return 1;
    }
    if (refhost::Library::tryLoad(libraryPath, &loadError) == nullptr) {
        std::fprintf(stderr, "pellumor-run: %s\n", loadError.c_str());
        return 1;
    }

    refhost::setProblemSink(countFinding);
    int status = 0;
    {
        refhost::Host host(libraryPath);
        refhost::World& world = host.world();
        runner::LoadedMovie loaded;
        std::string error;
        if (!runner::loadMovie(movieText, movieSource, movieBase, world, &loaded, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::vector<runner::ExtraScript> extraScripts;
        if (!runner::parseExtraScripts(loaded, movieSource, o.scripts, extraScripts, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (!o.movieDir.empty()) {
            world.files().setMovieFolder(o.movieDir);
            world.movie().folder = o.movieDir;
        }
        // Scripts run in the movie's folder, as a movie plays in its own: the paths they give
        // saveMedia and readMedia land there, and the runner's folder stays as it was.
        namespace fs = std::filesystem;
        std::error_code failed;
        const fs::path started = fs::current_path(failed);
        const std::string folder = world.files().movieFolder();
        if (world.movie().folder.empty()) world.movie().folder = folder;
        fs::current_path(folder, failed);
        if (failed) {
            std::fprintf(stderr, "pellumor-run: cannot work in the movie's folder %s: %s\n", folder.c_str(),
                         failed.message().c_str());
            return 1;
        }
        struct Back {
            fs::path to;
            ~Back() {
                std::error_code ignored;
                fs::current_path(to, ignored);
            }
        } back{started};
        // The runner reads its trace as it happens (printed, or none): the host keeps no entries.
        world.trace().keepEntries(false);
        runner::TraceOutput trace(world.trace(), o.trace ? stdout : nullptr, &traceJson);
        runner::HostOptions hostOptions;
        hostOptions.realDesktop = o.desktop;
        runner::XtraHost xtra(host, trace, hostOptions);
        xtra.fileName = shownName;
        for (const auto& m : loaded.movies) {
            if (m.movie != &world.movie()) xtra.addMovie(*m.movie);
            for (int32_t channel : m.channels) xtra.addSpriteChannel(*m.movie, channel);
        }
        if (!xtra.start(&error)) {
            std::fprintf(stderr, "pellumor-run: %s\n", error.c_str());
            return 1;
        }
        runner::Limits limits;
        limits.maxSteps = o.maxSteps;
        limits.maxMemory = o.maxMemory;
        limits.memoryInUse = runner::memoryInUse;
        limits.keepGoing = o.keepGoing;
        runner::Interpreter in(xtra, limits);
        if (o.seeded) in.seedRandom(static_cast<uint64_t>(o.seed));
#if defined(_WIN32)
        in.setGlobal("runnerDesktop", runner::Value::symbolValue(o.desktop ? "real" : "off"));
#else
        in.setGlobal("runnerDesktop", runner::Value::symbolValue("virtual"));
#endif
        try {
            // The movie's scripts and behaviours before anything runs, as the movie starts
            // with them; the handlers are bound again once the behaviours are there.
            auto startMovie = [&] {
                runner::loadExtraScripts(in, extraScripts);
                xtra.attach(in);
                runner::startBehaviours(in, loaded, !o.play);
                xtra.attach(in);
            };
            if (o.script.empty()) {
                try {
                    startMovie();
                } catch (const runner::ScriptError& e) {
                    std::fprintf(stderr, "%s\n", e.where(shownName).c_str());
                    status = 1;
                }
                if (status == 0) status = runner::runMessageWindow(in, xtra, std::cin, isatty(fileno(stdin)) != 0);
            } else {
                try {
                    in.load(std::move(script));
                    startMovie();
                    if (o.play) {
                        in.runTopLevels();
                        runner::PlayOptions play;
                        play.frames = o.frames;
                        play.maxFrames = o.maxFrames;
#if defined(PELLUMOR_PICTURES)
                        if (o.stageFrames)
                            play.afterFrame = [&](int64_t played, int32_t frame) {
                                char name[32];
                                std::snprintf(name, sizeof name, "frame-%04lld.png", static_cast<long long>(played));
                                const std::string path = (std::filesystem::path(o.stage) / name).string();
                                std::string why;
                                if (runner::pictures::writeStage(world, xtra.activeMovie(), frame, path, &why)) return std::string();
                                return "cannot write " + stageShown + name + ": " + why;
                            };
#endif
                        runner::play(in, xtra, play);
                    } else {
                        in.runStart();
                    }
                } catch (const runner::ScriptError& e) {
                    // halt ends the run as its end would, with no error.
                    if (e.kind() != runner::ScriptError::Kind::Halt) {
                        std::fflush(stdout);
                        std::fprintf(stderr, "%s\n", e.where(shownName).c_str());
                        status = 1;
                    }
                }
            }
        } catch (const std::bad_alloc&) {
            // The script's own allocations failed: it ends, and the host is finished as ever.
            std::fflush(stdout);
            std::fprintf(stderr, "%s: out of memory\n", shownName.c_str());
            status = 1;
        }
        if (xtra.reported != 0) status = 1;  // as make -k: it went on, and says that something failed
#if defined(PELLUMOR_PICTURES)
        refhost::Movie& shown = world.player().activeMovie ? *world.player().activeMovie : world.movie();
        if (!o.stage.empty() && !o.stageFrames) {
            const int32_t frame = o.at != 0 ? static_cast<int32_t>(std::min<int64_t>(o.at, INT32_MAX)) : shown.playhead();
            if (!runner::pictures::writeStage(world, shown, frame, o.stage, &error)) {
                std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", stageShown.c_str(), error.c_str());
                status = 1;
            }
        }
        if (!o.filmstrip.empty() && !runner::pictures::writeFilmstrip(world, shown, o.filmloop, o.filmstrip, &error)) {
            std::fprintf(stderr, "pellumor-run: --filmstrip %s %s: %s\n", o.filmloop.c_str(), filmstripShown.c_str(),
                         error.c_str());
            status = 1;
        }
        if (!o.score.empty() && !runner::pictures::writeScore(world, shown, o.score, &error)) {
            std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", scoreShown.c_str(), error.c_str());
            status = 1;
        }
#endif
        trace.begin("end");
        {
            std::error_code ignored;
            fs::current_path(started, ignored);  // the world removes a folder of its own
        }
        host.finish();
        trace.end("done");
        if (!trace.finishJson(&error)) {
            std::fprintf(stderr, "pellumor-run: %s\n", error.c_str());
            status = 1;
        }
    }
    if (findings != 0) {
        std::fprintf(stderr, "pellumor-run: the reference host found %d problem(s)\n", findings);
        status = 1;
    }
    return status;
}

int main(int argc, char** argv) {
    // What fails to allocate before or after the script runs ends the program the same way.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fputs("pellumor-run: out of memory\n", stderr);
        return 1;
    }
}

#include "runner/cli/run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "refhost/core/problems.h"
#include "refhost/host.h"
#include "runner/cli/ctrl_c.h"
#include "runner/cli/line_input.h"
#include "runner/cli/memory_use.h"
#include "runner/cli/message_window.h"
#include "runner/files/native_path.h"
#include "runner/language/interpreter.h"
#include "runner/movie/movie_loader.h"
#include "runner/movie/movie_scripts.h"
#include "runner/session/player.h"
#include "runner/session/xtra_host.h"
#if defined(PELLUMOR_PICTURES)
#include "runner/pictures/filmstrip.h"
#include "runner/pictures/score_picture.h"
#include "runner/pictures/stage_picture.h"
#endif

namespace runner::cli {
namespace {

namespace fs = std::filesystem;

int findings = 0;
void countFinding(const std::string& problem) {
    ++findings;
    std::fflush(stdout);
    // A finding may quote a value of megabytes: cut as the script's errors are.
    std::fprintf(stderr, "reference host: %s\n", readableMessage(problem).c_str());
}

// Scripts run in the movie's folder, as a movie plays in its own: the paths they give
// saveMedia and readMedia land there, and the runner's folder stays as it was. Goes back
// where the run started at the latest when it ends.
class InMovieFolder {
public:
    InMovieFolder() {
        std::error_code failed;
        started_ = fs::current_path(failed);
    }
    ~InMovieFolder() { leave(); }
    InMovieFolder(const InMovieFolder&) = delete;
    InMovieFolder& operator=(const InMovieFolder&) = delete;

    bool enter(const std::string& folder) {
        std::error_code failed;
        fs::current_path(pathOf(folder), failed);
        if (!failed) return true;
        std::fprintf(stderr, "pellumor-run: cannot work in the movie's folder %s: %s\n", folder.c_str(),
                     failed.message().c_str());
        return false;
    }
    void leave() {
        std::error_code ignored;
        fs::current_path(started_, ignored);
    }

private:
    fs::path started_;
};

Limits limitsFrom(const Options& o) {
    Limits limits;
    limits.maxSteps = o.maxSteps;
    limits.maxMemory = o.maxMemory;
    limits.memoryInUse = memoryInUse;
    limits.takeRefusedBlock = takeRefusedBlock;
    limits.takeFailedBlock = takeFailedBlock;
    limits.keepGoing = o.keepGoing;
    // In the message window Ctrl-C stops the line that runs; a script it ends as ever.
    if (o.script.empty()) limits.interrupted = &ctrlCPressed;
    return limits;
}

void setRunnerGlobals(Interpreter& in, const Options& o) {
    if (o.seeded) {
        in.seedRandom(static_cast<uint64_t>(o.seed));
        in.fixClock();
    }
#if defined(_WIN32)
    in.setGlobal("runnerDesktop", Value::symbolValue(o.desktop ? "real" : "off"));
#else
    in.setGlobal("runnerDesktop", Value::symbolValue("virtual"));
#endif
}

// The pieces of one run, alive while it lasts.
struct Session {
    const Options& o;
    RunInputs& inputs;
    refhost::World& world;
    LoadedMovie& loaded;
    std::vector<ExtraScript>& extraScripts;
    XtraHost& xtra;
    Interpreter& in;
    // Bytes of pictures written, against --max-output.
    int64_t written = 0;
};

// The movie's scripts before anything runs, as the movie starts with them: the members'
// own scripts' instances, the described spans; without --play the first frame's sprites
// begin. The handlers are bound again once the behaviours are there.
void startMovie(Session& s) {
    loadExtraScripts(s.in, s.extraScripts);
    s.xtra.attach(s.in);
    SpriteSpans spans;
    for (const LoadedMovie::Span& span : s.loaded.spans) spans.describe(span.channel, Span{span.start, span.end});
    s.xtra.stage().describeSpans(s.world.movie(), std::move(spans));
    for (const LoadedMovie::ScriptMember& m : s.loaded.scripts)
        if (m.type == "member") s.xtra.addMemberScript(m.cast, m.member, s.in.newInstance(Value::scriptRef(fold(m.name)), {}, Position{}));
    if (!s.o.play) beginSprites(s.in, s.xtra, s.loaded);
    s.xtra.attach(s.in);
}

PlayOptions playOptions(Session& s) {
    PlayOptions play;
    play.frames = s.o.frames;
    play.maxFrames = s.o.maxFrames;
#if defined(PELLUMOR_PICTURES)
    if (s.o.stageFrames)
        play.afterFrame = [&s](int64_t picture, int32_t frame) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%04lld.png", static_cast<long long>(picture));
            const std::string path = textOf(pathOf(s.o.stage) / name);
            std::string why;
            // Past --max-output the play ends; each picture is checked as any output is.
            if (s.written >= s.o.maxOutput)
                why = "the pictures reached --max-output " + std::to_string(s.o.maxOutput) + " bytes";
            else if (s.inputs.files.mayWrite(path, &why) &&
                     pictures::writeStage(s.world, s.xtra.activeMovie(), frame, path, &why, &s.xtra.stage())) {
                std::error_code unknown;
                const uintmax_t size = fs::file_size(path, unknown);
                if (!unknown) s.written += static_cast<int64_t>(size);
                return std::string();
            }
            return "cannot write " + s.inputs.stageShown + name + ": " + why;
        };
#endif
    return play;
}

int runMessageWindow(Session& s) {
    try {
        startMovie(s);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.where(s.inputs.shownName).c_str());
        return 1;
    }
    // A pipe is read as it comes: no prompts, no editing, no history written.
    const bool terminal = isatty(fileno(stdin)) != 0;
    // Lines are edited where the editor can show them: on a terminal, not into a pipe.
    const bool shown = isatty(fileno(stdout)) != 0;
    const std::unique_ptr<LineInput> lines =
        terminal && shown ? terminalLines(historyFile(), s.in.limits().maxText)
                          : streamLines(std::cin, terminal, s.in.limits().maxText);
    if (!terminal) return runMessageWindow(s.in, s.xtra, *lines, false);
    const CatchCtrlC ctrlC;
    return runMessageWindow(s.in, s.xtra, *lines, true);
}

int runScript(Session& s) {
    try {
        if (!s.o.script.empty()) s.in.load(std::move(s.inputs.script));
        startMovie(s);
        if (s.o.play) {
            s.in.runTopLevels();
            play(s.in, s.xtra, s.loaded, playOptions(s));
        } else {
            s.in.runStart();
        }
    } catch (const ScriptError& e) {
        // halt ends the run as its end would, with no error.
        if (e.kind() == ScriptError::Kind::Halt) return 0;
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.where(s.inputs.shownName).c_str());
        return 1;
    } catch (const FramesBound& e) {
        // The movie's bound, not a place in a script.
        std::fflush(stdout);
        std::fprintf(stderr, "pellumor-run: %s\n", e.what());
        return 1;
    }
    return 0;
}

int runScriptOrWindow(Session& s) {
    try {
        return s.o.script.empty() && !s.o.play ? runMessageWindow(s) : runScript(s);
    } catch (const std::bad_alloc&) {
        // The script's own allocations failed: it ends, and the host is finished as ever.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: out of memory\n", s.inputs.shownName.c_str());
        return 1;
    }
}

// The pictures asked for, of the movie on the stage at the end of the run.
int writePictures(Session& s) {
    int status = 0;
#if defined(PELLUMOR_PICTURES)
    const Options& o = s.o;
    std::string error;
    refhost::Movie& shown = s.world.player().activeMovie ? *s.world.player().activeMovie : s.world.movie();
    if (!o.stage.empty() && !o.stageFrames) {
        const int32_t frame = o.at != 0 ? static_cast<int32_t>(std::min<int64_t>(o.at, INT32_MAX)) : shown.playhead();
        if (!pictures::writeStage(s.world, shown, frame, o.stage, &error, &s.xtra.stage())) {
            std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", s.inputs.stageShown.c_str(), error.c_str());
            status = 1;
        }
    }
    if (!o.filmstrip.empty() && !pictures::writeFilmstrip(s.world, shown, o.filmloop, o.filmstrip, &error)) {
        std::fprintf(stderr, "pellumor-run: --filmstrip %s %s: %s\n", o.filmloop.c_str(), s.inputs.filmstripShown.c_str(),
                     error.c_str());
        status = 1;
    }
    pictures::ScoreExtras extras;
    extras.spans = &s.xtra.stage().spans(shown);
    if (&shown == &s.world.movie())
        for (const LoadedMovie::Behaviour& b : s.loaded.behaviours)
            if (b.channel == 0) extras.frameScripts[b.frame] = b.script;
    if (!o.score.empty() && !pictures::writeScore(s.world, shown, o.score, &error, extras)) {
        std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", s.inputs.scoreShown.c_str(), error.c_str());
        status = 1;
    }
#else
    (void)s;
#endif
    return status;
}

// The host's own movies and the channels whose sprites have behaviours, then the library
// registered; false once it has said why not.
bool startXtraHost(XtraHost& xtra, refhost::World& world, const LoadedMovie& loaded) {
    for (const auto& m : loaded.movies) {
        if (m.movie != &world.movie()) xtra.addMovie(*m.movie);
        for (int32_t channel : m.channels) xtra.addSpriteChannel(*m.movie, channel);
    }
    std::string error;
    if (xtra.start(&error)) return true;
    std::fprintf(stderr, "pellumor-run: %s\n", error.c_str());
    return false;
}

// The movie's folder: --movie-dir, else the description's, else the files' own.
std::string settleMovieFolder(const Options& o, refhost::World& world) {
    if (!o.movieDir.empty()) {
        world.files().setMovieFolder(o.movieDir);
        world.movie().folder = o.movieDir;
    }
    const std::string folder = world.files().movieFolder();
    if (world.movie().folder.empty()) world.movie().folder = folder;
    return folder;
}

int runOnHost(const Options& o, RunInputs& inputs) {
    refhost::Host host(inputs.libraryPath);
    refhost::World& world = host.world();
    LoadedMovie loaded;
    std::string error;
    if (!loadMovie(inputs.movieText, inputs.movieSource, inputs.movieBase, world, &loaded, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<ExtraScript> extraScripts;
    if (!parseExtraScripts(loaded, inputs.movieSource, o.scripts, extraScripts, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    InMovieFolder folder;
    if (!folder.enter(settleMovieFolder(o, world))) return 1;
    // The runner reads its trace as it happens (printed, or none): the host keeps no entries.
    world.trace().keepEntries(false);
    TraceOutput trace(world.trace(), o.trace ? stdout : nullptr, &inputs.traceJson);
    HostOptions hostOptions;
    hostOptions.realDesktop = o.desktop;
    hostOptions.fixedClock = o.seeded;
    XtraHost xtra(host, trace, hostOptions);
    xtra.fileName = inputs.shownName;
    if (!startXtraHost(xtra, world, loaded)) return 1;
    Interpreter in(xtra, limitsFrom(o));
    // The bound's ceiling for large blocks, with room for a list or a text that grows past it
    // between the interpreter's own looks at the memory.
    constexpr int64_t kRoomPastTheBound = int64_t{64} << 20;
    refuseLargeBlocksPast(o.maxMemory > INT64_MAX - memoryInUse() - kRoomPastTheBound
                              ? INT64_MAX
                              : memoryInUse() + o.maxMemory + kRoomPastTheBound);
    setRunnerGlobals(in, o);

    Session session{o, inputs, world, loaded, extraScripts, xtra, in};
    int status = runScriptOrWindow(session);
    if (xtra.reported != 0) status = 1;  // as make -k: it went on, and says that something failed
    status = std::max(status, writePictures(session));

    xtra.stage().clear();  // the stage's values go back before the host finishes
    trace.begin("end");
    folder.leave();  // the world removes a folder of its own
    host.finish();
    trace.end("done");
    if (!trace.finishJson(&error)) {
        std::fprintf(stderr, "pellumor-run: %s\n", error.c_str());
        status = 1;
    } else if (inputs.traceJson.reachedBound()) {
        std::fprintf(stderr, "pellumor-run: %s: the events past --max-output %lld bytes are left out\n",
                     inputs.traceJsonShown.c_str(), static_cast<long long>(inputs.traceJson.bound()));
        status = 1;
    }
    return status;
}

}  // namespace

int runWithHost(const Options& o, RunInputs& inputs) {
    refhost::setProblemSink(countFinding);
    int status = runOnHost(o, inputs);
    if (findings != 0) {
        std::fprintf(stderr, "pellumor-run: the reference host found %d problem(s)\n", findings);
        status = 1;
    }
    return status;
}

}  // namespace runner::cli

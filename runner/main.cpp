// pellumor-run: runs movie scripts against the built library with no host application.
//   pellumor-run [SCRIPT] [--library FILE] [--movie FILE] [--movie-dir DIR] [--trace]
//                [--trace-json FILE] [--max-steps N] [--keep-going] [--desktop]
//   pellumor-run --version
// Without SCRIPT it is a message window on standard input.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#if defined(_WIN32)
#include <io.h>
// The Windows runtime spells these with an underscore; the macros let main use one spelling on
// both platforms.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "pellumor_version.h"
#include "refhost/core/problems.h"
#include "refhost/host.h"
#include "runner/language/parser.h"
#include "runner/message_window.h"
#include "runner/movie_loader.h"
#include "runner/xtra_host.h"

namespace {

// An empty string stands for an option that was not given, and main tests for just that.
struct Options {
    std::string script;
    std::string library;
    std::string movie;
    std::string movieDir;
    std::string traceJson;
    bool trace = false;
    bool keepGoing = false;
    bool desktop = false;
    long maxSteps = 10000000;
};

// Problems reported through countFinding. main reads the count last, and one problem is enough to
// make the exit status 1 even if the script ran to its end.
int findings = 0;
void countFinding(const std::string& problem) {
    ++findings;
    // Flushed first, so that the problem appears after the script output that came before it when
    // both streams go to one place.
    std::fflush(stdout);
    std::fprintf(stderr, "reference host: %s\n", problem.c_str());
}

const char* const kUsage =
    "usage: pellumor-run [SCRIPT] [--library FILE] [--movie FILE] [--movie-dir DIR] [--trace]\n"
    "                    [--trace-json FILE] [--max-steps N] [--keep-going] [--desktop]\n"
    "       pellumor-run --version\n";

// Returns false once it has printed what is wrong, and main then exits with 2. --version and
// --help end the process as soon as they are met, so arguments after them are not looked at.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it. That argument is taken as it is, even with
        // a leading dash: "--movie --trace" names a movie file called --trace.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pellumor-run: %s needs a value\n%s", a.c_str(), kUsage);
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--library") { if (!value(o.library)) return false; }
        else if (a == "--movie") { if (!value(o.movie)) return false; }
        else if (a == "--movie-dir") { if (!value(o.movieDir)) return false; }
        else if (a == "--trace-json") { if (!value(o.traceJson)) return false; }
        else if (a == "--trace") o.trace = true;
        else if (a == "--keep-going") o.keepGoing = true;
        else if (a == "--desktop") o.desktop = true;
        else if (a == "--max-steps") {
            std::string n;
            if (!value(n)) return false;
            char* end = nullptr;
            o.maxSteps = std::strtol(n.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "12x" leaves end at the x. An
            // empty text has to be tested by itself, as end then points at its terminator.
            if (n.empty() || *end != '\0' || o.maxSteps < 1) {
                std::fprintf(stderr, "pellumor-run: --max-steps needs a positive number, not \"%s\"\n", n.c_str());
                return false;
            }
        } else if (a == "--version") {
            // The project's one version, the one the library's build carries too.
            std::printf("pellumor-run %s\n", PELLUMOR_VERSION);
            std::exit(0);
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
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
    return true;
}

// Reads the bytes untranslated. When the file cannot be opened, text is left as it was; an empty
// file succeeds with an empty text.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// Both separators count on every platform, so "a\b/c.ls" gives "c.ls".
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A bare file name has the current folder, ".", as its folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

// Exits with 2 for wrong options and 1 when a file, the library, the movie, the script or the
// reference host's checks fail. The order matters: checks first, then host, movie, folder, Xtra
// and interpreter, each built on the ones before.
int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) return 2;

    // Everything that can be checked before the library runs is: the script parses, the
    // movie description reads, the library loads.
    runner::Script script;
    const std::string shownName = o.script.empty() ? "message" : baseName(o.script);
    if (!o.script.empty()) {
        std::string text;
        if (!readFile(o.script, text)) {
            std::fprintf(stderr, "pellumor-run: cannot read %s\n", o.script.c_str());
            return 1;
        }
        try {
            script = runner::parseScript(text);
        } catch (const runner::ScriptError& e) {
            std::fprintf(stderr, "%s\n", e.where(shownName).c_str());
            return 1;
        }
    }
    std::string movieText = runner::defaultMovieText();
    std::string movieSource = "default movie";
    std::string movieBase;
    if (!o.movie.empty()) {
        if (!readFile(o.movie, movieText)) {
            std::fprintf(stderr, "pellumor-run: cannot read %s\n", o.movie.c_str());
            return 1;
        }
        movieSource = o.movie;
        // Stays empty for the default movie, which comes from no file.
        movieBase = folderOf(o.movie);
    }
    const std::string libraryPath = o.library.empty() ? refhost::defaultLibraryPath() : o.library;
    std::string loadError;
    // Tried before the host is built from the same path, so that a library that does not load ends
    // in one message and status 1.
    if (refhost::Library::tryLoad(libraryPath, &loadError) == nullptr) {
        std::fprintf(stderr, "pellumor-run: %s\n", loadError.c_str());
        return 1;
    }

    // Installed before the host exists, so problems reported while it is being built are counted
    // too.
    refhost::setProblemSink(countFinding);
    int status = 0;
    {
        // The host lives in this inner block so that its destructor has run before findings is
        // read below; problems reported during teardown still count.
        refhost::Host host(libraryPath);
        refhost::World& world = host.world();
        runner::LoadedMovie loaded;
        std::string error;
        if (!runner::loadMovie(movieText, movieSource, movieBase, world, &loaded, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (!o.movieDir.empty()) {
            // Set after loadMovie, so --movie-dir wins over a folder the loading chose.
            world.files().setMovieFolder(o.movieDir);
            world.movie().folder = o.movieDir;
        }
        // Scripts run in the movie's folder, as a movie plays in its own: the paths they give
        // saveMedia and readMedia land there, and the runner's folder stays as it was.
        namespace fs = std::filesystem;
        std::error_code failed;
        const fs::path started = fs::current_path(failed);
        // Made absolute while the starting folder is still current; a relative path would
        // otherwise mean a file in the movie's folder.
        if (!o.traceJson.empty()) o.traceJson = fs::absolute(o.traceJson, failed).string();
        const std::string folder = world.files().movieFolder();
        if (world.movie().folder.empty()) world.movie().folder = folder;
        fs::current_path(folder, failed);
        if (failed) {
            std::fprintf(stderr, "pellumor-run: cannot work in the movie's folder %s: %s\n", folder.c_str(),
                         failed.message().c_str());
            return 1;
        }
        // Restores the starting folder on the early returns and on exceptions. It is declared
        // after host, so it is destroyed first and the folder is left before the host goes.
        struct Back {
            fs::path to;
            ~Back() {
                std::error_code ignored;
                fs::current_path(to, ignored);
            }
        } back{started};
        runner::TraceOutput trace(world.trace(), o.trace ? stdout : nullptr, !o.traceJson.empty());
        runner::HostOptions hostOptions;
        hostOptions.realDesktop = o.desktop;
        runner::XtraHost xtra(host, trace, hostOptions);
        xtra.fileName = shownName;
        for (const auto& m : loaded.movies) {
            // The world's own movie is not added again, but its sprite channels are registered
            // like those of the others.
            if (m.movie != &world.movie()) xtra.addMovie(*m.movie);
            for (int32_t channel : m.channels) xtra.addSpriteChannel(*m.movie, channel);
        }
        // Comes after the movies and channels have been added.
        if (!xtra.start(&error)) {
            std::fprintf(stderr, "pellumor-run: %s\n", error.c_str());
            return 1;
        }
        runner::Limits limits;
        limits.maxSteps = o.maxSteps;
        limits.keepGoing = o.keepGoing;
        runner::Interpreter in(xtra, limits);
#if defined(_WIN32)
        // Lets a script find out which desktop it runs on: #real or #off here, #virtual on other
        // platforms whatever --desktop says.
        in.setGlobal("runnerDesktop", runner::Value::symbolValue(o.desktop ? "real" : "off"));
#else
        in.setGlobal("runnerDesktop", runner::Value::symbolValue("virtual"));
#endif
        if (o.script.empty()) {
            xtra.attach(in);
            status = runner::runMessageWindow(in, xtra, std::cin, isatty(fileno(stdin)) != 0);
        } else {
            try {
                // The script was parsed at the top and is not used again, so it is moved. Loading
                // precedes attaching, and both precede the start.
                in.load(std::move(script));
                xtra.attach(in);
                in.runStart();
            } catch (const runner::ScriptError& e) {
                std::fflush(stdout);
                std::fprintf(stderr, "%s\n", e.where(shownName).c_str());
                // No return here: after a script error the run still goes through the ending
                // below, so the host finishes and the trace is written.
                status = 1;
            }
        }
        trace.begin("end");
        {
            std::error_code ignored;
            // Back would do this too, but only at the end of the block, which is after
            // host.finish().
            fs::current_path(started, ignored);  // the world removes a folder of its own
        }
        host.finish();
        trace.end("done");
        // Written after trace.end so that the file holds the "end" part too. A failed write makes
        // the status 1 even if the script succeeded.
        if (!o.traceJson.empty() && !trace.writeJson(o.traceJson, &error)) {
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

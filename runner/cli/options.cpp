#include "runner/cli/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "pellumor_version.h"
#include "runner/cli/default_library.h"
#include "runner/files/native_path.h"
#include "runner/language/interpreter.h"
#include "runner/session/player.h"

namespace runner::cli {
namespace {

const int64_t kDefaultMaxSteps = Limits{}.maxSteps;
const int64_t kDefaultMaxMemory = Limits{}.maxMemory;
const int64_t kDefaultMaxFrames = PlayOptions{}.maxFrames;
const int64_t kDefaultMaxOutput = int64_t{1} << 30;

const char* const kUsage =
    "usage: pellumor-run [SCRIPT] [--library FILE] [--movie FILE] [--movie-dir DIR] [--trace]\n"
    "                    [--trace-json FILE] [--max-steps N] [--max-memory N] [--max-output N]\n"
    "                    [--keep-going] [--desktop] [--seed N] [--script FILE]...\n"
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
        "shown and the next line runs; \"quit\" or the end of the input leaves it. Only on a\n"
        "terminal it prompts, edits lines, keeps their history (in $XDG_STATE_HOME/pellumor/,\n"
        "else ~/.local/state/pellumor/) and stops a running line at Ctrl-C.\n"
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
        "  --max-output N     bytes the run may write: --trace-json's file, and the pictures of\n"
        "                     --stage DIR/ all together, 1 to %lld (default: %lld, a gibibyte)\n"
        "  --keep-going       report each method that answers a non-zero code and run on\n"
        "                     (default: off, the first such code stops the run)\n"
        "  --desktop          on Windows, let the desktop methods change the real display and\n"
        "                     cursor (default: off; elsewhere a virtual desktop takes them)\n"
        "  --play             play the score after the script's statements outside handlers (or,\n"
        "                     without a SCRIPT, with the movie's own scripts): from the frame,\n"
        "                     prepareMovie, beginSprite, prepareFrame, startMovie, enterFrame,\n"
        "                     exitFrame, then a frame at a time to the last frame or a halt,\n"
        "                     then endSprite and stopMovie (default: off, startMovie alone runs)\n"
        "  --frames N         with --play: play N frames, going round the score\n"
        "                     (default: to the end of the score)\n"
        "  --max-frames N     with --play: frames a run may play, 1 to %lld (default: %lld)\n"
        "  --seed N           random()'s seed, 0 to %lld: the same numbers on every run\n"
        "                     (default: none, the clock's)\n"
        "  --stage FILE.png   draw the stage at the end of the run (default: off)\n"
        "  --at N             with --stage: draw the score's frame N (default: the playhead's)\n"
        "  --stage DIR/       with --play: draw each frame played, DIR/frame-0001.png and on\n"
        "                     (on Windows DIR\\ too)\n"
        "  --filmstrip MEMBER FILE.png\n"
        "                     draw the filmloop MEMBER's frames side by side at the end of the\n"
        "                     run (default: off)\n"
        "  --score FILE.png   draw the score at the end of the run (default: off)\n"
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
        "The language is described in docs/language.md, movie descriptions in docs/movie.md\n"
        "(beside pellumor-run in its package), the runner in runner/README.md (in the Pellumor\n"
        "sources).\n",
        defaultLibrary().c_str(), static_cast<long long>(INT64_MAX),
        static_cast<long long>(kDefaultMaxSteps), static_cast<long long>(INT64_MAX),
        static_cast<long long>(kDefaultMaxMemory), static_cast<long long>(INT64_MAX),
        static_cast<long long>(kDefaultMaxOutput), static_cast<long long>(INT64_MAX),
        static_cast<long long>(kDefaultMaxFrames), static_cast<long long>(INT64_MAX));
}

// A count from `least`: digits alone, within 64 bits.
bool parseCount(const std::string& option, const std::string& text, int64_t& into, int64_t least) {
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

// What an option takes after its name.
enum class Takes {
    Nothing,        // a switch: sets `flag`
    Text,           // a text, empty or not, into `text`
    FileName,       // a text that may not be empty, into `text`
    Count,          // a number from 1, into `count`
    CountFromZero,  // a number from 0, into `count`
    TextThenFile,   // a text into `text`, then a file name into `second` (--filmstrip)
    AnotherText,    // a text added to `texts` (--script, given again)
};

struct OptionRule {
    const char* name;
    Takes takes;
    bool Options::*flag;
    std::string Options::*text;
    int64_t Options::*count;
    std::string Options::*second;
    std::vector<std::string> Options::*texts;
    // What the option implies once read (null: nothing more).
    void (*implies)(Options&);
};

constexpr bool Options::*kNoFlag = nullptr;
constexpr std::string Options::*kNoText = nullptr;
constexpr int64_t Options::*kNoCount = nullptr;
constexpr std::vector<std::string> Options::*kNoTexts = nullptr;

OptionRule flag(const char* name, bool Options::*into) { return {name, Takes::Nothing, into, kNoText, kNoCount, kNoText, kNoTexts, nullptr}; }
OptionRule text(const char* name, Takes takes, std::string Options::*into, void (*implies)(Options&) = nullptr) {
    return {name, takes, kNoFlag, into, kNoCount, kNoText, kNoTexts, implies};
}
OptionRule count(const char* name, Takes takes, int64_t Options::*into, void (*implies)(Options&) = nullptr) {
    return {name, takes, kNoFlag, kNoText, into, kNoText, kNoTexts, implies};
}

const OptionRule* findRule(const std::string& name) {
    static const OptionRule rules[] = {
        text("--library", Takes::FileName, &Options::library),
        text("--movie", Takes::Text, &Options::movie),
        {"--script", Takes::AnotherText, kNoFlag, kNoText, kNoCount, kNoText, &Options::scripts, nullptr},
        text("--movie-dir", Takes::FileName, &Options::movieDir),
        text("--trace-json", Takes::FileName, &Options::traceJson),
        // A name that ends in a slash is a folder: a picture of each frame played.
        text("--stage", Takes::FileName, &Options::stage, [](Options& o) { o.stageFrames = endsInSeparator(o.stage); }),
        {"--filmstrip", Takes::TextThenFile, kNoFlag, &Options::filmloop, kNoCount, &Options::filmstrip, kNoTexts, nullptr},
        text("--score", Takes::FileName, &Options::score),
        count("--at", Takes::Count, &Options::at),
        flag("--trace", &Options::trace),
        flag("--keep-going", &Options::keepGoing),
        flag("--desktop", &Options::desktop),
        flag("--play", &Options::play),
        count("--frames", Takes::Count, &Options::frames),
        count("--max-frames", Takes::Count, &Options::maxFrames),
        count("--max-steps", Takes::Count, &Options::maxSteps),
        count("--max-memory", Takes::Count, &Options::maxMemory),
        count("--max-output", Takes::Count, &Options::maxOutput),
        count("--seed", Takes::CountFromZero, &Options::seed, [](Options& o) { o.seeded = true; }),
    };
    for (const OptionRule& rule : rules)
        if (name == rule.name) return &rule;
    return nullptr;
}

// The command line's words from argv[i] on, one at a time.
class Words {
public:
    Words(int argc, char** argv) : argc_(argc), argv_(argv) {}
    bool more() const { return i_ < argc_; }
    std::string next() { return argv_[i_++]; }
    // The value after option; false once it has said that there is none.
    bool value(const std::string& option, std::string& into) {
        if (!more()) {
            std::fprintf(stderr, "pellumor-run: %s needs a value\n%s", option.c_str(), kUsage);
            return false;
        }
        into = next();
        return true;
    }

private:
    int argc_;
    char** argv_;
    int i_ = 1;
};

bool fileName(const std::string& option, const std::string& value) {
    if (!value.empty()) return true;
    std::fprintf(stderr, "pellumor-run: %s needs a %s name, not \"\"\n", option.c_str(),
                 option == "--movie-dir" ? "folder" : "file");
    return false;
}

// Reads what rule takes after its name from words into o.
bool readRule(const OptionRule& rule, const std::string& option, Words& words, Options& o) {
    std::string value;
    switch (rule.takes) {
        case Takes::Nothing: o.*rule.flag = true; break;
        case Takes::Text:
            if (!words.value(option, o.*rule.text)) return false;
            break;
        case Takes::FileName:
            if (!words.value(option, o.*rule.text) || !fileName(option, o.*rule.text)) return false;
            break;
        case Takes::Count:
        case Takes::CountFromZero:
            if (!words.value(option, value) ||
                !parseCount(option, value, o.*rule.count, rule.takes == Takes::Count ? 1 : 0))
                return false;
            break;
        case Takes::TextThenFile:
            if (!words.value(option, o.*rule.text) || !words.value(option, o.*rule.second) ||
                !fileName(option, o.*rule.second))
                return false;
            break;
        case Takes::AnotherText:
            if (!words.value(option, value)) return false;
            (o.*rule.texts).push_back(value);
            break;
    }
    if (rule.implies != nullptr) rule.implies(o);
    return true;
}

// Options that need another, or exclude one.
bool checkCombinations(const Options& o) {
    if (!o.play && (o.frames != 0 || o.maxFrames != kDefaultMaxFrames)) {
        std::fprintf(stderr, "pellumor-run: --frames and --max-frames are for --play\n");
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

}  // namespace

Options::Options()
    : maxFrames(kDefaultMaxFrames), maxSteps(kDefaultMaxSteps), maxMemory(kDefaultMaxMemory), maxOutput(kDefaultMaxOutput) {}

bool parseOptions(int argc, char** argv, Options& o) {
    Words words(argc, argv);
    while (words.more()) {
        const std::string a = words.next();
        if (const OptionRule* rule = findRule(a)) {
            if (!readRule(*rule, a, words, o)) return false;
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
    return checkCombinations(o);
}

}  // namespace runner::cli

#include "runner/cli/run_inputs.h"

#include <cstdio>
#include <filesystem>

#include "refhost/host.h"
#include "runner/cli/default_library.h"
#include "runner/files/file_access.h"
#include "runner/files/native_path.h"
#include "runner/files/output_rule.h"
#include "runner/language/parser.h"
#include "runner/movie/movie_loader.h"

namespace runner::cli {
namespace {

bool readInput(const std::string& path, std::string& text) {
    std::string reason;
    if (readWholeFile(path, &text, &reason)) return true;
    std::fprintf(stderr, "pellumor-run: cannot read %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

std::string absolute(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    return textOf(fs::absolute(pathOf(path), ignored).lexically_normal());
}

// The folder a path lies in, absolute.
std::string absoluteFolderOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    return textOf(fs::absolute(pathOf(path), ignored).parent_path().lexically_normal());
}

// Makes path absolute, keeping what the command line said for messages.
void makeAbsolute(std::string& path, std::string& shown) {
    shown = path;
    if (!path.empty()) path = absolute(path);
}

bool readScript(const Options& o, RunInputs& inputs) {
    inputs.shownName = o.script.empty() ? (o.play ? "movie" : kWhatYouTyped) : fileNameOf(o.script);
    if (o.script.empty()) return true;
    std::string text;
    if (!readInput(o.script, text)) return false;
    try {
        inputs.script = parseScript(text);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.where(inputs.shownName).c_str());
        return false;
    }
    return true;
}

bool readMovieDescription(const Options& o, RunInputs& inputs) {
    inputs.movieText = defaultMovieText();
    inputs.movieSource = "default movie";
    inputs.movieBase = absolute(".");
    if (o.movie.empty()) return true;
    if (!readInput(o.movie, inputs.movieText)) return false;
    inputs.movieSource = o.movie;
    inputs.movieBase = absoluteFolderOf(o.movie);
    return true;
}

// Every output by one rule (runner/files/output_rule.h), checked before the script runs:
// none may be an input or another output. --stage DIR/'s pictures are checked as each is
// written, and DIR must be a folder.
bool outputsUsable(const Options& o, RunInputs& inputs) {
    RunFiles& files = inputs.files;
    if (!o.script.empty()) files.addInput(o.script, "the script being run");
    if (!o.movie.empty()) files.addInput(o.movie, "the --movie description");
    for (const std::string& script : o.scripts) files.addInput(script, "the --script file " + script);
    files.addInput(inputs.libraryPath, "the library");
    std::error_code noFolder;
    if (o.stageFrames && !std::filesystem::is_directory(pathOf(o.stage), noFolder)) {
        std::fprintf(stderr, "pellumor-run: cannot write %s: no such folder\n", inputs.stageShown.c_str());
        return false;
    }
    struct Output {
        const std::string& path;
        const std::string& shown;
        const char* option;
    };
    const std::string stagePicture = o.stageFrames ? std::string() : o.stage;
    const Output outputs[] = {{o.traceJson, inputs.traceJsonShown, "--trace-json"},
                              {stagePicture, inputs.stageShown, "--stage"},
                              {o.score, inputs.scoreShown, "--score"},
                              {o.filmstrip, inputs.filmstripShown, "--filmstrip"}};
    for (const Output& out : outputs) {
        std::string reason;
        if (out.path.empty() || files.addOutput(out.path, out.option, &reason)) continue;
        std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", out.shown.c_str(), reason.c_str());
        return false;
    }
    if (o.traceJson.empty()) return true;
    std::string reason;
    if (inputs.traceJson.open(o.traceJson, &reason)) {
        inputs.traceJson.limit(o.maxOutput);
        return true;
    }
    std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", inputs.traceJsonShown.c_str(), reason.c_str());
    return false;
}

bool libraryLoads(RunInputs& inputs) {
    std::string reason;
    std::error_code unknown;
    // A pipe or a device would make the loader wait; only a plain file is loaded.
    if (!plainFileOrNothing(inputs.libraryPath, &reason)) {
    } else if (!std::filesystem::exists(inputs.libraryPath, unknown)) {
        reason = "no such file";
    } else {
        std::string loadError;
        if (refhost::Library::tryLoad(inputs.libraryPath, &loadError) != nullptr) return true;
        // The loader gives no reason of its own; a library that lacks an export is named.
        if (loadError.rfind("cannot open ", 0) != 0) {
            std::fprintf(stderr, "pellumor-run: %s\n", loadError.c_str());
            return false;
        }
        reason = "the system cannot load it as a library";
    }
    std::fprintf(stderr, "pellumor-run: cannot load %s: %s\n", inputs.libraryShown.c_str(), reason.c_str());
    return false;
}

}  // namespace

bool prepareInputs(Options& o, RunInputs& inputs) {
    if (!o.movieDir.empty()) o.movieDir = absolute(o.movieDir);
    makeAbsolute(o.traceJson, inputs.traceJsonShown);
    makeAbsolute(o.stage, inputs.stageShown);
    makeAbsolute(o.filmstrip, inputs.filmstripShown);
    makeAbsolute(o.score, inputs.scoreShown);
    // A name without a folder is a file here, as every other path of the command line is,
    // not one the system's loader looks for in its own folders.
    inputs.libraryPath = o.library.empty() ? defaultLibrary() : absolute(o.library);
    inputs.libraryShown = o.library.empty() ? inputs.libraryPath : o.library;
    return readScript(o, inputs) && readMovieDescription(o, inputs) && outputsUsable(o, inputs) &&
           libraryLoads(inputs);
}

}  // namespace runner::cli

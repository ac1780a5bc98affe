#include "runner/cli/run_inputs.h"

#include <cstdio>
#include <filesystem>

#include "refhost/host.h"
#include "runner/cli/default_library.h"
#include "runner/files/file_access.h"
#include "runner/files/native_path.h"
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

bool openTraceJson(const Options& o, RunInputs& inputs) {
    if (o.traceJson.empty()) return true;
    std::string reason;
    if (inputs.traceJson.open(o.traceJson, &reason)) return true;
    std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", inputs.traceJsonShown.c_str(), reason.c_str());
    return false;
}

// A picture is written at the end of the run, over a plain file or where nothing is, in a
// folder that is there: what would refuse it is found before the script runs.
bool picturePathUsable(const std::string& path, const std::string& shown) {
    if (path.empty()) return true;
    std::string reason;
    std::error_code ignored;
    if (plainFileOrNothing(path, &reason) && !std::filesystem::is_directory(pathOf(path).parent_path(), ignored))
        reason = "no such folder";
    if (reason.empty()) return true;
    std::fprintf(stderr, "pellumor-run: cannot write %s: %s\n", shown.c_str(), reason.c_str());
    return false;
}

bool picturePathsUsable(const Options& o, const RunInputs& inputs) {
    std::error_code noFolder;
    if (o.stageFrames && !std::filesystem::is_directory(pathOf(o.stage), noFolder)) {
        std::fprintf(stderr, "pellumor-run: cannot write %s: no such folder\n", inputs.stageShown.c_str());
        return false;
    }
    return picturePathUsable(o.stageFrames ? std::string() : o.stage, inputs.stageShown) &&
           picturePathUsable(o.filmstrip, inputs.filmstripShown) && picturePathUsable(o.score, inputs.scoreShown);
}

bool libraryLoads(const Options& o, RunInputs& inputs) {
    inputs.libraryPath = o.library.empty() ? defaultLibrary() : o.library;
    std::string notPlain;
    // A pipe or a device would make the loader wait; only a plain file is loaded.
    if (!plainFileOrNothing(inputs.libraryPath, &notPlain)) {
        std::fprintf(stderr, "pellumor-run: cannot load %s: %s\n", inputs.libraryPath.c_str(), notPlain.c_str());
        return false;
    }
    std::string loadError;
    if (refhost::Library::tryLoad(inputs.libraryPath, &loadError) == nullptr) {
        std::fprintf(stderr, "pellumor-run: %s\n", loadError.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool prepareInputs(Options& o, RunInputs& inputs) {
    if (!o.movieDir.empty()) o.movieDir = absolute(o.movieDir);
    makeAbsolute(o.traceJson, inputs.traceJsonShown);
    makeAbsolute(o.stage, inputs.stageShown);
    makeAbsolute(o.filmstrip, inputs.filmstripShown);
    makeAbsolute(o.score, inputs.scoreShown);
    return readScript(o, inputs) && readMovieDescription(o, inputs) && openTraceJson(o, inputs) &&
           picturePathsUsable(o, inputs) && libraryLoads(o, inputs);
}

}  // namespace runner::cli

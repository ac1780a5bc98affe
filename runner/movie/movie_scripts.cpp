/*
 * Gathers a movie's script members and the extra script files into one list of parsed scripts and
 * hands that list to the interpreter. Parsing goes first and stops at the first fault; then the
 * whole list is checked for clashing names and for behaviours whose script is not in it. Loading
 * moves each parsed script out of the list, so a list can be loaded once.
 */
#include "runner/movie/movie_scripts.h"

#include "runner/files/file_access.h"
#include "runner/files/native_path.h"
#include "runner/language/parser.h"

namespace runner {
namespace {

std::string withoutExtension(const std::string& name) {
    // Cuts at the last dot, so "a.b.ls" gives "a.b"; a name whose only dot comes first, such as
    // ".ls", stays whole.
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Its places name it: the runner's scripts are few, far fewer than 65535.
bool parseOne(const std::string& text, ExtraScript& into, std::string* error) {
    std::vector<std::string>& names = scriptNames();
    if (names.size() >= UINT16_MAX) return *error = "pellumor-run: too many scripts", false;
    // The name goes in before parsing because the positions carry its place counted from 1: the
    // first entry gives 1, and the limit above keeps the largest within 16 bits.
    names.push_back(into.shownAs);
    try {
        into.script = parseScript(text, Position{1, 1, false, static_cast<uint16_t>(names.size())});
        return true;
    } catch (const ScriptError& e) {
        *error = e.where(into.shownAs);
        return false;
    }
}

}  // namespace

bool parseExtraScripts(const LoadedMovie& movie, const std::string& movieSource,
                       const std::vector<std::string>& scriptFiles, std::vector<ExtraScript>& into, std::string* error) {
    for (const LoadedMovie::ScriptMember& member : movie.scripts) {
        ExtraScript s{member.name, member.type, {}, member.shownAs};
        if (!parseOne(member.text, s, error)) return false;
        into.push_back(std::move(s));
    }
    for (const std::string& file : scriptFiles) {
        std::string text, reason;
        if (!readWholeFile(file, &text, &reason)) return *error = "pellumor-run: cannot read " + file + ": " + reason, false;
        ExtraScript s{withoutExtension(fileNameOf(file)), "parent", {}, fileNameOf(file)};
        if (!parseOne(text, s, error)) return false;
        into.push_back(std::move(s));
    }
    // Movie scripts and members' own scripts may share names; the others are compared folded, pair
    // by pair.
    for (size_t i = 0; i < into.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (into[i].type != "movie" && into[k].type != "movie" && into[i].type != "member" && into[k].type != "member" &&
                fold(into[i].name) == fold(into[k].name))
                return *error = "pellumor-run: two scripts named \"" + into[i].name + "\" (" + into[k].shownAs + " and " +
                                into[i].shownAs + ")",
                       false;
    for (const LoadedMovie::Behaviour& b : movie.behaviours) {
        bool found = false;
        for (const ExtraScript& s : into) found = found || ((s.type == "parent" || s.type == "score") && fold(s.name) == fold(b.script));
        if (!found) return *error = movieSource + ": " + b.where + ".script: no parent or behaviour script \"" + b.script + "\"", false;
    }
    return true;
}

void loadExtraScripts(Interpreter& in, std::vector<ExtraScript>& scripts) {
    for (ExtraScript& s : scripts) {
        if (s.type == "movie") in.load(std::move(s.script));
        else in.loadNamed(s.name, std::move(s.script));
    }
}

}  // namespace runner

// What a script reaches beyond the language: output, Xtra objects and their methods, movies.
// The runner's host fills it from a loaded library; a bare environment (NoLibrary) lets the
// language run alone, as tests and the fuzz target run it.
#pragma once

#include <string>
#include <vector>

#include "runner/language/position.h"
#include "runner/language/value.h"

namespace runner {

class Environment {
public:
    virtual ~Environment() = default;
    // One line of the message window, "-- 5" for put 5.
    virtual void print(const std::string& line) = 0;
    // new(xtra "Pellumor"); throws ScriptError.
    virtual Value newObject(const std::string& xtraName, Position at) = 0;
    // Whether name (folded) is a method or global handler of a loaded Xtra.
    virtual bool hasMethod(const std::string& name) const = 0;
    // Runs a method; for an instance method args[0] is the object. Throws ScriptError.
    virtual Value callMethod(const std::string& spelled, const std::vector<Value>& args, Position at) = 0;
    // The message table the Xtra of that name registered, as it registered it (interface());
    // throws ScriptError when no such Xtra is loaded.
    virtual std::string xtraInterface(const std::string& xtraName, Position at) {
        throw ScriptError(ScriptError::Kind::Runtime, at, "no Xtra \"" + xtraName + "\" is loaded");
    }
    // The names of the Xtras loaded (showXlib).
    virtual std::vector<std::string> xtraNames() const { return {}; }
    // go movie "name"; throws ScriptError.
    virtual void goMovie(const std::string& name, Position at) = 0;
    // go to frame n, go to frame "label"; go loop (0), go next (1), go previous (-1): the
    // marker that many on from the one at or before the frame. Throws ScriptError.
    virtual void goFrame(const Value& frame, Position at) { noMovie("go to frame " + literal(frame), at); }
    virtual void goMarker(int32_t offset, Position at) { (void)offset; noMovie("go to a marker", at); }
    // play frame n (a go that remembers the frame it was given on), play done (back to the
    // frame of the last play not yet done; nothing when there is none). Throws ScriptError.
    virtual void playFrame(const Value& frame, Position at) { noMovie("play frame " + literal(frame), at); }
    virtual void playDone(Position at) { noMovie("play done", at); }
    // A library call failed and --keep-going goes on: the message, once.
    virtual void report(const ScriptError& error) = 0;
    // The player's floatPrecision (0 to 15) and itemDelimiter (one character), which are the
    // script's `the floatPrecision` and `the itemDelimiter`: a host keeps them where the
    // library's playerProp reads them too; without one they are kept here.
    virtual int32_t floatPrecision() const { return floatPrecision_; }
    virtual void setFloatPrecision(int32_t digits) { floatPrecision_ = digits; }
    virtual char itemDelimiter() const { return itemDelimiter_; }
    virtual void setItemDelimiter(char delimiter) { itemDelimiter_ = delimiter; }

    // The movie as the script sees it: the active movie the library reads and changes, live.
    // Names of properties come folded. An environment without one answers "no movie".
    // A property of the movie or the player, `the frame` ("frame"); false when name is none
    // the movie knows (the language then reports it).
    virtual bool movieProperty(const std::string& name, Value& into, Position at) { (void)into; noMovie("the " + name, at); }
    // member("logo"), member(3), member(3, 2), member("icon", "Extras"): the reference; castLib
    // is void when the script named none (then a name is looked for in every cast, in order).
    virtual Value findMember(const Value& which, const Value& castLib, Position at) { (void)castLib; noMovie("member " + literal(which), at); }
    // castLib(2), castLib("Extras").
    virtual Value findCastLib(const Value& which, Position at) { noMovie("castLib " + literal(which), at); }
    // A property of a sprite, member or castLib reference, and its set: false when it has
    // none of that name (to set: the language then says whether it is read-only); a set
    // throws for a value the property cannot take.
    virtual bool referenceProperty(const Value& of, const std::string& name, Value& into, Position at) {
        (void)into;
        noMovie(literal(of) + "." + name, at);
    }
    virtual bool setReferenceProperty(const Value& of, const std::string& name, const Value& to, Position at) {
        (void)to;
        noMovie(literal(of) + "." + name, at);
    }
    // the number of castLibs; the number of members of castLib n (the highest number in use).
    virtual int32_t castLibCount(Position at) { noMovie("the number of castLibs", at); }
    virtual int32_t memberCount(const Value& castLib, Position at) { noMovie("the number of members of " + literal(castLib), at); }
    // Sets a movie property a script may set (`the actorList`); false when it has none of
    // that name.
    virtual bool setMovieProperty(const std::string& name, const Value& to, Position at) {
        (void)to;
        noMovie("the " + name, at);
    }
    // A command or function of the movie (names folded): label, marker, updateStage,
    // puppetSprite, startTimer, rollOver. False when the movie has none of that name.
    virtual bool movieCommand(const std::string& name, const std::vector<Value>& args, Value& result, Position at) {
        (void)args;
        (void)result;
        noMovie(name, at);
    }
    // Where a message to a sprite goes after its behaviours, before the movie scripts: the
    // instances of the sprite's member's script and of the frame script, those there are.
    virtual std::vector<Value> placesAfterBehaviours(int32_t channel) {
        (void)channel;
        return {};
    }

protected:
    [[noreturn]] static void noMovie(const std::string& what, Position at) {
        throw ScriptError(ScriptError::Kind::Runtime, at, "no movie: " + what + " needs one, and the language runs alone here");
    }

private:
    int32_t floatPrecision_ = 4;
    char itemDelimiter_ = ',';
};

// No library: put collects its lines, every Xtra and movie is unknown.
class NoLibrary : public Environment {
public:
    void print(const std::string& line) override { lines.push_back(line); }
    Value newObject(const std::string& xtraName, Position at) override {
        throw ScriptError(ScriptError::Kind::Runtime, at, "no Xtra \"" + xtraName + "\" is loaded");
    }
    bool hasMethod(const std::string&) const override { return false; }
    Value callMethod(const std::string& spelled, const std::vector<Value>&, Position at) override {
        throw ScriptError(ScriptError::Kind::Runtime, at, "unknown method \"" + spelled + "\"");
    }
    void goMovie(const std::string& name, Position at) override {
        throw ScriptError(ScriptError::Kind::Runtime, at, "no movie \"" + name + "\"");
    }
    void report(const ScriptError& error) override { lines.push_back(error.what()); }

    std::vector<std::string> lines;
};

}  // namespace runner

/*
 * Answers calls to the player from its own state: properties, handler tables, member types and the
 * active movie. The Op methods tell enter about the call first, poison what they have to give out
 * when something fails, and return through answer. A handler called by name may be runCommand,
 * which parses its text and switches activeMovie; handler lookup, file name resolution and
 * getActiveMovie then work with the new movie. newMovie has to be set before addMovie is called.
 */
#include "refhost/player/player.h"

#include "refhost/core/context.h"
#include "refhost/files/file_names.h"
#include "refhost/movie/movie.h"
#include "refhost/player/commands.h"
#include "refhost/values/values.h"

using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

namespace refhost {

// The bound functions capture this, so the player has to stay at its address as long as they can
// be called.
Player::Player(Context& world) : HostObject(world, "HostPlayer", "") {
    builtIns_.bind("put", [this](HandlerCall& call) { return put(call); });
    builtIns_.bind("do", [this](HandlerCall& call) { return runCommand(call); });
}

Result Player::getPropOp(Symbol property, ScriptValue* out) {
    const std::string& name = world().symbolName(property);
    if (Result r = enter("HostPlayer.getProp", name)) return poisonOut(out), answer(r);
    world().checkInteger(property, "HostPlayer.getProp");
    if (Result r = properties.get(world(), name, out)) return poisonOut(out), answer(r);
    return answer(pellumor::kOk);
}

Result Player::setPropOp(Symbol property, const ScriptValue* value) {
    const std::string& name = world().symbolName(property);
    if (Result r = enter("HostPlayer.setProp", name + " " + world().detailOf(*value))) return answer(r);
    world().checkInteger(property, "HostPlayer.setProp");
    if (!world().checkValue(value, "HostPlayer.setProp")) return answer(ErrBadValue);
    const ValueEntry* entry = world().store().find(*value);
    // With no entry behind the handle, the name decides the error: ErrBadValue for a property that
    // exists, ErrNotFound for one that does not.
    if (entry == nullptr) return answer(properties.find(name) ? ErrBadValue : ErrNotFound);
    return answer(properties.set(name, *entry));
}

Result Player::callHandlerOp(Symbol handler, int32_t argCount, ScriptValue* args, ScriptValue* result) {
    const std::string& name = world().symbolName(handler);
    if (Result r = enter("HostPlayer.callHandler", name + " " + std::to_string(argCount)))
        return poisonOut(result), answer(r);
    world().checkInteger(handler, "HostPlayer.callHandler");
    // The first table with the name wins, so a handler called put on the player or the active
    // movie hides the built-in one.
    const Handler* found = handlers.find(name);
    if (found == nullptr && activeMovie != nullptr) found = activeMovie->handlers.find(name);
    if (found == nullptr) found = builtIn(name);
    if (found == nullptr || name.empty()) return poisonOut(result), answer(ErrNotFound);
    return answer(runHandler(world(), "HostPlayer.callHandler", *found, name, argCount, args, result));
}

Result Player::getActiveMovieOp(pellumor::HostMovie** out) {
    if (Result r = enter("HostPlayer.getActiveMovie")) return poisonOut(out), answer(r);
    if (activeMovie == nullptr) return poisonOut(out), answer(ErrNotFound);
    return answer(handOut<pellumor::HostMovie>(*activeMovie, out));
}

Result Player::resolveFileNameOp(const char* name, char* out, int32_t maxLength) {
    // A std::string cannot be made from a null pointer, so null is reported as a text of its own
    // and refused below.
    if (Result r = enter("HostPlayer.resolveFileName", name ? name : "(null)"))
        return poisonText(out, maxLength), answer(r);
    if (!world().checkText(name, "HostPlayer.resolveFileName") || maxLength < 1)
        return poisonText(out, maxLength), answer(ErrBadValue);
    // The base is the active movie's folder, so the same name can resolve differently after a "go
    // movie" command.
    const std::string resolved = resolveAgainst(activeMovie ? activeMovie->folder : std::string(), name);
    if (resolved.empty()) return poisonText(out, maxLength), answer(ErrNotFound);
    copyText(resolved, out, maxLength);
    return answer(pellumor::kOk);
}

Result Player::memberTypeCountOp(int32_t* out) {
    if (Result r = enter("HostPlayer.memberTypeCount")) return poisonOut(out), answer(r);
    *out = static_cast<int32_t>(memberTypes.size());
    return answer(pellumor::kOk);
}

Result Player::memberTypeSymbolOp(int32_t position, Symbol* out) {
    if (Result r = enter("HostPlayer.memberTypeSymbol", std::to_string(position))) return poisonOut(out), answer(r);
    // Positions count from 1: with three types, 1 to 3 are valid and 3 reads index 2. The test for
    // less than 1 comes first, as the cast would make a negative position huge.
    if (position < 1 || static_cast<size_t>(position) > memberTypes.size()) return poisonOut(out), answer(ErrNotFound);
    *out = world().symbol(memberTypes[static_cast<size_t>(position) - 1].symbol);
    return answer(pellumor::kOk);
}

Result Player::memberTypeDisplayNameOp(Symbol type, char* buffer, int32_t maxLength) {
    const std::string& name = world().symbolName(type);
    if (Result r = enter("HostPlayer.memberTypeDisplayName", name)) return poisonText(buffer, maxLength), answer(r);
    world().checkInteger(type, "HostPlayer.memberTypeDisplayName");
    const MemberType* found = name.empty() ? nullptr : findMemberType(memberTypes, name);
    if (found == nullptr || maxLength < 1) return poisonText(buffer, maxLength), answer(ErrNotFound);
    copyText(found->displayName, buffer, maxLength);
    return answer(pellumor::kOk);
}

Movie& Player::addMovie(const std::string& name, const std::string& folder) {
    // The list keeps only a pointer to the movie newMovie returns. Names are not compared with
    // those already there, so of two added movies with one name movieNamed finds the earlier.
    Movie& movie = newMovie(name);
    movie.folder = folder;
    movies_.push_back(&movie);
    return movie;
}

Movie* Player::movieNamed(const std::string& name) {
    const std::string folded = foldCase(name);
    // Tried before the added movies, so it wins when one of them has the same name.
    if (firstMovie != nullptr && foldCase(firstMovie->name()) == folded) return firstMovie;
    for (Movie* movie : movies_)
        if (foldCase(movie->name()) == folded) return movie;
    return nullptr;
}

const Handler* Player::builtIn(const std::string& name) const { return builtIns_.find(name); }

ScriptValue Player::put(HandlerCall& call) {
    std::string line;
    // The blank goes before each value but the first; a call with no values still adds an empty
    // line to output.
    for (size_t i = 0; i < call.args.size(); ++i) line += (i ? " " : "") + world().text(call.args[i]);
    output.push_back(line);
    return pellumor::kVoidValue;
}

ScriptValue Player::runCommand(HandlerCall& call) {
    // A missing argument and a handle the store does not know both give null here and fail alike.
    // Arguments after the first are not read.
    const ValueEntry* text = call.args.empty() ? nullptr : world().store().find(call.args[0]);
    if (text == nullptr || text->type != ValueType::String) {
        // Failure is told through call.code, while the returned value is void either way.
        call.code = ErrBadValue;
        return pellumor::kVoidValue;
    }
    // Recorded once the argument has proved to be a string and before it is parsed, so a refused
    // command is kept as well.
    commands.push_back(text->text);
    const Command command = parseCommand(text->text);
    if (command.kind != Command::Kind::GoMovie) {
        call.code = ErrBadValue;
        return pellumor::kVoidValue;
    }
    Movie* target = movieNamed(command.movie);
    // A command that parses but names no known movie gives ErrNotFound, unlike the ErrBadValue of
    // one that does not parse; activeMovie stays as it was.
    if (target == nullptr) {
        call.code = ErrNotFound;
        return pellumor::kVoidValue;
    }
    activeMovie = target;
    return pellumor::kVoidValue;
}

}  // namespace refhost

// The player: the active movie and the movies it can go to, its properties, the cast member
// types, file-name resolution, and script handlers with the built-in handlers put and do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/player.h"
#include "refhost/core/tracked.h"
#include "refhost/movie/member_types.h"
#include "refhost/player/player_properties.h"
#include "refhost/values/handlers.h"

namespace refhost {

class Movie;

class Player : public HostObject<pellumor::HostPlayer> {
public:
    explicit Player(Context& world);

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return getPropOp(a0, a1); });
    }
    pellumor::Result getPropOp(pellumor::Symbol property, pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol a0, const pellumor::ScriptValue* a1) override {
        return guarded([&] { return setPropOp(a0, a1); });
    }
    pellumor::Result setPropOp(pellumor::Symbol property, const pellumor::ScriptValue* value);
    // The player's own handlers, then the active movie's, then put and do.
    pellumor::Result PELLUMOR_CALL callHandler(pellumor::Symbol a0, int32_t a1, pellumor::ScriptValue* a2, pellumor::ScriptValue* a3) override {
        return guarded([&] { return callHandlerOp(a0, a1, a2, a3); });
    }
    pellumor::Result callHandlerOp(pellumor::Symbol handler, int32_t argCount, pellumor::ScriptValue* args, pellumor::ScriptValue* result);
    pellumor::Result PELLUMOR_CALL getActiveMovie(pellumor::HostMovie** a0) override {
        return guarded([&] { return getActiveMovieOp(a0); });
    }
    pellumor::Result getActiveMovieOp(pellumor::HostMovie** out);
    pellumor::Result PELLUMOR_CALL resolveFileName(const char* a0, char* a1, int32_t a2) override {
        return guarded([&] { return resolveFileNameOp(a0, a1, a2); });
    }
    pellumor::Result resolveFileNameOp(const char* name, char* out, int32_t maxLength);
    pellumor::Result PELLUMOR_CALL memberTypeCount(int32_t* a0) override {
        return guarded([&] { return memberTypeCountOp(a0); });
    }
    pellumor::Result memberTypeCountOp(int32_t* out);
    pellumor::Result PELLUMOR_CALL memberTypeSymbol(int32_t a0, pellumor::Symbol* a1) override {
        return guarded([&] { return memberTypeSymbolOp(a0, a1); });
    }
    pellumor::Result memberTypeSymbolOp(int32_t position, pellumor::Symbol* out);
    pellumor::Result PELLUMOR_CALL memberTypeDisplayName(pellumor::Symbol a0, char* a1, int32_t a2) override {
        return guarded([&] { return memberTypeDisplayNameOp(a0, a1, a2); });
    }
    pellumor::Result memberTypeDisplayNameOp(pellumor::Symbol type, char* buffer, int32_t maxLength);

    // A further movie that "go movie" can reach by its name.
    Movie& addMovie(const std::string& name, const std::string& folder = {});
    // The movie of that name (case-insensitive) among the world's first movie and those added; or null.
    Movie* movieNamed(const std::string& name);
    // The movies added after the first, in order.
    const std::vector<Movie*>& movies() const { return movies_; }

    // The built-in handler of that name (put, do), or null.
    const Handler* builtIn(const std::string& name) const;
    const HandlerTable& builtIns() const { return builtIns_; }

    // Makes a movie as the world makes its movies (set by the world); the world owns it.
    std::function<Movie&(const std::string& name)> newMovie;
    // The world's first movie; "go movie" reaches it by name.
    Movie* firstMovie = nullptr;

    // The movie getActiveMovie answers; null: none.
    Movie* activeMovie = nullptr;
    PlayerProperties properties;
    std::vector<MemberType> memberTypes = standardMemberTypes();
    // Handlers bound on the player.
    HandlerTable handlers;
    // What put wrote, one entry per call: the texts of its values, separated by blanks.
    std::vector<std::string> output;
    // Every command do was given, in order, whether it ran or not.
    std::vector<std::string> commands;

private:
    pellumor::ScriptValue put(HandlerCall& call);
    pellumor::ScriptValue runCommand(HandlerCall& call);

    HandlerTable builtIns_;
    std::vector<Movie*> movies_;
};

}  // namespace refhost

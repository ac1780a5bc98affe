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

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol property, pellumor::ScriptValue* out) override;
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol property, const pellumor::ScriptValue* value) override;
    // The player's own handlers, then the active movie's, then put and do.
    pellumor::Result PELLUMOR_CALL callHandler(pellumor::Symbol handler, int32_t argCount, pellumor::ScriptValue* args,
                                               pellumor::ScriptValue* result) override;
    pellumor::Result PELLUMOR_CALL getActiveMovie(pellumor::HostMovie** out) override;
    pellumor::Result PELLUMOR_CALL resolveFileName(const char* name, char* out, int32_t maxLength) override;
    pellumor::Result PELLUMOR_CALL memberTypeCount(int32_t* out) override;
    pellumor::Result PELLUMOR_CALL memberTypeSymbol(int32_t position, pellumor::Symbol* out) override;
    pellumor::Result PELLUMOR_CALL memberTypeDisplayName(pellumor::Symbol type, char* buffer, int32_t maxLength) override;

    // A further movie that "go movie" can reach by its name.
    Movie& addMovie(const std::string& name, const std::string& folder = {});
    // The movie of that name (case-insensitive) among the world's first movie and those added; or null.
    Movie* movieNamed(const std::string& name);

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

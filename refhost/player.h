// The player: the active movie; properties, handlers and member types come with their methods.
#pragma once

#include "host/player.h"
#include "refhost/tracked.h"

namespace refhost {

// Naming the class is enough here, as the header only holds a pointer to it; the source file
// includes the full type to hand it out.
class Movie;

// Every interface method but getActiveMovie goes straight to notHosted and returns its result,
// with no state read or changed on the way.
class Player : public HostObject<pellumor::HostPlayer> {
public:
    explicit Player(World& world) : HostObject(world, "HostPlayer", "") {}

    // The out pointer goes to notHosted together with the call's name, as in the two member type
    // calls that answer through a pointer.
    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol, pellumor::ScriptValue* out) override {
        return notHosted("HostPlayer.getProp", out);
    }
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol, const pellumor::ScriptValue*) override {
        return notHosted("HostPlayer.setProp");
    }
    pellumor::Result PELLUMOR_CALL callHandler(pellumor::Symbol, int32_t, pellumor::ScriptValue*,
                                               pellumor::ScriptValue*) override {
        return notHosted("HostPlayer.callHandler");
    }
    pellumor::Result PELLUMOR_CALL getActiveMovie(pellumor::HostMovie** out) override;
    // notHosted gets no out pointer here, so the text buffer is poisoned first, with its length.
    pellumor::Result PELLUMOR_CALL resolveFileName(const char*, char* out, int32_t maxLength) override {
        poisonText(out, maxLength);
        return notHosted("HostPlayer.resolveFileName");
    }
    pellumor::Result PELLUMOR_CALL memberTypeCount(int32_t* out) override {
        return notHosted("HostPlayer.memberTypeCount", out);
    }
    pellumor::Result PELLUMOR_CALL memberTypeSymbol(int32_t, pellumor::Symbol* out) override {
        return notHosted("HostPlayer.memberTypeSymbol", out);
    }
    // Poisons its buffer itself for the same reason as resolveFileName.
    pellumor::Result PELLUMOR_CALL memberTypeDisplayName(pellumor::Symbol, char* buffer, int32_t maxLength) override {
        poisonText(buffer, maxLength);
        return notHosted("HostPlayer.memberTypeDisplayName");
    }

    // The movie getActiveMovie answers; null: none.
    Movie* activeMovie = nullptr;
};

}  // namespace refhost

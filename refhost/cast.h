// A cast and its members; the model comes with the cast methods.
#pragma once

#include "host/cast.h"
#include "host/member.h"
#include "refhost/tracked.h"

namespace refhost {

// Has no cast data behind it: each override ignores its inputs and returns what notHosted answers
// for the operation's name. Nothing is remembered between calls, so a createMember has no effect
// on a later getMember.
class Cast : public HostObject<pellumor::HostCast> {
public:
    Cast(World& world, const std::string& name) : HostObject(world, "HostCast", name) {}

    // Where an operation has an output, its pointer goes to notHosted along with the name, so the
    // output is dealt with there. A new override with an output should pass it on in the same way.
    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol, pellumor::ScriptValue* out) override {
        return notHosted("HostCast.getProp", out);
    }
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol, const pellumor::ScriptValue*) override {
        return notHosted("HostCast.setProp");
    }
    pellumor::Result PELLUMOR_CALL indexInMovie(pellumor::HostMovie*, int32_t* index) override {
        return notHosted("HostCast.indexInMovie", index);
    }
    pellumor::Result PELLUMOR_CALL firstUsedIndex(int32_t* index) override {
        return notHosted("HostCast.firstUsedIndex", index);
    }
    pellumor::Result PELLUMOR_CALL nextUsedIndex(int32_t, int32_t* next) override {
        return notHosted("HostCast.nextUsedIndex", next);
    }
    pellumor::Result PELLUMOR_CALL indexOfName(const char*, int32_t* index) override {
        return notHosted("HostCast.indexOfName", index);
    }
    pellumor::Result PELLUMOR_CALL getMember(int32_t, pellumor::HostMember** out) override {
        return notHosted("HostCast.getMember", out);
    }
    // With no output to pass on, the result is all the caller learns from this call.
    pellumor::Result PELLUMOR_CALL createMember(int32_t, pellumor::Symbol) override {
        return notHosted("HostCast.createMember");
    }
    pellumor::Result PELLUMOR_CALL deleteMember(int32_t) override { return notHosted("HostCast.deleteMember"); }
    pellumor::Result PELLUMOR_CALL duplicateMember(int32_t, pellumor::HostCast*, int32_t) override {
        return notHosted("HostCast.duplicateMember");
    }
};

// Works like Cast: the answers come from notHosted, and the media or property values passed in are
// never read here.
class Member : public HostObject<pellumor::HostMember> {
public:
    Member(World& world, const std::string& name) : HostObject(world, "HostMember", name) {}

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol, pellumor::ScriptValue* out) override {
        return notHosted("HostMember.getProp", out);
    }
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol, const pellumor::ScriptValue*) override {
        return notHosted("HostMember.setProp");
    }
    pellumor::Result PELLUMOR_CALL getMedia(pellumor::MediaInfo* media) override {
        return notHosted("HostMember.getMedia", media);
    }
    // The pointer is not const, yet it is an input here, so unlike in getMedia it is not handed to
    // notHosted as an output.
    pellumor::Result PELLUMOR_CALL setMedia(pellumor::MediaInfo*) override { return notHosted("HostMember.setMedia"); }
    // The output is an interface pointer, as in Cast::getMember, while other operations pass
    // numbers, values or structures; notHosted has to accept each of these types.
    pellumor::Result PELLUMOR_CALL getScore(pellumor::HostScore** out) override {
        return notHosted("HostMember.getScore", out);
    }
};

}  // namespace refhost

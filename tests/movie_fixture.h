// The fixture of the movie, cast, member and sprite method tests: a script object on the
// reference host's movie, and a call that checks after every call that the method left the
// cast, member and sprite slots empty (the host's own checks run at the end of each test).
#pragma once

#include <string>
#include <vector>

#include "host_test.h"
#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"

class MovieTest : public HostTest {
protected:
    static constexpr int kCastSlot = 12;
    static constexpr int kMemberSlot = 13;
    static constexpr int kSpriteSlot = 15;

    refhost::ScriptObject& object = host.newObject();
    refhost::Movie& movie = world.movie();
    refhost::Score& score = movie.score;
    refhost::Cast& internal = movie.cast(1);

    refhost::CallOutcome call(int32_t selector, const std::vector<pellumor::ScriptValue>& args) {
        const refhost::CallOutcome out = object.call(selector, args);
        EXPECT_EQ(object.slot(kCastSlot), nullptr) << "the cast slot after selector " << selector;
        EXPECT_EQ(object.slot(kMemberSlot), nullptr) << "the member slot after selector " << selector;
        EXPECT_EQ(object.slot(kSpriteSlot), nullptr) << "the sprite slot after selector " << selector;
        return out;
    }

    // The result's literal form ("[1, 2]", "\"text\"", "3"); "<untouched>" when none was stored.
    std::string result(const refhost::CallOutcome& out) const {
        return out.touched ? world.literal(out.result) : "<untouched>";
    }

    pellumor::ScriptValue integer(int32_t n) { return world.integer(n); }
    pellumor::ScriptValue string(const std::string& text) { return world.string(text); }
    pellumor::ScriptValue list(const std::vector<pellumor::ScriptValue>& items) { return world.list(items); }
    pellumor::ScriptValue range(int32_t first, int32_t last) { return world.list({integer(first), integer(last)}); }

    // The trace lines of operations whose name starts with prefix.
    std::vector<std::string> lines(const std::string& prefix) const { return world.trace().lines(prefix); }
};

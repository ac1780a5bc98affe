// A cast of the movie and its members at sparse indices.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/cast.h"
#include "host/member.h"
#include "refhost/core/tracked.h"
#include "refhost/values/property_bag.h"

namespace refhost {

class Handles;
class Member;
class Score;

class Cast : public HostObject<pellumor::HostCast> {
public:
    // An external cast has the path of its file; an internal one none. Members' media travel
    // in handles.
    Cast(Context& world, Handles& handles, const std::string& name, const std::string& path = {});

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return getPropOp(a0, a1); });
    }
    pellumor::Result getPropOp(pellumor::Symbol property, pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol a0, const pellumor::ScriptValue* a1) override {
        return guarded([&] { return setPropOp(a0, a1); });
    }
    pellumor::Result setPropOp(pellumor::Symbol property, const pellumor::ScriptValue* value);
    pellumor::Result PELLUMOR_CALL indexInMovie(pellumor::HostMovie* a0, int32_t* a1) override {
        return guarded([&] { return indexInMovieOp(a0, a1); });
    }
    pellumor::Result indexInMovieOp(pellumor::HostMovie* movie, int32_t* index);
    pellumor::Result PELLUMOR_CALL firstUsedIndex(int32_t* a0) override {
        return guarded([&] { return firstUsedIndexOp(a0); });
    }
    pellumor::Result firstUsedIndexOp(int32_t* index);
    pellumor::Result PELLUMOR_CALL nextUsedIndex(int32_t a0, int32_t* a1) override {
        return guarded([&] { return nextUsedIndexOp(a0, a1); });
    }
    pellumor::Result nextUsedIndexOp(int32_t index, int32_t* next);
    pellumor::Result PELLUMOR_CALL indexOfName(const char* a0, int32_t* a1) override {
        return guarded([&] { return indexOfNameOp(a0, a1); });
    }
    pellumor::Result indexOfNameOp(const char* name, int32_t* index);
    pellumor::Result PELLUMOR_CALL getMember(int32_t a0, pellumor::HostMember** a1) override {
        return guarded([&] { return getMemberOp(a0, a1); });
    }
    pellumor::Result getMemberOp(int32_t index, pellumor::HostMember** out);
    pellumor::Result PELLUMOR_CALL createMember(int32_t a0, pellumor::Symbol a1) override {
        return guarded([&] { return createMemberOp(a0, a1); });
    }
    pellumor::Result createMemberOp(int32_t index, pellumor::Symbol type);
    pellumor::Result PELLUMOR_CALL deleteMember(int32_t a0) override {
        return guarded([&] { return deleteMemberOp(a0); });
    }
    pellumor::Result deleteMemberOp(int32_t index);
    pellumor::Result PELLUMOR_CALL duplicateMember(int32_t a0, pellumor::HostCast* a1, int32_t a2) override {
        return guarded([&] { return duplicateMemberOp(a0, a1, a2); });
    }
    pellumor::Result duplicateMemberOp(int32_t sourceIndex, pellumor::HostCast* destination, int32_t destinationIndex);

    // Host side.
    const std::string& castName() const { return castName_; }
    // The name folded once when it is set, and a count of every cast's renames, by which a
    // movie knows its index of names is still true.
    const std::string& foldedName() const { return foldedName_; }
    static uint64_t renames() { return renames_; }
    const std::string& path() const { return path_; }
    Handles& handles() const { return handles_; }
    // A new member at a free index (an index taken is a test's mistake: it aborts).
    Member& addMember(int32_t index, const std::string& type, const std::string& name = {});
    // The member at index, or null.
    Member* member(int32_t index) const;
    std::vector<int32_t> usedIndices() const;
    // "selection" and the other stored properties; "name" and "fileName" are the cast's own.
    PropertyBag& properties() { return properties_; }

private:
    Member& place(int32_t index, pellumor::Symbol type, const std::string& name);

    Handles& handles_;
    std::string castName_;
    std::string foldedName_;
    static inline uint64_t renames_ = 0;
    std::string path_;
    PropertyBag properties_;
    std::map<int32_t, Member*> members_;
};

class Member : public HostObject<pellumor::HostMember> {
public:
    Member(Context& world, Cast& cast, int32_t index, pellumor::Symbol type, const std::string& name);

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return getPropOp(a0, a1); });
    }
    pellumor::Result getPropOp(pellumor::Symbol property, pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol a0, const pellumor::ScriptValue* a1) override {
        return guarded([&] { return setPropOp(a0, a1); });
    }
    pellumor::Result setPropOp(pellumor::Symbol property, const pellumor::ScriptValue* value);
    // "Composite" in "moaHandle": the member's bytes (ErrNotFound while it has none); "score" in
    // "moahandle": a filmloop's score (ErrBadValue for other members); other pairs ErrBadValue.
    pellumor::Result PELLUMOR_CALL getMedia(pellumor::MediaInfo* a0) override {
        return guarded([&] { return getMediaOp(a0); });
    }
    pellumor::Result getMediaOp(pellumor::MediaInfo* media);
    // Takes the record's data over whatever it answers. A score is refused (ErrRefused) while
    // the filmloop's score is open, and a block that is no score is ErrBadValue.
    pellumor::Result PELLUMOR_CALL setMedia(pellumor::MediaInfo* a0) override {
        return guarded([&] { return setMediaOp(a0); });
    }
    pellumor::Result setMediaOp(pellumor::MediaInfo* media);
    // A filmloop's own score (ErrBadValue for other members).
    pellumor::Result PELLUMOR_CALL getScore(pellumor::HostScore** a0) override {
        return guarded([&] { return getScoreOp(a0); });
    }
    pellumor::Result getScoreOp(pellumor::HostScore** out);

    // Host side.
    Cast& cast() const { return cast_; }
    int32_t index() const { return index_; }
    pellumor::Symbol type() const { return type_; }
    const std::string& typeName() const;
    const std::string& memberName() const { return memberName_; }
    void rename(const std::string& name) { memberName_ = name; }
    // Stored properties; "name" and "type" are the member's own.
    PropertyBag& properties() { return properties_; }
    const PropertyBag& properties() const { return properties_; }
    // The composite bytes, null while the member has none.
    const std::vector<uint8_t>* composite() const { return composite_ ? &*composite_ : nullptr; }
    void setComposite(std::vector<uint8_t> bytes) { composite_ = std::move(bytes); }
    bool isFilmloop() const;
    // A filmloop's score, made (with no frames) when first wanted; null for other members.
    Score* loopScore();
    // Deleted from its cast: the object stays, and its operations answer ErrNotFound.
    bool removed() const { return removed_; }
    void markRemoved() { removed_ = true; }

private:
    Cast& cast_;
    int32_t index_;
    pellumor::Symbol type_;
    std::string memberName_;
    PropertyBag properties_;
    std::optional<std::vector<uint8_t>> composite_;
    Score* score_ = nullptr;
    bool removed_ = false;
};

}  // namespace refhost

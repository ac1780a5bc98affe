/*
 * Keeps a cast's members in a map ordered by index and answers the module's calls to list, find,
 * create, delete and copy them. Each operation passes through enter first, which can end it early
 * with a code, and returns its own code through answer. The map holds plain pointers to members
 * that the world makes, and new ones go in through place, which leaves the checks to its callers.
 * The cast's name and path live in fields of their own, apart from the property bag.
 */
#include "refhost/movie/cast.h"

#include <cstdio>
#include <cstdlib>

#include "refhost/core/context.h"
#include "refhost/movie/member_types.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"

using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

namespace refhost {

Cast::Cast(Context& world, Handles& handles, const std::string& name, const std::string& path)
    : HostObject(world, "HostCast", name), handles_(handles), castName_(name), foldedName_(foldCase(name)), path_(path), properties_(world) {
    properties_.define("selection", world.list({}), PropertyBag::Accepts::List);
    properties_.define("preloadMode", world.integer(0), PropertyBag::Accepts::Integer);
}

// The name and the file name are answered from the cast's fields; any other property falls through
// to the bag.
Result Cast::getPropOp(Symbol property, ScriptValue* out) {
    if (Result r = enter("HostCast.getProp", world().symbolName(property))) return poisonOut(out), answer(r);
    world().checkInteger(property, "HostCast.getProp");
    if (property == world().symbol("name")) return *out = newStringValue(world(), castName_), answer(pellumor::kOk);
    if (property == world().symbol("fileName")) return *out = newStringValue(world(), path_), answer(pellumor::kOk);
    return answer(properties_.get(property, out));
}

Result Cast::setPropOp(Symbol property, const ScriptValue* value) {
    if (Result r = enter("HostCast.setProp", world().symbolName(property))) return answer(r);
    world().checkInteger(property, "HostCast.setProp");
    // Refused before the value is looked at, so even a malformed value gets ErrRefused here.
    if (property == world().symbol("fileName")) return answer(ErrRefused);
    if (property == world().symbol("name")) {
        if (!world().checkValue(value, "HostCast.setProp")) return answer(ErrBadValue);
        const ValueEntry* e = world().store().find(*value);
        // Anything but a non-empty string leaves the old name, its folded form and the rename
        // count as they were.
        if (e == nullptr || e->type != ValueType::String || e->text.empty()) return answer(ErrBadValue);
        castName_ = e->text;
        // The folded form is derived from the name, so both must change together.
        foldedName_ = foldCase(castName_);
        ++renames_;
        return answer(pellumor::kOk);
    }
    return answer(properties_.set(property, value, "HostCast.setProp"));
}

Result Cast::indexInMovieOp(pellumor::HostMovie* movie, int32_t* index) {
    if (Result r = enter("HostCast.indexInMovie", castName_)) return poisonOut(index), answer(r);
    Movie* owner = world().find<Movie>(movie);
    if (owner == nullptr) {
        world().problem("HostCast.indexInMovie was given a movie the host never handed out");
        return poisonOut(index), answer(ErrBadValue);
    }
    // A missing reference is recorded as a problem, but the call still goes on to its normal
    // answer.
    if (owner->moduleRefs() <= 0)
        world().problem("HostCast.indexInMovie was given a movie the module holds no reference to");
    const int32_t found = owner->indexOfCast(*this);
    // Zero from indexOfCast means the movie does not have this cast, so it becomes ErrNotFound
    // rather than an index.
    if (found == 0) return poisonOut(index), answer(ErrNotFound);
    *index = found;
    return answer(pellumor::kOk);
}

// The map is sorted, so its first key is the lowest used index. An empty cast answers 0 with kOk,
// not an error.
Result Cast::firstUsedIndexOp(int32_t* index) {
    if (Result r = enter("HostCast.firstUsedIndex", castName_)) return poisonOut(index), answer(r);
    *index = members_.empty() ? 0 : members_.begin()->first;
    return answer(pellumor::kOk);
}

Result Cast::nextUsedIndexOp(int32_t index, int32_t* next) {
    if (Result r = enter("HostCast.nextUsedIndex", std::to_string(index))) return poisonOut(next), answer(r);
    world().checkInteger(index, "HostCast.nextUsedIndex");
    // Finds the first key strictly above index, which need not be in use itself. With members at
    // 2, 5 and 9, both 2 and 3 lead to 5, and 9 leads to 0, the end of the walk.
    auto it = members_.upper_bound(index);
    *next = it == members_.end() ? 0 : it->first;
    return answer(pellumor::kOk);
}

Result Cast::indexOfNameOp(const char* name, int32_t* index) {
    if (Result r = enter("HostCast.indexOfName", name ? name : "(null)")) return poisonOut(index), answer(r);
    if (!world().checkText(name, "HostCast.indexOfName")) return poisonOut(index), answer(ErrBadValue);
    // An empty name matches nothing, although createMember makes members with empty names. Among
    // members whose names are equal apart from case, the lowest index wins.
    const std::string wanted = foldCase(name);
    if (!wanted.empty())
        for (const auto& [at, member] : members_)
            if (foldCase(member->memberName()) == wanted) return *index = at, answer(pellumor::kOk);
    return poisonOut(index), answer(ErrNotFound);
}

Result Cast::getMemberOp(int32_t index, pellumor::HostMember** out) {
    if (Result r = enter("HostCast.getMember", std::to_string(index))) return poisonOut(out), answer(r);
    world().checkInteger(index, "HostCast.getMember");
    Member* found = member(index);
    if (found == nullptr) return poisonOut(out), answer(ErrNotFound);
    return answer(handOut<pellumor::HostMember>(*found, out));
}

Result Cast::createMemberOp(int32_t index, Symbol type) {
    if (Result r = enter("HostCast.createMember", std::to_string(index) + " " + world().symbolName(type)))
        return answer(r);
    world().checkInteger(index, "HostCast.createMember");
    world().checkInteger(type, "HostCast.createMember");
    // The type is judged before the index: an unknown type at an occupied index answers
    // ErrBadValue, not ErrRefused.
    if (!world().symbols().known(type) || !isMemberType(world().symbolName(type))) return answer(ErrBadValue);
    if (index < 1 || member(index) != nullptr) return answer(ErrRefused);
    place(index, type, {});
    return answer(pellumor::kOk);
}

Result Cast::deleteMemberOp(int32_t index) {
    if (Result r = enter("HostCast.deleteMember", std::to_string(index))) return answer(r);
    world().checkInteger(index, "HostCast.deleteMember");
    auto it = members_.find(index);
    if (it == members_.end()) return answer(ErrNotFound);
    // The member is marked while the iterator is still valid. Erasing then drops just the map's
    // pointer, not the object.
    it->second->markRemoved();
    members_.erase(it);
    return answer(pellumor::kOk);
}

Result Cast::duplicateMemberOp(int32_t sourceIndex, pellumor::HostCast* destination, int32_t destinationIndex) {
    if (Result r = enter("HostCast.duplicateMember",
                         std::to_string(sourceIndex) + " " + std::to_string(destinationIndex))) return answer(r);
    world().checkInteger(sourceIndex, "HostCast.duplicateMember");
    world().checkInteger(destinationIndex, "HostCast.duplicateMember");
    Cast* target = world().find<Cast>(destination);
    if (target == nullptr) {
        world().problem("HostCast.duplicateMember was given a destination cast the host never handed out");
        return answer(ErrBadValue);
    }
    if (target->moduleRefs() <= 0)
        world().problem("HostCast.duplicateMember was given a destination cast the module holds no reference to");
    const Member* source = member(sourceIndex);
    if (source == nullptr) return answer(ErrNotFound);
    if (destinationIndex < 1) return answer(ErrRefused);
    // A member at the destination is replaced by the copy.
    const Symbol type = source->type();
    // Everything the copy needs is taken by value before the destination changes, because source
    // and destination may be the same slot. Copying 3 onto 3 in one cast marks the source itself
    // as removed, and the copy is then filled from these values.
    const std::string name = source->memberName();
    const PropertyBag properties = source->properties();
    // The copy's media are its own: the composite bytes and a filmloop's score.
    Member* sourceMember = member(sourceIndex);
    // The flag tells a member without a composite from one whose composite has no bytes; the
    // vector is empty in both cases.
    const bool hasComposite = sourceMember->composite() != nullptr;
    const std::vector<uint8_t> composite = hasComposite ? *sourceMember->composite() : std::vector<uint8_t>();
    const bool hasScore = sourceMember->isFilmloop();
    // The score travels as media bytes, so the copy rebuilds one of its own instead of sharing the
    // source's.
    const std::vector<uint8_t> score = hasScore ? sourceMember->loopScore()->toMedia() : std::vector<uint8_t>();
    // Must come before place, which overwrites the map entry and with it this cast's pointer to
    // the old member.
    if (Member* replaced = target->member(destinationIndex)) replaced->markRemoved();
    Member& copy = target->place(destinationIndex, type, name);
    copy.properties() = properties;
    if (hasComposite) copy.setComposite(composite);
    if (hasScore) copy.loopScore()->fromMedia(score);
    return answer(pellumor::kOk);
}

// For the host's own code, which gets no result code: a bad index, an occupied slot or an unknown
// type prints a message and aborts.
Member& Cast::addMember(int32_t index, const std::string& type, const std::string& name) {
    if (index < 1 || member(index) != nullptr || !isMemberType(type)) {
        std::fprintf(stderr, "refhost: cannot add a %s member at index %d of cast %s\n", type.c_str(), index,
                     castName_.c_str());
        std::abort();
    }
    return place(index, world().symbol(type), name);
}

// Checks nothing and silently overwrites an occupied entry. Callers make sure that index is at
// least 1 and that the slot is free or its member already marked as removed.
Member& Cast::place(int32_t index, Symbol type, const std::string& name) {
    Member& made = world().make<Member>(*this, index, type, name);
    members_[index] = &made;
    return made;
}

Member* Cast::member(int32_t index) const {
    // Looking up with find leaves the map alone, where operator[] would add a null entry for an
    // unused index.
    auto it = members_.find(index);
    return it == members_.end() ? nullptr : it->second;
}

// Returns a copy in ascending order, so a caller can add or delete members while going through it.
std::vector<int32_t> Cast::usedIndices() const {
    std::vector<int32_t> out;
    for (const auto& [index, member] : members_) out.push_back(index);
    return out;
}

}  // namespace refhost

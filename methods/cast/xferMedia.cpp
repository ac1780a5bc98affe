#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "methods/support/media_record.h"
#include "methods/support/member_argument.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

// Argument k's text as a symbol: the text is converted and its symbol made before anything
// else is asked of the host. Neither code stops the method: a text that gives no symbol
// names no media, and the host then answers for the record.
Symbol symbolArgumentText(ScriptInstance& self, const CallInfo& info, int32_t k) {
    NameText text;
    textArgument(self, info, k, text);
    Symbol symbol = 0;
    symbolFor(self, text.text, &symbol);
    return symbol;
}

}  // namespace

// Moves the media of one label and format from a member of cast 1 to another (or to itself).
// The label and format are the host's to judge. Nothing reaches the destination unless the
// source gave its media: a destination never loses its media to an empty record. Media that
// no destination takes goes back to the host.
Result xferMedia(ScriptInstance& self, CallInfo& info) {
    const Symbol label = symbolArgumentText(self, info, 3);
    const Symbol format = symbolArgumentText(self, info, 4);

    SlotGuard<HostCast> cast(self.cast);
    SlotGuard<HostMember> member(self.member);
    if (Result r = firstCast(self, self.cast)) return r;
    MediaRecord media(self);
    NameText sourceName;
    if (Result r = memberArgument(self, info, 1, self.cast, sourceName, self.member)) return r;
    if (Result r = media.describe(label, format)) return r;
    if (Result r = media.get([&](MediaInfo* record) { return self.member->getMedia(record); })) return r;
    releaseSlot(self.member);

    NameText destinationName;
    if (Result r = memberArgument(self, info, 2, self.cast, destinationName, self.member)) return r;
    return media.handOver([&](MediaInfo* record) { return self.member->setMedia(record); });
}

}  // namespace pellumor::methods

#include "methods/methods.h"
#include "methods/player/member_type_text.h"
#include "methods/support/host_text.h"
#include "methods/support/put_output.h"

namespace pellumor::methods {
namespace {

constexpr int32_t kSymbolTextSize = 32;
constexpr char kSeparator[] = "-";

void putMemberType(ScriptInstance& self, int32_t position) {
    Symbol type = 0;
    const bool typeFound = self.player->memberTypeSymbol(position, &type) == kOk;
    char symbolText[kSymbolTextSize];
    char displayName[kDisplayNameSize];
    symbolText[0] = '\0';
    displayName[0] = '\0';
    if (typeFound) {
        hostText(symbolText, kSymbolTextSize,
                 [&](char* out, int32_t limit) { return self.values->symbolToString(type, out, limit); });
        memberTypeDisplayName(self, type, displayName);
    }
    const PutHandler put = lookUpPut(self);
    putText(self, put, symbolText);
    putText(self, put, displayName);
    putText(self, put, kSeparator);
}

}  // namespace

// Writes every cast member type to the host's output: its symbol's name, its display name
// and a "-", three outputs per type. A type the player cannot describe is written as empty
// texts, so each type keeps its three lines.
Result dumpTypes(ScriptInstance& self) {
    int32_t count = 0;
    if (self.player->memberTypeCount(&count) != kOk) count = 0;
    for (int32_t position = 1; position <= count; ++position) putMemberType(self, position);
    return kOk;
}

}  // namespace pellumor::methods

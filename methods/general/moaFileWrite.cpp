#include <cstring>

#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/call_result.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

constexpr char kFileName[] = "myfile.txt";
constexpr char kNewFileText[] = "new file";
// One buffer holds first the bytes read, then the script's text: 31 characters and a zero.
constexpr uint32_t kBufferSize = 32;
constexpr uint32_t kReadCount = kBufferSize - 1;
constexpr int32_t kTextLimit = 31;
// The stream must allow a read followed by a write.
constexpr int32_t kOpenAccess = 1;
constexpr int32_t kOpenMode = 0;

// Reads up to 31 bytes into buffer as a text. The end of the file before 31 bytes counts as success.
Result readStart(HostStream& stream, char (&buffer)[kBufferSize]) {
    uint32_t actual = 0;
    const Result result = stream.read(buffer, kReadCount, &actual);
    if (result != kOk && result != ErrEndOfStream) return result;
    // A count beyond what was asked would end the text outside the buffer.
    if (actual > kReadCount) actual = kReadCount;
    // The text ends at the first zero among the bytes read, or right after the last of them.
    buffer[actual] = '\0';
    return kOk;
}

}  // namespace

// Hands back the first bytes of myfile.txt and writes the text of argument 1 where the read
// left off: at the start of a new file, appended to a short one, over byte 32 on of a long one.
Result moaFileWrite(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostStream> streamHeld(self.fileStream);
    if (Result r = self.file->setFileName(kFileName)) return r;
    if (Result r = fill(self.fileStream, [&](HostStream** out) { return self.file->getStream(kBufferSize, out); }))
        return r;

    char buffer[kBufferSize];
    buffer[0] = '\0';
    const bool existed = self.file->exists() != 0;
    if (!existed) {
        if (Result r = self.file->createFile()) return r;
    }
    if (Result r = self.fileStream->open(kOpenAccess, kOpenMode)) return r;
    if (existed) {
        if (Result r = readStart(*self.fileStream, buffer)) return r;
    }

    const char* found = existed ? buffer : kNewFileText;
    storeResult(info, [&](ScriptValue* out) { return self.values->fromString(found, out); });

    // A failed conversion leaves an empty text: nothing is written.
    textArgument(self, info, 1, buffer, kTextLimit);
    uint32_t written = 0;
    return self.fileStream->write(buffer, static_cast<uint32_t>(std::strlen(buffer)), &written);
}

}  // namespace pellumor::methods

// Result codes: the host's codes that the module makes or tests, and the module's own.
#pragma once

#include "host/abi.h"

namespace pellumor {

constexpr Result code(uint32_t pattern) { return static_cast<Result>(pattern); }

constexpr Result kOk = 0;
constexpr Result ErrOutOfMemory = code(0x80040002u);
constexpr Result ErrStillInUse = code(0x80040003u);
constexpr Result ErrServiceMissing = code(0x80040004u);
constexpr Result ErrNoSuchClass = code(0x80040005u);
constexpr Result ErrHostTooOld = code(0x80040014u);
constexpr Result ErrEndOfStream = code(0x80040054u);
constexpr Result ErrNotAList = code(0x800407EFu);
constexpr Result ErrStreamPending = code(0x800412E0u);

// The module's own codes, in a block no host service uses.
// A selector whose method is not part of this build.
constexpr Result ErrMethodMissing = code(0x80047A01u);
// The call carries fewer arguments than its method reads.
constexpr Result ErrTooFewArguments = code(0x80047A02u);
// isStreamDone was asked before any download was started.
constexpr Result ErrNoDownload = code(0x80047A03u);
// A media file cannot be opened (missing, a folder, no access).
constexpr Result ErrMediaFileOpen = code(0x80047A04u);
// A media file's size cannot be learned, or it does not read back whole.
constexpr Result ErrMediaFileRead = code(0x80047A05u);
// A media file's bytes did not all reach the file; the file is removed.
constexpr Result ErrMediaFileWrite = code(0x80047A06u);
// The host gives no handle (or no bytes of one) for a media file's content.
constexpr Result ErrNoMediaHandle = code(0x80047A07u);

}  // namespace pellumor

// The reference host's own result codes, in a block the module does not use.
#pragma once

#include "host/result_codes.h"

namespace refhost {

// The operation belongs to a service this host does not model yet.
constexpr pellumor::Result ErrNotHosted = pellumor::code(0x8004A001u);
// A value of the wrong type for the operation.
constexpr pellumor::Result ErrBadValue = pellumor::code(0x8004A002u);
// No such entry: index, name, symbol, handler.
constexpr pellumor::Result ErrNotFound = pellumor::code(0x8004A003u);
// The host refuses the request (a taken index, a bad property value).
constexpr pellumor::Result ErrRefused = pellumor::code(0x8004A004u);
// A download that broke: refused connection, HTTP error status, cancelled, or no HTTP client.
constexpr pellumor::Result ErrDownloadFailed = pellumor::code(0x8004A005u);
// What an injected fault answers when a test names no code.
constexpr pellumor::Result ErrInjected = pellumor::code(0x8004A0FFu);
// What a call through a poisoned interface pointer answers.
constexpr pellumor::Result ErrPoisoned = pellumor::code(0x8004A0DEu);

}  // namespace refhost

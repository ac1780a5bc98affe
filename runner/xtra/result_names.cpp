/*
 * Puts result codes into words for messages and the trace. A code is shown in hex, with its name
 * after it when the table here knows one, and success gets a short form of its own for the trace.
 */
#include "runner/xtra/result_names.h"

#include <cstdio>

#include "host/result_codes.h"
#include "refhost/core/codes.h"

namespace runner {

std::string describeCode(int32_t code) {
    struct Name {
        pellumor::Result code;
        const char* name;
    };
    // A code absent from this list still prints, as hex alone, so a new code needs a line here
    // only to be named.
    static const Name names[] = {
        {pellumor::ErrOutOfMemory, "out of memory"},
        {pellumor::ErrStillInUse, "still in use"},
        {pellumor::ErrServiceMissing, "service missing"},
        {pellumor::ErrNoSuchClass, "no such class"},
        {pellumor::ErrHostTooOld, "host too old"},
        {pellumor::ErrEndOfStream, "end of stream"},
        {pellumor::ErrNotAList, "not a list"},
        {pellumor::ErrStreamPending, "stream pending"},
        {pellumor::ErrMethodMissing, "method missing"},
        {pellumor::ErrTooFewArguments, "too few arguments"},
        {pellumor::ErrNoDownload, "no download"},
        {pellumor::ErrMediaFileOpen, "media file cannot be opened"},
        {pellumor::ErrMediaFileRead, "media file cannot be read"},
        {pellumor::ErrMediaFileWrite, "media file cannot be written"},
        {pellumor::ErrNoMediaHandle, "no media handle"},
        {refhost::ErrNotHosted, "not hosted"},
        {refhost::ErrBadValue, "bad value"},
        {refhost::ErrNotFound, "not found"},
        {refhost::ErrRefused, "refused"},
        {refhost::ErrDownloadFailed, "download failed"},
        {refhost::ErrInjected, "injected"},
        {refhost::ErrPoisoned, "poisoned"},
    };
    char hex[16];
    // Codes such as 0x8004A003 are negative as int32_t, and %X takes an unsigned value. The text
    // has ten characters and its ending zero, which fit in hex.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
    for (const Name& n : names)
        if (n.code == code) return std::string(hex) + " (" + n.name + ")";
    return hex;
}

// Success has no entry in the table, so describeCode would show it as bare hex.
std::string describeAnswer(int32_t code) { return code == pellumor::kOk ? "ok" : describeCode(code); }

}  // namespace runner

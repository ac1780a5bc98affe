#include "runner/cli/console_code_page.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdlib>
#endif

namespace runner::cli {

#if defined(_WIN32)
namespace {

// The console's own code page, 0 when it was not changed.
volatile UINT consoleOwn = 0;

void restore() {
    if (consoleOwn != 0) SetConsoleOutputCP(consoleOwn);
    consoleOwn = 0;
}

BOOL WINAPI restoreOnEnd(DWORD) {
    restore();
    return FALSE;  // and the run ends as it would have
}

bool writesToConsole() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0 ||
           GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace

ConsoleInUserCodePage::ConsoleInUserCodePage() {
    if (!writesToConsole()) return;
    const UINT own = GetConsoleOutputCP();
    if (own == 0 || own == GetACP()) return;
    if (!SetConsoleOutputCP(GetACP())) return;
    consoleOwn = own;
    SetConsoleCtrlHandler(restoreOnEnd, TRUE);
    // --help and --version end the program with exit().
    std::atexit(restore);
}

ConsoleInUserCodePage::~ConsoleInUserCodePage() {
    if (consoleOwn == 0) return;
    SetConsoleCtrlHandler(restoreOnEnd, FALSE);
    restore();
}
#else
ConsoleInUserCodePage::ConsoleInUserCodePage() = default;
ConsoleInUserCodePage::~ConsoleInUserCodePage() = default;
#endif

}  // namespace runner::cli

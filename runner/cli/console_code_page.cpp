#include "runner/cli/console_code_page.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdlib>
#endif

namespace runner::cli {

#if defined(_WIN32)
namespace {

// The console's own code pages, for output and for what is typed; 0 where unchanged.
volatile UINT consoleOwn = 0;
volatile UINT consoleOwnInput = 0;

void restore() {
    if (consoleOwn != 0) SetConsoleOutputCP(consoleOwn);
    if (consoleOwnInput != 0) SetConsoleCP(consoleOwnInput);
    consoleOwn = consoleOwnInput = 0;
}

BOOL WINAPI restoreOnEnd(DWORD) {
    restore();
    return FALSE;  // and the run ends as it would have
}

bool isConsole(DWORD stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

}  // namespace

ConsoleInUserCodePage::ConsoleInUserCodePage() {
    const UINT user = GetACP();
    const UINT output = GetConsoleOutputCP(), input = GetConsoleCP();
    if ((isConsole(STD_OUTPUT_HANDLE) || isConsole(STD_ERROR_HANDLE)) && output != 0 && output != user &&
        SetConsoleOutputCP(user))
        consoleOwn = output;
    // The message window's lines typed in it: in the user's code page too, as a script's are.
    if (isConsole(STD_INPUT_HANDLE) && input != 0 && input != user && SetConsoleCP(user)) consoleOwnInput = input;
    if (consoleOwn == 0 && consoleOwnInput == 0) return;
    SetConsoleCtrlHandler(restoreOnEnd, TRUE);
    // --help and --version end the program with exit().
    std::atexit(restore);
}

ConsoleInUserCodePage::~ConsoleInUserCodePage() {
    if (consoleOwn == 0 && consoleOwnInput == 0) return;
    SetConsoleCtrlHandler(restoreOnEnd, FALSE);
    restore();
}
#else
ConsoleInUserCodePage::ConsoleInUserCodePage() = default;
ConsoleInUserCodePage::~ConsoleInUserCodePage() = default;
#endif

}  // namespace runner::cli

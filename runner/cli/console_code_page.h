// On Windows, the console shows pellumor-run's messages in the user's code page: the paths and
// texts it prints are in that code page, while a console reads bytes in its own (an OEM code
// page by default), which would garble every letter beyond ASCII. Elsewhere it does nothing.
#pragma once

namespace runner::cli {

// While it lives, a console that standard output or errors write to reads the user's code
// page, and one standard input reads from gives what is typed in it; the console's own come
// back when it ends, at exit(), and when Ctrl+C or closing the window ends the run.
class ConsoleInUserCodePage {
public:
    ConsoleInUserCodePage();
    ~ConsoleInUserCodePage();
    ConsoleInUserCodePage(const ConsoleInUserCodePage&) = delete;
    ConsoleInUserCodePage& operator=(const ConsoleInUserCodePage&) = delete;
};

}  // namespace runner::cli

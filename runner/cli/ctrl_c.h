// Ctrl-C in the message window on a terminal: it stops the line that runs (the interpreter
// looks at the flag as it counts its steps) or the line being typed, not the program.
#pragma once

#include <csignal>

namespace runner::cli {

// Set when Ctrl-C was pressed; clearCtrlC() sets it back.
extern volatile std::sig_atomic_t ctrlCPressed;

// While it lives, SIGINT sets ctrlCPressed (and makes ctrlCReadable() readable) instead of
// ending the program, and a read it interrupts returns at once. A SIGINT the program was
// started to ignore stays ignored. Nothing on Windows, whose console keeps Ctrl-C as it is.
class CatchCtrlC {
public:
    CatchCtrlC();
    ~CatchCtrlC();
    CatchCtrlC(const CatchCtrlC&) = delete;
    CatchCtrlC& operator=(const CatchCtrlC&) = delete;

private:
#if !defined(_WIN32)
    struct sigaction before_ {};
    bool installed_ = false;
#endif
};

// A descriptor that becomes readable when Ctrl-C is pressed (-1 while none is caught), so
// that a wait for a key sees a Ctrl-C that came just before the wait began.
int ctrlCReadable();
// Forgets the Ctrl-Cs pressed so far.
void clearCtrlC();

}  // namespace runner::cli

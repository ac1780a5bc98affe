#include "runner/cli/ctrl_c.h"

namespace runner::cli {

volatile std::sig_atomic_t ctrlCPressed = 0;

#if !defined(_WIN32)
namespace {
void noteCtrlC(int) { ctrlCPressed = 1; }
}  // namespace

CatchCtrlC::CatchCtrlC() {
    ctrlCPressed = 0;
    if (sigaction(SIGINT, nullptr, &before_) != 0 || before_.sa_handler == SIG_IGN) return;
    struct sigaction now {};
    now.sa_handler = noteCtrlC;
    sigemptyset(&now.sa_mask);
    now.sa_flags = 0;  // no SA_RESTART: the terminal's read returns, and the window sees it
    installed_ = sigaction(SIGINT, &now, nullptr) == 0;
}

CatchCtrlC::~CatchCtrlC() {
    if (installed_) sigaction(SIGINT, &before_, nullptr);
}
#else
CatchCtrlC::CatchCtrlC() = default;
CatchCtrlC::~CatchCtrlC() = default;
#endif

}  // namespace runner::cli

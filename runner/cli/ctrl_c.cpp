#include "runner/cli/ctrl_c.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace runner::cli {

volatile std::sig_atomic_t ctrlCPressed = 0;

#if !defined(_WIN32)
namespace {

// The signal's side writes a byte, the window's side reads them away.
int pressedPipe[2] = {-1, -1};

void noteCtrlC(int) {
    ctrlCPressed = 1;
    if (pressedPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(pressedPipe[1], &byte, 1);
    }
}

bool openPipe() {
    if (::pipe(pressedPipe) != 0) return false;
    for (int fd : pressedPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);  // a full pipe holds Ctrl-C pressed enough
    }
    return true;
}

void closePipe() {
    for (int& fd : pressedPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace

CatchCtrlC::CatchCtrlC() {
    ctrlCPressed = 0;
    if (sigaction(SIGINT, nullptr, &before_) != 0 || before_.sa_handler == SIG_IGN || !openPipe()) return;
    struct sigaction now {};
    now.sa_handler = noteCtrlC;
    sigemptyset(&now.sa_mask);
    now.sa_flags = 0;  // no SA_RESTART: the terminal's read returns, and the window sees it
    installed_ = sigaction(SIGINT, &now, nullptr) == 0;
    if (!installed_) closePipe();
}

CatchCtrlC::~CatchCtrlC() {
    if (!installed_) return;
    sigaction(SIGINT, &before_, nullptr);
    closePipe();
}

int ctrlCReadable() { return pressedPipe[0]; }

void clearCtrlC() {
    ctrlCPressed = 0;
    if (pressedPipe[0] < 0) return;
    char bytes[64];
    while (::read(pressedPipe[0], bytes, sizeof bytes) > 0) {
    }
}
#else
CatchCtrlC::CatchCtrlC() = default;
CatchCtrlC::~CatchCtrlC() = default;
int ctrlCReadable() { return -1; }
void clearCtrlC() { ctrlCPressed = 0; }
#endif

}  // namespace runner::cli

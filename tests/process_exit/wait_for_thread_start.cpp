// Windows test programs end only once every thread of theirs has finished starting.
//
// Under Wine a process that ends while one of its threads is still inside Wine's thread
// start-up is killed by a fault in that thread (Wine's signal handler runs before the thread's
// segment registers are set up). GoogleTest starts such a thread late: the first SCOPED_TRACE,
// or the first failure, on a thread makes its Windows thread-local registry start a watcher
// thread for it, often just before the program ends. So the program's last static destructor
// waits until every live thread has reached its thread-attach notification, which each thread
// gets only after its start-up.
//
// This file is compiled into every test program of the Windows build (cmake/windows.cmake).
#include <windows.h>
#include <tlhelp32.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Threads past their start-up that have not yet begun to end; the main thread is not counted.
std::atomic<long> startedThreads{0};

void NTAPI onThreadEvent(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_ATTACH) ++startedThreads;
    if (reason == DLL_THREAD_DETACH) --startedThreads;
}

long threadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry;
    entry.dwSize = sizeof entry;
    long count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
}

// Far beyond any thread start, even on a loaded machine: a thread that has not started by then
// never will, and the program fails instead of hanging.
constexpr DWORD kLongestWaitMs = 30000;

struct WaitForThreadStart {
    ~WaitForThreadStart() {
        const DWORD begun = GetTickCount();
        for (;;) {
            const long threads = threadsOfThisProcess();
            if (threads < 0) {
                std::fputs("test program: its threads cannot be listed\n", stderr);
                std::_Exit(EXIT_FAILURE);
            }
            if (threads <= 1 + startedThreads.load()) return;
            if (GetTickCount() - begun > kLongestWaitMs) {
                std::fprintf(stderr, "test program: %ld thread(s) never finished starting\n",
                             threads - 1 - startedThreads.load());
                std::_Exit(EXIT_FAILURE);
            }
            Sleep(1);
        }
    }
};

// Made before any other static object, so that its destructor runs after theirs.
WaitForThreadStart waitForThreadStart __attribute__((init_priority(101)));

}  // namespace

// The thread notifications of the program itself come through its TLS callbacks, which the
// runtime collects from the .CRT$XL* sections.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK pellumorThreadStartCallback =
    onThreadEvent;

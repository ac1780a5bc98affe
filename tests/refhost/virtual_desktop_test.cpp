// The desktop table shared by the module and the reference host.
#include <gtest/gtest.h>

#include <memory>

#include "refhost/desktop/virtual_desktop.h"

#if !defined(_WIN32)

using pellumor::platform::pellumor_desktop_binding;

namespace {

void moveCursorThroughTheTable(int32_t x) {
    const pellumor::platform::DesktopBinding* d = pellumor_desktop_binding();
    d->setCursorPosition(d->context, x, 0);
}

}  // namespace

// Desktops may end in any order; the table never keeps one that has ended.
TEST(VirtualDesktopTable, CallsReachTheNewestDesktopAliveAndNoDisplayAfterTheLast) {
    auto first = std::make_unique<refhost::VirtualDesktop>();
    auto second = std::make_unique<refhost::VirtualDesktop>();
    moveCursorThroughTheTable(2);
    first.reset();
    moveCursorThroughTheTable(3);
    EXPECT_EQ(second->cursorRequests().size(), 2u);
    second.reset();

    const pellumor::platform::DesktopBinding* none = pellumor_desktop_binding();
    pellumor::platform::WindowRect rect{};
    EXPECT_EQ(none->changeDisplaySettings(none->context, nullptr, 0), pellumor::platform::kDisplayChangeFailed);
    EXPECT_FALSE(none->setCursorPosition(none->context, 1, 1));
    EXPECT_FALSE(none->windowRect(none->context, 0x10010, &rect));
}

#endif

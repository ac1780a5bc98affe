#!/bin/sh
# Runs a test program in the Wine prefix that shows its programs in a virtual desktop, on
# the X display's second screen: apart from the plain prefix's windows and cursor, and
# expected to find the virtual desktop there. tools/windows-tests.sh makes that prefix and
# sets the two variables; without them the test is skipped (exit code 77).
set -eu
if [ -z "${PELLUMOR_VIRTUAL_DESKTOP_PREFIX:-}" ] || [ -z "${PELLUMOR_VIRTUAL_DESKTOP_DISPLAY:-}" ]; then
    echo "no virtual-desktop prefix: run through tools/windows-tests.sh"
    exit 77
fi
WINEPREFIX=$PELLUMOR_VIRTUAL_DESKTOP_PREFIX DISPLAY=$PELLUMOR_VIRTUAL_DESKTOP_DISPLAY \
    PELLUMOR_EXPECT_VIRTUAL_DESKTOP=1 exec wine "$@"

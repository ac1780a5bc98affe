#!/usr/bin/env bash
# The Windows suite: cross-builds PELLUMOR.x32, the reference host and the tests for i686
# and runs them under Wine, in a fresh 32-bit prefix inside one virtual X display.
# Installs what is missing on a Debian-like machine; on a machine that cannot run the
# suite it says so in one line and exits 0.
#
#   tools/windows-tests.sh [extra ctest arguments]
#
# PELLUMOR_WINDOWS_BUILD: build directory (default build/windows)
# PELLUMOR_JOBS: parallel build and test jobs (default: the number of processors)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PELLUMOR_WINDOWS_BUILD:-$root/build/windows}
jobs=${PELLUMOR_JOBS:-$(nproc 2>/dev/null || echo 2)}

skip() {
    echo "windows tests skipped: $*"
    exit 0
}

# Inside the virtual X display (the script calls itself there, with the build made and the
# prefix's environment set). Two prefixes, made once per run: the plain one on the display's
# first screen, and a copy set to show its programs in a Wine virtual desktop, whose display
# mode may change, on the second screen (tests/win32/in-virtual-desktop.sh runs there). Each
# has one persistent server for the warm-up and every test, ended whatever the tests answer.
if [[ ${1:-} == --inside-display ]]; then
    shift
    ctest_args=("$@")
    plain=$WINEPREFIX
    desktop=$(dirname "$plain")/virtual-desktop
    export PELLUMOR_VIRTUAL_DESKTOP_PREFIX=$desktop
    export PELLUMOR_VIRTUAL_DESKTOP_DISPLAY=${DISPLAY%.*}.1
    export DISPLAY=${DISPLAY%.*}.0
    end_servers() {
        WINEPREFIX=$plain wineserver -k 2>/dev/null || true
        WINEPREFIX=$desktop wineserver -k 2>/dev/null || true
    }
    trap end_servers EXIT
    wineserver -p
    wineboot -i >"$plain/../wineboot.log" 2>&1 || {
        cat "$plain/../wineboot.log" >&2
        echo "windows tests: the Wine prefix could not be made" >&2
        exit 1
    }
    # Unmanaged windows: closing one takes milliseconds, not a window manager's timeout.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # The registry reaches its files when the server ends.
    wineserver -k
    wineserver -w
    cp -a "$plain" "$desktop"
    in_plain() { WINEPREFIX=$plain "$@"; }
    in_desktop() { WINEPREFIX=$desktop DISPLAY=$PELLUMOR_VIRTUAL_DESKTOP_DISPLAY "$@"; }
    in_desktop wineserver -p
    in_plain wineserver -p
    in_desktop wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1
    in_desktop wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f \
        >/dev/null 2>&1
    for run in in_plain in_desktop; do
        $run wine cmd.exe /c exit 0 || {
            echo "windows tests: Wine runs no programs ($run)" >&2
            exit 1
        }
    done
    ctest --test-dir "$build" --output-on-failure -j"$jobs" ${ctest_args[@]+"${ctest_args[@]}"}
    exit
fi

# ---- tools -------------------------------------------------------------------------------
mingw_cxx=i686-w64-mingw32-g++-posix
packages=(g++-mingw-w64-i686-posix wine wine32:i386 xvfb xauth googletest)

missing_tools() {
    local missing=()
    command -v "$mingw_cxx" >/dev/null || missing+=("$mingw_cxx")
    command -v wine >/dev/null || missing+=(wine)
    command -v wineserver >/dev/null || missing+=(wineserver)
    command -v xvfb-run >/dev/null || missing+=(xvfb-run)
    command -v xauth >/dev/null || missing+=(xauth)
    [[ -f /usr/src/googletest/CMakeLists.txt ]] || missing+=(googletest sources)
    # The 32-bit Wine loader: a 64-bit-only Wine cannot make a win32 prefix.
    if command -v dpkg-query >/dev/null &&
        ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "ok installed"; then
        missing+=(wine32)
    fi
    echo "${missing[*]:-}"
}

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo -n "$@"
    else
        return 1
    fi
}

install_tools() {
    local missing=$1
    command -v apt-get >/dev/null && command -v dpkg >/dev/null ||
        skip "no apt-get to install $missing"
    case $(dpkg --print-architecture 2>/dev/null) in
        amd64 | i386) ;;
        *) skip "no i386 architecture possible on $(dpkg --print-architecture 2>/dev/null)" ;;
    esac
    as_root true || skip "cannot install $missing (not root, no sudo)"
    echo "windows tests: installing $missing" >&2
    if [[ $(dpkg --print-architecture 2>/dev/null) != i386 ]] &&
        ! dpkg --print-foreign-architectures 2>/dev/null | grep -qx i386; then
        as_root dpkg --add-architecture i386 || skip "i386 architecture cannot be added"
    fi
    as_root apt-get update -qq >&2 || skip "apt-get update failed"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${packages[@]}" >&2 || skip "could not install ${packages[*]}"
}

missing=$(missing_tools)
if [[ -n $missing ]]; then
    install_tools "$missing"
    missing=$(missing_tools)
    [[ -z $missing ]] || skip "still missing after install: $missing"
fi

# ---- build -------------------------------------------------------------------------------
# Downloads on: trees configured before the Windows host had its HTTP client keep them off.
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DPELLUMOR_REFHOST_DOWNLOADS=ON >/dev/null
cmake --build "$build" -j"$jobs"
# The package a user installs, with its SHA-256 file beside it.
cmake --build "$build" --target package >/dev/null
(cd "$build/package" && sha256sum -c pellumor-*-win32.zip.sha256)

# ---- run under Wine ----------------------------------------------------------------------
wine_home=$build/wine
rm -rf "$wine_home"
mkdir -p "$wine_home/prefix"
export WINEPREFIX=$wine_home/prefix
export WINEARCH=win32
export WINEDEBUG=-all
# A crash fails at once instead of waiting in the debugger; no menu entries, no
# installer prompts for runtimes the tests do not use.
export WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d;mscoree,mshtml="

start=$SECONDS
status=0
xvfb-run -a -s "-screen 0 1024x768x24 -screen 1 1024x768x24 -nolisten tcp" "$0" --inside-display "$@" || status=$?
echo "windows tests: $((SECONDS - start)) s under Wine (status $status)"
exit $status

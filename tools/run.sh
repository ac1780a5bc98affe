#!/usr/bin/env bash
# Builds the library and pellumor-run, then runs the tour (or the script and options given).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPELLUMOR_TESTS=OFF >/dev/null
cmake --build build/release -j"$jobs"
# Without arguments: the tour of all 48 methods, going on past methods that answer a code.
if [ $# -eq 0 ]; then set -- examples/tour.ls --keep-going; fi
build/release/runner/pellumor-run "$@"

#!/usr/bin/env bash
# Builds the library and the runner, then runs the main job against the reference host.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPELLUMOR_TESTS=OFF >/dev/null
cmake --build build/release -j"$jobs"
build/release/runner/pellumor-run "${@:-examples/tour.ls}"

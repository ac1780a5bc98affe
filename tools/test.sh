#!/usr/bin/env bash
# Builds everything and runs every test: the native suite under the sanitizers, then the
# Windows suite under Wine where the machine can run it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

tools/setup.sh
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug -DPELLUMOR_SANITIZE=ON -DPELLUMOR_BENCHMARKS=ON
cmake --build build/native -j"$jobs"
ctest --test-dir build/native --output-on-failure -j"$jobs"

if [ -x tools/windows-tests.sh ]; then
  tools/windows-tests.sh
fi

#!/usr/bin/env bash
# Builds everything and runs every test: the native suite under AddressSanitizer and
# UndefinedBehaviorSanitizer with the standard library's own checks, the download tests
# under ThreadSanitizer, each fuzzer for a bounded time, then the Windows suite under Wine
# where the machine can run it.
#
# PELLUMOR_FUZZ_SECONDS: how long each fuzzer runs (default 45; 0 builds them and runs
# their seed corpora only).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
step() { echo "== $* (${SECONDS} s)"; }

tools/setup.sh

# One build for the sanitizers that go together, the checked standard library included.
step "native suite: AddressSanitizer, UndefinedBehaviorSanitizer, _GLIBCXX_ASSERTIONS"
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug -DPELLUMOR_SANITIZE=ON -DPELLUMOR_ASSERTIONS=ON \
  -DPELLUMOR_BENCHMARKS=ON
cmake --build build/native -j"$jobs"
ctest --test-dir build/native --output-on-failure -j"$jobs"

# ThreadSanitizer cannot share a build with AddressSanitizer; only the downloads run a
# thread, so only their program is built.
step "download tests: ThreadSanitizer"
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DPELLUMOR_SANITIZE_THREAD=ON >/dev/null
cmake --build build/tsan -j"$jobs" --target pellumor_download_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build/tsan/tests/pellumor_download_tests

step "fuzzers"
tools/fuzz.sh "${PELLUMOR_FUZZ_SECONDS:-45}"

if [ -x tools/windows-tests.sh ]; then
  step "Windows suite"
  tools/windows-tests.sh
fi
step "done"

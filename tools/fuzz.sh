#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on, the module's library instrumented too) and runs each for SECONDS, starting from its
# checked-in seed corpus (fuzz/corpus/<target>). New inputs go to a working corpus in the
# build tree, never into the checked-in one; a finding leaves its input in
# build/fuzz/findings/ and fails the run.
#
#   tools/fuzz.sh [SECONDS]     default 60; 0 runs each seed corpus once and nothing else
#
# PELLUMOR_FUZZ_BUILD: build directory (default build/fuzz)
# PELLUMOR_FUZZ_JOBS: parallel fuzzing processes per target (default 1)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
build=${PELLUMOR_FUZZ_BUILD:-$root/build/fuzz}
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_jobs=${PELLUMOR_FUZZ_JOBS:-1}

"$root/tools/setup.sh"

# target name, then its seed corpus folder
targets=(
  "pellumor_call_fuzzer call"
  "pellumor_script_fuzzer script"
)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLUMOR_FUZZERS=ON -DPELLUMOR_TESTS=OFF -DPELLUMOR_REFHOST_DOWNLOADS=OFF >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
for name in "${names[@]}"; do cmake --build "$build" -j"$jobs" --target "$name"; done

mkdir -p "$build/findings"
status=0
for t in "${targets[@]}"; do
  name=${t%% *}
  seeds=$root/fuzz/corpus/${t#* }
  work=$build/corpus/${t#* }
  mkdir -p "$work"
  program=$(find "$build/fuzz" -maxdepth 1 -name "$name" -type f)
  if [ "$seconds" -eq 0 ]; then
    args=(-runs=0)
  else
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
    [ "$fuzz_jobs" -gt 1 ] && args+=(-fork="$fuzz_jobs")
  fi
  # Scripts a few lines long can be hundreds of kilobytes wide: their bound is well above
  # the largest seed (script_fuzzer.cpp refuses more than this too).
  [ "$name" = pellumor_script_fuzzer ] && args+=(-max_len=1048576)
  # A dictionary of the target's words, where it has one.
  dict=$root/fuzz/${t#* }.dict
  [ -f "$dict" ] && args+=(-dict="$dict")
  echo "fuzz: $name for ${seconds} s from $(find "$seeds" -type f | wc -l) seeds"
  log=$build/$name.log
  if ! "$program" "${args[@]}" -artifact_prefix="$build/findings/$name-" "$work" "$seeds" >"$log" 2>&1; then
    status=1
    tail -n 60 "$log"
    echo "fuzz: $name found a fault; its input is in $build/findings/"
  fi
  # Executions per second and the total run, from libFuzzer's own figures.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  [ -n "$runs" ] && echo "fuzz: $name: ${runs} runs, ${rate} per second"
done
exit $status

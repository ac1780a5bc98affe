#!/usr/bin/env bash
# Builds the library and pellumor-run, then runs the tour (or the script and options given,
# with pellumor-run's own exit status). A script and the paths among the options are taken
# from the folder this was started in, as pellumor-run takes them.
#
# The tour runs with --keep-going, and meets codes on purpose (the download, which has no
# server to reach, answers one), so pellumor-run's own status for it is 1. What this script
# answers for the tour is whether it ran as examples/tour.transcript says, those codes and
# that status included: 0 when it did, 1 when anything differs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DPELLUMOR_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$jobs"
if [ $# -ne 0 ]; then
    exec "$root/build/release/runner/pellumor-run" "$@"
fi
cd "$root"
ran=$(mktemp)
trap 'rm -f "$ran"' EXIT
set +e
build/release/runner/pellumor-run examples/tour.ls --keep-going 2>&1 | tee "$ran"
status=${PIPESTATUS[0]}
set -e
if cmake -DRAN="$ran" -DSTATUS="$status" -DTRANSCRIPT=examples/tour.transcript -P tests/runner/run_transcript.cmake; then
    echo "the tour ran as examples/tour.transcript says (pellumor-run's status $status, the transcript's)"
else
    echo "the tour differs from examples/tour.transcript" >&2
    exit 1
fi

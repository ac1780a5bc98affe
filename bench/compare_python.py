#!/usr/bin/env python3
"""Times four jobs in pellumor-run and in python3, side by side on this machine: the best of
N runs of each, and the ratio (pellumor-run's time over python3's; 1.0 or less is the goal).

    bench/compare_python.py [--runs N] [--runner PATH] [--runner-arg ARG ...]

It builds nothing: pellumor-run is build/release's (tools/run.sh builds it), or --runner;
each --runner-arg goes to it after the script (an older build needs --max-steps, say).
Each job is bench/jobs/<name>.ls and its twin <name>.py, which print the same result.
"""
import argparse
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JOBS = [
    ("add", "10^7 integer additions"),
    ("join", "10^5 joins of \"x\""),
    ("list", "10^6 add, then 10^6 getAt"),
    ("fib", "recursive fib(30)"),
]


def best(command, runs):
    fastest = None
    output = None
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        took = time.perf_counter() - start
        if done.returncode != 0:
            sys.exit(f"{' '.join(command)} failed ({done.returncode}):\n{done.stdout}")
        fastest = took if fastest is None else min(fastest, took)
        output = done.stdout
    return fastest, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--runner", default=os.path.join(ROOT, "build", "release", "runner", "pellumor-run"))
    parser.add_argument("--runner-arg", action="append", default=[])
    args = parser.parse_args()
    if not os.access(args.runner, os.X_OK):
        sys.exit(f"no pellumor-run at {args.runner}: build it with tools/run.sh (build/release)")
    jobs = os.path.join(ROOT, "bench", "jobs")
    print(f"best of {args.runs}, seconds (wall clock, process start included)")
    print(f"{'job':32} {'pellumor-run':>12} {'python3':>9} {'ratio':>6}")
    worst = 0.0
    for name, title in JOBS:
        ours, ours_out = best([args.runner, os.path.join(jobs, name + ".ls")] + args.runner_arg, args.runs)
        theirs, theirs_out = best([sys.executable, os.path.join(jobs, name + ".py")], args.runs)
        ratio = ours / theirs
        worst = max(worst, ratio)
        print(f"{title:32} {ours:12.3f} {theirs:9.3f} {ratio:6.2f}")
        shown_ours = ours_out.strip().removeprefix("-- ")
        if name != "list" and shown_ours != theirs_out.strip():
            print(f"  results differ: {ours_out.strip()!r} and {theirs_out.strip()!r}")
    print(f"worst ratio {worst:.2f}")


if __name__ == "__main__":
    main()

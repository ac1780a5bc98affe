#!/usr/bin/env python3
"""Times jobs in pellumor-run, python3 and Lua 5.4, side by side on this machine: the best of
N runs of each, interleaved, and the ratios (pellumor-run's time over python3's and over
Lua's; 1.0 or less is the goal).

    bench/compare_python.py [--runs N] [--job NAME ...] [--runner PATH] [--runner-arg ARG ...]

It builds nothing: pellumor-run is build/release's (tools/run.sh builds it), or --runner;
each --runner-arg goes to it after the script (an older build needs --max-steps, say).
Each job is bench/jobs/<name>.ls and its twins <name>.py and <name>.lua, which must print
the same checksum: a job whose outputs differ is reported and makes the exit status 1.
Without lua5.4 on the PATH (or --lua), the Lua column is skipped with a message.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JOBS_DIR = os.path.join(ROOT, "bench", "jobs")
# name, title, pellumor-run's arguments after the script
JOBS = [
    ("add", "10^7 integer additions", []),
    ("join", "10^5 joins of \"x\"", []),
    ("list", "10^6 add, then 10^6 getAt", []),
    ("fib", "recursive fib(30)", []),
    ("method", "10^6 c.bump(1) on an instance", ["--script", os.path.join(JOBS_DIR, "counter.ls")]),
    ("sort", "sort 10^5 integers", []),
    ("props", "10^5 addProp, 10^5 getProp", []),
    ("items", "item i of a 10^5-item text", []),
]


def timed(command):
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    took = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}):\n{done.stdout}")
    return took, done.stdout


def checksum(output):
    """What a job printed, without the message window's "-- " and a string's quotes."""
    text = output.strip().removeprefix("-- ")
    if len(text) >= 2 and text[0] == text[-1] == '"':
        text = text[1:-1]
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--job", action="append", default=[], help="only these jobs (by name)")
    parser.add_argument("--runner", default=os.path.join(ROOT, "build", "release", "runner", "pellumor-run"))
    parser.add_argument("--runner-arg", action="append", default=[])
    parser.add_argument("--lua", default=shutil.which("lua5.4"))
    args = parser.parse_args()
    if not os.access(args.runner, os.X_OK):
        sys.exit(f"no pellumor-run at {args.runner}: build it with tools/run.sh (build/release)")
    if not args.lua:
        print("lua5.4 not found: the Lua column is skipped")
    jobs = [job for job in JOBS if not args.job or job[0] in args.job]
    print(f"best of {args.runs}, interleaved, seconds (wall clock, process start included); load {os.getloadavg()[0]:.1f}")
    print(f"{'job':34} {'pellumor':>9} {'python3':>9} {'lua5.4':>9} {'÷ py':>6} {'÷ lua':>6}")
    worst_python = worst_lua = 0.0
    differ = False
    for name, title, extra in jobs:
        commands = {
            "ours": [args.runner, os.path.join(JOBS_DIR, name + ".ls")] + extra + args.runner_arg,
            "python": [sys.executable, os.path.join(JOBS_DIR, name + ".py")],
        }
        if args.lua:
            commands["lua"] = [args.lua, os.path.join(JOBS_DIR, name + ".lua")]
        best = {}
        printed = {}
        for _ in range(args.runs):
            for who, command in commands.items():
                took, output = timed(command)
                best[who] = min(best.get(who, took), took)
                printed[who] = checksum(output)
        ratio_python = best["ours"] / best["python"]
        worst_python = max(worst_python, ratio_python)
        lua_time = f"{best['lua']:9.3f}" if "lua" in best else f"{'-':>9}"
        ratio_lua = ""
        if "lua" in best:
            ratio = best["ours"] / best["lua"]
            worst_lua = max(worst_lua, ratio)
            ratio_lua = f"{ratio:6.2f}"
        print(f"{title:34} {best['ours']:9.3f} {best['python']:9.3f} {lua_time} {ratio_python:6.2f} {ratio_lua:>6}")
        if len(set(printed.values())) != 1:
            differ = True
            print("  checksums differ: " + ", ".join(f"{who} {text!r}" for who, text in printed.items()))
    print(f"worst ratio: python3 {worst_python:.2f}" + (f", Lua {worst_lua:.2f}" if args.lua else ""))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Runs the repository's scripts and generated ones through two builds of pellumor-run and
reports every run whose standard output, standard error or exit status differ.

  tools/compare-builds.py --before RUNNER --before-library LIB --after RUNNER --after-library LIB
                          [--generated N] [--seed S] [--jobs J] [--keep DIR] [--timeout SECONDS]
                          [--case TEXT] [--no-repository]

Exit status 1 when any run differs, 0 otherwise (runner/README.md, "Comparing two builds")."""

import argparse
import collections
import difflib
import os
import shlex
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from compare_builds import generator, repository  # noqa: E402
from compare_builds.cases import Case  # noqa: E402
from compare_builds.runs import Build, run_all  # noqa: E402

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The step bounds each repository script runs at besides its test's own options.
REPOSITORY_STEP_BOUNDS = [1, 60, 3000]


def options():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--before", required=True, metavar="RUNNER", help="the first build's pellumor-run")
    parser.add_argument("--before-library", required=True, metavar="LIB", help="the library it loads")
    parser.add_argument("--after", required=True, metavar="RUNNER", help="the second build's pellumor-run")
    parser.add_argument("--after-library", required=True, metavar="LIB", help="the library it loads")
    parser.add_argument("--generated", type=int, default=2000, metavar="N", help="programs to generate (default 2000)")
    parser.add_argument("--seed", default="1", metavar="S", help="the generated programs' seed (default 1)")
    parser.add_argument("--jobs", type=int, default=8, metavar="J", help="runs at a time (default 8)")
    parser.add_argument("--timeout", type=float, default=20, metavar="SECONDS",
                        help="a run's time; one that passes it on both builds is no difference (default 20)")
    parser.add_argument("--keep", metavar="DIR", help="keep each differing run there: its script, how to replay it, both outputs")
    parser.add_argument("--case", action="append", default=[], metavar="TEXT",
                        help="run only the cases whose name holds TEXT (again for more): generated/17, tour.ls")
    parser.add_argument("--no-repository", action="store_true", help="the generated programs alone")
    parser.add_argument("--repository", default=REPOSITORY, help=argparse.SUPPRESS)
    return parser.parse_args()


def generated_cases(count, seed, work):
    cases = []
    for index in range(count):
        files, runs, window = generator.generate(seed, index)
        for number, args in enumerate(runs):
            # A folder a run: the runs of one program run side by side.
            folder = os.path.join(work, "generated", "%05d-%d" % (index, number))
            shown = " ".join((["< main.ls"] if window else []) + args)
            cases.append(Case(name="generated/%d (--seed %s) %s" % (index, seed, shown), cwd=folder,
                              args=args if window else ["main.ls"] + args, files=files,
                              stdin=os.path.join(folder, "main.ls") if window else None, replay_cwd=folder,
                              movie_dir=os.path.join(folder, "movie")))
    return cases


def copy_tree(source, target):
    for folder in repository.GATHERED_FOLDERS:
        shutil.copytree(os.path.join(source, folder), os.path.join(target, folder), symlinks=True)


def keep(case, first, second, builds, keep_dir, number):
    """The case's files, a replay script and both outputs, under keep_dir/<number>: a
    generated run replays from there, a repository run from its script's folder."""
    folder = os.path.join(keep_dir, "%04d" % number)
    os.makedirs(folder, exist_ok=True)
    for name in case.files:
        shutil.copy(os.path.join(case.cwd, name), folder)
    replay_cwd = '"$(dirname "$0")"' if case.files else shlex.quote(case.replay_cwd)
    lines = ["#!/bin/sh", "# " + case.name, 'movie="$(cd "$(dirname "$0")" && pwd)/movie"', "cd %s || exit 2" % replay_cwd]
    for label, build in zip(("before", "after"), builds):
        command = " ".join(shlex.quote(word) for word in build.command(case, "@MOVIE_FOLDER@")).replace("@MOVIE_FOLDER@", '"$movie"')
        lines.append('rm -rf "$movie" && mkdir "$movie"')
        if case.stdin:
            command += " < " + shlex.quote(os.path.relpath(case.stdin, case.cwd))
        lines.append("echo '== %s'; %s; echo \"exit status $?\"" % (label, command))
    with open(os.path.join(folder, "replay.sh"), "w") as out:
        out.write("\n".join(lines) + "\n")
    os.chmod(os.path.join(folder, "replay.sh"), 0o755)
    for label, outcome in (("before", first), ("after", second)):
        with open(os.path.join(folder, label + ".txt"), "w") as out:
            out.write(outcome.describe())
    return folder


def ended(statuses):
    return "; before ended: " + ", ".join("%s %d" % item for item in sorted(statuses.items())) if statuses else ""


def selects(text, case, cases):
    """Whether --case TEXT picks the case: the case named so (generated/17, not generated/170),
    else each case whose name holds TEXT."""
    if any(other.name.split(" ")[0] == text for other in cases):
        return case.name.split(" ")[0] == text
    return text in case.name


def difference(first, second, most_lines=60):
    """The two outcomes' difference as a unified diff, cut to its first lines (--keep holds both
    whole)."""
    lines = list(difflib.unified_diff(first.describe().splitlines(), second.describe().splitlines(),
                                      "before", "after", lineterm="", n=2))
    if len(lines) > most_lines:
        lines = lines[:most_lines] + ["... (%d more lines of the difference)" % (len(lines) - most_lines)]
    return "\n".join("  " + line for line in lines)


def main():
    args = options()
    builds = (Build(args.before, args.before_library), Build(args.after, args.after_library))
    for build in builds:
        for path in (build.runner, build.library):
            if not os.path.isfile(path):
                sys.exit("compare-builds: no such file: " + path)
    started = time.monotonic()
    work = tempfile.mkdtemp(prefix="compare-builds-")
    try:
        cases, notes = [], []
        if not args.no_repository:
            copy_tree(args.repository, os.path.join(work, "repository"))
            gathered = repository.gather(args.repository, os.path.join(work, "repository"), REPOSITORY_STEP_BOUNDS)
            cases += gathered.cases
            notes += gathered.notes
        cases += generated_cases(args.generated, args.seed, work)
        if args.case:
            cases = [case for case in cases if any(selects(text, case, cases) for text in args.case)]
        differences = 0
        timeouts = 0
        kinds = {"repository": [0, 0], "generated": [0, 0]}
        # The before build's exit statuses by group: a status 2 is a wrong command line.
        statuses = {"repository": collections.Counter(), "generated": collections.Counter()}
        for number, (case, first, second) in enumerate(run_all(cases, builds[0], builds[1], args.jobs, args.timeout), 1):
            group = "generated" if case.files else "repository"
            kind = kinds[group]
            kind[0] += 1
            statuses[group]["timed out" if first.status is None else "status %d" % first.status] += 1
            if first.status is None and second.status is None:
                timeouts += 1
                print("timed out on both: " + case.name)
            if first.same_as(second):
                continue
            differences += 1
            kind[1] += 1
            print("DIFFERS: " + case.name)
            if args.keep:
                print("  kept in " + keep(case, first, second, builds, args.keep, differences))
            print(difference(first, second))
        for note in notes:
            if any(case.name.startswith(note.split(":")[0] + " ") for case in cases):
                print("note: " + note)
        if not args.no_repository:
            print("repository: %d scripts and %d message window inputs gathered, %d runs (with --max-steps %s too), %d differ"
                  % (gathered.scripts, gathered.inputs, kinds["repository"][0],
                     ", ".join(map(str, REPOSITORY_STEP_BOUNDS)), kinds["repository"][1]) + ended(statuses["repository"]))
        print("generated: %d programs (--seed %s), %d runs, %d differ" % (args.generated, args.seed,
                                                                           kinds["generated"][0], kinds["generated"][1])
              + ended(statuses["generated"]))
        print("%d runs on each build, %d timed out on both, %d differ (%.1f s)"
              % (len(cases), timeouts, differences, time.monotonic() - started))
        return 1 if differences else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

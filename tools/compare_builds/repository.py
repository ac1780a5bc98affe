"""The repository's scripts as runs: every *.ls under examples/, tests/ and bench/jobs/, and
the message window's inputs (*.input), each with the options its test gives it
(tests/CMakeLists.txt, tests/runner/run_error.cmake), run from its own folder as the tests
run it. A script no test names runs alone. Each run is made again at a few small step bounds
so that the bound stops both builds at many places of real scripts."""

import os
from dataclasses import dataclass
from typing import List

from compare_builds.cases import Case

GATHERED_FOLDERS = ("examples", "tests", "bench/jobs")

# The options of each script's test runs, by its path in the repository: one list a run.
# random() is seeded and the clock fixed (--seed) wherever a test does not seed it already.
OPTIONS = {
    "examples/tour.ls": [["--keep-going"]],
    "examples/filmloop_play.ls": [["--play"]],
    "examples/behaviour.ls": [["--movie", "behaviour.json"]],
    "examples/playing.ls": [["--movie", "playing.json", "--play"]],
    "examples/tutorial/garden.ls": [["--movie", "garden.json", "--play"]],
    "examples/tutorial/mistake.ls": [["--movie", "garden.json", "--trace"]],
    "tests/runner/keep_going.ls": [["--keep-going"]],
    "tests/runner/code_reasons.ls": [["--keep-going"]],
    "tests/runner/trace.ls": [["--trace"]],
    "tests/runner/movie.ls": [["--movie", "movies/credits.json"]],
    "tests/runner/scripts/instances.ls": [["--script", "bird.ls", "--script", "animal.ls"]],
    "tests/runner/scripts/error_place.ls": [["--script", "faulty.ls"]],
    "tests/runner/scripts/behaviours.ls": [["--movie", "behaviours.json"]],
    "tests/runner/scripts/selfish_main.ls": [["--script", "selfish.ls"]],
    "tests/runner/play/events.ls": [["--movie", "play.json", "--play"]],
    "tests/runner/play/jumps.ls": [["--movie", "play.json", "--play"]],
    "tests/runner/play/endless.ls": [["--movie", "play.json", "--play", "--frames", "3"],
                                     ["--movie", "play.json", "--play", "--max-frames", "2"]],
    "tests/runner/play/wraps.ls": [["--movie", "play.json", "--play", "--frames", "6"]],
    "tests/runner/play/clicks.ls": [["--movie", "clicks.json", "--play"]],
    "tests/runner/play/primary_events.ls": [["--movie", "clicks.json"]],
    "tests/runner/spans/cycle.ls": [["--movie", "cycle.json", "--play"]],
    "tests/runner/spans/persist.ls": [["--movie", "persist.json", "--play"]],
    "tests/runner/spans/labels.ls": [["--movie", "labels.json", "--play"]],
    "tests/runner/spans/routing.ls": [["--movie", "routing.json"]],
    "tests/runner/spans/mouse.ls": [["--movie", "mouse.json", "--play"]],
    "bench/jobs/method.ls": [["--script", "counter.ls"]],
}

# Runs with no script of their own: a movie's own scripts, played.
MOVIE_RUNS = {
    "tests/runner/spans/own.json": [["--movie", "own.json", "--play", "--max-frames", "4"]],
}

INPUT_OPTIONS = {
    "tests/runner/window_budget.input": [["--max-steps", "1000"]],
    "tests/runner/window_quit.input": [["--keep-going"]],
}

# Scripts the tests run in a way this tool does not: under a bound on the process's memory
# (prlimit), which would make the point where each build runs out of memory its allocator's.
# They run here without it (the list ends well within the default bounds).
UNLIMITED = {"tests/runner/out_of_memory/grow.ls"}


def error_test_options(path):
    """run_error.cmake's options for tests/runner/errors/<name>.ls."""
    name = os.path.basename(path)
    options = []
    if name.startswith("steps_"):
        options += ["--max-steps", "1000"]
    if name.startswith("memory_"):
        options += ["--max-memory", "20000000"]
    return [options]


def seeded(options):
    return options if "--seed" in options else options + ["--seed", "20"]


def with_step_bounds(options, step_bounds):
    """The run as the test makes it, then at each step bound (the test's own bound kept when
    lower)."""
    runs = [options]
    for bound in step_bounds:
        if "--max-steps" in options:
            given = int(options[options.index("--max-steps") + 1])
            if given <= bound:
                continue
            trimmed = list(options)
            del trimmed[trimmed.index("--max-steps"):trimmed.index("--max-steps") + 2]
            runs.append(trimmed + ["--max-steps", str(bound)])
        else:
            runs.append(options + ["--max-steps", str(bound)])
    return runs


@dataclass
class Gathered:
    cases: List[Case]
    # What runs otherwise than its test does.
    notes: List[str]
    scripts: int
    inputs: int


def gather(repository, tree, step_bounds):
    """The runs of the repository's scripts, in `tree`, a copy of the gathered folders (the
    runs write nothing into the repository)."""
    cases, notes = [], []
    paths = []
    for folder in GATHERED_FOLDERS:
        for root, dirs, files in os.walk(os.path.join(repository, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".ls", ".input")):
                    paths.append(os.path.relpath(os.path.join(root, name), repository))
    for relative in paths:
        if relative.endswith(".ls"):
            if relative.startswith("tests/runner/errors/"):
                option_sets = error_test_options(relative)
            else:
                option_sets = OPTIONS.get(relative, [[]])
            if relative in UNLIMITED:
                notes.append(relative + ": run without the test's bound on the process's memory")
            stdin = None
            script = [os.path.basename(relative)]
        else:
            option_sets = INPUT_OPTIONS.get(relative, [[]])
            stdin = os.path.join(tree, relative)
            script = []
        for options in option_sets:
            for run in with_step_bounds(seeded(options), step_bounds):
                cases.append(Case(name=" ".join([relative] + run), cwd=os.path.join(tree, os.path.dirname(relative)),
                                  args=script + run, stdin=stdin, replay_cwd=os.path.join(repository, os.path.dirname(relative))))
    for relative, option_sets in MOVIE_RUNS.items():
        for options in option_sets:
            for run in with_step_bounds(seeded(options), step_bounds):
                cases.append(Case(name=" ".join([relative] + run), cwd=os.path.join(tree, os.path.dirname(relative)),
                                  args=run, stdin=None, replay_cwd=os.path.join(repository, os.path.dirname(relative))))
    for number, case in enumerate(cases):
        case.movie_dir = os.path.join(tree, "movie-folders", "%04d" % number)
    return Gathered(cases, notes, sum(p.endswith(".ls") for p in paths), sum(p.endswith(".input") for p in paths))

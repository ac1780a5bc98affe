"""One build's run of a case, its output made comparable with the other build's, and the
cases run in parallel on both builds."""

import concurrent.futures
import os
import re
import shutil
import signal
import subprocess

from compare_builds.cases import Outcome

# The movie's folder that a run makes when none is given: a fresh name each run.
MOVIE_FOLDER = re.compile(r"pellumor-movie-[0-9a-f]+")


class Build:
    def __init__(self, runner, library):
        self.runner = os.path.abspath(runner)
        self.library = os.path.abspath(library)
        self.given = (runner, library)

    def command(self, case, movie_dir=None):
        return [self.runner, "--library", self.library] + case.args + ["--movie-dir", movie_dir or case.movie_dir]

    def normalise(self, text):
        """The run's text with what differs between two builds by their paths alone, and the
        movie folder's fresh name, replaced by names."""
        for path, name in ((self.library, "<library>"), (self.runner, "<runner>")):
            text = text.replace(path, name)
        return MOVIE_FOLDER.sub("pellumor-movie-N", text)

    def run(self, case, timeout, environment):
        fresh_folder(case.movie_dir)
        stdin = open(case.stdin, "rb") if case.stdin else subprocess.DEVNULL
        try:
            with subprocess.Popen(self.command(case), cwd=case.cwd, stdin=stdin, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, env=environment) as process:
                try:
                    stdout, stderr = process.communicate(timeout=timeout)
                    status = process.returncode
                except subprocess.TimeoutExpired:
                    # SIGTERM first: the runner removes its unfinished files as it ends.
                    process.send_signal(signal.SIGTERM)
                    try:
                        stdout, stderr = process.communicate(timeout=5)
                    except subprocess.TimeoutExpired:
                        process.kill()
                        stdout, stderr = process.communicate()
                    status = None
        finally:
            if case.stdin:
                stdin.close()
        decode = lambda data: self.normalise(data.decode("utf-8", errors="backslashreplace"))
        return Outcome(decode(stdout), decode(stderr), status)


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


def write_files(case):
    os.makedirs(case.cwd, exist_ok=True)
    for name, text in case.files.items():
        with open(os.path.join(case.cwd, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)


def run_all(cases, before, after, jobs, timeout, progress=None):
    """Every case on both builds, `jobs` runs at a time: yields (case, before's outcome,
    after's outcome) in the cases' order."""
    environment = dict(os.environ)
    # The runs name their library; nothing else picks one.
    environment.pop("PELLUMOR_LIBRARY", None)

    def both(case):
        write_files(case)
        return before.run(case, timeout, environment), after.run(case, timeout, environment)

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(both, case) for case in cases]
        for number, (case, future) in enumerate(zip(cases, futures), 1):
            first, second = future.result()
            if progress:
                progress(number, len(cases))
            yield case, first, second

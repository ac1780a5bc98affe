"""A run to make with both builds, and what one build printed."""

from dataclasses import dataclass, field
from typing import Dict, List, Optional


@dataclass
class Case:
    # How the run is named in the report: the script and its options.
    name: str
    # The folder it runs in (the script's), and its arguments after RUNNER --library LIB.
    cwd: str
    args: List[str]
    # A message window's input, or None.
    stdin: Optional[str] = None
    # For a generated run: its files (name: text), written into cwd before it runs.
    files: Dict[str, str] = field(default_factory=dict)
    # Where a replay runs it: the repository's folder of the script, or the kept copy.
    replay_cwd: Optional[str] = None
    # The movie's folder (--movie-dir), made empty before each build's run. Without it a run
    # makes a folder of a random name, whose length moves the point where --max-memory passes
    # by a few bytes: two runs of one build would differ at a bound.
    movie_dir: str = ""


@dataclass
class Outcome:
    stdout: str
    stderr: str
    # The exit status, or None when the run passed its time.
    status: Optional[int]

    def same_as(self, other):
        if self.status is None and other.status is None:
            return True
        return (self.stdout, self.stderr, self.status) == (other.stdout, other.stderr, other.status)

    def describe(self):
        status = "[timed out]" if self.status is None else "[exit status %d]" % self.status
        ending = lambda text: "" if text == "" or text.endswith("\n") else "\n"
        return "[stdout]\n%s%s[stderr]\n%s%s%s\n" % (self.stdout, ending(self.stdout), self.stderr, ending(self.stderr), status)

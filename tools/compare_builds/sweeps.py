"""Programs that map where the nesting bound passes: handlers alike but for the depth of the
expression at the bottom of their recursion (one level more each), called at every depth
from 1 to 101, a line of the message window each, so that every call reports its value or
its error and place, and the run goes on. A level counted once more or less anywhere on the
way (a call, a return, an operator, a leaf) moves the first call that passes the bound."""

# An operator around an expression; a leaf at the bottom.
WRAPS = ["(0 + %s)", "(1 * %s)", '("" & %s)', "- %s", "abs(%s)", "[%s]", "not %s", "(%s = 1)",
         "(%s && 1)", "max(%s, 0)"]
LEAVES = ["n", "1", "local", "gDeep", '"x"', "#s", "1.5", "VOID", "[1]", "(n > 0)"]
VARIANTS = 6


def sweep(rng):
    """The message window's lines and the options of a sweep."""
    wrap = rng.choice(WRAPS)
    bottom_wrap = rng.choice(WRAPS + ["mix"])
    leaf = rng.choice(LEAVES)
    levels = rng.randint(3, 14)
    bottom = rng.randint(0, 80)
    lines = ["global gDeep", "gDeep = 2"]
    for variant in range(VARIANTS):
        name = "b%d" % variant
        inner = leaf
        for _ in range(bottom + variant):
            inner = (rng.choice(WRAPS) if bottom_wrap == "mix" else bottom_wrap) % inner
        call = "%s(n - 1)" % name
        for _ in range(levels):
            call = wrap % call
        lines += ["on %s n" % name,
                  "  global gDeep",
                  "  local = n",
                  "  if n <= 0 then return %s" % inner,
                  "  return %s" % call,
                  "end"]
    first = rng.choice([1, rng.randint(1, 90)])
    for depth in range(first, 102):
        for variant in range(VARIANTS):
            lines.append("put %d && %d && b%d(%d)" % (depth, variant, variant, depth))
    return "\n".join(lines) + "\n", ["--seed", "1"]

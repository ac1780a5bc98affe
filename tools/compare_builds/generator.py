"""Seeded programs that stress what an engine for handler bodies could get wrong: handlers
calling each other and recursing (past the depth bound of 100 too), expressions nested near
the nesting bound at every handler depth, variables read before they are set, globals,
32-bit arithmetic, division by zero, floats, texts, symbols, lists and property lists mixed
into arithmetic and comparisons, the control statements, arguments fewer and more than
declared, `the result`, put into/after/before, chunks, parent scripts, do and value(), and
small step and memory bounds. Most end in an error: its text and place must match.

Program i of seed S is made from its own generator, so that one program can be made again
alone (compare-builds.py --seed S --case generated/i)."""

import random

from compare_builds import sweeps
from compare_builds.expressions import GLOBALS
from compare_builds.statements import Statements

STEP_BOUNDS = [1, 2, 3, 5, 7, 13, 40, 100, 500, 5000]
# Steps a generated run may take at most (a line of the message window each): its time
# stays well within a second, also where a text grows by copies.
DEFAULT_STEPS = 500000


class Program(Statements):
    """One generated program: its files and its options."""

    def __init__(self, seed, index):
        self.rng = random.Random("%s:%d" % (seed, index))
        self.index = index
        self.error_rate = self.rng.choice([0.0, 0.0, 0.003, 0.01, 0.03])
        self.handlers = []  # (name, parameter count)
        self.parent = None
        self.xtra = False
        self.in_handler = False
        self.lines = []
        self.indent = 0
        self.one_line_ifs = 1

    def handler(self, name, params):
        r = self.rng
        names = ["n", "a", "b", "c"][:params]
        self.emit("on %s %s" % (name, ", ".join(names)) if names else "on %s" % name)
        self.indent += 1
        if params:
            # A guard that ends the calls; sometimes none, so that some recursion passes 100.
            if not self.chance(0.15):
                self.emit("if %s then return %s" % (r.choice(["n <= 0", "n < 1", "not integerP(n) or n <= 0"]),
                                                    self.integer(2)))
        self.in_handler = True
        # Mostly its locals set first; else its first reads have no value.
        if self.chance(0.85):
            self.initial_values()
        self.body(r.randint(2, 7), 0, True, False)
        self.emit("return %s" % self.any_value())
        self.in_handler = False
        self.indent -= 1
        self.emit("end")

    def nested_recursion(self):
        """A handler that recurses to a depth, each level's call wrapped in w operators, with an
        expression e deep at the bottom: the nesting bound passes at some depths and not at
        others, and past 100 levels the handler depth bound does."""
        r = self.rng
        wrap_ops = r.choice([["0 +", "+"], ["1 *", "*"], ['"" &', "&"], ["-", "-"], ["abs", "abs"],
                             ["[", "list"], ["not", "not"], ["mix", "mix"]])
        w = r.randint(0, 40)
        depth = r.choice([r.randint(1, 99), r.randint(90, 110), r.randint(1, 140)])
        e = r.randint(0, 95)

        def wrap(inner, count, kind):
            for level in range(count):
                k = kind if kind != "mix" else r.choice(["+", "*", "&", "-", "abs", "list", "not", "cmp"])
                inner = {"+": "(0 + %s)", "*": "(1 * %s)", "&": '("" & %s)', "-": "- %s", "abs": "abs(%s)",
                         "list": "[%s]", "not": "not %s", "cmp": "(%s = 1)"}[k] % inner
            return inner

        bottom_leaf = r.choice(["n", "1", "undefinedVar", "(1 / n)", "gCount", "param(2)", "\"x\""])
        bottom = wrap(bottom_leaf, e, r.choice(["+", "*", "mix", "-"]))
        name = "deep%d" % len(self.handlers)
        self.emit("on %s n" % name)
        self.indent += 1
        self.emit("if n <= 0 then return %s" % bottom)
        if self.chance(0.3):
            self.emit("x = %s" % wrap("n", r.randint(0, 60), "+"))
        self.emit("return %s" % wrap("%s(n - 1)" % name, w, wrap_ops[1]))
        self.indent -= 1
        self.emit("end")
        self.handlers.append((name, 1))
        return "%s(%d)" % (name, depth)

    def parent_use(self):
        r = self.rng
        self.emit(r.choice(["obj = new(script \"thing\", %s)" % self.integer(2),
                            "put obj.bump(%s)" % self.integer(2),
                            "put obj.total",
                            "obj.total = %s" % self.any_value(2),
                            "put the total of obj",
                            "put obj.describe()",
                            "put call(#bump, [obj, obj], %s)" % self.integer(2),
                            "put obj.missingMethod(1)",
                            "put bump(obj, %s, %s)" % (self.integer(2), self.integer(2)),
                            "put obj.deeper(%d)" % r.randint(0, 120),
                            "put obj.shadow(%s)" % self.any_value(2),
                            "obj.adopt(new(script \"thing\", %s))" % self.integer(2),
                            "put obj.ancestor.describe()",
                            "put [obj.kind(), the name of obj, obj = obj]",
                            "obj.nothere = 1"]))

    def parent_script(self):
        r = self.rng
        saved, self.lines, self.indent = self.lines, [], 0
        self.emit("property total, name, ancestor")
        self.emit("on new me, start")
        self.emit("  total = start")
        self.emit('  name = "thing" && start')
        self.emit("  return me")
        self.emit("end")
        self.emit("on bump me, by")
        self.indent += 1
        self.emit("total = total + by")
        self.emit("if the paramCount > 2 then put param(3)")
        self.emit("return me.total")
        self.indent -= 1
        self.emit("end")
        self.emit("on describe me")
        self.emit("  return name && total && the paramCount")
        self.emit("end")
        self.emit("on deeper me, n")
        self.emit("  if n <= 0 then return total")
        self.emit("  return me.deeper(n - 1) + %s" % r.choice(["1", "total", "me.total", "undefinedVar"]))
        self.emit("end")
        # A parameter of a property's name hides the property.
        self.emit("on shadow me, total")
        self.emit("  return [total, the total of me, me.total, the paramCount]")
        self.emit("end")
        # Handlers the instance lacks are its ancestor's.
        self.emit("on adopt me, other")
        self.emit("  ancestor = other")
        self.emit("end")
        self.emit("on kind me")
        self.emit('  return "thing" && ilk(me) && ilk(ancestor)')
        self.emit("end")
        text = "\n".join(self.lines) + "\n"
        self.lines, self.indent = saved, 0
        return text

    def memory_growth(self):
        r = self.rng
        self.emit('s = "%s"' % ("x" * r.randint(1, 64)))
        self.emit("repeat with i = 1 to %d" % r.randint(10, 40))
        self.emit("  s = s & s")
        if self.chance(0.5):
            self.emit("  put length(s)")
        self.emit("end repeat")

    def deep_entry(self):
        """A deep handler's call, or a staircase of calls one level deeper each, which shows
        the very depth where the bound first passes (and its place)."""
        r = self.rng
        call = self.nested_recursion()
        if self.chance(0.5):
            return ["put " + call]
        name = call.split("(")[0]
        low = r.choice([0, r.randint(0, 60), r.randint(80, 99)])
        return ["repeat with depthStep = %d to %d" % (low, low + r.randint(5, 60)),
                "  put depthStep && %s(depthStep)" % name,
                "end repeat"]

    def library_use(self):
        """A handler run by the library (callAFunction, callACommand): its errors are placed
        in it and at the call, its depth counts with the script's."""
        r = self.rng
        name, params = r.choice(self.handlers)
        args = ", ".join(["n - 1" if self.chance(0.7) else str(r.randint(0, 120))] +
                         [self.integer(2) for _ in range(max(0, params + r.choice([-1, 0, 1]) - 1))])
        self.emit(r.choice(["put callAFunction(xo, #%s, %s)", "callACommand(xo, #%s, %s)"]) % (name, args))

    def redefinitions(self):
        """In the message window a later line defines a handler again: the calls after it run
        the new one."""
        r = self.rng
        for name, params in r.sample(self.handlers, min(len(self.handlers), r.randint(1, 2))):
            if name.startswith("h"):
                self.handler(name, params)
                self.emit("put %s(%s)" % (name, ", ".join(str(r.randint(0, 6)) for _ in range(params))))

    def loops(self):
        """Loops of every kind with no error in them, each followed by a line that says so: a
        step counted once more or less in any of them moves where a small step bound stops."""
        r = self.rng
        for number in range(r.randint(2, 6)):
            kind = r.randrange(4)
            rounds = r.randint(0, 12)
            skip, leave = r.randint(0, 14), r.randint(0, 20)
            if kind == 0:
                self.emit("w = 0")
                self.emit("repeat while w < %d" % rounds)
                self.emit("  w = w + 1")
                var = "w"
            elif kind == 1:
                self.emit("repeat with w = 1 to %d" % rounds)
                var = "w"
            elif kind == 2:
                self.emit("repeat with w = %d down to 1" % rounds)
                var = "w"
            else:
                self.emit("repeat with w in [%s]" % ", ".join(str(k) for k in range(rounds)))
                var = "w"
            self.emit("  if %s = %d then next repeat" % (var, skip))
            if self.chance(0.5):
                self.emit("  put %s" % var)
            self.emit("  if %s = %d then exit repeat" % (var, leave))
            self.emit("  z = %s * 2" % var)
            self.emit("end repeat")
            self.emit('put "loop %d done"' % number)

    def make(self):
        """The program's files (name: text), options, and whether it is the message window's
        input rather than a script."""
        r = self.rng
        if self.chance(0.1):
            text, options = sweeps.sweep(r)
            return {"main.ls": text}, [options], True
        files = {}
        options = []
        window = self.chance(0.25)
        self.xtra = self.chance(0.2)
        if self.chance(0.25):
            self.parent = True
            files["thing.ls"] = self.parent_script()
            options += ["--script", "thing.ls"]
        names = ["h%d" % k for k in range(r.randint(1, 5))]
        # Declared first, so that bodies call each other both ways.
        self.handlers = [(name, r.randint(0, 3)) for name in names]
        entries = [self.deep_entry() for _ in range(r.randint(1, 2))] if self.chance(0.4) else []
        if self.xtra:
            self.emit("global xo")
        if self.parent:
            self.emit("global obj")
        if self.chance(0.3):
            self.emit("global " + ", ".join(r.sample(GLOBALS, r.randint(1, 3))))
        for name, params in list(self.handlers):
            if name.startswith("h"):
                self.handler(name, params)
        main = r.choice(["top", "startMovie", "both"])
        if main in ("startMovie", "both"):
            self.emit("on startMovie")
            self.indent += 1
            self.in_handler = True
        self.initial_values()
        if self.xtra:
            self.emit('xo = new(xtra "Pellumor")')
            if self.chance(0.3):
                options.append("--trace")
        if self.parent:
            self.emit('obj = new(script "thing", %d)' % r.randint(0, 5))
            for _ in range(r.randint(1, 4)):
                self.parent_use()
        if self.chance(0.4):
            self.loops()
        # The deep calls among the other statements, so that some run after a part of the program.
        count = r.randint(3, 10)
        places = sorted(r.randint(0, count) for _ in entries)
        for k in range(count + 1):
            while places and places[0] == k:
                places.pop(0)
                for line in entries.pop(0):
                    self.emit(line)
            if k < count:
                if self.xtra and self.chance(0.3):
                    self.library_use()
                else:
                    self.statement(0, main != "top", False)
        if self.chance(0.1):
            self.memory_growth()
            options += ["--max-memory", str(r.choice([100000, 1000000, 5000000]))]
        for _ in range(r.randint(1, 4)):
            name, params = r.choice(self.handlers)
            self.emit("put %s(%s)" % (name, ", ".join([str(r.randint(0, 12))] + [self.integer(2) for _ in range(max(0, params - 1))])
                                      if params else ""))
        if main in ("startMovie", "both"):
            self.in_handler = False
            self.indent -= 1
            self.emit("end")
        if main == "both":
            self.emit("put \"before startMovie\"")
            self.emit("gCount = 1")
        if window:
            # The window runs no startMovie of its own; every line goes on past an error.
            if main != "top":
                self.emit("startMovie")
            self.redefinitions()
            if main != "top" and self.chance(0.5):
                self.emit("startMovie")
        files["main.ls"] = "\n".join(self.lines) + "\n"
        steps = r.random()
        if steps < 0.35:
            bound = r.choice(STEP_BOUNDS)
        elif steps < 0.6:
            bound = r.randint(1, 20000)
        else:
            bound = DEFAULT_STEPS
        seed = ["--seed", str(r.randint(0, 1000))]
        # The program again at a bound from 1 to 10000, as likely a power of ten as the next:
        # a step counted once more or less somewhere moves where that run stops.
        runs = [options + ["--max-steps", str(bound)] + seed]
        runs.append(options + ["--max-steps", str(int(10 ** r.uniform(0, 4)))] + seed)
        return files, runs, window


def generate(seed, index):
    """Program `index` of `seed`: (files, runs, window): main.ls is the script, or with window
    the message window's input, run with each list of options of runs."""
    return Program(seed, index).make()

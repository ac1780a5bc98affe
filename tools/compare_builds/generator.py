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

INT_VARS = ["n", "i", "k", "m"]
TEXT_VARS = ["s", "t"]
LIST_VARS = ["l", "q"]
PROP_VARS = ["p"]
FLOAT_VARS = ["f"]
GLOBALS = ["gCount", "gText", "gList"]
EDGE_INTEGERS = ["2147483647", "-2147483647", "1073741824", "65536", "46341", "0", "1", "-1", "7", "3"]
WORDS = ["alpha", "beta", "gamma", "delta", "x", "y z", "a,b,c", "one two three", ""]
STEP_BOUNDS = [1, 2, 3, 5, 7, 13, 40, 100, 500, 5000]
# Steps a generated run may take at most: its time stays well within a second.
DEFAULT_STEPS = 2000000


class Program:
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

    # --- output ---

    def emit(self, text):
        self.lines.append("  " * self.indent + text)

    def block(self, opening, body, closing):
        self.emit(opening)
        self.indent += 1
        body()
        self.indent -= 1
        self.emit(closing)

    # --- expressions ---

    def chance(self, p):
        return self.rng.random() < p

    def wrong(self):
        """An operand of a kind that is likely wrong where it goes, or a variable with no value."""
        r = self.rng
        return r.choice(["VOID", '"abc"', "#sym", "[1, 2]", "[#a: 1]", "1.5", "point(1, 2)", "undefinedVar",
                         '"3"', "0", "EMPTY", "[]", "script", "the result"])

    def integer(self, depth=0):
        r = self.rng
        if self.chance(self.error_rate):
            return self.wrong()
        if depth > 3 or self.chance(0.3):
            return r.choice([r.choice(EDGE_INTEGERS), str(r.randint(-20, 20)), r.choice(INT_VARS),
                             r.choice(INT_VARS)])
        d = depth + 1
        choice = r.randrange(16)
        if choice < 5:
            op = r.choice(["+", "-", "*", "+", "-", "*", "/", "mod"])
            if op in ("/", "mod") and not self.chance(0.15):
                return "(%s %s %s)" % (self.integer(d), op, r.choice(["2", "3", "7", "-4", "1000"]))
            return "(%s %s %s)" % (self.integer(d), op, self.integer(d))
        if choice == 5:
            return "- " + self.integer(d)
        if choice == 6:
            return r.choice(["abs", "integer"]) + "(" + self.integer(d) + ")"
        if choice == 7:
            return r.choice(["bitAnd", "bitOr", "bitXor"]) + "(%s, %s)" % (self.integer(d), self.integer(d))
        if choice == 8:
            return r.choice(["count(%s)" % r.choice(LIST_VARS), "length(%s)" % self.text(d),
                             "the number of words in %s" % r.choice(TEXT_VARS),
                             "the number of items in %s" % r.choice(TEXT_VARS)])
        if choice == 9 and self.handlers:
            return self.call_expression(d)
        if choice == 10:
            if not self.in_handler:
                return "the paramCount"
            return r.choice(["the paramCount", "param(1)", "param(1)", "param(%d)" % r.randint(1, 3)])
        if choice == 11:
            return "getAt(%s, %s)" % (r.choice(LIST_VARS), r.choice(["1", "1", "2", r.choice(INT_VARS)]))
        if choice == 12:
            return "%s[%s]" % (r.choice(LIST_VARS), r.choice(["1", "1", "2", "3", r.choice(INT_VARS)]))
        if choice == 13:
            return "(%s %s %s)" % (self.integer(d), r.choice(["+", "*", "-"]), self.number(d))
        if choice == 14:
            return "max(%s, %s)" % (self.integer(d), self.integer(d))
        return "integer(%s)" % r.choice(['"12"', '" 7 "', '"x"', "2.5", "-2.5", self.text(d)])

    def number(self, depth=0):
        r = self.rng
        if self.chance(0.5):
            return self.integer(depth)
        return r.choice(["1.5", "0.1", "-2.25", "1e3", "3000000000", "PI", r.choice(FLOAT_VARS),
                         "float(%s)" % self.integer(depth + 1), "(%s / 4.0)" % self.integer(depth + 1),
                         "sqrt(%s)" % r.choice(["9", "2", "-1", "2.0"]), "power(2, %s)" % r.choice(["10", "31", "0.5"]),
                         "(1.0e300 * %s)" % r.choice(["1.0e300", "2", "0.5"])])

    def text(self, depth=0):
        r = self.rng
        if self.chance(self.error_rate):
            return self.wrong()
        if depth > 3 or self.chance(0.35):
            return r.choice(['"%s"' % r.choice(WORDS), r.choice(TEXT_VARS), r.choice(TEXT_VARS), "EMPTY", "RETURN"])
        d = depth + 1
        choice = r.randrange(9)
        if choice < 3:
            return "(%s %s %s)" % (self.text(d), r.choice(["&", "&&"]), self.any_value(d))
        if choice == 3:
            return "string(%s)" % self.any_value(d)
        if choice == 4:
            chunk = r.choice(["char", "word", "item", "line"])
            if self.chance(0.3):
                return "%s %s to %s of %s" % (chunk, self.position(d), self.position(d), self.chunk_subject(d))
            return "%s %s of %s" % (chunk, self.position(d), self.chunk_subject(d))
        if choice == 5:
            return "the last %s of %s" % (r.choice(["char", "word", "item", "line"]), self.chunk_subject(d))
        if choice == 6:
            return "%s.%s[%s]" % (r.choice(TEXT_VARS), r.choice(["char", "word", "item"]), r.randint(0, 4))
        if choice == 7:
            return "chars(%s, %s, %s)" % (self.text(d), self.integer(d), self.integer(d))
        return "value(%s)" % r.choice(['"1 + 2"', '"[1, 2]"', '"1 +"', '"3 / 0"', '"undefinedVar"', '"#a"'])

    def position(self, depth):
        """A chunk's position: a number, a variable or an expression in parentheses."""
        r = self.rng
        return r.choice([str(r.randint(0, 6)), r.choice(INT_VARS), "(%s)" % self.integer(depth)])

    def chunk_subject(self, depth):
        r = self.rng
        return r.choice([r.choice(TEXT_VARS), '"%s"' % r.choice(WORDS), "(%s)" % self.text(depth)])

    def condition(self, depth=0):
        r = self.rng
        if self.chance(self.error_rate):
            return self.wrong()
        d = depth + 1
        choice = r.randrange(10)
        if depth > 2 or choice < 4:
            return "%s %s %s" % (self.integer(d), r.choice(["<", ">", "<=", ">=", "=", "<>"]), self.integer(d))
        if choice == 4:
            return "%s %s %s" % (self.text(d), r.choice(["contains", "starts", "=", "<"]), self.text(d))
        if choice == 5:
            return "(%s) %s (%s)" % (self.condition(d), r.choice(["and", "or"]), self.condition(d))
        if choice == 6:
            return "not (%s)" % self.condition(d)
        if choice == 7:
            return "%s(%s)" % (r.choice(["voidP", "integerP", "stringP", "listP", "symbolP"]), self.any_value(d))
        if choice == 8:
            return "%s = %s" % (self.any_value(d), self.any_value(d))
        return r.choice(["TRUE", "FALSE", "VOID", r.choice(INT_VARS)])

    def list_value(self, depth=0):
        r = self.rng
        d = depth + 1
        choice = r.randrange(7)
        if depth > 2 or choice < 2:
            return "[%s]" % ", ".join(self.any_value(d) for _ in range(r.randint(0, 4)))
        if choice == 2:
            return r.choice(LIST_VARS)
        if choice == 3:
            return "duplicate(%s)" % r.choice(LIST_VARS)
        if choice == 4:
            return "(%s %s %s)" % (r.choice(LIST_VARS), r.choice(["+", "*", "-"]), r.choice(["2", "[1, 2, 3]", self.integer(d)]))
        if choice == 5:
            return "[%s, [%s]]" % (self.integer(d), self.integer(d))
        return "list(%s, %s)" % (self.integer(d), self.text(d))

    def prop_value(self, depth=0):
        r = self.rng
        entries = ", ".join("#%s: %s" % (r.choice(["a", "b", "c", "A"]), self.any_value(depth + 1))
                            for _ in range(r.randint(0, 3)))
        return r.choice(["[%s]" % (entries or ":"), "p", "duplicate(p)"])

    def any_value(self, depth=0):
        r = self.rng
        if depth > 3:
            return r.choice(["1", '"w"', "#s", "VOID", r.choice(INT_VARS)])
        choice = r.randrange(8)
        return [self.integer, self.integer, self.number, self.text, self.list_value, self.prop_value,
                lambda d: r.choice(["#" + r.choice(["a", "b", "north"]), "symbol(%s)" % self.text(d)]),
                self.condition][choice](depth + 1)

    def arguments(self, count, depth):
        return ", ".join(self.any_value(depth) if self.chance(0.3) else self.integer(depth) for _ in range(count))

    def call_expression(self, depth):
        """A handler called with as many arguments as it declares, or fewer, or more; the first
        argument counts down, so that calls end."""
        r = self.rng
        name, params = r.choice(self.handlers)
        count = max(0, params + r.choice([0, 0, 0, -1, 1, 2]))
        if count == 0:
            return "%s()" % name
        first = r.choice(["n - 1", "n - 1", "n - 2", "n", "n + 1", str(r.randint(0, 120))])
        rest = self.arguments(count - 1, depth)
        return "%s(%s)" % (name, first + (", " + rest if rest else ""))

    # --- statements ---

    def statement(self, depth, in_handler, in_loop):
        r = self.rng
        if depth > 3:
            self.emit("%s = %s" % (r.choice(INT_VARS), self.integer()))
            return
        choice = r.randrange(24)
        if choice < 4:
            var = r.choice(INT_VARS + INT_VARS + TEXT_VARS + FLOAT_VARS)
            value = self.integer() if var in INT_VARS else self.text() if var in TEXT_VARS else self.number()
            self.emit(r.choice(["%s = %s", "set %s = %s", "set %s to %s"]) % (var, value))
        elif choice < 7:
            self.emit("put %s" % self.any_value())
        elif choice == 7:
            target = r.choice(TEXT_VARS)
            where = r.choice(["into", "after", "before"])
            if self.chance(0.5):
                chunk = r.choice(["char", "word", "item", "line"])
                target = "%s %s of %s" % (chunk, r.choice([str(r.randint(0, 6)), "(-1)", r.choice(INT_VARS)]), target)
            self.emit("put %s %s %s" % (self.any_value(2), where, target))
        elif choice == 8:
            self.emit("delete %s %s of %s" % (r.choice(["char", "word", "item", "line"]), r.choice(["(-1)", "0", "1", "2", "5", "k"]),
                                              r.choice(TEXT_VARS)))
        elif choice == 9:
            var = r.choice(LIST_VARS)
            self.emit(r.choice(["add(%s, %s)" % (var, self.any_value(1)),
                                "append(%s, %s)" % (var, self.any_value(1)),
                                "%s[%s] = %s" % (var, r.choice(["1", "2", "5", "0", self.integer(2)]), self.any_value(1)),
                                "setAt(%s, 3, %s)" % (var, self.any_value(1)),
                                "deleteAt(%s, %s)" % (var, r.choice(["1", "2", "0", "9"])),
                                "addAt(%s, 1, %s)" % (var, self.any_value(1)),
                                "%s = %s" % (var, self.list_value(1)),
                                "sort(%s)" % var]))
        elif choice == 10:
            var = r.choice(PROP_VARS)
            key = r.choice(["#a", "#b", "#c", '"a"', "1"])
            self.emit(r.choice(["addProp(%s, %s, %s)" % (var, key, self.any_value(1)),
                                "setaProp(%s, %s, %s)" % (var, key, self.any_value(1)),
                                "setProp(%s, %s, %s)" % (var, key, self.any_value(1)),
                                "deleteProp(%s, %s)" % (var, key),
                                "put getProp(%s, %s)" % (var, key),
                                "put getaProp(%s, %s)" % (var, key),
                                "%s.%s = %s" % (var, r.choice(["a", "b"]), self.any_value(1)),
                                "put %s[%s]" % (var, key)]))
        elif choice == 11:
            self.if_statement(depth, in_handler, in_loop)
        elif choice == 12:
            self.repeat_statement(depth, in_handler)
        elif choice == 13:
            self.case_statement(depth, in_handler, in_loop)
        elif choice == 14 and self.handlers:
            # A handler called as a command, its value read as the result.
            name, params = r.choice(self.handlers)
            count = max(0, params + r.choice([0, -1, 1]))
            args = ", ".join(["n - 1"] + [self.integer(2) for _ in range(count - 1)]) if count else ""
            self.emit(("%s %s" % (name, args)).rstrip())
            self.emit("put the result")
        elif choice == 15:
            g = r.choice(GLOBALS)
            self.emit("global " + g)
            self.emit(r.choice(["%s = %s" % (g, self.integer()), "put %s" % g, "%s = %s & %s" % (g, g, self.text(2)),
                                "%s = %s + 1" % (g, g)]))
        elif choice == 16 and in_loop:
            self.emit(r.choice(["exit repeat", "next repeat"]))
        elif choice == 17 and in_handler and self.chance(0.3):
            self.emit(r.choice(["exit", "return", "return " + self.any_value()]))
        elif choice == 18:
            self.emit("do %s" % r.choice(['"put 1 + 2"', '"x = undefinedVar"', '"put gCount"', '"n = n + 1"',
                                          '"put 1 / 0"', '"put " & QUOTE & "x" & QUOTE']))
        elif choice == 19 and self.parent:
            self.parent_use()
        elif choice == 20:
            self.emit("put %s" % self.condition())
        else:
            var = r.choice(INT_VARS)
            self.emit("%s = %s" % (var, self.integer()))

    def body(self, count, depth, in_handler, in_loop):
        for _ in range(count):
            self.statement(depth, in_handler, in_loop)

    def if_statement(self, depth, in_handler, in_loop):
        r = self.rng
        if self.one_line_ifs > 0 and self.chance(0.3):
            self.emit("if %s then %s" % (self.condition(), r.choice(["put %s" % self.integer(), "n = n - 1",
                                                                     "put \"yes\"" if not in_loop else "exit repeat"])))
            return
        self.emit("if %s then" % self.condition())
        # A one-line if just before this one's "else" would take it.
        self.one_line_ifs -= 1
        self.indent += 1
        self.body(r.randint(1, 3), depth + 1, in_handler, in_loop)
        self.indent -= 1
        for _ in range(r.randint(0, 2)):
            self.emit("else if %s then" % self.condition())
            self.indent += 1
            self.body(r.randint(1, 2), depth + 1, in_handler, in_loop)
            self.indent -= 1
        if self.chance(0.5):
            self.emit("else")
            self.indent += 1
            self.body(r.randint(1, 2), depth + 1, in_handler, in_loop)
            self.indent -= 1
        self.one_line_ifs += 1
        self.emit("end if")

    def repeat_statement(self, depth, in_handler):
        r = self.rng
        kind = r.randrange(4)
        var = r.choice(["i", "k", "j"])
        if kind == 0:
            head = "repeat with %s = %s to %s" % (var, self.integer(2), self.integer(2))
        elif kind == 1:
            head = "repeat with %s = %s down to %s" % (var, r.randint(0, 30), r.randint(-5, 10))
        elif kind == 2:
            head = "repeat while %s" % r.choice(["m < %d" % r.randint(1, 50), self.condition(1)])
        else:
            head = "repeat with x in %s" % self.list_value(1)
        self.emit(head)
        self.indent += 1
        if kind == 2:
            self.emit("m = m + 1")
        self.body(r.randint(1, 3), depth + 1, in_handler, True)
        self.indent -= 1
        self.emit("end repeat")

    def case_statement(self, depth, in_handler, in_loop):
        r = self.rng
        self.emit("case (%s) of" % r.choice([self.integer(1), self.text(2), self.any_value(2)]))
        self.indent += 1
        for _ in range(r.randint(1, 3)):
            labels = ", ".join(r.choice(["1", "2", "0", '"alpha"', "#a", "n", '"3"'])
                               for _ in range(r.randint(1, 2)))
            if self.chance(0.5):
                self.emit("%s: put %s" % (labels, self.integer(2)))
            else:
                self.emit("%s:" % labels)
                self.indent += 1
                self.body(r.randint(1, 2), depth + 1, in_handler, in_loop)
                self.indent -= 1
        if self.chance(0.5):
            self.emit("otherwise")
            self.indent += 1
            self.body(1, depth + 1, in_handler, in_loop)
            self.indent -= 1
        self.indent -= 1
        self.emit("end case")

    # --- the program's parts ---

    def initial_values(self):
        r = self.rng
        for var in INT_VARS:
            if not self.chance(self.error_rate * 3):
                self.emit("%s = %s" % (var, r.randint(-3, 12)))
        for var in TEXT_VARS:
            self.emit('%s = "%s"' % (var, r.choice(WORDS)))
        for var in LIST_VARS:
            self.emit("%s = %s" % (var, "[%s]" % ", ".join(str(r.randint(-5, 9)) for _ in range(r.randint(0, 5)))))
        self.emit("p = [#a: 1, #b: \"two\"]")
        self.emit("f = %s" % r.choice(["0.5", "2.0", "-1.25"]))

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

    def make(self):
        """The program's files (name: text), options, and whether it is the message window's
        input rather than a script."""
        r = self.rng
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
            options += ["--max-steps", str(r.choice(STEP_BOUNDS))]
        elif steps < 0.6:
            options += ["--max-steps", str(r.randint(1, 20000))]
        else:
            options += ["--max-steps", str(DEFAULT_STEPS)]
        options += ["--seed", str(r.randint(0, 1000))]
        return files, options, window


def generate(seed, index):
    """Program `index` of `seed`: (files, options, window): main.ls is the script, or with
    window the message window's input."""
    return Program(seed, index).make()

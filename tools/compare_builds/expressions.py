"""The generated programs' expressions, of the kind a place expects (an integer, a text, a
condition, a list), now and then of another kind or a variable with no value, at the rate
the program was given."""

INT_VARS = ["n", "i", "k", "m"]
TEXT_VARS = ["s", "t"]
LIST_VARS = ["l", "q"]
PROP_VARS = ["p"]
FLOAT_VARS = ["f"]
GLOBALS = ["gCount", "gText", "gList"]
EDGE_INTEGERS = ["2147483647", "-2147483647", "1073741824", "65536", "46341", "0", "1", "-1", "7", "3"]
WORDS = ["alpha", "beta", "gamma", "delta", "x", "y z", "a,b,c", "one two three", ""]


class Expressions:
    """Needs rng, error_rate, handlers (name, parameter count) and in_handler."""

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

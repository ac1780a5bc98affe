"""The generated programs' statements: assignments, put (into, after, before a chunk),
delete, lists and property lists changed, if, repeat, case, calls as commands and the result,
globals, exit and return, do texts, a parent script's instance used."""

from compare_builds.expressions import Expressions, FLOAT_VARS, GLOBALS, INT_VARS, LIST_VARS, PROP_VARS, TEXT_VARS, WORDS


class Statements(Expressions):
    """Writes lines into self.lines at self.indent; needs parent (a parent script given) and
    parent_use()."""

    def emit(self, text):
        self.lines.append("  " * self.indent + text)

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
            if self.chance(0.15):
                # Before its global statement the name is a variable of the handler's own.
                self.emit("put %s" % g)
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
        elif choice in (19, 22) and self.parent:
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
            # Mostly a few rounds: a bound of any value now and then, which the steps bound.
            bound = lambda: self.integer(2) if self.chance(0.2) else str(r.randint(-3, 40))
            head = "repeat with %s = %s to %s" % (var, bound(), bound())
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
        if self.chance(0.5):
            # Each round shown: a round more or less before a bound shows.
            self.emit("put %s" % ("x" if kind == 3 else "m" if kind == 2 else var))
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

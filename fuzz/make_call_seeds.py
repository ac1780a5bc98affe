#!/usr/bin/env python3
"""Writes the call fuzzer's seed corpus (fuzz/corpus/call): one input per method with the
arguments its message-table line declares, and a few that call twice, nest a call in a
handler, or fail a host operation. The encoding is the one call_fuzzer.cpp reads."""
import os
import re

# The tables of the target itself, so that the seeds follow it.
SOURCE = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "call_fuzzer.cpp")).read()


def table(name):
    body = SOURCE.split(name + "[] = {")[1].split("};")[0]
    return [t.replace('\\"', '"') for t in re.findall(r'"((?:[^"\\]|\\.)*)"', body)]


NAMES = table("kNames")
OPERATIONS = table("kOperations")


def void(): return [0]
def small(n): return [1, (n + 2) % 12]          # -2 .. 9
def big(n): return [3] + list((n & 0xFFFFFFFF).to_bytes(4, "big"))
def string(name): return [4, NAMES.index(name)]
def symbol(name): return [5, NAMES.index(name)]
def text(length, fill=0x41): return [6, length // 3, length % 3, fill] + [0x61] * min(length, 16)
def lst(*items): return [7, len(items)] + [b for item in items for b in item]
def rng(first, span): return [8, 0, first + 4, (span + 8) // 2]
def point(x, y): return [9] + list(x.to_bytes(4, "big")) + list(y.to_bytes(4, "big"))
def member(cast, index): return [11, cast, index]


def call(selector, *args, fault=None):
    out = [selector, len(args) + 1]
    for a in args:
        out += a
    out += [0] if fault is None else [0xC0, fault[0], fault[1] - 1]
    return out + [0]  # the full count


def seed(*calls): return bytes([len(calls) - 1]) + b"".join(bytes(c) for c in calls)


METHODS = {
    1: [symbol("nested"), small(1)], 2: [symbol("put"), string("a")], 3: [string("a")],
    4: [small(1), symbol("nested")], 5: [], 6: [], 7: [], 8: [], 9: [string("a")], 10: [], 11: [string("bitmap")],
    12: [], 13: [], 14: [big(800), big(600), small(8)], 15: [], 16: [small(5), small(7)], 17: [small(0)],
    18: [string("floatPrecision")], 19: [string("floatPrecision"), small(3)],
    20: [lst(small(9), small(0), small(0))], 21: [small(5)], 22: [string("NAME")], 23: [], 24: [string("frame")],
    25: [string("frame"), small(2)], 26: [small(3)], 27: [small(7)], 28: [small(3), small(1), small(2), small(4)],
    29: [string("start")], 30: [small(2)], 31: [small(3), string("b")], 32: [string("a"), string("b")],
    33: [small(1), string("name")], 34: [small(2), string("name"), string("b")], 35: [string("Second")],
    36: [small(1)], 37: [small(1), string("a")], 38: [small(1), small(5), string("text")], 39: [small(1), small(2)],
    40: [small(1), small(1), small(2), small(9)], 41: [small(1)], 42: [small(1), string("name")],
    43: [small(1), string("name"), string("b")], 44: [small(1), small(2), string("name"), string("text")],
    45: [small(1), string("a")], 46: [small(5), string("a")], 47: [small(1), string("loc")],
    48: [small(1), string("loc"), point(3, 4)],
}


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "call")
    os.makedirs(here, exist_ok=True)
    seeds = {f"method-{s:02d}": seed(call(s, *args)) for s, args in METHODS.items()}
    seeds["selector-outside"] = seed(call(0), call(49), call(253))
    seeds["too-few-arguments"] = bytes([0, 33, 2]) + bytes(small(1)) + bytes([0, 3])  # count 1 of 2
    seeds["selection-ranges"] = seed(call(34, small(1), string("selection"), lst(rng(1, 5), small(9), rng(3, 0))),
                                     call(41, small(1)))
    seeds["long-text"] = seed(call(9, text(300)), call(37, small(1), text(255, 0x80)))
    seeds["nested-handler"] = seed(call(1, symbol("nested"), small(2)), call(23), call(4, small(1), symbol("nested")))
    seeds["failing-cast"] = seed(call(33, small(1), string("name"), fault=(OPERATIONS.index("HostMovie.getCast"), 1)))
    seeds["member-refs"] = seed(call(42, member(1, 1), string("type")), call(39, member(1, 2), member(1, 2)))
    for name, data in seeds.items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

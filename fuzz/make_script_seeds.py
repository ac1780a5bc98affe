#!/usr/bin/env python3
"""Writes the script fuzzer's seeds of inputs a few lines long and hundreds of kilobytes wide
(fuzz/corpus/script/huge-*.ls): operators nested 100,000 deep, an operator chain and a chain
of calls as deep as they are long, value() of such a text, a text that holds a zero byte.
Each is small enough to stay within the fuzzer's input bound (1 MiB, script_fuzzer.cpp)."""
import os

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "script")

SEEDS = {
    "huge-unary.ls": "put " + "+" * 100000 + "1\n",
    "huge-unary_in_value.ls": 'put value("' + "-+" * 25000 + '1")\n',
    "huge-chain_never_called.ls": "on f\n  return " + "+".join(["1"] * 100000) + "\nend\nput 1\n",
    "huge-calls.ls": "put 1" + ".foo()" * 30000 + "\n",
    "huge-zero_byte.ls": 's = "a\0b"\nput s & s\nput length(s)\n',
}

for name, text in SEEDS.items():
    with open(os.path.join(CORPUS, name), "w", newline="\n") as f:
        f.write(text)
print(f"{len(SEEDS)} seeds in {CORPUS}")

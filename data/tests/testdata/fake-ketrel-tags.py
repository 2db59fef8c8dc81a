#!/usr/bin/env python3
"""Stands in for the translating program in the part-of-speech model's
tests: lists the lookup and analysis of each line of standard input as
--dump-words does, from a lexicon of a few words, on standard error."""
import sys

LEXICON = {
    "the": ("T", ";Dтем"),
    "license": ("V", "разрешать;давать правоNлицензия"),
    "file": ("N", "файлVподшивать"),
    "files": ("n", "файлVподшивать"),
    "open": ("V", "открыть"),
    "read": ("V", "читать"),
    "is": ("X", "быть"),
    "valid": ("A", "действительный"),
    "zqlinemark": ("?", ""),
}

for line in sys.stdin.buffer.read().decode("cp1252").split("\n"):
    words = [w.strip(".") for w in line.split()]
    if not words:
        continue
    entries = ['0 * "*"']
    for i, w in enumerate(words, 1):
        cls, tran = LEXICON.get(w.lower(), ("?", ""))
        entries.append(f'{i} {cls} "{w}"' + (f' -> "{tran}" entry={cls} state=3' if tran else ""))
    entries.append(f'{len(words) + 1} * "*"')
    sys.stderr.write("-- lookup\n" + "\n".join(entries) + "\n-- analysis\n" + "\n".join(entries) + "\n")
    sys.stderr.write("-- pre-transfer\n" + "\n".join(entries) + "\n")

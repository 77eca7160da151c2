#!/usr/bin/env python3
"""Turns Debian word data into the built-in proofing data, at build time.

  patterns SRC OUT         a libhyphen pattern file (first line: its code page)
                           into a plain UTF-8 list of Liang patterns
  dictionary WORDS PAT OUT a word list and a plain pattern list into the
                           compressed English hyphenation dictionary block

A missing input gives an empty output, so the build still links; the program
then hyphenates without that data.
"""
import os
import sys
import zlib


def read_patterns(src):
    if not os.path.exists(src):
        return []
    raw = open(src, "rb").read()
    first, _, rest = raw.partition(b"\n")
    encoding = first.strip().decode("ascii", "replace") or "UTF-8"
    text = rest.decode(encoding.replace("ISO8859", "iso-8859"), "replace")
    levels = [[]]
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith(("#", "%")):
            continue
        if line == "NEXTLEVEL":
            levels.append([])
            continue
        word = line.split()[0]
        if word[0].isupper() and word.isupper():
            continue  # a setting such as LEFTHYPHENMIN
        if "/" in word:
            continue  # non-standard replacement patterns
        levels[-1].append(word)
    # With two levels the first one splits compounds; the word patterns follow.
    return levels[-1]


def liang_breaks(word, patterns, longest):
    seq = "." + word + "."
    values = [0] * (len(seq) + 1)
    for j in range(len(seq)):
        for length in range(1, min(longest, len(seq) - j) + 1):
            digits = patterns.get(seq[j:j + length])
            if digits:
                for i, d in enumerate(digits):
                    values[j + i] = max(values[j + i], d)
    return [k for k in range(2, len(word) - 2) if values[k + 1] % 2 == 1]


def build_dictionary(words_path, pattern_path, out):
    patterns, longest = {}, 0
    for p in open(pattern_path, encoding="utf-8").read().split():
        letters = "".join(c for c in p if not c.isdigit())
        digits, pending = [], 0
        for c in p:
            if c.isdigit():
                pending = int(c)
            else:
                digits.append(pending)
                pending = 0
        digits.append(pending)
        patterns[letters] = digits
        longest = max(longest, len(letters))
    words = set()
    if os.path.exists(words_path):
        for line in open(words_path, encoding="utf-8", errors="replace"):
            w = line.strip().lower()
            if w and len(w.encode()) <= 60 and all(c.isalpha() or c == "'" for c in w):
                words.add(w)
    entries = []
    for w in sorted(words, key=lambda s: s.encode()):
        cuts = liang_breaks(w, patterns, longest) if patterns else []
        entry, last = "", 0
        for k in cuts:
            entry += w[last:k] + "-"
            last = k
        entries.append((entry + w[last:]).encode())
    body, prev = bytearray(b"IWHYPH1\n"), b""
    for e in entries:
        p = 0
        while p < min(len(prev), len(e), 255) and prev[p] == e[p]:
            p += 1
        body += bytes([p]) + e[p:] + b"\n"
        prev = e
    comp = zlib.compressobj(9, zlib.DEFLATED, -15)
    open(out, "wb").write(comp.compress(bytes(body)) + comp.flush())


def main():
    mode = sys.argv[1]
    if mode == "patterns":
        pats = read_patterns(sys.argv[2])
        open(sys.argv[3], "w", encoding="utf-8").write("\n".join(pats) + ("\n" if pats else ""))
    elif mode == "dictionary":
        build_dictionary(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII (the game's own
texts and numbers) and each character of a string in the scene files, so the
page's UI font can be cut down to them. Usage: font-characters.py CONTENT_DIR"""
import json
import pathlib
import sys


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def main():
    seen = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(pathlib.Path(sys.argv[1]).rglob("*.json")):
        with open(path, encoding="utf-8") as f:
            for s in strings(json.load(f)):
                seen.update(ch for ch in s if ch.isprintable())
    sys.stdout.write("".join(sorted(seen)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Which folders include each other, read from the #include lines.

Prints every pair of module folders (engine/core, game/level, ...) where each
includes the other, with the lines that make each direction, and every arrow
that runs up a floor (engine -> game, game -> scenes, ...). Exits 1 when there
is any, so it can guard a change:  scripts/include_pairs.py [--all] [ROOT]
--all also lists every one-way arrow between two folders, with its count.
"""
import os
import re
import sys
from collections import defaultdict

FLOORS = {"engine": 0, "game": 1, "scenes": 2, "app": 3}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def module_of(path):
    """engine/core/x.cpp -> engine/core; scenes/menus/x.cpp -> scenes; app/x -> app."""
    parts = path.split("/")
    if parts[0] in ("engine", "game") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    if parts[0] in FLOORS:
        return parts[0]
    return None


def arrows(root):
    edges = defaultdict(list)  # (from, to) -> ["file:line"]
    for top in FLOORS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                source = module_of(path)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = module_of(match.group(1))
                        if target and target != source:
                            edges[(source, target)].append(f"{path}:{number}")
    return edges


def main(argv):
    show_all = "--all" in argv
    args = [a for a in argv if a != "--all"]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    edges = arrows(root)
    faults = 0
    for (a, b), where in sorted(edges.items()):
        if a < b and (b, a) in edges:
            faults += 1
            back = edges[(b, a)]
            print(f"both ways: {a} <-> {b}  ({len(where)} / {len(back)})")
            for w in where + back:
                print(f"    {w}")
    for (a, b), where in sorted(edges.items()):
        if FLOORS[a.split("/")[0]] < FLOORS[b.split("/")[0]]:
            faults += 1
            print(f"up a floor: {a} -> {b}  ({len(where)})")
            for w in where:
                print(f"    {w}")
    if show_all:
        for (a, b), where in sorted(edges.items()):
            print(f"{a} -> {b}  {len(where)}")
    print(f"{faults} pair(s) to untangle" if faults else "no folder pair includes each other")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

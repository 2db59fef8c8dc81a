#!/usr/bin/env python3
"""The include arrows between the folders of the engine, and its include circles.

    tools/include_layers.py [--root engine] [--layers "core generation ..."] [--check] [--repo DIR]

The folders directly under the root are layers, ordered from the lowest (the
ground every other one stands on) to the highest; a folder's sub-folders
(tables, testing, testdata) belong to it. An include from a file of one layer
of a header of a higher layer is an arrow that runs back up: the lower layer
then needs the higher one to build.

A circle is a set of units that reach each other through their includes
(a strongly connected component with more than one unit). A unit is a
header with the sources of the same name beside it (word_format.h and
word_format.cpp); a test source, a table (.inc) or a list (.def) is a unit
of its own. Includes of files outside the root are left out.

The layer order is given lowest first, a blank between two ranks; folders
joined by a comma share a rank, and an include between them is counted as
sideways, not as up. A folder that the order does not name is an error, so
that a new folder gets its place. With --check the exit status is 1 when an
arrow runs up or a circle exists.
"""

import argparse
import os
import re
import sys

# Lowest first. The stages stand on core; generation is below lookup because
# the finder asks the generator's grammar; rules is the rule machinery and
# the parser bases every later stage runs on; transfer and groups are the
# lexical choice and the group steps every direction shares; intoru and
# fromru what the directions into and out of Russian share; then one folder
# per direction, and the tests that run a shared pass in several directions
# (directions). dictools (the dictionary maintenance engine) stands on core
# alone; the pipeline drives the passes and the facade is the library's
# interface above everything. engine/CMakeLists.txt reads this line to make
# each layer's include root.
DEFAULT_LAYERS = "core generation lookup rules transfer groups intoru,fromru enru,deru,frru,ruen,rude,rufr directions dictools pipeline facade"

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc", ".def")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def parse_layers(text):
    rank = {}
    for i, group in enumerate(text.split()):
        for folder in group.split(","):
            if folder:
                rank[folder] = i
    return rank


def collect(repo, root):
    """Every source file under the root, relative to the repository, with the
    includes of it that name files under the root (those that exist)."""
    files = {}
    base = os.path.join(repo, root)
    for folder, dirs, names in os.walk(base):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, name), repo).replace(os.sep, "/")
            includes = []
            with open(os.path.join(repo, path), encoding="utf-8", errors="replace") as f:
                for line_number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1).startswith(root + "/") and os.path.isfile(os.path.join(repo, m.group(1))):
                        includes.append((m.group(1), line_number))
            files[path] = includes
    return files


def layer_of(path, root):
    rest = path[len(root) + 1:]
    return rest.split("/", 1)[0] if "/" in rest else ""


def is_test(path):
    name = os.path.basename(path)
    return os.path.splitext(name)[0].endswith("_test") or "/testing/" in path


def unit_of(path):
    stem, suffix = os.path.splitext(path)
    if suffix in (".h", ".hpp", ".cpp", ".cc", ".c") and not stem.endswith("_test"):
        return stem
    return path


def circles(files):
    """The strongly connected components of the unit graph with more than
    one unit, each sorted, largest first (Tarjan's algorithm, iterative)."""
    graph = {}
    for path, includes in files.items():
        u = unit_of(path)
        graph.setdefault(u, set())
        for target, _ in includes:
            v = unit_of(target)
            graph.setdefault(v, set())
            if v != u:
                graph[u].add(v)
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    found.sort(key=lambda c: (-len(c), c))
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--root", default="engine", help="the folder whose layers are measured (default engine)")
    parser.add_argument("--layers", default=DEFAULT_LAYERS, help="the layer order, lowest first")
    parser.add_argument("--check", action="store_true", help="exit with 1 when an arrow runs up or a circle exists")
    parser.add_argument("--repo", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the repository the includes are written from (default this script's)")
    args = parser.parse_args(argv)

    repo = args.repo
    root = args.root.strip("/")
    rank = parse_layers(args.layers)
    files = collect(repo, root)

    unknown = sorted({layer_of(p, root) for p in files} - set(rank) - {""})
    if unknown:
        print("folders without a place in the layer order: " + " ".join(unknown), file=sys.stderr)
        return 2

    up, sideways = [], []
    for path, includes in sorted(files.items()):
        source = layer_of(path, root)
        for target, line in includes:
            destination = layer_of(target, root)
            if source == destination or "" in (source, destination):
                continue
            if rank[destination] > rank[source]:
                up.append((path, line, target))
            elif rank[destination] == rank[source]:
                sideways.append((path, line, target))

    from_tests = sum(1 for path, _, _ in up if is_test(path))
    print("arrows that run back up: %d (%d of them from tests)" % (len(up), from_tests))
    for path, line, target in up:
        print("  %s:%d -> %s%s" % (path, line, target, "  [test]" if is_test(path) else ""))
    if sideways:
        print("arrows between folders of one rank: %d" % len(sideways))
        for path, line, target in sideways:
            print("  %s:%d -> %s" % (path, line, target))
    found = circles(files)
    print("include circles: %d (%d units in them)" % (len(found), sum(len(c) for c in found)))
    for i, component in enumerate(found, 1):
        print("  circle %d, %d units:" % (i, len(component)))
        for unit in component:
            print("    " + unit)
    return 1 if args.check and (up or found) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

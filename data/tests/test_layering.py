"""The converter's modules import one another in one direction only, in the
order the head of dicconv/__main__.py declares, and none grows past
MOST_LINES lines."""

import ast
import os
import re
import unittest

PACKAGE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "dicconv")
# The most lines a module of the converter may have.
MOST_LINES = 1000


def sibling_imports(source):
    """The modules of the package that a module's source imports, wherever
    the import stands (a function body too): `from . import a, b`,
    `from .a import x`, `from dicconv import a`, `import dicconv.a`."""
    out = set()
    for node in ast.walk(ast.parse(source)):
        if isinstance(node, ast.ImportFrom):
            if node.level == 1 or node.module == "dicconv":
                if node.module and node.level == 1:
                    out.add(node.module.split(".")[0])
                else:
                    out.update(alias.name for alias in node.names)
            elif node.module and node.module.startswith("dicconv."):
                out.add(node.module.split(".")[1])
        elif isinstance(node, ast.Import):
            out.update(alias.name.split(".")[1] for alias in node.names if alias.name.startswith("dicconv."))
    return out


def declared_order(main_source):
    """The module names, lowest first, of the indented list that follows
    "lowest first" in the docstring of __main__.py."""
    doc = ast.get_docstring(ast.parse(main_source)) or ""
    _, found, rest = doc.partition("lowest first")
    if not found:
        return []
    names, started = [], False
    for line in rest.split("\n"):
        if line.startswith("    ") and re.fullmatch(r"[\w, ]+", line.strip()):
            names += [n.strip() for n in line.split(",") if n.strip()]
            started = True
        elif started:
            break
    return names


def find_cycle(graph):
    """One cycle of a graph ({node: {node}}) as a list of its nodes, the
    first repeated at the end, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path)
                if found:
                    return found
        state[node] = "done"
        path.pop()
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def read_package():
    """{module: source} of the package's modules."""
    out = {}
    for name in sorted(os.listdir(PACKAGE)):
        if name.endswith(".py"):
            with open(os.path.join(PACKAGE, name), encoding="utf-8") as f:
                out[name[:-3]] = f.read()
    return out


class CheckerTest(unittest.TestCase):
    """The checks below see what they must."""

    def test_every_form_of_import_is_seen(self):
        cases = [
            ("from . import a, b\n", {"a", "b"}),
            ("from .a import x\n", {"a"}),
            ("from .a.b import x\n", {"a"}),
            ("def f():\n    from . import late\n    return late\n", {"late"}),
            ("from dicconv import a\n", {"a"}),
            ("from dicconv.a import x\n", {"a"}),
            ("import dicconv.a\n", {"a"}),
            ("import os\nfrom collections import Counter\nfrom .. import outside\n", set()),
        ]
        for source, expected in cases:
            self.assertEqual(sibling_imports(source), expected, source)

    def test_the_order_is_read_from_the_indented_list_alone(self):
        source = '"""Tool.\n\nModules, lowest first:\n\n    a, b,\n    c\n\nMore text, here.\n"""\n'
        self.assertEqual(declared_order(source), ["a", "b", "c"])
        self.assertEqual(declared_order('"""No list."""\n'), [])

    def test_a_cycle_is_found_and_a_chain_is_not(self):
        self.assertEqual(find_cycle({"a": {"b"}, "b": {"c"}, "c": {"a"}}), ["a", "b", "c", "a"])
        self.assertEqual(find_cycle({"a": {"a"}}), ["a", "a"])
        self.assertIsNone(find_cycle({"a": {"b", "c"}, "b": {"c"}, "c": set()}))


class LayeringTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sources = read_package()
        cls.order = declared_order(cls.sources["__main__"])
        cls.imports = {name: sibling_imports(source) - {name} for name, source in cls.sources.items()}

    def test_the_declared_order_names_each_module_once(self):
        modules = set(self.sources) - {"__init__", "__main__"}
        self.assertEqual(len(self.order), len(set(self.order)), "a module is named twice")
        self.assertEqual(set(self.order), modules)

    def test_no_module_imports_one_above_it(self):
        place = {name: k for k, name in enumerate(self.order)}
        place["__main__"] = len(self.order)
        place["__init__"] = -1
        wrong = [f"{name} imports {other}" for name, others in sorted(self.imports.items())
                 for other in sorted(others) if place.get(other, len(self.order)) >= place[name]]
        self.assertEqual(wrong, [])

    def test_the_imports_form_no_cycle(self):
        self.assertIsNone(find_cycle(self.imports))

    def test_no_module_is_longer_than_the_limit(self):
        long = {name: source.count("\n") for name, source in self.sources.items() if source.count("\n") > MOST_LINES}
        self.assertEqual(long, {})


if __name__ == "__main__":
    unittest.main()

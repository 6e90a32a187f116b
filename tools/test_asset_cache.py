#!/usr/bin/env python3
"""Checks asset_cache.py: build trees share one generation per generator version."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "asset_cache.py")

# A generator that counts its runs and writes what its key file says.
GENERATOR = r"""
import os, sys
out, runs, src = sys.argv[1], sys.argv[2], sys.argv[3]
with open(runs, "a") as f:
    f.write("run\n")
words = open(src).read().split()
if "fail" in words:
    sys.exit(3)
for w in words:
    os.makedirs(os.path.join(out, "sd"), exist_ok=True)
    with open(os.path.join(out, "sd", w + ".txt"), "w") as f:
        f.write(w)
"""


class AssetCacheTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="kv2-asset-cache-")
        self.cache = os.path.join(self.dir, "cache")
        self.runs = os.path.join(self.dir, "runs.txt")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def checkout(self, name, words):
        root = os.path.join(self.dir, name)
        os.makedirs(os.path.join(root, "tools"), exist_ok=True)
        with open(os.path.join(root, "tools", "gen.py"), "w") as f:
            f.write(GENERATOR)
        with open(os.path.join(root, "tools", "words.txt"), "w") as f:
            f.write(words)
        return root

    def build(self, root, tree):
        out = os.path.join(root, "build", tree, "assets")
        gen = os.path.join(root, "tools", "gen.py")
        words = os.path.join(root, "tools", "words.txt")
        result = subprocess.run(
            [sys.executable, TOOL, "--part", "words", "--cache", self.cache, "--out", out, "--base", root,
             "--key", gen, words, "--", sys.executable, gen, "{out}", self.runs, words],
            capture_output=True, text=True)
        return result.returncode, out

    def run_count(self):
        if not os.path.exists(self.runs):
            return 0
        with open(self.runs) as f:
            return len(f.read().splitlines())

    def files(self, out):
        found = set()
        for folder, _, names in os.walk(out):
            found |= {os.path.relpath(os.path.join(folder, n), out) for n in names if not n.startswith(".")}
        return found

    def test_trees_and_checkouts_share_one_generation_per_key(self):
        root = self.checkout("one", "tank jet")
        for tree in ("run", "test", "bench"):
            code, out = self.build(root, tree)
            self.assertEqual(code, 0)
            self.assertEqual(self.files(out), {"sd/tank.txt", "sd/jet.txt"})
        # A second checkout of the same sources at another path finds them too.
        code, out = self.build(self.checkout("two", "tank jet"), "test")
        self.assertEqual(code, 0)
        self.assertEqual(self.files(out), {"sd/tank.txt", "sd/jet.txt"})
        self.assertEqual(self.run_count(), 1)

    def test_a_changed_generator_runs_again_and_its_dropped_files_go(self):
        root = self.checkout("one", "tank jet")
        code, out = self.build(root, "test")
        self.assertEqual(code, 0)
        with open(os.path.join(out, "sd", "other.png"), "w") as f:
            f.write("another part's file")
        with open(os.path.join(root, "tools", "words.txt"), "w") as f:
            f.write("tank flag")
        code, out = self.build(root, "test")
        self.assertEqual(code, 0)
        self.assertEqual(self.run_count(), 2)
        self.assertEqual(self.files(out), {"sd/tank.txt", "sd/flag.txt", "sd/other.png"})
        # The earlier version is still there for a tree that has not moved on.
        with open(os.path.join(root, "tools", "words.txt"), "w") as f:
            f.write("tank jet")
        code, out = self.build(root, "test")
        self.assertEqual(self.run_count(), 2)
        self.assertEqual(self.files(out), {"sd/tank.txt", "sd/jet.txt", "sd/other.png"})

    def test_a_failed_generation_leaves_no_entry_and_the_tree_as_it_was(self):
        root = self.checkout("one", "tank")
        code, out = self.build(root, "test")
        self.assertEqual(code, 0)
        with open(os.path.join(root, "tools", "words.txt"), "w") as f:
            f.write("jet fail")
        code, out = self.build(root, "test")
        self.assertNotEqual(code, 0)
        self.assertEqual(self.files(out), {"sd/tank.txt"})
        entries = [n for n in os.listdir(self.cache) if not n.endswith(".lock")]
        self.assertEqual(len(entries), 1)
        # Tried again, it runs again: a failure is not remembered as a result.
        self.build(root, "test")
        self.assertEqual(self.run_count(), 3)


if __name__ == "__main__":
    unittest.main()

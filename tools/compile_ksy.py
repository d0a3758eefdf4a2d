#!/usr/bin/env python3
"""Compiles docs/world.ksy (or another .ksy) into a parser in LANGUAGE, with
the kaitai-struct-compiler package on node, offline:

  npm install --prefix build/ksc kaitai-struct-compiler@0.10.0
  tools/compile_ksy.py python build/ksy

LANGUAGE is one the compiler knows: python, javascript, java, cpp_stl, ...
The package offers only a library; tools/ksc_compile.js calls it. Needs
python3-yaml to read the .ksy.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

import yaml

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("language")
    parser.add_argument("out_dir")
    parser.add_argument("ksy", nargs="?", default=os.path.join(ROOT, "docs", "world.ksy"))
    parser.add_argument("--compiler", default=os.path.join(
        ROOT, "build", "ksc", "node_modules", "kaitai-struct-compiler"),
                        help="the package's directory (default: %(default)s)")
    parser.add_argument("--debug", action="store_true",
                        help="a parser that records each field's start and end")
    args = parser.parse_args()
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        sys.exit("compile_ksy.py: no node")
    with open(args.ksy, encoding="utf-8") as f:
        ksy = yaml.safe_load(f)
    os.makedirs(args.out_dir, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".json", encoding="utf-8") as ksy_json:
        json.dump(ksy, ksy_json)
        ksy_json.flush()
        return subprocess.run([node, os.path.join(ROOT, "tools", "ksc_compile.js"), args.compiler,
                               ksy_json.name, args.language, args.out_dir] +
                              (["debug"] if args.debug else []),
                              check=False).returncode


if __name__ == "__main__":
    sys.exit(main())

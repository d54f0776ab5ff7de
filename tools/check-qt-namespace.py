#!/usr/bin/env python3
"""Compiles every source of a build (moc output included) with -fsyntax-only against a Qt in the
namespace _vemra. Bare forward declarations of Qt classes then fail as ambiguous.

Usage: check-qt-namespace.py BUILD_DIR
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def syntax_command(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    result = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        if arg == "-c":
            continue
        result.append(arg)
    return result + ["-fsyntax-only", "-DQT_NAMESPACE=_vemra"]


def check(entry):
    command = syntax_command(entry)
    run = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stderr


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for file, code, errors in pool.map(check, entries):
            if code != 0:
                failures += 1
                print(f"FAILED: {file}\n{errors}")
    print(f"Qt namespace check: {len(entries) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

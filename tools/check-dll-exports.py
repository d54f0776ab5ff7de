#!/usr/bin/env python3
"""Checks a Windows host library with objdump -p: it exports only the three public classes and
imports Qt only from the infixed libraries (Qt5*_vemra.dll).

Usage: check-dll-exports.py OBJDUMP DLL...
"""
import re
import subprocess
import sys

PUBLIC = re.compile(r"^_ZN14ZOVEKQtManager(9QtManager|15SharedResources|19InputHandlerManager)")


def check(objdump, dll):
    text = subprocess.run([objdump, "-p", dll], capture_output=True, text=True, check=True).stdout
    problems = []
    exports = re.findall(r"^\s*\[\s*\d+\]\s+(\S+)$", text.split("[Ordinal/Name Pointer] Table", 1)[-1]
                         .split("The Function Table", 1)[0], re.M)
    if not exports:
        problems.append("no exports")
    problems += [f"exports {name}" for name in exports if not PUBLIC.match(name)]
    imports = re.findall(r"DLL Name: (\S+)", text)
    qt = [name for name in imports if name.lower().startswith("qt5")]
    if not qt:
        problems.append("imports no Qt library")
    problems += [f"imports {name}" for name in qt if not re.match(r"Qt5\w+_vemra\.dll$", name)]
    return len(exports), problems


def main():
    objdump, dlls = sys.argv[1], sys.argv[2:]
    failed = 0
    for dll in dlls:
        count, problems = check(objdump, dll)
        for problem in problems:
            print(f"FAIL {dll}: {problem}")
        if problems:
            failed += 1
        else:
            print(f"PASS {dll}: {count} exports of the public classes, Qt imported infixed")
    print(f"{len(dlls) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

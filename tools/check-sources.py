#!/usr/bin/env python3
"""Checks the library's sources against two rules of its design.

1. Qt's public interface only. The host loads the library into its own build of Qt 5, whose
   private object layouts need not be ours, so product code includes no private or qpa Qt header,
   except the allowed uses below, each in one file.
2. Folders as floors. A folder includes only folders of its own floor or below; where a lower
   floor needs a higher one, the higher one registers a callback. The one include that runs up is
   qtmanager -> appstyle (the application is given the proxy style).

3. Compiler-specific attributes only behind the macros of protocol/compilerattributes.h (the
   public header keeps its own export macro, as plug-ins compile it with their compilers).
4. Files of one concern each: no product file over 1,000 lines.

Tests, examples, benchmarks, the test helpers and the simulated desktop are not product code.

    python3 tools/check-sources.py [ROOT]   checks the tree at ROOT (default: the project)
    python3 tools/check-sources.py --self-test
                                            shows that each rule fails on a deliberate breach
"""
import os
import re
import shutil
import sys
import tempfile

# Product folders, lowest first; folders of one floor share a number. Within the top floors the
# order is the order of use: the application (qtmanager) uses the input handlers, the proxy style
# uses the application's style selection, the style plugin uses them all.
FLOORS = {
    "include": 0, "hostsdk": 0, "platform": 0, "host": 0, "protocol": 0,
    "resources": 1, "colorscheme": 1,
    "spectrumstyle": 2,
    "input": 3,
    "qtmanager": 4,
    "appstyle": 5,
    "styleplugin": 6,
}
NOT_PRODUCT = ("platform/sim/", "resources/icons/generator/")
UPWARD_ALLOWED = {("qtmanager", "appstyle")}

# (header, the one file allowed to include it)
PRIVATE_ALLOWED = {
    # The style-sheet style's base-style slot, read and written by the style selection.
    "QtWidgets/private/qstylesheetstyle_p.h": "qtmanager/styleselection.cpp",
    # QWindowSystemInterface's exported call that flushes window-system events.
    "QtGui/qpa/qwindowsysteminterface.h": "qtmanager/lifecycle.cpp",
    # A backing store's device context, for WM_PRINT.
    "QtGui/qpa/qplatformnativeinterface.h": "platform/win32/gdi.cpp",
}

ATTRIBUTE = re.compile(r"__attribute__|__declspec|\[\[gnu::|__stdcall")
ATTRIBUTE_FILES = {"protocol/compilerattributes.h", "include/ZOVEKQtManager.h"}
MAX_LINES = 1000

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PRIVATE = re.compile(r"(^|/)(private|qpa)/|_p\.h$")


def product_files(root):
    for folder in FLOORS:
        top = os.path.join(root, folder)
        for directory, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                if relative.startswith(NOT_PRODUCT):
                    continue
                yield folder, relative, path


def check(root):
    faults = []
    for folder, relative, path in product_files(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            lines = source.readlines()
        if len(lines) > MAX_LINES:
            faults.append(f"{relative}: {len(lines)} lines, more than {MAX_LINES}")
        for number, line in enumerate(lines, 1):
            if relative not in ATTRIBUTE_FILES and ATTRIBUTE.search(line.split("//")[0]):
                faults.append(f"{relative}:{number}: a compiler-specific attribute outside"
                              " protocol/compilerattributes.h")
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(2)
            where = f"{relative}:{number}"
            if PRIVATE.search(header):
                if PRIVATE_ALLOWED.get(header) != relative:
                    faults.append(f"{where}: includes the private Qt header <{header}>")
                continue
            if match.group(1) != '"':
                continue
            target = "include" if "/" not in header else header.split("/", 1)[0]
            if target not in FLOORS or target == folder:
                continue
            if FLOORS[target] > FLOORS[folder] and (folder, target) not in UPWARD_ALLOWED:
                faults.append(f'{where}: "{header}" is on a higher floor ({folder} -> {target})')
    return faults


def self_test():
    """Breaks each rule once in a copy of the product folders; the check must name each breach."""
    project = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    breaches = {
        "spectrumstyle/privateinclude.cpp": "#include <QtGui/private/qpainter_p.h>\n",
        "colorscheme/qpainclude.cpp": "#include <QtGui/qpa/qplatformpixmap.h>\n",
        "resources/upwardinclude.cpp": '#include "spectrumstyle/qspectrumstyle.h"\n',
        # An allowed header in a file other than its own.
        "qtmanager/secondslot.cpp": "#include <QtWidgets/private/qstylesheetstyle_p.h>\n",
        "input/attribute.cpp": "__attribute__((noinline)) void f() {}\n",
        "colorscheme/long.cpp": "int x;\n" * (MAX_LINES + 1),
    }
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for folder in FLOORS:
            if os.path.isdir(os.path.join(project, folder)):
                shutil.copytree(os.path.join(project, folder), os.path.join(scratch, folder))
        for relative, text in breaches.items():
            path = os.path.join(scratch, relative)
            with open(path, "w", encoding="utf-8") as breach:
                breach.write(text)
            found = [fault for fault in check(scratch) if fault.startswith(relative + ":")]
            os.remove(path)
            if found:
                print(f"self-test: caught {found[0]}")
            else:
                print(f"self-test: {relative} ({text.splitlines()[0]}) was not caught")
                failures += 1
    return 1 if failures else 0


def main(arguments):
    if arguments == ["--self-test"]:
        return self_test()
    root = arguments[0] if arguments else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-sources: {len(faults)} fault(s)")
        return 1
    print("check-sources: public Qt only, every include on its own floor or below, attributes behind"
          f" their macros, no file over {MAX_LINES} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

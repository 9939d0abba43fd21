#!/usr/bin/env python3
"""Every message box of the program has an owner, or is listed with its reason.

A box is shown through fw::ShowMessage with a window, or through
fw::TellOperator, which the screen owns on its own thread and nothing owns on
any other. So: no ShowMessage without a window, no MessageBox outside the
seam, and every file that calls TellOperator is named, with the thread its
boxes come on, in the "Boxes and their owners" list of docs/ARCHITECTURE.md.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PROGRAM = ["app", "foundation", "framework", "rating", "labelbridge", "integration", "connectors", "setup"]
# The seam itself, and the test switch that shows a box for real with the owner the seam was given.
SEAM = {"framework/Seams.cpp", "framework/Seams.h", "app/TestSwitches.cpp"}
UNOWNED = re.compile(r"\bShowMessage\s*\(\s*(nullptr|NULL|0)\s*,")
RAW_BOX = re.compile(r"\bMessageBox(A|W|ExA|ExW|IndirectA|IndirectW)?\s*\(")
TELL = re.compile(r"\bTellOperator\s*\(")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def listed_files(notes):
    start = notes.find("### Boxes and their owners")
    if start < 0:
        return None
    end = notes.find("\n#", start + 1)
    section = notes[start:end if end >= 0 else len(notes)]
    return set(re.findall(r"`([\w/]+\.(?:cpp|h))`", section))


def main():
    faults = []
    tellers = set()
    for folder in PROGRAM:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            name = path.relative_to(ROOT).as_posix()
            if name in SEAM:
                continue
            code = strip_comments(path.read_text(encoding="utf-8", errors="replace"))
            for number, line in enumerate(code.splitlines(), 1):
                if UNOWNED.search(line):
                    faults.append(f"{name}:{number}: a box with no owner: {line.strip()}")
                if RAW_BOX.search(line):
                    faults.append(f"{name}:{number}: a box past the seam: {line.strip()}")
            if TELL.search(code):
                tellers.add(name)
    listed = listed_files((ROOT / "docs/ARCHITECTURE.md").read_text(encoding="utf-8"))
    if listed is None:
        faults.append("docs/ARCHITECTURE.md has no section \"Boxes and their owners\"")
        listed = set()
    for name in sorted(tellers - listed):
        faults.append(f"{name}: shows boxes through fw::TellOperator but the notes do not list it with its thread")
    for name in sorted(listed - tellers):
        faults.append(f"{name}: listed among the boxes' owners but shows none through fw::TellOperator")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""check-notes-names.py [NOTES...]: every file, class, member and code name
that the notes write in backticks must exist in the source tree.

What a backticked text is taken for (each word of it on its own):
- a path: it holds "/" or ends in a source file's extension. It must name a
  file or folder of the tree; without "/" a file of that name anywhere; a path
  without extension may name the stem of a file (`foundation/StampedSections`);
  "<...>" and "*" stand for any text. Paths under `build/` are made by the
  build and absolute paths are the host's: neither is checked.
- `X::Y`: a member of X. The sources without comments and string texts must
  write `X::Y`, or declare Y inside the class, struct, enum or namespace X.
- a code name: an identifier with "_" in it, a CamelCase one (an upper-case
  letter after a lower-case one), a class or interface name ("C" or "I" and
  capitals before lower-case: `CJUXXVNDlg`), or one written as a call
  (`reply(mode)`).
  It must appear as a whole word in the sources without their comments
  (settings keys and element names are texts there, so texts count); a
  Win32 name also counts as its A/W form (`CreateProcess`).
Everything else (plain words, all-capital words, quoted texts, numbers,
commands) is prose and not checked.
"""
import fnmatch
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DEFAULT_NOTES = ["docs/ARCHITECTURE.md"]

# Names the notes may write that the tree cannot hold, each with why.
ALLOWED = {
}

SOURCE_EXTENSIONS = (".cpp", ".h", ".rc", ".sh", ".py", ".cmake", ".txt", ".layout", ".ini", ".def",
                     ".sql", ".xml", ".md")
C_LIKE = (".cpp", ".h", ".rc", ".def")

IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
MEMBER = re.compile(r"^[A-Za-z_]\w*(::[A-Za-z_~]\w*)+$")


def tree_files():
    try:
        out = subprocess.run(["git", "-C", ROOT, "ls-files", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True, text=True).stdout
        files = [f for f in out.splitlines() if os.path.isfile(os.path.join(ROOT, f))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, subfolders, names in os.walk(ROOT):
            rel = os.path.relpath(folder, ROOT)
            subfolders[:] = [d for d in subfolders
                             if d != ".git" and not (rel == "." and (d.startswith("build") or d == "Testing"))]
            files += [os.path.normpath(os.path.join(rel, n)) for n in names]
    return sorted(f.replace(os.sep, "/") for f in files)


# C and C++ text in pieces: plain code, a comment, a string or character text.
C_PIECES = re.compile(r"[^/\"']+|//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'|.", re.S)


def split_c(text):
    """(code with its texts, code alone): comments left out of both."""
    with_texts, alone = [], []
    for piece in C_PIECES.findall(text):
        first = piece[0]
        if first == "/" and piece[1:2] in ("/", "*"):
            continue
        with_texts.append(piece)
        alone.append(" " if first in "\"'" else piece)
    return "".join(with_texts), "".join(alone)
WORD_BYTES = bytes(c if chr(c).isascii() and (chr(c).isalnum() or chr(c) == "_") else 32 for c in range(256))


class Tree:
    def __init__(self, notes):
        self.files = tree_files()
        self.folders = set()
        for f in self.files:
            parts = f.split("/")[:-1]
            for k in range(1, len(parts) + 1):
                self.folders.add("/".join(parts[:k]))
        self.basenames = {f.rsplit("/", 1)[-1] for f in self.files}
        # The notes and this checker name what they check: neither counts.
        prose = {os.path.normpath(n).replace(os.sep, "/") for n in notes}
        prose.add(os.path.relpath(os.path.abspath(__file__), ROOT).replace(os.sep, "/"))
        c_like, other = [], []
        for f in self.files:
            name = f.rsplit("/", 1)[-1]
            if ("." in name and not f.endswith(SOURCE_EXTENSIONS)) or f.endswith(".md") or f in prose \
                    or f.startswith("Testing/"):
                continue
            try:
                with open(os.path.join(ROOT, f), encoding="utf-8", errors="replace") as handle:
                    (c_like if f.endswith(C_LIKE) else other).append(handle.read())
            except OSError:
                continue
        c_text = "\n".join(c_like)
        # Code names: the sources without comments (texts kept: keys, tags);
        # members: the C and C++ code alone.
        with_texts, self.code = split_c(c_text)
        named = with_texts + "\n" + "\n".join(other)
        self.words = set(named.encode("utf-8").translate(WORD_BYTES).split())
        self.heads = {}
        head = re.compile(r"(?:class|struct|enum|namespace)\s+(?:class\s+)?(\w+)[^;{()]*\{")
        for m in head.finditer(self.code):
            if m.start() == 0 or not (self.code[m.start() - 1].isalnum() or self.code[m.start() - 1] == "_"):
                self.heads.setdefault(m.group(1), []).append(m.end())
        self.bodies = {}

    def has_path(self, path):
        pattern = re.sub(r"<[^>]*>", "*", path)
        if "/" not in pattern.rstrip("/"):
            if pattern.endswith("/"):
                return any(d.rsplit("/", 1)[-1] == pattern[:-1] for d in self.folders)
            if pattern in self.basenames:
                return True
            return any(fnmatch.fnmatchcase(b, pattern) or fnmatch.fnmatchcase(b, pattern + ".*")
                       for b in self.basenames)
        pattern = pattern.rstrip("/")
        if "*" in pattern:
            return any(fnmatch.fnmatchcase(f, pattern) for f in self.files + sorted(self.folders))
        if pattern in self.folders or pattern in self.files:
            return True
        return any(f.startswith(pattern + ".") and "/" not in f[len(pattern):] for f in self.files)

    def has_word(self, name):
        return any(w.encode() in self.words for w in (name, name + "A", name + "W"))

    def scope_bodies(self, scope):
        if scope not in self.bodies:
            bodies = []
            for start in self.heads.get(scope, []):
                depth = 1
                for brace in re.compile(r"[{}]").finditer(self.code, start):
                    depth += 1 if brace.group(0) == "{" else -1
                    if not depth:
                        bodies.append(self.code[start:brace.start()])
                        break
            self.bodies[scope] = bodies
        return self.bodies[scope]

    def has_member(self, name):
        written = re.compile(r"(?<!\w)" + re.escape(name) + r"(?!\w)")
        at = self.code.find(name)
        while at >= 0:
            if written.match(self.code, at):
                return True
            at = self.code.find(name, at + 1)
        scope, member = name.split("::")[-2:]
        declared = re.compile(r"(?<![\w.>])" + re.escape(member) + r"\b")
        return any(declared.search(body) for body in self.scope_bodies(scope))


def looks_like_path(word):
    if word.startswith(("/", "build/", "$")) or "\\" in word or "://" in word:
        return False
    if "/" in word:
        return bool(re.match(r"^[\w.<>*-]+(/[\w.<>*-]+)*/?$", word))
    return bool(re.match(r"^[\w<>*-]+(\.[\w<>*-]+)*$", word)) and word.endswith(SOURCE_EXTENSIONS[:-1])


def looks_like_code_name(word, called):
    if not IDENTIFIER.match(word):
        return False
    return called or "_" in word.strip("_") or bool(re.search(r"[a-z][A-Z]|^[CI][A-Z]+[a-z]", word))


def names_in(notes_text):
    """(line, name, kind) for every name a backticked text holds."""
    for span in re.finditer(r"`([^`]+)`", notes_text):
        line = notes_text.count("\n", 0, span.start()) + 1
        for raw in span.group(1).split():
            if raw.startswith(('"', "'", "%", "-")):
                continue
            called = False
            word = raw.rstrip(",;:")
            m = re.match(r"^([A-Za-z_][\w:]*)\(", word)
            if m:
                word, called = m.group(1), True
            if MEMBER.match(word):
                yield line, word, "member"
            elif looks_like_path(word):
                yield line, word, "path"
            elif looks_like_code_name(word, called):
                yield line, word, "name"


def missing_names(tree, note, text):
    for line, name, kind in names_in(text):
        if name in ALLOWED:
            continue
        if not {"path": tree.has_path, "member": tree.has_member, "name": tree.has_word}[kind](name):
            yield "%s:%d: %s `%s` is not in the sources" % (note, line, kind, name)


# The rules against the tree itself: what exists passes, what does not is
# found, prose is left alone, and comments and texts never stand for code.
SELF_CHECK = {
    "exists": ["`app/CJUXXVNDlgPrint.cpp`", "`foundation/StampedSections`", "`CJUXXVNDlgFrame.cpp`", "`tests/*_support`",
               "`standins/worldship/layouts/worldship-<generation>.layout`", "`golden/`", "`CJUXXVNDlg::OnPrint`",
               "`CRateWrapper::m_bWrapperInUse`", "`vocabulary::kUspsTracking`", "`RateAllClasses`", "`CJUXXVNDlg`",
               "`QS_TEST_MESSAGE_LOG`", "`CreateProcess`", "`qs_add_wine_test(name ...)`"],
    "missing": ["`app/CJUXXVNDlgPrinted.cpp`", "`foundation/StampedSectionsGone`", "`CJUXXVNDlgGone.cpp`",
                "`CJUXXVNDlg::OnPrinted`", "`CRateWrapper::m_bGone`", "`vocabulary::kNoSuchClass`",
                "`RateNoClasses`", "`CJUXXVNDlgGone`", "`QS_NO_SUCH_SWITCH`", "`no_such_call(x)`"],
    "prose": ["`Count`", "`\"program\" \"job\"`", "`make bench`", "`build/wine-env/clean-prefix`", "`C.UTF-8`",
              "`HKCU\\Software\\Tolvane`", "`OPTION=2`", "`PACKAGECOUNT`", "`std::vector<BYTE>`"],
}


def self_check(tree):
    faults = []
    for kind, spans in SELF_CHECK.items():
        for span in spans:
            names = list(names_in(span))
            missing = list(missing_names(tree, "self-check", span))
            if kind == "prose" and names:
                faults.append("%s is prose, yet checked as %s" % (span, names[0][2]))
            elif kind != "prose" and len(names) != 1:
                faults.append("%s is not taken for one name" % span)
            elif (kind == "missing") != bool(missing):
                faults.append("%s %s, yet the check says otherwise" % (span, kind == "exists" and "exists" or
                                                                     "is missing"))
    code = "// CX::Said\nconst char* t = \"CX::Quoted // no\"; /* CX::Kept\n */ int CX::Real() { return '/'; }\n"
    with_texts, alone = split_c(code)
    if "Said" in with_texts or "Kept" in with_texts or "Quoted" not in with_texts:
        faults.append("comments are not left out or texts not kept: %r" % with_texts)
    if "Quoted" in alone or "CX::Real()" not in alone:
        faults.append("texts are not left out of the code alone: %r" % alone)
    for fault in faults:
        print("check-notes-names --self-check: " + fault)
    if not faults:
        print("check-notes-names --self-check: the rules find what is missing and leave prose alone")
    return 1 if faults else 0


def main(argv):
    if argv[1:] == ["--self-check"]:
        return self_check(Tree(DEFAULT_NOTES))
    notes = argv[1:] or DEFAULT_NOTES
    tree = Tree(notes)
    missing = []
    checked = 0
    for note in notes:
        with open(os.path.join(ROOT, note), encoding="utf-8") as handle:
            text = handle.read()
        checked += sum(1 for _, name, _ in names_in(text) if name not in ALLOWED)
        missing += list(missing_names(tree, note, text))
    for m in missing:
        print(m)
    if missing:
        print("check-notes-names: %d of %d names the notes write do not exist" % (len(missing), checked))
        return 1
    print("check-notes-names: all %d names the notes write exist" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The docs check: what the documents name is what the tree holds.

For README.md, CHANGELOG.md, docs/*.md, the pages in docs/ subfolders that they link to, and
res/README.txt.in (the zip's readme):
- every repository path and source file name they show exists, every link's file and heading;
- every command line they show for one of the project's scripts is one the script accepts,
  read from the usage lines of the script's header (`#     scripts/NAME SYNOPSIS   what`) and,
  for an argument whose values the script lists, from the script's `case` on that argument; a
  script without a usage line takes no arguments;
- every CMake label and test name they name is defined, and every label is in the README's
  table of labels;
- the figures they state that the portable core computes are what it computes with the settings
  Tuvo starts with (tuvo_docs_figures): the lens's share of the screen and its size, the disc's
  size and the trail's pen, in sentences and in tables with a column of scales; the trail's
  positions and the time they span; the beat;
- every combination of two or more modifiers and a key they name is one of the program's mode
  keys, and the README's table of keys lists the program's, in order;
- the version they name (but for the changelog) is the one CMakeLists.txt sets;
- the changelog's versions and commits are the history's (check_changelog says how);
- the zip's readme names only files the release package installs.
One line per mismatch, with the file and line; exit status 1 if there is any.
"""
import argparse
import fnmatch
import math
import os
import re
import shlex
import subprocess
import sys

problems = []


def report(doc, line, text):
    problems.append((doc, line, text))


def tracked_files(root):
    """Path and mode of every file in the repository (of the tree, outside a git checkout)."""
    files = {}
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-s"], capture_output=True,
                             text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        for folder, subfolders, names in os.walk(root):
            subfolders[:] = [d for d in subfolders if d not in (".git", "build")]
            for name in names:
                path = os.path.join(folder, name)
                mode = "100755" if os.access(path, os.X_OK) else "100644"
                files[os.path.relpath(path, root)] = mode
        return files
    for row in out.splitlines():
        meta, path = row.split("\t", 1)
        files[path] = meta.split()[0]
    return files


class Document:
    """A document's text, its code (spans and indented blocks) with line numbers, its links."""

    def __init__(self, root, name):
        self.name = name
        with open(os.path.join(root, name), encoding="utf-8") as f:
            self.text = f.read()
        self.markdown = name.endswith(".md")

    def line_of(self, offset):
        return self.text.count("\n", 0, offset) + 1

    def code(self):
        """(offset, text) of every inline code span and every line of an indented code block;
        the whole text of a plain-text document."""
        if not self.markdown:
            return [(0, self.text)]
        return self.blocks() + self.spans()

    def blocks(self):
        """(offset, text) of every line of an indented code block."""
        pieces = []
        in_block = False
        previous_blank = True
        offset = 0
        for line in self.text.split("\n"):
            indented = line.startswith("    ") and not line.lstrip().startswith(("- ", "|"))
            if indented and (previous_blank or in_block):
                in_block = True
                pieces.append((offset + 4, line[4:]))
            elif line.strip():
                in_block = False
            previous_blank = not line.strip()
            offset += len(line) + 1
        return pieces

    def spans(self):
        """(offset, text) of every inline code span outside the code blocks."""
        if not self.markdown:
            return []
        blocks = self.blocks()
        return [(m.start(1), m.group(1).replace("\n", " "))
                for m in re.finditer(r"(?<!`)`([^`]+)`(?!`)", self.text)
                if not any(start <= m.start() < start + len(text) for start, text in blocks)]

    def links(self):
        if not self.markdown:
            return []
        return [(m.start(), m.group(1)) for m in re.finditer(r"\]\(([^)\s]+)\)", self.text)]

    def headings(self):
        return {slug(m.group(1)) for m in re.finditer(r"^#+\s+(.+?)\s*$", self.text, re.M)}


def slug(heading):
    """The anchor a heading gets on a Markdown page: lower case, punctuation dropped, spaces to
    hyphens."""
    heading = re.sub(r"[^\w\- ]", "", heading.lower())
    return heading.replace(" ", "-")


# --- paths ---------------------------------------------------------------------------------

SOURCE_SUFFIXES = (".cpp", ".h", ".sh", ".py", ".cmake", ".in", ".rc", ".md")


def check_paths(doc, files, folders, top_level):
    tops = "|".join(re.escape(t) for t in sorted(top_level))
    path_re = re.compile(r"(?<![\w./$-])((?:%s)(?:/[\w.*@-]*)*)" % tops)
    names = {os.path.basename(f) for f in files}
    for start, text in doc.code():
        for m in path_re.finditer(text):
            path = m.group(1).rstrip(".,:;")
            if "/" not in path and path not in files:
                continue  # a bare word that happens to be a folder's name
            where = doc.line_of(start + m.start())
            if "*" in path:
                if not any(fnmatch.fnmatch(f, path) for f in files):
                    report(doc.name, where, f"no file matches `{path}`")
            elif path.rstrip("/") not in files and path.rstrip("/") not in folders:
                report(doc.name, where, f"`{path}` is not in the repository")
        for m in re.finditer(r"(?<![\w./*-])([\w-]+(?:\.[\w-]+)*)(?![\w/-])", text):
            name = m.group(1)
            if name.endswith(SOURCE_SUFFIXES) and "." in name and name not in names:
                report(doc.name, doc.line_of(start + m.start()),
                       f"no file named `{name}` in the repository")


def linked_target(doc, target):
    """The repository path and anchor of a link, or None for a link out of the repository."""
    if re.match(r"[a-z]+:", target):
        return None
    path, _, anchor = target.partition("#")
    linked = os.path.normpath(os.path.join(os.path.dirname(doc.name), path)) if path \
        else doc.name
    return linked, path, anchor


def linked_pages(doc, files):
    """The Markdown pages under docs/ that the document links to."""
    pages = set()
    for _, target in doc.links():
        found = linked_target(doc, target)
        if found and found[0].startswith("docs/") and found[0].endswith(".md") \
                and found[0] in files:
            pages.add(found[0])
    return sorted(pages)


def check_links(doc, root, documents):
    for start, target in doc.links():
        found = linked_target(doc, target)
        if found is None:
            continue
        linked, path, anchor = found
        where = doc.line_of(start)
        if not os.path.exists(os.path.join(root, linked)):
            report(doc.name, where, f"the link's file `{path}` does not exist")
        elif anchor:
            other = documents.get(linked)
            if other is None or anchor not in other.headings():
                report(doc.name, where, f"no heading `#{anchor}` in {linked}")


# --- scripts and their command lines -------------------------------------------------------

METAVAR = re.compile(r"^[A-Z][A-Z0-9_]*(\.\w+)?$")


class Script:
    def __init__(self, root, path):
        self.path = path
        with open(os.path.join(root, path), encoding="utf-8") as f:
            self.text = f.read()
        self.synopses = []
        for m in re.finditer(r"^#\s+%s\b(.*)$" % re.escape(path), self.text, re.M):
            self.synopses.append(" ".join(re.split(r"\s{2,}", m.group(1).strip())[0].split()))

    def values_of(self, metavar):
        """The patterns the script's `case` on this argument accepts, or None for any word."""
        name = metavar.split(".")[0].lower()
        m = re.search(r"case \"?\$\{?%s\}?\"? in\n(.*?)\n\s*esac" % re.escape(name),
                      self.text, re.S)
        if not m:
            return None
        values = []
        for branch in re.finditer(r"^\s*([^\s()#][^)]*)\)", m.group(1), re.M):
            values += [v.strip() for v in branch.group(1).split("|") if v.strip() != "*"]
        return values or None

    def grammar(self, synopsis):
        """A regular expression over the arguments, each followed by a unit separator."""
        def item(token):
            repeat = token.endswith(("...", "…"))
            token = token.rstrip(".…") if repeat else token
            if METAVAR.match(token):
                values = self.values_of(token)
                word = "[^\x1f]+" if values is None else "|".join(
                    [re.escape(token)] + [fnmatch.translate(v)[4:-3] for v in values])
            else:
                word = "|".join(re.escape(v) for v in token.split("|"))
            pattern = f"(?:{word})\x1f"
            return f"(?:{pattern})+" if repeat else pattern

        out = ""
        for group in re.finditer(r"\[([^\]]*)\](\.\.\.|…)?|(\S+)", synopsis):
            if group.group(3) is not None:
                out += item(group.group(3))
            else:
                inner = "".join(item(t) for t in group.group(1).split())
                out += f"(?:{inner})*" if group.group(2) else f"(?:{inner})?"
        return re.compile(out + r"\Z")

    def accepts(self, words):
        joined = "".join(w + "\x1f" for w in words)
        return any(self.grammar(s).match(joined) for s in (self.synopses or [""]))


def check_command_lines(doc, scripts):
    names = "|".join(re.escape(p) for p in sorted(scripts, key=len, reverse=True))
    command_re = re.compile(r"(?<![\w/.-])(source\s+)?(%s)(?![\w.-])([^;&|#)]*)" % names)
    spans = {start for start, _ in doc.spans()}
    for start, text in doc.code():
        for m in command_re.finditer(text):
            if m.group(1):
                continue  # sourced: it defines functions and takes no arguments
            if start in spans and text.strip() == m.group(2):
                continue  # the script named in a sentence, not a command line
            script = scripts[m.group(2)]
            rest = m.group(3).strip()
            where = doc.line_of(start + m.start())
            if "[" in rest or "…" in rest or "..." in rest or re.search(r"\w\|\w", rest):
                synopsis = " ".join(rest.split())
                if synopsis not in script.synopses:
                    shown = "; ".join(script.synopses) or "no arguments"
                    report(doc.name, where, f"`{m.group(2)} {synopsis}` is not the script's "
                           f"usage ({shown})")
                continue
            try:
                words = shlex.split(rest)
            except ValueError:
                words = rest.split()
            if not script.accepts(words):
                shown = "; ".join(script.synopses) or "no arguments"
                report(doc.name, where, f"`{m.group(2)} {rest}` is not accepted by the script "
                       f"(usage: {shown})")


# --- labels and test names -----------------------------------------------------------------

def defined_labels_and_tests(root, files):
    labels, tests, suites = set(), set(), set()
    for path in files:
        if not (path.endswith(("CMakeLists.txt", ".cmake", ".cpp"))):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        labels.update(re.findall(r"\bLABELS\s+(\w+)", text))
        for name in re.findall(r"add_test\(\s*NAME\s+(\S+)", text):
            tests.add(re.sub(r"\$\{\w+\}", "*", name))
        for suite, case in re.findall(r"\b(?:TEST|TEST_F|TEST_P|TYPED_TEST)\(\s*(\w+)\s*,"
                                      r"\s*(\w+)\s*\)", text):
            suites.add(suite)
            tests.add(f"{suite}.{case}")
    return labels, tests, suites


def check_labels_and_tests(doc, labels, tests, suites):
    def known_test(name):
        return any(fnmatch.fnmatchcase(name, t) or fnmatch.fnmatchcase(t, name) for t in tests)

    if not doc.markdown:
        return
    for start, text in doc.code():
        for m in re.finditer(r"(?:^|\s)-L\s+'?(\w+)", text):
            if m.group(1) not in labels and not METAVAR.match(m.group(1)):
                report(doc.name, doc.line_of(start + m.start()), f"no CMake label `{m.group(1)}`")
        for m in re.finditer(r"(?<![\w.\\/-])\^?\(?([A-Z][A-Za-z0-9]*)\\?\.(\*|[A-Z]\w*)?"
                             r"(?=[\s'\"`|)]|$)", text):
            suite, case = m.group(1), m.group(2)
            where = doc.line_of(start + m.start())
            if suite not in suites and not known_test(f"{suite}.*"):
                report(doc.name, where, f"no test suite `{suite}`")
            elif case and case != "*" and not known_test(f"{suite}.{case}"):
                report(doc.name, where, f"no test `{suite}.{case}`")
    for m in re.finditer(r"\blabels?\s+`(\w+)`", doc.text):
        if m.group(1) not in labels:
            report(doc.name, doc.line_of(m.start()), f"no CMake label `{m.group(1)}`")
    for m in re.finditer(r"`(\w+)` suite\b", doc.text):
        if m.group(1) not in suites:
            report(doc.name, doc.line_of(m.start()), f"no test suite `{m.group(1)}`")


def labels_table(doc):
    """The labels of the table whose first column is headed `label`."""
    m = re.search(r"^\| label \|.*\n\|[-| ]+\|\n((?:\|.*\n?)*)", doc.text, re.M)
    if not m:
        return None, 0
    return re.findall(r"^\| `(\w+)` \|", m.group(1), re.M), doc.line_of(m.start())


# --- figures -------------------------------------------------------------------------------

# A lens's size stated without its screen is that of the 1920 × 1080 screen the tests and the
# measurements run on.
TEST_SCREEN = (1920, 1080)


class Figures:
    """What tuvo_docs_figures gives, each figure asked once."""

    def __init__(self, program):
        self.program = program
        self.cache = {}

    def __call__(self, *args):
        if args not in self.cache:
            out = subprocess.run([self.program, *map(str, args)], capture_output=True, text=True,
                                 check=True).stdout
            self.cache[args] = [int(n) for n in out.split()]
        return self.cache[args]

    def lens(self, width, height):
        return tuple(self("lens", width, height))


def clauses(doc):
    """(offset, text) of every sentence or clause of the prose, and of every table row on its
    own, so that the figures of one row are read with that row's subject."""
    pieces = []
    offset = 0
    prose, prose_start = [], 0
    for line in doc.text.split("\n") + [""]:
        if line.startswith("|") or not line.strip():
            text = " ".join(prose)
            at = prose_start
            for clause in re.split(r"(?<=[.;])\s", text):
                pieces.append((at, clause))
                at += len(clause) + 1
            prose = []
            if line.startswith("|"):
                pieces.append((offset, line))
        else:
            if not prose:
                prose_start = offset
            prose.append(line)
        offset += len(line) + 1
    return pieces


def percent_of(clause):
    """The one scale a clause names (`at 150 %`, `144 DPI`) as DPI; 96 where it names none, None
    where it names several."""
    scales = {int(p) * 96 // 100 for p in re.findall(r"(\d+)\s+%", clause)}
    scales |= {int(d) for d in re.findall(r"(\d+)\s+DPI", clause)}
    return 96 if not scales else scales.pop() if len(scales) == 1 else None


def check_figures(doc, figures):
    positions, beat = figures("trail")
    for start, clause in clauses(doc):
        def where(m, start=start):
            return doc.line_of(start + m.start())

        about = [w for w in ("disc", "pen") if re.search(r"\b%ss?\b" % w, clause)]
        if re.search(r"\bhighlight\b", clause) and "pen" not in about and "disc" not in about:
            about.append("disc")  # the disc is the highlight that has a size
        stated = set()
        for m in re.finditer(r"(\d+)(?:\s+pixels)?(?:\s+across)?\s+at\s+(\d+)\s+%",
                             clause if len(about) == 1 else ""):
            stated.add(m.start(1))
            said, dpi = int(m.group(1)), int(m.group(2)) * 96 // 100
            built = figures(about[0], dpi)[-1]
            if said != built:
                report(doc.name, where(m), f"the {about[0]} at {m.group(2)} % is said to be "
                       f"{said} pixels; the build gives {built}")
        # The disc's size in the other shapes it is stated in: "a disc of 81", "the 81 × 81
        # highlight", "81 pixels across", at the clause's one scale.
        disc = r"(?:disc|highlight)(?:'s)?(?:\s+window)?"
        shapes = [r"\b%s\s+(?:of\s+|is\s+)?(\d+)(?:\s*[×x]\s*(\d+))?(?!\s*%%)" % disc,
                  r"\b(\d+)\s*[×x]\s*(\d+)\s+%s" % disc,
                  r"\b(\d+)-pixels?\s+%s()" % disc,
                  r"\b(\d+)\s+pixels\s+across()"]
        dpi = percent_of(clause)
        for shape in shapes if about == ["disc"] and dpi else []:
            for m in re.finditer(shape, clause):
                if m.start(1) in stated:
                    continue
                stated.add(m.start(1))
                said = {int(g) for g in m.groups() if g}
                built = figures("disc", dpi)[0]
                if said != {built}:
                    report(doc.name, where(m), f"the disc at {dpi * 100 // 96} % is said to be "
                           f"{' × '.join(g for g in m.groups() if g)} pixels; the build gives "
                           f"{built}")
        for m in re.finditer(r"(\d+)\s+points", clause if about == ["pen"] else ""):
            if int(m.group(1)) != figures("pen", 96)[0]:
                report(doc.name, where(m), f"the trail's pen is said to be {m.group(1)} points; "
                       f"the build gives {figures('pen', 96)[0]}")
        # The trail: its positions, and the time they span, one beat apart.
        trail = re.search(r"\b(?:trail|Ribbon)", clause)
        for m in re.finditer(r"(\d+)\s+(?:positions|points)(?:\s+\((\d+(?:\.\d+)?)\s+"
                             r"seconds?\))?", clause if trail and "pen" not in about else ""):
            if int(m.group(1)) != positions:
                report(doc.name, where(m), f"the trail is said to keep {m.group(1)} positions; "
                       f"the build keeps {positions}")
            span = (positions - 1) * beat / 1000
            if m.group(2) and abs(float(m.group(2)) - span) > 0.05:
                report(doc.name, where(m), f"the trail's positions are said to span "
                       f"{m.group(2)} s; {positions} positions {beat} ms apart span {span:g} s")
        for m in re.finditer(r"(\d+)\s*ms\s+beat|\bbeat\s+of\s+(\d+)\s*ms", clause):
            if int(m.group(1) or m.group(2)) != beat:
                report(doc.name, where(m), f"the beat is said to be {m.group(1) or m.group(2)} "
                       f"ms; the build's is {beat} ms")
        # The lens's size: "the 600 × 337 lens", "a lens of 600 × 337", on the screen named in
        # the clause after it ("for 1920 × 1080"), else on the test screen.
        for m in re.finditer(r"\b(\d+)\s*[×x]\s*(\d+)\s+lens\b|\blens(?:'s)?\s+(?:window\s+)?"
                             r"(?:of\s+|is\s+|stayed\s+)(\d+)\b(?:\s*[×x]\s*(\d+))?(?!\s*[%/])",
                             clause):
            screen = re.compile(r"\b(?:for|on)\s+(?:an?\s+)?(\d+)\s*[×x]\s*(\d+)").search(
                clause, m.end())
            size = (int(screen.group(1)), int(screen.group(2))) if screen else TEST_SCREEN
            built = figures.lens(*size)
            said = [int(g) for g in m.groups() if g]
            if (len(said) == 2 and tuple(said) != built) or (len(said) == 1 and
                                                              said[0] not in built):
                report(doc.name, where(m), f"the lens on a {size[0]} × {size[1]} screen is said "
                       f"to be {' × '.join(map(str, said))}; the build gives "
                       f"{built[0]} × {built[1]}")
    check_figure_tables(doc, figures)

    text = doc.text.replace("\n", " ")
    words = {"half": "1/2", "a third": "1/3", "a quarter": "1/4", "a fifth": "1/5",
             "an eighth": "1/8"}
    share = r"(\d+/\d+|%s)\s+of\s+the\s+screen's\s+width\s+and\s+height" % "|".join(
        w.replace(" ", r"\s+") for w in words)
    for m in re.finditer(r"lens[^.]*?" + share, text):
        said = " ".join(m.group(1).split())
        num, den = (int(n) for n in words.get(said, said).split("/"))
        if figures.lens(den * 1000, den * 1000) != (num * 1000, num * 1000):
            w, _ = figures.lens(16000, 16000)
            w, d = w // math.gcd(w, 16000), 16000 // math.gcd(w, 16000)
            report(doc.name, doc.line_of(m.start()),
                   f"the lens is said to take {m.group(1)} of the screen's width and height; "
                   f"the build gives {w}/{d}")
    for m in re.finditer(r"lens[^.]*?(\d+)\s+×\s+(\d+)\s+on\s+an?\s+(\d+)\s+×\s+(\d+)\s+screen",
                         text):
        said = (int(m.group(1)), int(m.group(2)))
        built = figures.lens(int(m.group(3)), int(m.group(4)))
        if said != built:
            report(doc.name, doc.line_of(m.start()),
                   f"the lens on a {m.group(3)} × {m.group(4)} screen is said to be "
                   f"{said[0]} × {said[1]}; the build gives {built[0]} × {built[1]}")


def check_figure_tables(doc, figures):
    """A table with a column of scales (headed `DPI`): in each row, the disc, the trail's pen and
    the lens are what the build gives at that row's scale (the lens on the screen the text before
    the table names, else on the test screen)."""
    for table in re.finditer(r"^(\|.*\|)\n\|[-| :]+\|\n((?:\|.*\n?)*)", doc.text, re.M):
        header = [c.strip() for c in table.group(1).strip("|").split("|")]
        if not header or header[0] != "DPI":
            continue
        screens = re.findall(r"(\d+)\s*×\s*(\d+)\s+screen", doc.text[:table.start()])
        screen = tuple(int(n) for n in screens[-1]) if screens else TEST_SCREEN
        points = re.search(r"pen\s*\((\d+)\s+points\)", table.group(1))
        if points and int(points.group(1)) != figures("pen", 96)[0]:
            report(doc.name, doc.line_of(table.start()), f"the trail's pen is said to be "
                   f"{points.group(1)} points; the build gives {figures('pen', 96)[0]}")
        row_start = table.start(2)
        for row in table.group(2).splitlines(keepends=True):
            cells = [c.strip() for c in row.strip().strip("|").split("|")]
            where = doc.line_of(row_start)
            row_start += len(row)
            dpi = re.match(r"\d+", cells[0])
            for head, cell in zip(header[1:], cells[1:]) if dpi else []:
                numbers = [int(n) for n in re.findall(r"\d+", cell)]
                if not numbers:
                    continue
                if re.match(r"disc\b", head) and numbers[0] != figures("disc", dpi.group())[0]:
                    report(doc.name, where, f"the disc at {dpi.group()} DPI is said to be "
                           f"{numbers[0]}; the build gives {figures('disc', dpi.group())[0]}")
                if "pen" in head and numbers[0] != figures("pen", dpi.group())[1]:
                    report(doc.name, where, f"the trail's pen at {dpi.group()} DPI is said to be "
                           f"{numbers[0]} pixels; the build gives {figures('pen', dpi.group())[1]}")
                if re.match(r"lens\b", head) and len(numbers) > 1 and \
                        tuple(numbers[:2]) != figures.lens(*screen):
                    report(doc.name, where, f"the lens on a {screen[0]} × {screen[1]} screen is "
                           f"said to be {numbers[0]} × {numbers[1]}; the build gives "
                           f"{' × '.join(map(str, figures.lens(*screen)))}")


# --- the mode keys -------------------------------------------------------------------------

# A key combination as the documents write it: modifiers, then the key.
COMBINATION = re.compile(r"(?<![\w+])((?:(?:Win|Ctrl|Alt|Shift)\+)+)([A-Z0-9]\w*)(?![\w+])")


def check_mode_keys(doc, keys):
    """A combination of two or more modifiers and a key is a mode key: one of the program's key
    table (`keys`: action and name, in the table's order); and the table of keys (first column
    `keys`) lists the program's in its order, the toggle's row saying "OFF", the step's "next"."""
    names = [name for _, name in keys]
    for m in COMBINATION.finditer(doc.text):
        if m.group(1).count("+") >= 2 and m.group(0) not in names:
            report(doc.name, doc.line_of(m.start()), f"{m.group(0)} is not a mode key of the "
                   f"program ({', '.join(names)})")
    table = re.search(r"^\| keys \|.*\n\|[-| ]+\|\n((?:\|.*\n?)*)", doc.text, re.M)
    if not table:
        return
    rows = [(row, COMBINATION.search(row.split("|")[1])) for row in table.group(1).splitlines()]
    listed = [key.group(0) for _, key in rows if key]
    if listed != names:
        report(doc.name, doc.line_of(table.start()), f"the table of keys lists "
               f"{', '.join(listed)}; the program's are {', '.join(names)}")
    said = {"toggle": "OFF", "step": "next"}
    for row, key in rows:
        action = next((a for a, name in keys if key and name == key.group(0)), None)
        if action and said[action] not in row.split("|", 2)[2]:
            report(doc.name, doc.line_of(table.start()), f"the row of {key.group(0)} does not "
                   f"say \"{said[action]}\", as the key that does a {action} of the mode")

# --- the version ---------------------------------------------------------------------------

def check_version(doc, version):
    """The version the README and docs/ name, in a zip's name, the About box or the status, is
    the one in CMakeLists.txt (the changelog names every version and is left out)."""
    shown = r"Tuvo-(\d+(?:\.\d+){3})-|Ver\.:(\d+(?:-\d+){3})|Version (\d+(?:\.\d+){3})"
    for m in re.finditer(shown, doc.text):
        said = next(g for g in m.groups() if g).replace("-", ".")
        if said != version:
            report(doc.name, doc.line_of(m.start()),
                   f"version {said}; CMakeLists.txt sets {version}")


# --- the zip's readme ----------------------------------------------------------------------

def check_package_names(doc, root):
    with open(os.path.join(root, "cmake/release_package.cmake"), encoding="utf-8") as f:
        package = f.read()
    installed = {"Tuvo.exe"} if "install(TARGETS Tuvo" in package else set()
    for files in re.findall(r"install\(FILES([^)]*)DESTINATION", package):
        installed.update(os.path.basename(f) for f in files.split())
    for m in re.finditer(r"(?<![\w.-])([\w-]+\.(?:exe|txt))\b", doc.text):
        if m.group(1) not in installed:
            report(doc.name, doc.line_of(m.start()),
                   f"`{m.group(1)}` is not in the release package ({', '.join(sorted(installed))})")

# --- the changelog's versions and commits -------------------------------------------------

def git(root, *args):
    """Git's output in the checkout, or None where git fails (an unknown commit, no checkout)."""
    done = subprocess.run(["git", "-C", root, *args], capture_output=True, text=True,
                          env={**os.environ, "TZ": "UTC"})
    return done.stdout.strip() if done.returncode == 0 else None


def version_at(root, commit):
    """The version CMakeLists.txt sets at a commit; None where it has none."""
    text = git(root, "show", f"{commit}:CMakeLists.txt")
    m = re.search(r"project\(Tuvo VERSION ([\d.]+)", text or "")
    return m.group(1) if m else None


def check_changelog(doc, root, files, version):
    """The changelog's versions and commits are the history's: its first section is
    [Unreleased]; the newest version it has a section for is the one CMakeLists.txt sets, and the
    others are older, newest first; every commit it names is in the history of HEAD; a version's
    section opens with the commit the version's build was made from, at which CMakeLists.txt sets
    that version, dated the section's date; a commit named in [Unreleased] is that of the newest
    version, the one its changes came after; a file of the tree said to be added with a version
    is in the tree at its commit, one added since ([Unreleased]) is not; and a commit said to
    have set a version is the one whose CMakeLists.txt first set it."""
    sections = [(m.start(), m.group(1), m.group(2))
                for m in re.finditer(r"^## \[([^\]]+)\](?: - (\S+))?", doc.text, re.M)]
    if not sections or sections[0][1] != "Unreleased":
        report(doc.name, doc.line_of(sections[0][0]) if sections else 0,
               "the first section is not [Unreleased]")
    releases = [s for s in sections if s[1] != "Unreleased"]
    if not releases or releases[0][1] != version:
        report(doc.name, doc.line_of(releases[0][0]) if releases else 0,
               f"no section for version {version}, the one CMakeLists.txt sets, as the newest")
    numbers = [tuple(int(n) for n in v.split(".")) for _, v, _ in releases
               if re.fullmatch(r"\d+(\.\d+)*", v)]
    if numbers != sorted(numbers, reverse=True) or len(numbers) != len(releases):
        report(doc.name, doc.line_of(releases[0][0]), "the versions are not newest first")

    if git(root, "rev-parse", "--is-shallow-repository") != "false":
        print("check_docs: not a whole git history: the changelog's commits are not checked")
        return
    commit_re = r"`([0-9a-f]{7,40})`"
    unknown = set()
    for m in re.finditer(commit_re, doc.text):
        full = git(root, "rev-parse", "--verify", "--quiet", m.group(1) + "^{commit}")
        if full is None or git(root, "merge-base", "--is-ancestor", full, "HEAD") is None:
            unknown.add(m.group(1))
            report(doc.name, doc.line_of(m.start()),
                   f"commit `{m.group(1)}` is not in the history of HEAD")
    ends = [s[0] for s in sections[1:]] + [len(doc.text)]
    built_from = {}
    for (start, name, date), end in zip(sections, ends):
        lead = doc.text[start:end].split("\n\n")[1] if "\n\n" in doc.text[start:end] else ""
        named = re.search(commit_re, lead)
        if name == "Unreleased":
            continue
        if named is None:
            report(doc.name, doc.line_of(start),
                   f"the section of {name} does not open with the commit it was built from")
            continue
        commit = named.group(1)
        built_from[name] = commit
        if commit in unknown:
            continue
        at = version_at(root, commit)
        if at != name:
            report(doc.name, doc.line_of(start + named.start()),
                   f"commit `{commit}` sets version {at}, not {name}")
        when = git(root, "show", "-s", "--format=%cd", "--date=format-local:%Y-%m-%d", commit)
        if when != date:
            report(doc.name, doc.line_of(start),
                   f"the section of {name} is dated {date}; commit `{commit}` is of {when}")
    if releases and releases[0][1] in built_from and sections[0][1] == "Unreleased":
        newest = built_from[releases[0][1]]
        for m in re.finditer(commit_re, doc.text[sections[0][0]:ends[0]]):
            if m.group(1) != newest:
                report(doc.name, doc.line_of(sections[0][0] + m.start()),
                       f"[Unreleased] names commit `{m.group(1)}`, not `{newest}`, the one "
                       f"{releases[0][1]} was built from")
    # A file said to be added came with the section's build: in the tree at the commit it was
    # built from, or, for [Unreleased], not yet at the newest version's.
    for (start, name, _), end in zip(sections, ends):
        added = re.search(r"^### Added\n(.*?)(?=^##|\Z)", doc.text[start:end], re.M | re.S)
        commit = built_from.get(name if name != "Unreleased" else
                                releases[0][1] if releases else "")
        for m in re.finditer(r"`([^`\s]+)`", added.group(1) if added and commit else ""):
            if m.group(1) not in files:
                continue
            there = git(root, "cat-file", "-e", f"{commit}:{m.group(1)}") is not None
            if there == (name == "Unreleased"):
                report(doc.name, doc.line_of(start + added.start(1) + m.start()),
                       f"`{m.group(1)}` is said to come with {name}, but "
                       f"{'is' if there else 'is not'} in the tree at commit `{commit}`")
    offset = 0
    for sentence in re.split(r"(?<=[.;:])\s", doc.text):
        start, offset = offset, offset + len(sentence) + 1
        versions = set(re.findall(r"\b\d+\.\d+\.\d+\.\d+\b", sentence))
        if not re.search(r"\bset\b", sentence) or len(versions) != 1:
            continue
        said = versions.pop()
        for m in re.finditer(commit_re, sentence if not unknown else ""):
            parent_version = version_at(root, m.group(1) + "^")
            if version_at(root, m.group(1)) != said or parent_version == said:
                report(doc.name, doc.line_of(start + m.start()),
                       f"commit `{m.group(1)}` is not the one that set version {said}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--figures", required=True, help="the tuvo_docs_figures program")
    args = parser.parse_args()
    root = args.root

    files = tracked_files(root)
    folders = set()
    for path in files:
        while "/" in path:
            path = os.path.dirname(path)
            folders.add(path)
    top_level = {f.split("/")[0] for f in files} - {"build"}
    scripts = {p: Script(root, p) for p in files if p.endswith(".sh") and files[p] == "100755"}
    labels, tests, suites = defined_labels_and_tests(root, files)

    names = ["README.md", "CHANGELOG.md", "res/README.txt.in"]
    names += sorted(p for p in files if re.fullmatch(r"docs/[^/]+\.md", p))
    documents = {name: Document(root, name) for name in names if name in files}
    for name in names:
        if name not in documents:
            report(name, 0, "the document is not in the repository")
    # The pages in docs/ subfolders (a measurement's notes, the animations') that a page links
    # to are read as well, and those they link to in turn.
    pending = list(documents.values())
    while pending:
        for linked in linked_pages(pending.pop(), files):
            if linked not in documents:
                documents[linked] = Document(root, linked)
                names.append(linked)
                pending.append(documents[linked])
    figures = Figures(args.figures)
    keys = [tuple(line.split(" ", 1)) for line in subprocess.run(
        [args.figures, "keys"], capture_output=True, text=True, check=True).stdout.splitlines()]
    for doc in documents.values():
        check_paths(doc, files, folders, top_level)
        check_links(doc, root, documents)
        check_command_lines(doc, scripts)
        check_labels_and_tests(doc, labels, tests, suites)
        check_figures(doc, figures)
        check_mode_keys(doc, keys)
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        version = re.search(r"project\(Tuvo VERSION ([\d.]+)", f.read()).group(1)
    for doc in documents.values():
        if doc.name != "CHANGELOG.md":
            check_version(doc, version)
    if "CHANGELOG.md" in documents:
        check_changelog(documents["CHANGELOG.md"], root, files, version)
    if "res/README.txt.in" in documents:
        check_package_names(documents["res/README.txt.in"], root)

    readme = documents.get("README.md")
    if readme:
        table, where = labels_table(readme)
        if table is None:
            report("README.md", 0, "no table of the CMake labels (a row `| label | ...`)")
        else:
            for label in sorted(set(table) - labels):
                report("README.md", where, f"the labels table names `{label}`, no CMake label")
            for label in sorted(labels - set(table)):
                report("README.md", where, f"the CMake label `{label}` is not in the labels table")

    order = {name: i for i, name in enumerate(names)}
    for doc, line, text in sorted(problems, key=lambda p: (order.get(p[0], -1), p[1])):
        print(f"{doc}:{line}: {text}")
    print(f"check_docs: {len(documents)} documents, {len(problems)} mismatches")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

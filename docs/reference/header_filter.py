#!/usr/bin/env python3
"""Doxygen input filter for the public headers.

The headers are written with plain // comments, the style of the whole
code base. For the reference this filter hands Doxygen the same header
with those comments read as documentation:

- the comment at the top of a file describes the file;
- a comment directly above a declaration documents it; when several
  declarations follow it without a blank line, they form a member group
  and those without a comment of their own are documented by that one
  (the comment over a list of constants or functions says what they are);
- a comment after a declaration on its line documents that declaration;
- the file's declarations join the reference page of its topic.

Usage: header_filter.py HEADER   (writes the filtered header to stdout)
"""
import os
import re
import sys

# The reference page of each header, as the headers are grouped.
TOPICS = {
    "types.h": "windows",
    "windows.h": "windows",
    "controls.h": "controls",
    "painting.h": "painting",
    "dialogs.h": "dialogs",
    "access.h": "access",
    "vireo_automation.h": "automation",
    "tabula.h": "tabula",
    "ferry.h": "ferry",
}

COMMENT = re.compile(r"^(\s*)//(?!/)\s?(.*)$")
TRAILING = re.compile(r"^(\s*[^/\s].*?[;,{}])(\s*)//(?!/)\s?(.*)$")
BANNER = re.compile(r"^\s*//\s*-{8,}\s*$")
# "T a = 0, b = 0;  // text": two fields that share one comment.
PAIR = re.compile(r"^(\s*)([\w:]+)\s+(\w+\s*=\s*[^,;]+),\s*(\w+\s*=\s*[^,;]+);(.*)$")


def is_blank(line):
    return not line.strip()


def statement_end(lines, start):
    """Index of the last line of the declaration that begins at `start`:
    where its parentheses and braces close and a ';' ends it."""
    depth = 0
    i = start
    while i < len(lines):
        code = lines[i].split("//", 1)[0]
        for ch in code:
            if ch in "({[":
                depth += 1
            elif ch in ")}]":
                depth -= 1
        if depth <= 0 and code.rstrip().endswith((";", "}")):
            return i
        if depth < 0:
            return i
        i += 1
    return len(lines) - 1


def run_of_declarations(lines, start, indent):
    """The declarations from `start` on at the same indentation, one after
    another with no blank line or comment between them: (first, last)
    line index of each."""
    run = []
    i = start
    while i < len(lines):
        line = lines[i]
        if is_blank(line) or COMMENT.match(line) or line.lstrip().startswith(("#", "}", "namespace", "public:", "private:")):
            break
        if len(line) - len(line.lstrip()) != indent:
            break
        end = statement_end(lines, i)
        run.append((i, end))
        i = end + 1
    return run


def convert(lines, topic):
    out = []
    i = 0
    # The file's own comment at the top.
    while i < len(lines) and COMMENT.match(lines[i]):
        i += 1
    if i:
        text = [COMMENT.match(l).group(2) for l in lines[:i]]
        out.append("/** \\file")
        out.extend(" * " + t if t else " *" for t in text)
        out.append(" */")
    opened = False
    group_ends = set()
    shared_docs = {}  # first line of a declaration -> the comment it shares
    while i < len(lines):
        line = lines[i]
        # The group opens at the first declaration, inside the namespace
        # (a group around a namespace would take the namespace, not its
        # members), and closes with the namespace or the file.
        if not opened and topic and line.strip().startswith(("namespace", "inline", "struct", "using", "enum", "bool",
                                                              "void", "template")):
            if line.strip().startswith("namespace"):
                out.append(line)
                i += 1
                line = lines[i]
            out.append("/// \\addtogroup %s" % topic)
            out.append("/// @{")
            opened = True
        if opened and re.match(r"^}\s*//\s*namespace", line):
            out.append("/// @}")
            opened = False
            topic = None
        match = COMMENT.match(line)
        if match and not BANNER.match(line):
            j = i
            while j < len(lines) and COMMENT.match(lines[j]) and not BANNER.match(lines[j]):
                j += 1
            block = lines[i:j]
            following = lines[j] if j < len(lines) else ""
            documents = following.strip() and not following.lstrip().startswith(("#", "}", "namespace", "//"))
            if documents:
                indent = len(following) - len(following.lstrip())
                run = run_of_declarations(lines, j, indent)
                doc = ["%s/// %s" % COMMENT.match(l).groups() for l in block]
                if len(run) > 1:
                    out.append(" " * indent + "//@{")
                    group_ends.add(run[-1][1])
                    for first, _ in run[1:]:
                        if not TRAILING.match(lines[first]):
                            shared_docs[first] = doc
                out.extend(doc)
            else:
                out.extend(block)
            i = j
            continue
        out.extend(shared_docs.get(i, []))
        pair = PAIR.match(line)
        if pair:
            indent, kind, first, second, rest = pair.groups()
            out.append("%s%s %s;%s" % (indent, kind, first, rest.replace("//", "///<", 1)))
            line = "%s%s %s;%s" % (indent, kind, second, rest)
        trailing = TRAILING.match(line)
        if trailing and not line.lstrip().startswith("//"):
            line = "%s%s///< %s" % trailing.groups()
        out.append(line)
        if i in group_ends:
            out.append(" " * (len(lines[i]) - len(lines[i].lstrip())) + "//@}")
        i += 1
    if opened:
        out.append("/// @}")
    return out


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    topic = TOPICS.get(os.path.basename(path))
    sys.stdout.write("\n".join(convert(lines, topic)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints the command line of a desktop entry, or of one of its actions, as a desktop would
run it: the Exec key's escapes and quoting undone, field codes dropped, one argument per
NUL-terminated record. Usage: desktop_exec.py FILE [ACTION]"""
import sys

STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
QUOTED_ESCAPES = '"`$\\'


def exec_value(path, group):
    current = None
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            line = line.rstrip("\n")
            if line.startswith("["):
                current = line
            elif current == group and line.startswith("Exec="):
                return line[len("Exec="):]
    sys.exit(f"desktop_exec.py: no Exec in {group} of {path}")


def unescaped(value):
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in STRING_ESCAPES:
            out.append(STRING_ESCAPES[value[i + 1]])
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def arguments(command):
    args, current, started, quoted, i = [], [], False, False, 0
    while i < len(command):
        c = command[i]
        if quoted:
            if c == "\\" and i + 1 < len(command) and command[i + 1] in QUOTED_ESCAPES:
                current.append(command[i + 1])
                i += 1
            elif c == '"':
                quoted = False
            else:
                current.append(c)
        elif c == '"':
            quoted, started = True, True
        elif c == " ":
            if started:
                args.append("".join(current))
            current, started = [], False
        else:
            current.append(c)
            started = True
        i += 1
    if quoted:
        sys.exit("desktop_exec.py: an unterminated quote in Exec")
    if started:
        args.append("".join(current))
    # Field codes stand for files and URLs the entry was given: none here.
    return [a.replace("%%", "%") for a in args if not (len(a) == 2 and a[0] == "%")]


def main():
    group = f"[Desktop Action {sys.argv[2]}]" if len(sys.argv) > 2 else "[Desktop Entry]"
    for argument in arguments(unescaped(exec_value(sys.argv[1], group))):
        sys.stdout.write(argument + "\0")


main()

#!/usr/bin/env python3
"""Worst-case picture files at the size limit, read by the real program.

Writes each file into a scratch folder, runs `plotwick --export` on it with no display and
prints the program's time, peak memory and message. Figures for docs/RELIABILITY.md, not a test.
Usage: scripts/hostile-files.py [PLOTWICK [CASE]] (default build/release/app/plotwick; CASE:
only the cases whose name contains it)
"""
import os
import subprocess
import sys
import tempfile
import time

MIB = 1024 * 1024
SIZE = 255 * MIB  # just under the 256 MiB a picture may take
HEAD = (b'<svg xmlns="http://www.w3.org/2000/svg" xmlns:pw="urn:plotwick:picture:1" '
        b'pw:version="1">\n')


def repeated(path, head, unit, tail):
    """head, then unit as often as fits in SIZE with tail after it."""
    count = (SIZE - len(head) - len(tail)) // len(unit)
    with open(path, "wb") as out:
        out.write(head)
        block = unit * max(1, MIB // len(unit))
        blocks, rest = divmod(count, MIB // len(unit) or 1)
        for _ in range(blocks):
            out.write(block)
        out.write(unit * rest)
        out.write(tail)


def shapes(path):
    shape = (b'<line pw:kind="line" pw:left="0" pw:top="0" pw:right="9" pw:bottom="0" '
             b'pw:outline="#000000" pw:fill="#000000"/>\n')
    repeated(path, HEAD, shape, b"</svg>\n")


def namespaces(path):
    # 62 namespaces declared around a flood of empty elements: each looks its namespace up
    # through all of them.
    groups = b"".join(b"<g xmlns:n%d=\"urn:n\">" % i for i in range(62))
    repeated(path, HEAD + groups, b"<g/>", b"</g>" * 62 + b"</svg>\n")


def comment(path):
    repeated(path, HEAD + b"<!--", b"comment ", b"--></svg>\n")


def text(path):
    repeated(path, HEAD + b"<desc>", b"text&amp;", b"</desc></svg>\n")


def value(path):
    repeated(path, HEAD + b'<desc title="', b"value ", b'"/></svg>\n')


def attributes(path):
    # Elements of 100 attributes each, the most allowed.
    element = b"<g " + b" ".join(b'a%d="1"' % i for i in range(100)) + b"/>\n"
    repeated(path, HEAD, element, b"</svg>\n")


def nesting(path):
    repeated(path, HEAD + b"<g>" * 998, b"<g/>", b"</g>" * 998 + b"</svg>\n")


def unclosed(path):
    repeated(path, HEAD, b"<g>", b"")


CASES = [("shapes to 255 MiB", shapes), ("62 namespaces around every element", namespaces),
         ("one comment", comment), ("one text", text), ("one attribute value", value),
         ("100 attributes on every element", attributes), ("nested 999 deep", nesting),
         ("opening tags only", unclosed)]


def main():
    plotwick = sys.argv[1] if len(sys.argv) > 1 else "build/release/app/plotwick"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    with tempfile.TemporaryDirectory() as scratch:
        picture = os.path.join(scratch, "hostile.svg")
        only = sys.argv[2] if len(sys.argv) > 2 else ""
        for name, write in (case for case in CASES if only in case[0]):
            write(picture)
            size = os.path.getsize(picture)
            start = time.monotonic()
            with open(os.path.join(scratch, "stderr"), "w+") as errors:
                child = subprocess.Popen([plotwick, "--export", os.path.join(scratch, "out.png"), picture],
                                         env=env, stdout=subprocess.DEVNULL, stderr=errors)
                _, status, usage = os.wait4(child.pid, 0)
                seconds = time.monotonic() - start
                errors.seek(0)
                message = errors.read().strip().replace(picture, "FILE") or "read and exported"
            print(f"{name}: {size / MIB:.0f} MiB, {seconds:.1f} s ({usage.ru_utime + usage.ru_stime:.1f} s CPU), "
                  f"peak {usage.ru_maxrss // 1024} MiB, exit {os.waitstatus_to_exitcode(status)}: {message}",
                  flush=True)
            os.remove(picture)


if __name__ == "__main__":
    main()

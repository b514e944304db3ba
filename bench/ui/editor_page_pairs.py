#!/usr/bin/env python3
"""Runs two builds of the editor page benchmark side by side and sets their
figures beside each other.

A shared machine's speed moves from minute to minute by more than a change to
the views moves a page's cost, so a figure taken an hour apart says little.
Each round here runs both builds at the same moment, each pinned to a core of
its own under an X server of its own, and the next round swaps their cores.

A case is a scene and an activity of `BM_EditorPageCpuShare`, as `0/3` for the
Synth page with one note sounding (`bench/ui/EditorPagesBench.cpp` names
them). For each case it prints both builds' smallest and median whole-process
share of a core, the median of the rounds' differences (after - before) and in
how many rounds the second build read lower:

    python3 bench/ui/editor_page_pairs.py --before old/ombrix_bench \\
        --after build/bench/ombrix_bench --rounds 8 0/0 0/3 14/3 15/3
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

FIGURE = re.compile(r"processCpuPercent=([0-9.]+)")
CASE = re.compile(r"^\d{1,2}/\d{1,2}$")


def free_displays(count, first=170):
    """Display numbers no X server holds, so that two servers started at one moment never race for one."""
    found = []
    number = first
    while len(found) < count and number < first + 200:
        if not os.path.exists("/tmp/.X%d-lock" % number) and not os.path.exists("/tmp/.X11-unix/X%d" % number):
            found.append(number)
        number += 1
    if len(found) < count:
        sys.exit("no free X display numbers from %d" % first)
    return found


def start(bench, case, core, display):
    command = ["taskset", "-c", str(core), "xvfb-run", "-n", str(display), "-s", "-screen 0 1920x1080x24 -noreset",
               bench, "--benchmark_filter=^BM_EditorPageCpuShare/%s/" % case]
    return subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def figure_of(finished, bench, case):
    """The share of a core and the scene's name that one finished run printed."""
    returncode, out, err = finished
    found = FIGURE.search(out)
    if returncode != 0 or found is None:
        sys.exit("%s gave no figure for %s (exit %d):\n%s" % (bench, case, returncode, (err or out)[-2000:]))
    # The scene's name follows the counters on the benchmark's line.
    line = next(l for l in out.splitlines() if "processCpuPercent=" in l).split()
    last_counter = max(i for i, token in enumerate(line) if "=" in token)
    return float(found.group(1)), " ".join(line[last_counter + 1:]) or case


def finish(process):
    out, err = process.communicate()
    return process.returncode, out, err


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--before", required=True, help="the first build's ombrix_bench")
    parser.add_argument("--after", required=True, help="the second build's ombrix_bench")
    parser.add_argument("--cores", default="5,7", help="the two cores the builds take by turns")
    parser.add_argument("--rounds", type=int, default=6)
    parser.add_argument("cases", nargs="+", help="scene/activity, as 0/3")
    args = parser.parse_args()

    for bench in (args.before, args.after):
        if not os.access(bench, os.X_OK):
            sys.exit("not a program: %s" % bench)
    for case in args.cases:
        if not CASE.match(case):
            sys.exit("a case is scene/activity, as 0/3: %s" % case)
    cores = args.cores.split(",")
    if len(cores) != 2 or not all(c.isdigit() for c in cores) or cores[0] == cores[1]:
        sys.exit("--cores takes two different cores, as 5,7")
    if args.rounds < 1:
        sys.exit("--rounds takes at least 1")

    displays = free_displays(2)
    pairs = {case: [] for case in args.cases}
    labels = {}
    for round_ in range(args.rounds):
        first, second = (cores[0], cores[1]) if round_ % 2 == 0 else (cores[1], cores[0])
        for case in args.cases:
            before = start(args.before, case, first, displays[0])
            after = start(args.after, case, second, displays[1])
            # Both runs end before either is read, so that a failed one leaves no other running.
            ended = finish(before), finish(after)
            a, labels[case] = figure_of(ended[0], args.before, case)
            b, _ = figure_of(ended[1], args.after, case)
            pairs[case].append((a, b))
            print("round %d, %s: %.2f -> %.2f" % (round_ + 1, case, a, b), file=sys.stderr, flush=True)

    print("| Case | before: smallest, median | after: smallest, median | after - before, median | rounds lower |")
    print("|---|---|---|---|---|")
    for case in args.cases:
        runs = pairs[case]
        old = [a for a, _ in runs]
        new = [b for _, b in runs]
        differences = [b - a for a, b in runs]
        print("| %s (%s) | %.2f, %.2f | %.2f, %.2f | %+.2f | %d of %d |"
              % (labels[case], case, min(old), statistics.median(old), min(new), statistics.median(new),
                 statistics.median(differences), sum(1 for d in differences if d < 0), len(runs)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Measures ZynAddSubFX playing the supersaw of PatchRenderBench.cpp, in the
same run as our own supersaw benchmarks, and prints the two side by side.

The matched patch: eight held notes, two voices of saws with 7 unison
voices each, one 24 dB low-pass (analog, two stages of LP2) at 3 kHz; the
moving form adds the filter's LFO at 3 Hz on the cutoff, as our benchmark
routes LFO1 to Cutoff 1. ZynAddSubFX runs as its own program with the null
audio and MIDI engines, which render in real time, and takes the patch and
the notes as OSC messages. Its cost is the CPU time of its process over the
measured seconds, less the same process's idle cost before the notes; ours
is `core_%` of the benchmarks (the processor alone, no host). Nothing but
Debian packages is used:

    apt-get install zynaddsubfx liblo-tools
    python3 bench/processor/zynaddsubfx_supersaw_compare.py
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from process_cpu import share_of_a_core  # noqa: E402

CHORD = (48, 52, 55, 59, 60, 64, 67, 71)
VOICES = "/part0/kit0/adpars/VoicePar%d/"
FILTER = "/part0/kit0/adpars/GlobalPar/GlobalFilter/"
FILTER_LFO = "/part0/kit0/adpars/GlobalPar/FilterLfo/"


class Zyn:
    def __init__(self, port):
        self.port = str(port)
        self.process = subprocess.Popen(["zynaddsubfx", "-U", "-O", "null", "-I", "null", "-r", "48000", "-P", self.port],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(4.0)  # it loads its banks before it listens
        if self.process.poll() is not None:
            sys.exit("zynaddsubfx did not start")

    def send(self, address, types, *values):
        subprocess.run(["oscsend", "localhost", self.port, address, types, *map(str, values)], check=True)
        time.sleep(0.02)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def our_shares(bench, repetitions):
    result = subprocess.run([bench, "--benchmark_filter=supersawEightNotes/oversampling:0$|supersawLfo1ToCutoff$",
                             "--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true"],
                            capture_output=True, text=True, check=True)
    shares = {}
    for line in result.stdout.splitlines():
        found = re.match(r"(\S+)_median\s.*core_%=([0-9.]+)", line)
        if found:
            shares[found.group(1)] = float(found.group(2))
    return shares["supersawEightNotes/oversampling:0"], shares["supersawLfo1ToCutoff"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=float, default=8.0, help="measured seconds of each case")
    parser.add_argument("--repetitions", type=int, default=5, help="repetitions of our benchmarks (their median)")
    parser.add_argument("--bench", default="build/bench/ombrix_bench")
    args = parser.parse_args()

    for tool in ("zynaddsubfx", "oscsend"):
        if shutil.which(tool) is None:
            sys.exit("%s is missing: apt-get install zynaddsubfx liblo-tools" % tool)

    zyn = Zyn(random.randint(20000, 60000))
    try:
        for voice in (0, 1):
            zyn.send(VOICES % voice + "Enabled", "T")
            zyn.send(VOICES % voice + "OscilSmp/Pcurrentbasefunc", "i", 3)  # saw
            zyn.send(VOICES % voice + "Unison_size", "i", 7)
        zyn.send(FILTER + "Pcategory", "i", 0)  # analog
        zyn.send(FILTER + "Ptype", "i", 2)      # LP2
        zyn.send(FILTER + "Pstages", "i", 1)    # two of them: 24 dB
        zyn.send(FILTER + "basefreq", "f", 3000.0)
        time.sleep(1.0)
        idle = share_of_a_core(zyn.process.pid, args.seconds)

        for note in CHORD:
            zyn.send("/noteOn", "iii", 0, note, 100)
        time.sleep(1.0)
        static = share_of_a_core(zyn.process.pid, args.seconds) - idle

        zyn.send(FILTER_LFO + "Pintensity", "i", 64)
        zyn.send(FILTER_LFO + "freq", "f", 3.0)
        time.sleep(1.0)
        moving = share_of_a_core(zyn.process.pid, args.seconds) - idle
    finally:
        zyn.close()

    our_static, our_moving = our_shares(args.bench, args.repetitions)
    print("ZynAddSubFX supersaw, share of a core: static %.2f %%, filter LFO %.2f %% (idle %.2f %% taken off)" % (static, moving, idle))
    print("ours: static %.2f %%, LFO1 -> Cutoff 1 %.2f %%" % (our_static, our_moving))
    print("ours moving / its static %.2f, ours moving / its moving %.2f" % (our_moving / static, our_moving / moving))


if __name__ == "__main__":
    main()

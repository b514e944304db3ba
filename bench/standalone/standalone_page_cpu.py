#!/usr/bin/env python3
"""Measures the standalone page by page, at rest and with one held key: the
whole process's share of a core over the measured seconds, with a running
audio card, as a player sees it.

A machine with no sound card gets one from JACK's dummy driver, which paces
the blocks as a card would, reached through ALSA's JACK plug-in. A machine
with no ALSA sequencer gets held_key_sequencer.cpp in its place, which plays
the held key. The standalone runs under Xvfb with a home folder of its own,
pinned to one core, and is driven with xdotool at the window's own
coordinates. Nothing but Debian packages is used:

    apt-get install jackd2 libasound2-plugins xdotool xvfb
    python3 bench/standalone/standalone_page_cpu.py
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from process_cpu import share_of_a_core  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
JACK_PLUGIN = "/usr/lib/x86_64-linux-gnu/alsa-lib/libasound_module_pcm_jack.so"
SERVER = "ombrix-pages"  # a JACK server of its own, beside any other
NOTE_ON, NOTE_OFF = b"\x90\x3c\x64", b"\x80\x3c\x00"

# Tab and header-button centres, in pixels from the window's top left.
TAB_Y = 46
TABS = {"Forge": 58, "Synth": 137, "Sample": 216, "Filter": 295, "Matrix": 374,
        "Arp": 453, "FX": 531, "Global": 610}
PANES = {"Zovodev pane over Synth": 714, "KORRIN pane over Synth": 784}
CLOSE_BUTTON = (1324, 13)
WELCOME_CARD = (421, 599)

ASOUNDRC = """pcm.!default {
    type plug
    slave.pcm "jackout"
    hint { show on description "JACK dummy card" }
}
pcm.jackout {
    type jack
    playback_ports { 0 system:playback_1 1 system:playback_2 }
}
"""

SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="ALSA" audioOutputDeviceName="JACK dummy card" audioInputDeviceName=""
                 audioDeviceRate="48000.0" audioDeviceBufferSize="512">
      <MIDIINPUT name="Held Key" identifier="20-0"/>
    </DEVICESETUP>
  </VALUE>
</PROPERTIES>
"""


class Window:
    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)
        found = self.xdotool("search", "--sync", "--name", "^OMBRIX$").split()
        geometry = self.xdotool("getwindowgeometry", "--shell", found[0])
        values = dict(line.split("=") for line in geometry.split())
        self.x, self.y = int(values["X"]), int(values["Y"])

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True, check=True).stdout

    def click(self, x, y):
        # A press and a release apart, as a hand makes them: JUCE ignores a click whose press it never saw.
        self.xdotool("mousemove", str(self.x + x), str(self.y + y))
        time.sleep(0.3)
        self.xdotool("mousedown", "1")
        time.sleep(0.12)
        self.xdotool("mouseup", "1")
        time.sleep(0.8)

    def key(self, name):
        self.xdotool("key", name)
        time.sleep(0.5)

    def point_away(self):
        self.xdotool("mousemove", "0", "0")


def start(arguments, **kwargs):
    return subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--standalone", default="build/OMBRIX_artefacts/RelWithDebInfo/Standalone/OMBRIX")
    parser.add_argument("--seconds", type=float, default=10.0, help="measured seconds of each case")
    parser.add_argument("--core", type=int, default=0, help="the core the standalone is pinned to")
    parser.add_argument("--display", default=":57")
    args = parser.parse_args()

    for tool in ("jackd", "xdotool", "Xvfb", "g++"):
        if shutil.which(tool) is None:
            sys.exit("%s is missing: apt-get install jackd2 libasound2-plugins xdotool xvfb g++" % tool)
    if not os.path.exists(JACK_PLUGIN):
        sys.exit("ALSA's JACK plug-in is missing: apt-get install libasound2-plugins")

    work = tempfile.mkdtemp(prefix="ombrix-pages-")
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, ".config"))
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write(ASOUNDRC)
    with open(os.path.join(home, ".config", "OMBRIX.settings"), "w") as f:
        f.write(SETTINGS)
    sequencer = os.path.join(work, "held_key_sequencer.so")
    subprocess.run(["g++", "-std=c++17", "-O2", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", "-o", sequencer,
                    os.path.join(HERE, "held_key_sequencer.cpp")], check=True)
    fifo = os.path.join(work, "held_key")
    os.mkfifo(fifo)

    servers = [start(["Xvfb", args.display, "-screen", "0", "1920x1080x24", "-noreset"]),
               start(["jackd", "-n", SERVER, "-r", "-d", "dummy", "-r", "48000", "-p", "512"],
                     env=dict(os.environ, JACK_NO_AUDIO_RESERVATION="1", JACK_DEFAULT_SERVER=SERVER))]
    time.sleep(2.0)
    env = dict(os.environ, JACK_DEFAULT_SERVER=SERVER, HOME=home, DISPLAY=args.display, HELDKEY_FIFO=fifo, LD_PRELOAD=sequencer)
    standalone = start(["taskset", "-c", str(args.core), args.standalone], env=env)
    keys = os.open(fifo, os.O_RDWR)
    rows = []
    try:
        time.sleep(6.0)
        window = Window(args.display)
        window.click(*WELCOME_CARD)
        window.key("Escape")
        # A page's first visit shows a card that Escape closes; where none shows, Escape closes the
        # page, so its tab is pressed again.
        for x in TABS.values():
            window.click(x, TAB_Y)
            window.key("Escape")
        pages = [(name, [x]) for name, x in TABS.items()] + [(name, [TABS["Synth"], x]) for name, x in PANES.items()]
        for name, presses in pages:
            for x in presses:
                window.click(x, TAB_Y)
            window.point_away()
            time.sleep(3.0)
            rest = share_of_a_core(standalone.pid, args.seconds)
            os.write(keys, NOTE_ON)
            time.sleep(2.0)
            held = share_of_a_core(standalone.pid, args.seconds)
            os.write(keys, NOTE_OFF)
            time.sleep(3.0)
            if name in PANES:
                window.key("Escape")
            rows.append((name, rest, held))
            print("%-24s rest %5.2f %%   held key %5.2f %%" % (name, rest, held), flush=True)
        window.click(*CLOSE_BUTTON)
        standalone.wait(timeout=15)
    finally:
        if standalone.poll() is None:
            standalone.terminate()
            standalone.wait(timeout=15)
        for server in servers:
            server.terminate()
            server.wait(timeout=15)
        os.close(keys)
        shutil.rmtree(work, ignore_errors=True)

    print("\n| Page | at rest | one held key | held − rest |\n|---|---|---|---|")
    for name, rest, held in rows:
        print("| %s | %.2f | %.2f | %.2f |" % (name, rest, held, held - rest))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Measures a packaged LV2 reverb as a black box, for comparison with the
reverb benchmarks in ReverbBench.cpp: its reverberation time per octave band
(T60 from the Schroeder energy decay curve of its impulse response, the
method of the reverb tests) and its processing cost at 48 kHz in blocks of
512 as a share of one core.

The plug-in runs in jalv on a JACK server with the dummy driver, which this
script starts and stops itself; jack-play feeds it and jack_capture records
it. The cost is the CPU time of the jalv process over the measured audio
time, so it includes the host's own small share. Nothing but those Debian
packages is used:

    apt-get install jackd2 jalv jack-tools jack-capture dragonfly-reverb-lv2
    python3 bench/engine/fx/lv2_reverb_compare.py --decay 2.0
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from process_cpu import cpu_seconds  # noqa: E402

RATE = 48000
BLOCK = 512
SERVER = "ombrix-bench"


def write_wav(path, channels):
    frames = len(channels[0])
    data = b"".join(struct.pack("<%df" % len(channels), *(c[i] for c in channels)) for i in range(frames))
    fmt = struct.pack("<HHIIHH", 3, len(channels), RATE, RATE * 4 * len(channels), 4 * len(channels), 32)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def read_wav(path):
    with open(path, "rb") as f:
        d = f.read()
    pos, fmt, data = 12, None, None
    while pos + 8 <= len(d):
        chunk, size = d[pos:pos + 4], struct.unpack("<I", d[pos + 4:pos + 8])[0]
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", d[pos + 8:pos + 24])
        elif chunk == b"data":
            data = d[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    tag, count, _, _, _, bits = fmt
    n = len(data) // (bits // 8)
    if tag == 3:
        values = struct.unpack("<%df" % n, data)
    elif bits == 32:
        values = [v / 2147483648.0 for v in struct.unpack("<%di" % n, data)]
    elif bits == 16:
        values = [v / 32768.0 for v in struct.unpack("<%dh" % n, data)]
    else:
        sys.exit("unsupported WAV format")
    return [values[c::count] for c in range(count)]


def band_pass(x, centre):
    """RBJ band-pass, Q = sqrt 2 (one octave)."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * math.sqrt(2))
    a0 = 1 + alpha
    b0, b2, a1, a2 = alpha / a0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0
    y, x1, x2, y1, y2 = [0.0] * len(x), 0.0, 0.0, 0.0, 0.0
    for i, v in enumerate(x):
        o = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def t60(channels, centre):
    """T60 of the octave band from a line through the decay curve between -5 and -65 dB, 10 ms after the onset."""
    onset = min(next(i for i, v in enumerate(c) if abs(v) > 1e-4) for c in channels)
    start = onset + RATE // 100
    energy = [0.0] * len(channels[0])
    for c in channels:
        for i, v in enumerate(band_pass(band_pass(c, centre), centre)):
            energy[i] += v * v
    total = remaining = sum(energy[start:])
    n = st = sy = stt = sty = 0.0
    for i in range(start, len(energy)):
        level = 10 * math.log10(max(remaining / total, 1e-30))
        remaining -= energy[i]
        if level > -5:
            continue
        if level < -65:
            break
        t = i / RATE
        n, st, sy, stt, sty = n + 1, st + t, sy + level, stt + t * t, sty + t * level
    return -60 * (n * stt - st * st) / (n * sty - st * sy)


def jack(*args, **kwargs):
    return subprocess.run(list(args), env=ENV, check=False, capture_output=True, text=True, **kwargs)


def feed(plugin_name, path):
    """Plays the file into the plug-in's inputs; returns the player process."""
    player = subprocess.Popen(["jack-play", "-n", "player", "-u", path], env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.3)
    for channel in (1, 2):
        jack("jack_disconnect", "player:out_%d" % channel, "system:playback_%d" % channel)
        jack("jack_connect", "player:out_%d" % channel, "%s:lv2_audio_in_%d" % (plugin_name, channel))
    return player


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--plugin", default="urn:dragonfly:room")
    parser.add_argument("--name", default="Dragonfly Room Reverb", help="the plug-in's JACK client name")
    parser.add_argument("--decay", type=float, default=2.0, help="the plug-in's decay control, seconds")
    parser.add_argument("--seconds", type=float, default=20.0, help="audio time of the cost measurement")
    args = parser.parse_args()

    missing = [tool for tool in ("jackd", "jalv", "jack-play", "jack_capture", "jack_connect") if shutil.which(tool) is None]
    if missing:
        sys.exit("missing: %s (apt-get install jackd2 jalv jack-tools jack-capture)" % ", ".join(missing))

    started = []
    folder = tempfile.mkdtemp(prefix="ombrix-lv2-")
    try:
        started.append(subprocess.Popen(["jackd", "-n", SERVER, "-d", "dummy", "-r", str(RATE), "-p", str(BLOCK)],
                                        env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1.5)
        controls = ["dry_level=0", "early_level=0", "late_level=100", "predelay=0", "decay=%g" % args.decay]
        host = subprocess.Popen(["jalv", "-i"] + sum((["-c", c] for c in controls), []) + [args.plugin],
                                env=ENV, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(host)
        for _ in range(50):
            if args.name + ":lv2_audio_in_1" in jack("jack_lsp").stdout:
                break
            time.sleep(0.1)
        else:
            sys.exit("the plug-in did not appear on the JACK server")

        impulse = [0.0] * (3 * RATE)
        impulse[2 * RATE] = 0.5
        write_wav(os.path.join(folder, "impulse.wav"), [impulse, impulse])
        response_path = os.path.join(folder, "response.wav")
        capture_seconds = max(6, int(3 + 1.5 * args.decay))
        capture = subprocess.Popen(["jack_capture", "-d", str(capture_seconds), "-b", "32", "-f", "wav",
                                    "--port", args.name + ":lv2_audio_out_1", "--port", args.name + ":lv2_audio_out_2",
                                    "--daemon", response_path], env=ENV)
        time.sleep(0.5)
        feed(args.name, os.path.join(folder, "impulse.wav")).wait()
        capture.wait()
        response = read_wav(response_path)
        times = {centre: t60(response, centre) for centre in (250, 1000, 4000)}

        rng = random.Random(1)
        frames = int((args.seconds + 3) * RATE)
        noise = [[0.25 * (2 * rng.random() - 1) for _ in range(frames)] for _ in range(2)]
        write_wav(os.path.join(folder, "noise.wav"), noise)
        player = feed(args.name, os.path.join(folder, "noise.wav"))
        time.sleep(1.0)
        cpu0, wall0 = cpu_seconds(host.pid), time.monotonic()
        time.sleep(args.seconds)
        cpu1, wall1 = cpu_seconds(host.pid), time.monotonic()
        player.wait()

        print("%s, decay %g s: T60 %s; cost %.2f %% of one core (jalv process, 48 kHz, blocks of %d)"
              % (args.plugin, args.decay, ", ".join("%d Hz %.2f s" % (c, t) for c, t in times.items()),
                 100.0 * (cpu1 - cpu0) / (wall1 - wall0), BLOCK))
    finally:
        for process in reversed(started):
            process.terminate()
            process.wait(timeout=10)
        shutil.rmtree(folder, ignore_errors=True)


ENV = dict(os.environ, JACK_DEFAULT_SERVER=SERVER, JACK_NO_AUDIO_RESERVATION="1")

if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Plants plausible bugs one at a time and tells which the tests catch.

For each bug below the script swaps one piece of text in one source file,
builds the test program that holds the tests meant to catch it, runs those
tests, puts the file back and prints "caught" (a named test failed), "MISSED"
(every test passed), "no build" (the bug did not compile) or "stale" (the
text is no longer in the file: the code moved, and the bug needs writing
again). A developer's tool, not a CI step: one build per bug.

    python3 scripts/mutation-check.py                 # every bug, build folder ./build
    python3 scripts/mutation-check.py --list          # the bugs and their tests
    python3 scripts/mutation-check.py --only delay    # the bugs whose name holds a word
    python3 scripts/mutation-check.py --build other/build-folder
    python3 scripts/mutation-check.py --jobs 6      # more build jobs than the 3 a shared machine gets

The file is always put back, also on Ctrl-C; the build folder then holds the
last bug's objects until the next build.
"""

import argparse
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path (__file__).resolve().parent.parent
JOBS = 3

# name, file, text as it is, text with the bug, test program, gtest filter of the tests meant to catch it
BUGS = [
    # The seven the suite once missed or caught only through a golden render.
    ("filter B drive knob writes filter A's drive", "Source/ui/filters/AdvancedFilterPanel.cpp",
     '{ driveB.get(), "FILTER2_DRIVE" },', '{ driveB.get(), "FILTER1_DRIVE" },',
     "ombrix_tests", "EditorControlBindings.*"),
    ("arp swing knob writes the gate", "Source/ui/arp/ArpPanel.cpp",
     'addSlider (swingKnob, swingLabel, "Swing", false, "ARP_SWING");', 'addSlider (swingKnob, swingLabel, "Swing", false, "ARP_GATE");',
     "ombrix_tests", "EditorControlBindings.*"),
    ("delay taps' left and right gains swapped", "Source/engine/fx/modules/Delay.cpp",
     "leftGain += std::cos (angle) * taps[k].level;\n        rightGain += std::sin (angle) * taps[k].level;",
     "leftGain += std::sin (angle) * taps[k].level;\n        rightGain += std::cos (angle) * taps[k].level;",
     "ombrix_engine_tests", "DelayFixture.*"),
    ("one legacy route moved to the wrong lane id", "Source/processor/state/ModulationRouteMigration.cpp",
     "{ 68, 148 }", "{ 68, 149 }",
     "ombrix_tests", "ModulationRouteMigration.*"),
    ("the unison-mode lock refuses mode 6", "Source/engine/notedna/NoteDnaVoiceLocks.cpp",
     "return value >= 0 && value <= 6;", "return value >= 0 && value < 6;",
     "ombrix_engine_tests", "NoteDnaVoiceLocks.*"),
    ("unison voices' left and right pans swapped", "Source/engine/oscillators/UnisonLayout.cpp",
     "voice.panLeft = std::cos (angle);\n        voice.panRight = std::sin (angle);",
     "voice.panLeft = std::sin (angle);\n        voice.panRight = std::cos (angle);",
     "ombrix_tests", "StereoPlacement.*"),
    ("filter B resonance read into filter A's field", "Source/processor/ParameterSnapshot.cpp",
     'addFloat ("FILTER2_RESONANCE", s.filter2Resonance);', 'addFloat ("FILTER2_RESONANCE", s.filter1Resonance);',
     "ombrix_tests", "ParameterSnapshotFields.*"),
    # More of the same kinds, across the engine, the processor, the state and the pages.
    ("the voice's steady pan swaps its sides", "Source/engine/voice/SynthVoiceBlockRender.cpp",
     "const auto gl = _mm_set1_ps (gainLeft);\n    const auto gr = _mm_set1_ps (gainRight);",
     "const auto gl = _mm_set1_ps (gainRight);\n    const auto gr = _mm_set1_ps (gainLeft);",
     "ombrix_tests", "StereoPlacement.*"),
    ("a note glides to its pan from where the voice last was", "Source/engine/voice/SynthVoiceNotes.cpp",
     "panRamp.setCurrentAndTargetValue (panRamp.getTargetValue());", "",
     "ombrix_tests", "StereoPlacement.*"),
    ("the output meter's left side reads the right", "Source/processor/OutputMeter.cpp",
     "meterDecibels (std::sqrt (juce::jmax (state.meanSquareLeft, 0.0f)))", "meterDecibels (std::sqrt (juce::jmax (state.meanSquareRight, 0.0f)))",
     "ombrix_tests", "StereoPlacement.*"),
    ("filter A drive read into filter B's field", "Source/processor/ParameterSnapshot.cpp",
     'addFloat ("FILTER1_DRIVE", s.filter1Drive);', 'addFloat ("FILTER1_DRIVE", s.filter2Drive);',
     "ombrix_tests", "ParameterSnapshotFields.*"),
    ("filter A envelope amount read into filter B's field", "Source/processor/ParameterSnapshot.cpp",
     'addFloat ("FILTER1_ENV_AMOUNT", s.filter1EnvAmount);', 'addFloat ("FILTER1_ENV_AMOUNT", s.filter2EnvAmount);',
     "ombrix_tests", "ParameterSnapshotFields.*"),
    ("the last legacy route moved to its neighbour's lane id", "Source/processor/state/ModulationRouteMigration.cpp",
     "{ 133, 146 }", "{ 133, 145 }",
     "ombrix_tests", "ModulationRouteMigration.*"),
    ("the warp-mode lock refuses its last mode", "Source/engine/notedna/NoteDnaVoiceLocks.cpp",
     "return value >= 0 && value <= 7;", "return value >= 0 && value <= 6;",
     "ombrix_engine_tests", "NoteDnaVoiceLocks.*"),
    ("the host state goes without its MIDI learn map", "Source/processor/state/SoundState.cpp",
     "participants.host->writeMidiLearnMap (state);", "",
     "ombrix_tests", "HostState.*"),
    ("filter A resonance knob writes filter B's", "Source/ui/filters/AdvancedFilterPanel.cpp",
     '{ resonanceA.get(), "FILTER1_RESONANCE" },', '{ resonanceA.get(), "FILTER2_RESONANCE" },',
     "ombrix_tests", "EditorControlBindings.*"),
    ("the LFO shape and rate controls swap parameters", "Source/ui/envelopes/LfoHubPanel.cpp",
     'prefix + "SHAPE", prefix + "RATE",', 'prefix + "RATE", prefix + "SHAPE",',
     "ombrix_tests", "EditorControlBindings.*"),
    ("the arp grid draws every velocity bar at full height", "Source/ui/arp/RiredaArpComponentPaint.cpp",
     "juce::jlimit (0.0f, 1.0f, v.velocity);\n        const auto top", "juce::jlimit (1.0f, 1.0f, v.velocity);\n        const auto top",
     "ombrix_tests", "ArpGridTest.*"),
    ("the envelope menu holds its editor by a plain pointer", "Source/ui/envelopes/MsegEditorMenu.cpp",
     "menu.addItem (text, enabled, ticked, [editor, act]\n                  {\n                      if (auto* e = editor.getComponent())",
     "menu.addItem (text, enabled, ticked, [e = editor.getComponent(), act]\n                  {\n                      if (e != nullptr)",
     "ombrix_tests", "MsegMenu.*"),
    ("destroying the pitch/time service waits for its renders", "Source/engine/samples/PitchTimePreparationService.cpp",
     "{ return stopping.load() || liveGeneration[slot].load() != generation; };", "{ return false && generation == 0 && slot == 0; };",
     "ombrix_engine_tests", "PitchTimeService.Destroying*"),
    ("the delay's display shows every tap on the other side", "Source/engine/fx/modules/Delay.cpp",
     "juce::jlimit (-1.0f, 1.0f, taps[k].pan) };", "juce::jlimit (-1.0f, 1.0f, -taps[k].pan) };",
     "ombrix_engine_tests", "DelayFixture.*"),
    ("the delay's spread mirrors the taps", "Source/engine/fx/modules/Delay.cpp",
     "const auto pan = s * kSpreadPans[k];", "const auto pan = -s * kSpreadPans[k];",
     "ombrix_engine_tests", "DelayFixture.*"),
    # The eight a second round found missed, in the code that came after the first.
    ("a package on disk is taken by its size alone", "Source/services/updater/PackageDownload.cpp",
     "return digest.isNotEmpty() && digest.toStdString() == release.sha256.toStdString();", "return digest.isNotEmpty();",
     "ombrix_tests", "PackageDownload.*"),
    ("the package check nests one level deeper than its limit", "Source/services/online/CommunityPackageCheck.cpp",
     "if (++depth > kMaxJsonDepth)", "if (depth++ > kMaxJsonDepth)",
     "ombrix_tests", "CommunityPackageCheck.*"),
    ("the last Diver Uror destination is no destination", "Source/engine/modulation/ModulationMatrix.cpp",
     "if (slot.flDst >= 1 && slot.flDst <= 48)", "if (slot.flDst >= 1 && slot.flDst < 48)",
     "ombrix_engine_tests", "ModulationMatrix.*"),
    ("the Korrin lease is renewed after milliseconds, not seconds", "Source/services/korrin/KorrinEngineLink.cpp",
     "        else\n            nextLeaseAttemptMs = clock() + heartbeatSec * 1000.0;", "        else\n            nextLeaseAttemptMs = clock() + heartbeatSec;",
     "ombrix_tests", "KorrinEngineLink.*"),
    ("the prompt word echo asks for a reverb", "Source/intent/prompt/PromptLexicons.cpp",
     '{ "echo", "echo", nullptr, "delay", nullptr,', '{ "echo", "echo", nullptr, "reverb", nullptr,',
     "ombrix_tests", "PromptLexicons.*"),
    ("the Forge LIVE deep sliders write the other slot", "Source/ui/forge/ForgeLiveDeepControl.cpp",
     "const auto parameterId = forgeLiveParameterId (section.getSlot() == 1, index);",
     "const auto parameterId = forgeLiveParameterId (section.getSlot() == 0, index);",
     "ombrix_tests", "EditorControlBindings.*:ForgeLive*"),
    ("a unison voice's grains are placed mirrored", "Source/engine/oscillators/ZerozIzodaEngine.cpp",
     "(entry.panRight - entry.panLeft) * kHalfSqrtTwo);", "(entry.panLeft - entry.panRight) * kHalfSqrtTwo);",
     "ombrix_engine_tests", "ZerozIzodaEngine.*"),
    ("the sample editor's loop end may sit on the loop start", "Source/ui/sampleeditor/SampleWaveformEditor.cpp",
     "const auto g = juce::jmax (ls + 0.0006f, s + 0.0006f);", "const auto g = juce::jmax (ls, s + 0.0006f);",
     "ombrix_tests", "SampleWaveformEditorTest.*"),
    # More of those kinds. Safety checks:
    ("a numbered package on disk is taken by its size", "Source/services/updater/PackageDownload.cpp",
     "        if (candidate.exists() && ! candidate.isDirectory())\n        {\n            if (verifyInstallerFile (candidate, release))",
     "        if (candidate.exists() && ! candidate.isDirectory())\n        {\n            if (candidate.getSize() == release.sizeBytes)",
     "ombrix_tests", "PackageDownload.*"),
    ("the package download follows a fourth redirect", "Source/services/updater/PackageDownload.cpp",
     "if (redirects == kMaxRedirects)", "if (redirects > kMaxRedirects)",
     "ombrix_tests", "PackageDownload.*"),
    ("the package check bounds the manifest's size but not the metadata's", "Source/services/online/CommunityPackageCheck.cpp",
     "|| ((name == kManifest || name == kMeta) && entry->uncompressedSize > kMaxJsonEntryBytes))",
     "|| (name == kManifest && entry->uncompressedSize > kMaxJsonEntryBytes))",
     "ombrix_tests", "CommunityPackageCheck.*"),
    ("the package check refuses JSON at its nesting limit", "Source/services/online/CommunityPackageCheck.cpp",
     "if (++depth > kMaxJsonDepth)", "if (++depth >= kMaxJsonDepth)",
     "ombrix_tests", "CommunityPackageCheck.*"),
    # Bounds:
    ("the last grain destination is no destination", "Source/engine/modulation/ModulationMatrix.cpp",
     "if (slot.grainDst >= 1 && slot.grainDst <= 18)\n        return 3;", "if (slot.grainDst >= 1 && slot.grainDst < 18)\n        return 3;",
     "ombrix_engine_tests", "ModulationMatrix.*"),
    ("the last EQ band parameter is no destination", "Source/engine/modulation/ModulationMatrix.cpp",
     "if (slot.oeqDst >= 1 && slot.oeqDst <= 30 &&", "if (slot.oeqDst >= 1 && slot.oeqDst < 30 &&",
     "ombrix_engine_tests", "ModulationMatrix.*"),
    # Sides:
    ("a grain's left and right gains are swapped", "Source/engine/oscillators/ZerozIzodaEngine.cpp",
     "slot->gainLeft = std::cos (angle) * kSqrtTwo;\n    slot->gainRight = std::sin (angle) * kSqrtTwo;",
     "slot->gainLeft = std::sin (angle) * kSqrtTwo;\n    slot->gainRight = std::cos (angle) * kSqrtTwo;",
     "ombrix_engine_tests", "ZerozIzodaEngine.*"),
    ("the grain view shows every grain on the other side", "Source/engine/oscillators/ZerozIzodaEngine.cpp",
     "g.pan = juce::jlimit (-1.0f, 1.0f, (slot.gainRight - slot.gainLeft) * kHalfSqrtTwo);",
     "g.pan = juce::jlimit (-1.0f, 1.0f, (slot.gainLeft - slot.gainRight) * kHalfSqrtTwo);",
     "ombrix_engine_tests", "ZerozIzodaEngine.*"),
    # Durations:
    ("a refused Korrin lease is asked for again after 5 ms", "Source/services/korrin/KorrinEngineLink.h",
     "static constexpr double kLeaseRetryMs = 5000.0;", "static constexpr double kLeaseRetryMs = 5.0;",
     "ombrix_tests", "KorrinEngineLink.*"),
    ("a Korrin job is given up after ten minutes counted in seconds", "Source/services/korrin/KorrinJobRunner.h",
     "static constexpr double kMaxJobMs = 10.0 * 60.0 * 1000.0;", "static constexpr double kMaxJobMs = 10.0 * 60.0;",
     "ombrix_tests", "KorrinJobRunner.*"),
    ("a Korrin job is polled only once the interval has passed", "Source/services/korrin/KorrinJobRunner.cpp",
     "if (active && link.now() - lastPollMs >= kPollIntervalMs)", "if (active && link.now() - lastPollMs > kPollIntervalMs)",
     "ombrix_tests", "KorrinJobRunner.*"),
    # Word tables:
    ("the synonym icy reads as another word", "Source/intent/prompt/PromptLexicons.cpp",
     '{ "icy", "cold" },', '{ "icy", "cool" },',
     "ombrix_tests", "PromptLexicons.*"),
    ("a genre defaults to the wrong sound type", "Source/intent/prompt/PromptLexicons.cpp",
     '{ "trap", SoundType::Bass },', '{ "trap", SoundType::Pad },',
     "ombrix_tests", "PromptLexicons.*"),
    ("an intensity word scales by another word's factor", "Source/intent/prompt/PromptLexicons.cpp",
     '{ "slightly", 0.4f },', '{ "slightly", 1.3f },',
     "ombrix_tests", "PromptLexicons.*"),
    ("a sound phrase scores with the wrong weight", "Source/intent/prompt/PromptLexicons.cpp",
     '{ SoundType::Pluck, "pizzicato strings", 2.6f },', '{ SoundType::Pluck, "pizzicato strings", 2.2f },',
     "ombrix_tests", "PromptLexicons.*"),
    ("a create cue is read as a transform", "Source/intent/prompt/PromptModeCues.cpp",
     '"give me an", "from scratch", "fresh" };', '"give me an", "from scratch" };',
     "ombrix_tests", "PromptModeCues.*"),
    # Pages the walk reaches:
    ("the Forge LIVE knobs write the other slot", "Source/ui/forge/ForgeLivePrimaryKnob.cpp",
     "const auto parameterId = forgeLiveParameterId (slot == 1, index);", "const auto parameterId = forgeLiveParameterId (slot == 0, index);",
     "ombrix_tests", "EditorControlBindings.*"),
    ("the Forge LIVE choices write the other slot", "Source/ui/forge/ForgeLiveShapingSection.cpp",
     "if (auto* parameter = parameters.getParameter (forgeLiveParameterId (slot == 1, i)))",
     "if (auto* parameter = parameters.getParameter (forgeLiveParameterId (slot == 0, i)))",
     "ombrix_tests", "EditorControlBindings.*"),
    # Marker gaps:
    ("the sample editor's loop start may sit on the loop end", "Source/ui/sampleeditor/SampleWaveformEditor.cpp",
     "juce::jmin (x, le - 0.0006f, e - 0.0006f)", "juce::jmin (x, le, e - 0.0006f)",
     "ombrix_tests", "SampleWaveformEditorTest.*"),
    ("the sample editor's start may sit on the end", "Source/ui/sampleeditor/SampleWaveformEditor.cpp",
     "case Marker::start: return x < 0.0f ? 0.0f : juce::jmin (x, e - 0.001f);", "case Marker::start: return x < 0.0f ? 0.0f : juce::jmin (x, e);",
     "ombrix_tests", "SampleWaveformEditorTest.*"),
]


def slug (name):
    return re.sub (r"[^a-z0-9]+", "-", name.lower()).strip ("-")


def build (build_dir, target, log):
    command = ["nice", "cmake", "--build", str (build_dir), "-j" + str (JOBS), "--target", target]
    return subprocess.run (command, stdout=log, stderr=subprocess.STDOUT).returncode == 0


def run_tests (build_dir, program, test_filter):
    command = [str (build_dir / "tests" / program), "--gtest_filter=" + test_filter, "--gtest_brief=1"]
    if program == "ombrix_tests":
        command = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24 -noreset"] + command
    result = subprocess.run (command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=1800)
    failed = sorted (set (re.findall (r"^\[  FAILED  \] ([\w/.]+)", result.stdout, re.MULTILINE)))
    crashed = result.returncode != 0 and not failed
    return result.returncode == 0, failed, crashed


def check (bug, build_dir, log):
    name, relative, before, after, program, test_filter = bug
    path = ROOT / relative
    original = path.read_text()
    if original.count (before) != 1:
        return "stale", []
    try:
        path.write_text (original.replace (before, after))
        if not build (build_dir, program, log):
            return "no build", []
        passed, failed, crashed = run_tests (build_dir, program, test_filter)
    finally:
        path.write_text (original)
    if passed:
        return "MISSED", []
    return "caught", failed if failed else ["(the program crashed)"] if crashed else []


def main():
    parser = argparse.ArgumentParser (description="Plants plausible bugs one at a time and tells which the tests catch.")
    parser.add_argument ("--build", default=str (ROOT / "build"), help="the configured build folder")
    parser.add_argument ("--only", default="", help="only the bugs whose name holds this text")
    parser.add_argument ("--list", action="store_true", help="list the bugs and their tests, build nothing")
    parser.add_argument ("--jobs", type=int, default=JOBS, help="build jobs (3 by default: the machine is shared)")
    arguments = parser.parse_args()
    globals()["JOBS"] = arguments.jobs

    bugs = [b for b in BUGS if arguments.only.lower() in b[0].lower()]
    if arguments.list:
        for name, relative, _, _, program, test_filter in bugs:
            print (f"{name}\n    {relative}  ->  {program} --gtest_filter={test_filter}")
        return 0

    build_dir = pathlib.Path (arguments.build).resolve()
    env_log = build_dir / "mutation-check.log"
    missed = 0
    with open (env_log, "w") as log:
        print (f"{'bug':<58} {'result':<9} tests that failed")
        for bug in bugs:
            log.write (f"\n=== {bug[0]}\n")
            log.flush()
            result, failed = check (bug, build_dir, log)
            missed += result != "caught"
            print (f"{bug[0]:<58} {result:<9} {', '.join (failed)}", flush=True)
    print (f"\n{len (bugs) - missed} of {len (bugs)} caught; build output in {env_log}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit (main())

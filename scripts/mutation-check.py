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

The file is always put back, also on Ctrl-C, a closed terminal or a kill; a
run stopped harder than that (kill -9, the machine going down) leaves the file's
text from before in the build folder's mutation-check.planted, and the next run
puts it back before anything else. The build folder holds the last bug's
objects until the next build.
"""

import argparse
import os
import pathlib
import re
import signal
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
    ("filter B resonance read into filter A's field", "Source/engine/parameters/FilterParameters.cpp",
     ".landsIn (one ? f.filter1Resonance : f.filter2Resonance)", ".landsIn (one ? f.filter1Resonance : f.filter1Resonance)",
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
    ("filter A drive read into filter B's field", "Source/engine/parameters/FilterParameters.cpp",
     ".landsIn (one ? f.filter1Drive : f.filter2Drive)", ".landsIn (one ? f.filter2Drive : f.filter2Drive)",
     "ombrix_tests", "ParameterSnapshotFields.*"),
    ("filter A envelope amount read into filter B's field", "Source/engine/parameters/FilterParameters.cpp",
     ".landsIn (one ? f.filter1EnvAmount : f.filter2EnvAmount)", ".landsIn (one ? f.filter2EnvAmount : f.filter2EnvAmount)",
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
    # A third round, on the checks, sides, tables, durations and drawings the second still let through.
    # Safety checks and their bounds:
    ("the request helper refuses a declared body of exactly its cap", "Source/platform/HttpExchange.cpp",
     "if (reply.declaredBytes > cap)", "if (reply.declaredBytes >= cap)",
     "ombrix_engine_tests", "HttpExchange.*"),
    ("the request helper takes a byte past its cap", "Source/platform/HttpExchange.cpp",
     "if (reply.bodyBytes + got > cap)", "if (reply.bodyBytes + got > cap + 1)",
     "ombrix_engine_tests", "HttpExchange.*"),
    ("a host name of 253 characters is refused", "Source/platform/RequestUrl.cpp",
     "url.host.length() > kMaxHostLength", "url.host.length() >= kMaxHostLength",
     "ombrix_engine_tests", "RequestUrl.*"),
    ("the package check takes a folder entry", "Source/services/online/CommunityPackageCheck.cpp",
     "if (entry->isSymbolicLink || fileType != 0)", "if (entry->isSymbolicLink || fileType == 2)",
     "ombrix_tests", "CommunityPackageCheck.*"),
    ("a cached artwork is trusted whatever its hint names", "Source/services/store/StoreArtworkCache.cpp",
     "&& (job.hint.isEmpty() || (file.loadFileAsData (bytes) && sha256Hex (bytes) == job.hint));",
     "&& (job.hint.isEmpty() || file.loadFileAsData (bytes));",
     "ombrix_tests", "StoreArtwork*"),
    ("a cached artwork of exactly 2 MiB is fetched again", "Source/services/store/StoreArtworkCache.cpp",
     "const auto trusted = size >= 1 && size <= kMaxImageBytes", "const auto trusted = size >= 1 && size < kMaxImageBytes",
     "ombrix_tests", "StoreArtwork*"),
    ("an artwork canvas is bounded by its width alone", "Source/services/store/ArtworkImageSize.cpp",
     "(juce::int64) header->width * header->height > kMaxArtworkPixels", "(juce::int64) header->height * header->height > kMaxArtworkPixels",
     "ombrix_tests", "StoreArtwork*"),
    ("the Korrin client reads replies to 2 MiB", "Source/services/korrin/KorrinEngineHttpClient.h",
     "static constexpr juce::int64 kMaxReplyBytes = 1024 * 1024;", "static constexpr juce::int64 kMaxReplyBytes = 2 * 1024 * 1024;",
     "ombrix_tests", "KorrinEngineHttpClient.*"),
    ("the Korrin client refuses a sound of exactly 64 MiB", "Source/services/korrin/KorrinEngineHttpClient.h",
     "static constexpr juce::int64 kMaxAudioBytes = 64 * 1024 * 1024;", "static constexpr juce::int64 kMaxAudioBytes = 64 * 1024 * 1024 - 1;",
     "ombrix_tests", "KorrinEngineHttpClient.*"),
    ("the Community download refuses a package of exactly 50 MiB", "Source/services/online/CommunityPresetInstaller.cpp",
     "constexpr juce::int64 kMaxDownloadBytes = 52428800;", "constexpr juce::int64 kMaxDownloadBytes = 52428799;",
     "ombrix_tests", "CommunityInstallerTest.*"),
    ("the catalog reads replies to 8 MiB", "Source/services/online/CatalogService.cpp",
     "constexpr juce::int64 kMaxCatalogReplyBytes = 4 * 1024 * 1024;", "constexpr juce::int64 kMaxCatalogReplyBytes = 8 * 1024 * 1024;",
     "ombrix_tests", "CatalogService.*"),
    ("the upload reads the service's reply to 128 KiB", "Source/intent/upload/UploadTransport.h",
     "inline constexpr juce::int64 kMaxUploadReplyBytes = 64 * 1024;", "inline constexpr juce::int64 kMaxUploadReplyBytes = 128 * 1024;",
     "ombrix_tests", "UploadTransport.*"),
    ("an installed Community record is read to 2 MiB", "Source/processor/state/CommunityPresets.h",
     "constexpr juce::int64 kMaxCommunityJsonBytes = 1024 * 1024;", "constexpr juce::int64 kMaxCommunityJsonBytes = 2 * 1024 * 1024;",
     "ombrix_tests", "CommunityPresets.*"),
    # Sides:
    ("the EQ's mid mode decodes the side onto the other channel", "Source/engine/fx/modules/OeqFilterBank.cpp",
     "mid = runChain (chain, oeqMid, mid);\n\n            outLeft = mid + side;\n            outRight = mid - side;",
     "mid = runChain (chain, oeqMid, mid);\n\n            outLeft = mid - side;\n            outRight = mid + side;",
     "ombrix_engine_tests", "OmbrixEQ.*"),
    ("the EQ's side mode decodes the side onto the other channel", "Source/engine/fx/modules/OeqFilterBank.cpp",
     "side = runChain (chain, oeqSide, side);\n\n            outLeft = mid + side;\n            outRight = mid - side;",
     "side = runChain (chain, oeqSide, side);\n\n            outLeft = mid - side;\n            outRight = mid + side;",
     "ombrix_engine_tests", "OmbrixEQ.*"),
    ("a Fracture slice reads its right side from the left", "Source/engine/fx/modules/Fracture.cpp",
     "const auto rightSource = numChannels == 2 ? 1 : 0;", "const auto rightSource = numChannels > 2 ? 1 : 0;",
     "ombrix_engine_tests", "VavavovuzEngineModules.*"),
    ("the Prism's mid and side come back on the wrong sides", "Source/engine/fx/modules/SpectralPrism.cpp",
     "y[0] = mid + side;\n            y[1] = mid - side;", "y[0] = mid - side;\n            y[1] = mid + side;",
     "ombrix_engine_tests", "VavavovuzEngineModules.*"),
    ("the vowel formants' pans are mirrored", "Source/engine/filters/AdvancedVowelFilterModel.cpp",
     "panLeft[k] = std::cos (a);\n        panRight[k] = std::sin (a);", "panLeft[k] = std::sin (a);\n        panRight[k] = std::cos (a);",
     "ombrix_engine_tests", "AdvancedVowelFilterModelTest.*"),
    ("the sample player's spread voices are mirrored", "Source/engine/oscillators/SampleOscillator.cpp",
     "finiteOrZero (l) * entry.panLeft * kSqrtTwo;\n        outRight += gain * entry.amplitude * finiteOrZero (r) * entry.panRight * kSqrtTwo;",
     "finiteOrZero (l) * entry.panRight * kSqrtTwo;\n        outRight += gain * entry.amplitude * finiteOrZero (r) * entry.panLeft * kSqrtTwo;",
     "ombrix_engine_tests", "SampleOscillator.*"),
    ("a Diver Uror engine's unison voices are mirrored", "Source/engine/voice/SynthVoiceDiverUror.cpp",
     "entry.leftGain = v.amplitude * v.panLeft;\n            entry.rightGain = v.amplitude * v.panRight;",
     "entry.leftGain = v.amplitude * v.panRight;\n            entry.rightGain = v.amplitude * v.panLeft;",
     "ombrix_tests", "StereoPlacement.*"),
    # Word tables:
    ("the pad's reverb size grows with the width", "Source/intent/compiler/VoicingTables.cpp",
     '.row ("REVERB_SIZE", 0.64f + 0.18f * d.wetness,', '.row ("REVERB_SIZE", 0.64f + 0.18f * d.width,',
     "ombrix_tests", "VoicingTables.*"),
    ("a drone mutates by the clamped noisiness", "Source/intent/compiler/VoicingTables.cpp",
     '.row ("OSC1_MUTATE_AMOUNT", 0.05f + 0.22f * d.motion + 0.12f * d.noisiness,',
     '.row ("OSC1_MUTATE_AMOUNT", 0.05f + 0.22f * d.motion + 0.12f * juce::jlimit (0.0f, 1.0f, d.noisiness),',
     "ombrix_tests", "VoicingTables.*"),
    ("the lead's longer take releases by the shorter offset", "Source/intent/compiler/VoicingTables.cpp",
     '.row ("RELEASE", 0.26f + 0.25f * d.wetness, { 0.0f, -0.08f, 0.18f, 0.04f })',
     '.row ("RELEASE", 0.26f + 0.25f * d.wetness, { 0.0f, -0.08f, 0.08f, 0.04f })',
     "ombrix_tests", "VoicingTables.*"),
    # Durations:
    ("the package download's budget is counted in seconds", "Source/services/updater/UpdaterEnvironment.h",
     "int downloadBudgetMs = 7200000;", "int downloadBudgetMs = 7200;",
     "ombrix_tests", "UpdaterEnvironment.*"),
    ("the channel fetch's silence limit is counted in seconds", "Source/services/updater/UpdaterEnvironment.h",
     "int channelConnectMs = 5000;", "int channelConnectMs = 5;",
     "ombrix_tests", "UpdaterEnvironment.*"),
    ("a transfer sends a request with less than a millisecond left", "Source/services/updater/UpdaterEnvironment.cpp",
     "if (rest < 1.0)", "if (rest <= 0.0)",
     "ombrix_tests", "UpdaterEnvironment.*"),
    ("the catalog's silence limit is counted in seconds", "Source/services/online/CatalogService.cpp",
     "constexpr int kCatalogStallMs = 10000;", "constexpr int kCatalogStallMs = 10;",
     "ombrix_tests", "CatalogService.*"),
    ("the catalog's deadline falls a millisecond short", "Source/services/online/CatalogService.cpp",
     "constexpr int kCatalogDeadlineMs = 30000;", "constexpr int kCatalogDeadlineMs = 29999;",
     "ombrix_tests", "CatalogService.*"),
    ("the upload's deadline is counted in seconds", "Source/intent/upload/UploadTransport.h",
     "inline constexpr int kUploadDeadlineMs = 20000;", "inline constexpr int kUploadDeadlineMs = 20;",
     "ombrix_tests", "UploadTransport.*"),
    ("the upload's silence limit falls a millisecond short", "Source/intent/upload/UploadTransport.h",
     "inline constexpr int kUploadStallMs = 15000;", "inline constexpr int kUploadStallMs = 14999;",
     "ombrix_tests", "UploadTransport.*"),
    ("the preview's silence limit is counted in seconds", "Source/processor/PreviewFetch.h",
     "static constexpr int kConnectTimeoutMs = 15000;", "static constexpr int kConnectTimeoutMs = 15;",
     "ombrix_tests", "PreviewFetch.*"),
    ("the preview's deadline falls a millisecond short", "Source/processor/PreviewFetch.h",
     "static constexpr int kDeadlineMs = 60000;", "static constexpr int kDeadlineMs = 59999;",
     "ombrix_tests", "PreviewFetch.*"),
    ("the share submission's deadline is counted in seconds", "Source/services/online/ShareSubmissionClient.cpp",
     "constexpr int kShareDeadlineMs = 120000;", "constexpr int kShareDeadlineMs = 120;",
     "ombrix_tests", "ShareSubmissionClient.*"),
    ("the share submission's silence limit falls a millisecond short", "Source/services/online/ShareSubmissionClient.cpp",
     "constexpr int kShareStallMs = 15000;", "constexpr int kShareStallMs = 14999;",
     "ombrix_tests", "ShareSubmissionClient.*"),
    ("the artwork's silence limit is counted in seconds", "Source/services/store/StoreArtworkCache.cpp",
     "constexpr int kStallMs = 10000;", "constexpr int kStallMs = 10;",
     "ombrix_tests", "StoreArtwork*"),
    ("the artwork's deadline falls a millisecond short", "Source/services/store/StoreArtworkCache.cpp",
     "constexpr int kDeadlineMs = 30000;", "constexpr int kDeadlineMs = 29999;",
     "ombrix_tests", "StoreArtwork*"),
    ("the Community download's deadline is ten minutes counted in seconds", "Source/services/online/CommunityPresetInstaller.cpp",
     "constexpr int kInstallDeadlineMs = 10 * 60 * 1000;", "constexpr int kInstallDeadlineMs = 10 * 60;",
     "ombrix_tests", "CommunityInstallerTest.*"),
    ("the Community download's silence limit falls a millisecond short", "Source/services/online/CommunityPresetInstaller.cpp",
     "constexpr int kInstallStallMs = 30000;", "constexpr int kInstallStallMs = 29999;",
     "ombrix_tests", "CommunityInstallerTest.*"),
    ("an FX module's frames count as live for 500 s", "Source/ui/fx/ModuleFrameWatch.h",
     "bool isLive() const { return clock.getWallMs() - lastFrameMs <= kLiveMs; }",
     "bool isLive() const { return clock.getWallMs() - lastFrameMs <= kLiveMs * 1000.0; }",
     "ombrix_tests", "FxBay/DrawingsFollowTheirParameters.*"),
    # Drawings:
    ("the Delay display's grid follows the global Sync", "Source/ui/fx/VavavovuzDelayPanel.cpp",
     "        frame.sync = sync;\n", "",
     "ombrix_tests", "FxBay/DrawingsFollowTheirParameters.*"),
    ("a sleeping Prism's display keeps its old focus", "Source/ui/fx/VavavovuzPrismPanel.cpp",
     "    frame.focus = plain (focus, frame.focus);", "",
     "ombrix_tests", "FxBay/DrawingsFollowTheirParameters.*"),
    ("a sleeping Chorus or Phaser shows its feedback as its depth", "Source/ui/fx/VisualizerHostPanel.cpp",
     "return { plain (0), plain (1), plain (2), plain (4) };", "return { plain (0), plain (2), plain (1), plain (4) };",
     "ombrix_tests", "FxBay/DrawingsFollowTheirParameters.*"),
    # The durations that were timed on the wall clock alone, now on a stepped clock.
    ("the host snapshot of a held drag is refreshed every millisecond", "Source/processor/state/SoundState.cpp",
     "constexpr double kHostSnapshotRefreshMs = 1000.0;", "constexpr double kHostSnapshotRefreshMs = 1.0;",
     "ombrix_tests", "SoundStateTest.*"),
    ("the preview decode's budget is counted in seconds", "Source/processor/PreviewDecode.h",
     "static constexpr double kBudgetMs = 5000.0;", "static constexpr double kBudgetMs = 5.0;",
     "ombrix_tests", "PreviewDecode.*"),
    ("an atlas preview 160 ms old counts as stale", "Source/processor/wavetables/WavetableAtlasDataProvider.cpp",
     "p.fresh = std::isfinite (p.age) && p.age <= kFreshAgeMs;", "p.fresh = std::isfinite (p.age) && p.age < kFreshAgeMs;",
     "ombrix_tests", "WavetableAtlasDataProvider.*"),
    ("an audio thread counts as rendering for 100 s after its last block", "Source/processor/SoundChangeFade.cpp",
     "constexpr juce::uint32 kRenderingLatelyMs = 100;", "constexpr juce::uint32 kRenderingLatelyMs = 100000;",
     "ombrix_tests", "SoundChangeFade.AnAudioThread*:SoundChangeFade.ARestore*"),
    ("the update strip polls a millisecond early", "Source/services/updater/UpdaterPresenter.h",
     "static constexpr int kPollMs = 100;", "static constexpr int kPollMs = 99;",
     "ombrix_tests", "EditorUpdateStripAtRest.*"),
    ("the state file gives another process's lock up a millisecond early", "Source/services/updater/UpdaterStateFile.cpp",
     "constexpr int kLockWaitMs = 1000;", "constexpr int kLockWaitMs = 999;",
     "ombrix_tests", "UpdaterStateFile.*"),
    ("the filter graph steps on every frame of the clock", "Source/ui/filters/AdvancedFilterGraph.h",
     "static constexpr int kTimerIntervalMs = 22;", "static constexpr int kTimerIntervalMs = 16;",
     "ombrix_tests", "FilterGraphTest.*"),
    ("the filter analyser naps 2 ms between starved polls", "Source/processor/telemetry/AdvancedFilterAnalyzer.cpp",
     "constexpr int kStarvedPollMs = 3;", "constexpr int kStarvedPollMs = 2;",
     "ombrix_tests", "AdvancedFilterAnalyzer.*"),
    ("the undo commit's delay is started as a rate in Hz", "Source/processor/state/UndoHistory.cpp",
     "deferredCommitTimer.startTimer (kDeferredCommitDelayMs);", "deferredCommitTimer.startTimerHz (kDeferredCommitDelayMs);",
     "ombrix_tests", "UndoHistory.*"),
    ("the MIDI learn gesture wait is taken in seconds", "Source/processor/midilearn/MidiLearnManager.cpp",
     "kGestureWaitTimeoutMs, gestureWait))", "kGestureWaitTimeoutMs / 1000, gestureWait))",
     "ombrix_tests", "MidiLearnManagerOnItsOwn.*"),
    ("the host state wait is taken in seconds", "Source/processor/state/HostStateExchange.cpp",
     "shared->timeoutMs = hostWaitTimeoutMs;", "shared->timeoutMs = hostWaitTimeoutMs / 1000;",
     "ombrix_tests", "HostStateExchange.*"),
    ("the envelope panels animate at the modulation page's rate", "Source/ui/envelopes/AdvancedEnvelopePanel.cpp",
     "constexpr int kFrameIntervalMs = 33;", "constexpr int kFrameIntervalMs = 16;",
     "ombrix_tests", "EditorShellAtRest.*"),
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


def journal_of (build_dir):
    return build_dir / "mutation-check.planted"


def put_back_planted (build_dir):
    # A run that was killed outright (or whose machine went down) left its bug in the file; the
    # journal holds the file's name and its text from before, so the next run puts it back first.
    journal = journal_of (build_dir)
    if not journal.exists():
        return
    relative, _, original = journal.read_text().partition ("\n")
    (ROOT / relative).write_text (original)
    journal.unlink()
    print (f"put back {relative}, left planted by a run that was stopped", flush=True)


def stop_on_signal (signum, frame):
    raise KeyboardInterrupt


def check (bug, build_dir, log):
    name, relative, before, after, program, test_filter = bug
    path = ROOT / relative
    original = path.read_text()
    if original.count (before) != 1:
        return "stale", []
    journal = journal_of (build_dir)
    journal.write_text (relative + "\n" + original)
    try:
        path.write_text (original.replace (before, after))
        if not build (build_dir, program, log):
            return "no build", []
        passed, failed, crashed = run_tests (build_dir, program, test_filter)
    finally:
        path.write_text (original)
        journal.unlink()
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
    put_back_planted (build_dir)
    # A terminal closed or a kill sent to the run puts the file back like Ctrl-C does (also
    # when the run was started in the background, where an interrupt is otherwise ignored).
    signal.signal (signal.SIGINT, signal.default_int_handler)
    signal.signal (signal.SIGTERM, stop_on_signal)
    signal.signal (signal.SIGHUP, stop_on_signal)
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
    try:
        sys.exit (main())
    except KeyboardInterrupt:
        print ("\nstopped; the planted file is put back", file=sys.stderr)
        sys.exit (130)

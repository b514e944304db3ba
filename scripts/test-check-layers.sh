#!/usr/bin/env bash
# Self-test of check-layers.sh: runs it over scratch trees and fails unless
# it passes a tree that keeps the layers and rejects, by file, line and
# include, each way a tree can break them.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A tree that keeps the layers: every include points down or sideways.
make_good_tree() {
    local t=$1
    mkdir -p "$t/Source/platform" "$t/Source/engine/voice" "$t/Source/processor" "$t/Source/services" "$t/Source/ui/oscillators" \
             "$t/Source/intent" "$t/Source/ui/editor"
    printf '#pragma once\n#include <cmath>\n' > "$t/Source/platform/Threads.h"
    printf '#include "platform/Threads.h"\n#include "VoiceHost.h"\n#include <juce_core/juce_core.h>\n' \
        > "$t/Source/engine/voice/Voice.cpp"
    printf '#pragma once\n' > "$t/Source/engine/voice/VoiceHost.h"
    printf '#include "engine/voice/VoiceHost.h"\n#include "../platform/Threads.h"\n' > "$t/Source/processor/Processor.h"
    printf '#include "processor/Processor.h"\n' > "$t/Source/services/Session.cpp"
    printf '#include "processor/Processor.h"\n' > "$t/Source/intent/Uploader.cpp"
    printf '#include "services/Session.cpp"\n#include "intent/Uploader.cpp"\n' > "$t/Source/ui/editor/Editor.cpp"
    printf '#pragma once\n' > "$t/Source/processor/TarnwickAudioProcessor.h"
    printf '#include "processor/TarnwickAudioProcessor.h"\n' > "$t/Source/ui/editor/TarnwickAudioProcessorEditor.cpp"
    printf '#include "processor/TarnwickAudioProcessor.h"\n' > "$t/Source/ui/editor/TarnwickAudioProcessorEditorPages.cpp"
    printf '#include "processor/TarnwickAudioProcessor.h"\n' > "$t/Source/ui/editor/EditorChildFactory.cpp"
    printf '#include "processor/Processor.h"\n#include "ui/editor/EditorServices.h"\nvoid show (EditorServices& editor);\n' \
        > "$t/Source/ui/oscillators/Page.cpp"
    printf '#pragma once\nclass EditorServices;\n' > "$t/Source/ui/editor/EditorServices.h"
    printf '#include "ui/editor/EditorServices.h"\nclass TarnwickAudioProcessorEditor : public EditorServices {};\n' \
        > "$t/Source/ui/editor/TarnwickAudioProcessorEditor.h"
    printf 'class TarnwickAudioProcessor;\nstruct Context { TarnwickAudioProcessor& processor; };\n' > "$t/Source/ui/editor/EditorChildFactory.h"
    printf '#include "processor/TarnwickAudioProcessor.h"\n' > "$t/Source/ui/editor/EditorLayout.cpp"
    # The engine's folders, each on those below it, and the JUCE modules the engine links.
    mkdir -p "$t/Source/engine/dsp" "$t/Source/engine/generators" "$t/Source/engine/wavetable" "$t/Source/engine/oscillators" \
             "$t/Source/engine/modulation" "$t/Source/engine/notedna"
    printf '#pragma once\n#include <juce_dsp/juce_dsp.h>\n#include "engine/dsp/Kernel.h"\n#include "engine/EngineConstants.h"\n' \
        > "$t/Source/engine/dsp/Kernel.h"
    printf '#pragma once\n#include "engine/dsp/Kernel.h"\n#include "engine/EngineConstants.h"\n' > "$t/Source/engine/generators/Generator.h"
    printf '#pragma once\n#include "engine/generators/Generator.h"\n#include <juce_audio_formats/juce_audio_formats.h>\n' \
        > "$t/Source/engine/wavetable/Table.h"
    printf '#include "engine/wavetable/Table.h"\n#include "engine/generators/Generator.h"\n#include <juce_core/juce_core.h>\n' \
        > "$t/Source/engine/oscillators/Oscillator.cpp"
    printf '#pragma once\n#include <juce_audio_basics/juce_audio_basics.h>\n' > "$t/Source/engine/modulation/Slot.h"
    printf '#include "engine/modulation/Slot.h"\n' > "$t/Source/engine/notedna/Locks.cpp"
    printf '#pragma once\n' > "$t/Source/engine/EngineConstants.h"
    printf '#pragma once\n#include "engine/EngineConstants.h"\n#include "ModulationSlot.h"\n#include "platform/Threads.h"\n' \
        > "$t/Source/engine/EngineSettings.h"
    printf '#pragma once\n' > "$t/Source/engine/ModulationSlot.h"
}

# expect_failure <name> <file to add, relative to the tree> <its text> <text the report must hold>...
expect_failure() {
    local name=$1 file=$2 text=$3
    shift 3
    local t="$scratch/$name"
    make_good_tree "$t"
    mkdir -p "$(dirname "$t/$file")"
    printf '%s\n' "$text" > "$t/$file"

    local report
    if report=$(bash "$check" "$t" 2>&1); then
        echo "FAIL $name: the check passed a tree that breaks the layers"
        failures=$((failures + 1))
        return
    fi

    for expected in "$@"; do
        if ! grep -qF -- "$expected" <<< "$report"; then
            echo "FAIL $name: the report does not name '$expected':"
            printf '%s\n' "$report"
            failures=$((failures + 1))
        fi
    done
}

make_good_tree "$scratch/good"
if ! report=$(bash "$check" "$scratch/good" 2>&1); then
    echo "FAIL good: the check rejected a tree that keeps the layers:"
    printf '%s\n' "$report"
    failures=$((failures + 1))
fi

expect_failure engine-up Source/engine/voice/Bad.cpp $'#include <cmath>\n#include "processor/Processor.h"' \
    'Source/engine/voice/Bad.cpp:2:' '"processor/Processor.h"'
expect_failure relative-up Source/engine/voice/Relative.cpp '#include "../../processor/Processor.h"' \
    'Source/engine/voice/Relative.cpp:1:' '"../../processor/Processor.h"'
expect_failure dotted-up Source/engine/voice/Dotted.cpp '#include "engine/../processor/Processor.h"' \
    'Source/engine/voice/Dotted.cpp:1:' '"engine/../processor/Processor.h"'
expect_failure angled-up Source/platform/Angled.h '  #  include <engine/voice/VoiceHost.h>' \
    'Source/platform/Angled.h:1:' 'engine/voice/VoiceHost.h'
expect_failure processor-to-ui Source/processor/Editor.cpp '#include "ui/editor/Editor.cpp"' \
    'Source/processor/Editor.cpp:1:' '"ui/editor/Editor.cpp"'
expect_failure services-to-intent Source/services/Sideways.cpp '#include "intent/Uploader.cpp"' \
    'Source/services/Sideways.cpp:1:' '"intent/Uploader.cpp"'
expect_failure page-includes-processor Source/ui/oscillators/Panel.cpp \
    $'#include "processor/Processor.h"\n#include "processor/TarnwickAudioProcessor.h"' \
    'Source/ui/oscillators/Panel.cpp:2:' '"processor/TarnwickAudioProcessor.h"' 'editor root'
expect_failure page-includes-processor-relative Source/ui/editor/pages/SynthPanel.cpp \
    '#include "../../../processor/TarnwickAudioProcessor.h"' \
    'Source/ui/editor/pages/SynthPanel.cpp:1:' '"../../../processor/TarnwickAudioProcessor.h"'
expect_failure view-declares-processor Source/ui/filters/Panel.h \
    $'#pragma once\nclass TarnwickAudioProcessor;' \
    'Source/ui/filters/Panel.h:2:' 'names TarnwickAudioProcessor' 'editor root'
expect_failure view-takes-processor Source/ui/editor/pages/GlobalPanel.cpp \
    $'#include "ui/editor/pages/GlobalPanel.h"\n\nGlobalPanel::GlobalPanel (TarnwickAudioProcessor& p) {}' \
    'Source/ui/editor/pages/GlobalPanel.cpp:3:' 'names TarnwickAudioProcessor'
expect_failure header-includes-processor Source/ui/editor/header/HeaderPanel.cpp \
    '#include "processor/TarnwickAudioProcessor.h"' \
    'Source/ui/editor/header/HeaderPanel.cpp:1:' '"processor/TarnwickAudioProcessor.h"' 'editor root'
expect_failure view-names-processor-last Source/ui/notedna/Panel.cpp \
    $'// keeps a TarnwickAudioProcessor' \
    'Source/ui/notedna/Panel.cpp:1:' 'names TarnwickAudioProcessor'
expect_failure update-strip-includes-processor Source/services/updater/UpdaterPresenter.cpp \
    '#include "processor/TarnwickAudioProcessor.h"' \
    'Source/services/updater/UpdaterPresenter.cpp:1:' 'names TarnwickAudioProcessor'
expect_failure view-takes-editor Source/ui/fx/Panel.h \
    $'#pragma once\n#include "ui/editor/EditorServices.h"\nstruct Panel { Panel (TarnwickAudioProcessorEditor& editor); };' \
    'Source/ui/fx/Panel.h:3:' 'names TarnwickAudioProcessorEditor' 'EditorServices'
expect_failure view-includes-editor Source/ui/oscillators/Panel.cpp \
    '#include "ui/editor/TarnwickAudioProcessorEditor.h"' \
    'Source/ui/oscillators/Panel.cpp:1:' 'names TarnwickAudioProcessorEditor'
expect_failure view-finds-editor-among-parents Source/ui/oscillators/PanelLive.cpp \
    $'void Panel::live()\n{\n    if (auto* owner = findParentComponentOfClass<TarnwickAudioProcessorEditor>())\n        owner->showForge();\n}' \
    'Source/ui/oscillators/PanelLive.cpp:3:' 'names TarnwickAudioProcessorEditor'
expect_failure page-declares-editor Source/ui/editor/pages/SynthPanel.h \
    $'#pragma once\nclass TarnwickAudioProcessorEditor;' \
    'Source/ui/editor/pages/SynthPanel.h:2:' 'names TarnwickAudioProcessorEditor'
expect_failure wavetable-on-oscillators Source/engine/wavetable/Math.h \
    $'#pragma once\n#include "engine/oscillators/OscillatorMath.h"' \
    'Source/engine/wavetable/Math.h:2:' '"engine/oscillators/OscillatorMath.h"' 'engine/wavetable may not include from engine/oscillators'
expect_failure generators-on-wavetable Source/engine/generators/Spectral.cpp '#include "../wavetable/Table.h"' \
    'Source/engine/generators/Spectral.cpp:1:' '"../wavetable/Table.h"' 'engine/generators may not include from engine/wavetable'
expect_failure generators-on-oscillators Source/engine/generators/Blep.cpp '#include "engine/oscillators/Oscillator.h"' \
    'Source/engine/generators/Blep.cpp:1:' 'engine/generators may not include from engine/oscillators'
expect_failure dsp-on-any-folder Source/engine/dsp/Cubic.h $'#pragma once\n#include "engine/voice/VoiceHost.h"' \
    'Source/engine/dsp/Cubic.h:2:' '"engine/voice/VoiceHost.h"' 'engine/dsp may not include from engine/voice'
expect_failure modulation-on-notedna Source/engine/modulation/VoiceModulation.cpp '#include "engine/notedna/Locks.h"' \
    'Source/engine/modulation/VoiceModulation.cpp:1:' 'engine/modulation may not include from engine/notedna'
expect_failure engine-root-on-fx Source/engine/EngineSettings.h \
    $'#pragma once\n#include "engine/EngineConstants.h"\n#include "engine/fx/OeqSettings.h"' \
    'Source/engine/EngineSettings.h:3:' '"engine/fx/OeqSettings.h"' 'include from none'
expect_failure engine-root-on-modulation-relative Source/engine/Records.h $'#pragma once\n#include "./modulation/Slot.h"' \
    'Source/engine/Records.h:2:' '"./modulation/Slot.h"' 'engine/modulation'
expect_failure engine-on-value-trees Source/engine/fx/State.h $'#pragma once\n#include <juce_data_structures/juce_data_structures.h>' \
    'Source/engine/fx/State.h:2:' '<juce_data_structures/juce_data_structures.h>' 'the engine links only juce_core'
expect_failure engine-on-the-message-loop Source/engine/forge/Coordinator.h '#include <juce_events/juce_events.h>' \
    'Source/engine/forge/Coordinator.h:1:' '<juce_events/juce_events.h>'
expect_failure engine-on-graphics Source/engine/voice/Colours.cpp '   #include <juce_gui_basics/juce_gui_basics.h>' \
    'Source/engine/voice/Colours.cpp:1:' '<juce_gui_basics/juce_gui_basics.h>'
expect_failure no-layer Source/misc/Stray.cpp '#include "platform/Threads.h"' 'Source/misc/Stray.cpp' 'no layer'

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "check-layers.sh passes the layered tree and rejects each broken one"

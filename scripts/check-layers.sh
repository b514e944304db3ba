#!/usr/bin/env bash
# Fails when a C++ file under Source/ includes from a layer above its own,
# naming the file, the line and the include. The layers, bottom up:
#
#   platform
#   engine                on platform
#   processor             on engine and platform
#   services, intent      on processor and below (not on each other)
#   ui                    on everything
#
# A folder directly under Source/ is a layer; a code file in any other
# folder is reported too, so a new folder gets its place first. Includes
# are read from the text (quoted or angled, relative ones resolved), so the
# check costs seconds.
#
# Within ui, only the editor's root (the files directly in
# Source/ui/editor/: the editor, its child factory, layout and settings),
# which hands each view the processor's parts it uses, may include the
# processor's own header: a view includes the part it uses, or a query
# interface for it. Nor may any other ui file (the editor's header, master
# strip, macro overlay, onboarding and pages in the folders below it
# included) name the processor class at all, not even in a forward
# declaration or a comment: a view takes the parts, sources and services it
# shows from the editor's child factory, never the processor as a key to
# find them by. Nor may such a file name the editor's class
# (TarnwickAudioProcessorEditor), to take it, include its header or find it
# among its parents: a view reaches the editor only through the
# EditorServices the child factory hands it.
#
# Within the engine, the folders whose includes once ran in loops keep one
# direction, each including only from those below it:
#
#   (the files directly in Source/engine/: the engine settings, the plain
#   records they hold and the constants every folder reads) no folder
#   dsp           the kernels and DSP tools the others share: no other folder
#   generators    on dsp (not wavetable, oscillators)
#   wavetable     on generators and dsp (not oscillators)
#   oscillators   on wavetable, generators and dsp
#   modulation    not on notedna
#   notedna       on modulation
#
# and an engine file includes no JUCE module beyond juce_core,
# juce_audio_basics, juce_audio_formats and juce_dsp, the modules the engine
# library links.
#
# Usage: check-layers.sh [tree root, default the checkout].
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

if ! find Source \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 -r awk '
BEGIN {
    allowed["platform"] = " platform "
    allowed["engine"] = " engine platform "
    allowed["processor"] = " processor engine platform "
    allowed["services"] = " services processor engine platform "
    allowed["intent"] = " intent processor engine platform "
    allowed["ui"] = " ui services intent processor engine platform "
    engineBarred["(root)"] = "*"
    engineBarred["dsp"] = "*"
    engineBarred["generators"] = " wavetable oscillators "
    engineBarred["wavetable"] = " oscillators "
    engineBarred["modulation"] = " notedna "
    engineJuce = " juce_core juce_audio_basics juce_audio_formats juce_dsp "
    failures = 0
}

function layerOf(path,    parts) {
    split(path, parts, "/")
    return parts[1]
}

# The folder of a path below Source/engine/, "(root)" for a file directly in it, empty outside the engine.
function engineFolderOf(path,    parts, n) {
    n = split(path, parts, "/")
    if (parts[1] != "engine" || n < 2) return ""
    return n == 2 ? "(root)" : parts[2]
}

function isEditorRoot(path) {
    return path ~ /^Source\/ui\/editor\/[^\/]+\.(h|cpp)$/
}

# The path of a relative include seen from the including file, below Source/; empty when it leaves Source/.
function resolve(dir, name,    parts, n, i, out, k) {
    n = split(dir "/" name, parts, "/")
    k = 0
    for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) --k; continue }
        out[++k] = parts[i]
    }
    if (k < 2 || out[1] != "Source") return ""
    name = out[2]
    for (i = 3; i <= k; ++i) name = name "/" out[i]
    return name
}

FNR == 1 {
    file = FILENAME
    # The update strip and its alerts are views too, though they live beside the updater service.
    guardedView = (file ~ /^Source\/ui\// && !isEditorRoot(file)) || file ~ /^Source\/services\/updater\/(UpdaterPresenter|UpdateAlert|UpdaterStatusView)\./
    own = layerOf(substr(file, length("Source/") + 1))
    ownEngineFolder = engineFolderOf(substr(file, length("Source/") + 1))
    dir = file
    sub(/\/[^\/]*$/, "", dir)
    if (!(own in allowed)) {
        printf "%s: lies in no layer (the layers are Source/platform, engine, processor, services, intent, ui)\n", file
        ++failures
        nextfile
    }
}

guardedView && /TarnwickAudioProcessor([^A-Za-z0-9_]|$)/ {
    printf "%s:%d: names TarnwickAudioProcessor; only the editor root (the files directly in Source/ui/editor/) may: take the parts and services the view uses from the editor child factory\n", file, FNR
    ++failures
}

guardedView && /TarnwickAudioProcessorEditor([^A-Za-z0-9_]|$)/ {
    printf "%s:%d: names TarnwickAudioProcessorEditor; only the editor root (the files directly in Source/ui/editor/) may: take the EditorServices the editor child factory hands the view\n", file, FNR
    ++failures
}

/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]/ {
    line = $0
    sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", line)
    quoted = substr(line, 1, 1) == "\""
    name = substr(line, 2)
    sub(/[">].*$/, "", name)

    # Every include is resolved, so "engine/../processor/X.h" counts as the processor it names.
    if (quoted && (name ~ /^\.\.?\// || index(name, "/") == 0))
        target = resolve(dir, name)
    else
        target = resolve("Source", name)
    if (own == "engine" && !quoted && name ~ /^juce_[a-z_]+\// && index(engineJuce, " " layerOf(name) " ") == 0) {
        list = engineJuce
        gsub(/^ | $/, "", list)
        gsub(/ /, ", ", list)
        printf "%s:%d: includes <%s>; the engine links only %s\n", file, FNR, name, list
        ++failures
        next
    }

    if (target == "") next

    layer = layerOf(target)
    if (!(layer in allowed)) next

    if (own == "ui" && target == "processor/TarnwickAudioProcessor.h" && !isEditorRoot(file)) {
        printf "%s:%d: includes \"%s\"; only the editor root (the files directly in Source/ui/editor/) may include the processor header: include the part the page uses\n", file, FNR, name
        ++failures
        next
    }

    # Every engine folder may include the files directly in Source/engine/, which include from none.
    targetEngineFolder = engineFolderOf(target)
    if (ownEngineFolder in engineBarred && targetEngineFolder != "" && targetEngineFolder != "(root)" && targetEngineFolder != ownEngineFolder \
        && (engineBarred[ownEngineFolder] == "*" || index(engineBarred[ownEngineFolder], " " targetEngineFolder " ") > 0)) {
        if (ownEngineFolder == "(root)")
            printf "%s:%d: includes \"%s\" from engine/%s; the files directly in Source/engine/ sit below every engine folder and include from none: move the plain record it needs beside them\n", \
                file, FNR, name, targetEngineFolder
        else
            printf "%s:%d: includes \"%s\" from engine/%s; engine/%s may not include from engine/%s: declare what it needs below it, or move the code where its includes point\n", \
                file, FNR, name, targetEngineFolder, ownEngineFolder, targetEngineFolder
        ++failures
        next
    }

    if (index(allowed[own], " " layer " ") == 0) {
        list = allowed[own]
        gsub(/^ | $/, "", list)
        gsub(/ /, ", ", list)
        printf "%s:%d: includes \"%s\" from %s; %s may include only from %s\n", file, FNR, name, layer, own, list
        ++failures
    }
}

END {
    if (failures > 0) {
        printf "%d line(s) break the layers: move the code down, declare a narrow interface in the lower layer that the upper one implements, or hand the view the parts it uses.\n", failures
        exit 1
    }
}'; then
    exit 1
fi

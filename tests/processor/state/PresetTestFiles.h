/*
    Small builders for the preset tests: states, preset files with and
    without side-cars, Community installations, and waiting for the preset
    index to settle.
*/
#pragma once

#include "processor/state/PresetFile.h"
#include "processor/state/PresetIndex.h"
#include "processor/state/PresetInfo.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <utility>

namespace OMBRIX::Testing
{
/** A PARAMS_V2 state with one PARAM child per (id, value) pair. */
inline juce::ValueTree makePresetState (std::initializer_list<std::pair<const char*, const char*>> params = { { "MASTER", "0.5" } })
{
    juce::ValueTree state (ombrix::kPresetStateType);
    for (const auto& [id, value] : params)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", value, nullptr);
        state.appendChild (param, nullptr);
    }
    return state;
}

/** Writes a valid preset file named name + ".obxpreset" into the folder and returns it. */
inline juce::File writeTestPreset (const juce::File& folder, const juce::String& name,
                                   const juce::ValueTree& state = makePresetState())
{
    const auto file = folder.getChildFile (name + ombrix::kPresetFileExtension);
    juce::String error;
    EXPECT_TRUE (ombrix::writePresetStateFile (file, state, &error)) << error;
    return file;
}

/** Writes a side-car text beside a preset file. */
inline void writeTestSideCar (const juce::File& presetFile, const juce::String& json)
{
    ombrix::presetMetadataFileFor (presetFile).replaceWithText (json);
}

/** Writes a complete Community installation into a folder of the Community folder; each file can be left out
    (an empty text) or given other content. */
inline juce::File writeTestInstallation (const juce::File& community, const juce::String& folderName,
                                         const juce::String& installState = R"({"source": "community", "title": "Install Title"})",
                                         const juce::String& manifest = R"({"title": "Manifest Title"})",
                                         const juce::String& sideCar = R"({"name": "Side-car Name", "author": "Ann"})")
{
    const auto folder = community.getChildFile (folderName);
    folder.createDirectory();
    writeTestPreset (folder, "preset");
    const auto write = [&folder] (const char* name, const juce::String& text)
    {
        if (text.isNotEmpty())
            folder.getChildFile (name).replaceWithText (text);
    };
    write ("preset.obxpreset.meta.json", sideCar);
    write ("manifest.json", manifest);
    write ("install_state.json", installState);
    return folder;
}

/** Runs the message loop until the index holds no scan thread (its results applied), at most timeoutMs. */
inline bool waitForScanToSettle (const ombrix::PresetIndex& index, int timeoutMs = 10000)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (index.isScanning())
    {
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32) timeoutMs)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    // Let the change broadcast that followed the results go out.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    return true;
}
} // namespace OMBRIX::Testing

/*
    The voicing of the factory library: every factory preset as a recipe
    (its name, its side-car's category, tags and description, the parameter
    values, FX modules, Forge engine and Note DNA locks it sets on a fresh
    instrument), and the one way the library files are made from them.

    A sample a recipe plays is generated here too, written beside the
    presets and embedded with them; the preset names it by content hash.

    A recipe is played on a headless instrument, its output level is set by
    measuring the audition chord (the same chord the library test plays),
    and the sound is saved through the preset manager's own save path, so a
    factory file holds exactly what the instrument writes. The side-car is
    then marked as the factory's own. The committed files in
    Source/Resources/presets are made by running the factory library test
    with OMBRIX_REGENERATE_FACTORY_LIBRARY=1.
*/
#pragma once

#include "support/RenderHarness.h"

#include <vector>

namespace OMBRIX::Testing
{
/** One FX module of a recipe: its type name and its lane settings (suffix, plain value). */
struct FactoryFxModule
{
    const char* typeName;
    std::vector<std::pair<juce::String, float>> settings;
};

/** A Note DNA lock of a recipe: an absolute value (0..1 of the target's range) for one note. */
struct FactoryDnaLock
{
    int note;
    int targetId; ///< a Note DNA target id
    float value;
};

struct FactoryVoice
{
    using Parameters = std::vector<std::pair<const char*, float>>;

    FactoryVoice (const char* nameToUse, const char* categoryToUse, std::vector<const char*> characterTags,
                  std::vector<const char*> freeTags, const char* descriptionToUse, Parameters parametersToSet,
                  std::vector<FactoryFxModule> modules = {}, const char* forgeEngineToPlay = nullptr,
                  std::vector<FactoryDnaLock> locks = {}, const char* sampleToPlay = nullptr)
        : name (nameToUse), category (categoryToUse), character (std::move (characterTags)), freeform (std::move (freeTags)),
          description (descriptionToUse), parameters (std::move (parametersToSet)), fx (std::move (modules)),
          forgeEngine (forgeEngineToPlay), dnaLocks (std::move (locks)), sample (sampleToPlay)
    {
    }

    const char* name;
    const char* category;               ///< the side-car's first "type" tag
    std::vector<const char*> character; ///< the "character" tags
    std::vector<const char*> freeform;  ///< the free tags
    const char* description;
    Parameters parameters;           ///< (id, plain value), set in order
    std::vector<FactoryFxModule> fx; ///< the chain, in order; module n on lane n
    const char* forgeEngine;         ///< a Forge engine oscillator 1 plays live, or none
    std::vector<FactoryDnaLock> dnaLocks;
    const char* sample; ///< the file name of a generated factory sample oscillator 1 plays, or none
};

/** The audition: a C major chord (C3 G3 C4 E4) held for 0.8 s at velocity 0.8. */
RenderScore factoryAuditionScore();

/** The length of the audition's render, in samples at the harness's rate. */
int factoryAuditionLength (const RenderSetup& setup);

/** Every recipe of the factory library, in no particular order; names are unique. */
const std::vector<FactoryVoice>& factoryVoices();

/** The generated factory sample of that file name ("Glass_Vowel.wav"): mono at 44.1 kHz; empty for another name. */
juce::AudioBuffer<float> makeFactorySample (const juce::String& fileName);

/** Makes every preset and side-car of the library into the folder (which must exist), and the samples they
    play into its "samples" folder, replacing files of the same name; fails with the first preset that could
    not be made. */
juce::Result voiceFactoryLibrary (const juce::File& folder);

/** Adds the digest of every preset and side-car now in the folder to its FactoryVersions.list, the versions
    shipped so far that an installed library is brought up from; earlier versions stay listed. */
juce::Result recordFactoryVersions (const juce::File& folder);
} // namespace OMBRIX::Testing

/*
    Playing the factory library as the program carries it: the embedded
    presets, and a fresh headless instrument that has loaded one of them
    from its installed file the way the browser loads a factory preset,
    with the sample it plays back from the sample cache.
*/
#pragma once

#include "processor/state/FactoryPresetInstall.h"
#include "support/RenderHarness.h"

#include <memory>
#include <vector>

namespace OMBRIX::Testing
{
/** The phrase a host plays the library with: C3 for 1 s, then C4 E4 G4 B4 held until 3 s, at velocity 0.8. */
RenderScore factoryHostPhrase (double sampleRate);

/** Where the phrase's chord is let go, in seconds. */
constexpr double kFactoryHostPhraseReleaseSeconds = 3.0;

/** The embedded factory preset files, without their side-cars and samples. */
std::vector<ombrix::EmbeddedFactoryFile> embeddedFactoryPresets();

/** A new instance that has loaded the installed preset file as the browser loads a factory preset, with
    the sample it plays in place; name is set to the preset's. Failures are reported as test failures. */
std::unique_ptr<RenderHarness> loadInstalledFactoryPreset (const juce::File& file, const RenderSetup& setup,
                                                           juce::String& name);
} // namespace OMBRIX::Testing

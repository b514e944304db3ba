/*
    Process-wide constants that exist before the first processor is created:
    the value-tree identifiers of the state trees the processor and its
    services write, the preset-browser button roles a look-and-feel reads, the
    base colours of three panels and the community invite link. They are built
    once during start-up, never modified, and shared by every processor in the
    process, so a tree written by one instance reads in another unchanged.
    Identifier texts are case-sensitive.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::StateIds
{
// Sample assets
inline const juce::Identifier sampleAssets { "SampleAssets" };
inline const juce::Identifier oscSample { "OscSample" };

// Generated wavetables
inline const juce::Identifier generatedWavetables { "GeneratedWavetables" };
inline const juce::Identifier generatedWavetable { "GeneratedWavetable" };
inline const juce::Identifier oscGeneratedWT { "OscGeneratedWT" };

// Diver Uror state
inline const juce::Identifier diverSlot { "SLOT" };
inline const juce::Identifier diverIndex { "index" };
inline const juce::Identifier diverMode { "mode" };
inline const juce::Identifier diverEngineId { "engineId" };
inline const juce::Identifier diverSchemaVersion { "schemaVersion" };
inline const juce::Identifier diverParameter { "P" };
inline const juce::Identifier diverParameterId { "id" };
inline const juce::Identifier diverParameterValue { "v" };
inline const juce::Identifier diverMacroRoute { "MACRO_ROUTE" };
inline const juce::Identifier diverMod { "MOD" };
inline const juce::Identifier diverMutate { "mutate" };
inline const juce::Identifier diverMutateSeed { "mutateSeed" };

// Note DNA
inline const juce::Identifier noteDna { "NoteDNA" };
inline const juce::Identifier noteDnaNote { "Note" };
inline const juce::Identifier noteDnaLock { "Lock" };
inline const juce::Identifier noteDnaVersion { "version" };
inline const juce::Identifier noteDnaMidi { "midi" };
inline const juce::Identifier noteDnaTarget { "target" };
inline const juce::Identifier noteDnaMode { "mode" };
inline const juce::Identifier noteDnaValue { "value" };
inline const juce::Identifier noteDnaNativeIndex { "nativeIndex" };

// EQ panel component properties
inline const juce::Identifier oeqRole { "oeqRole" };
inline const juce::Identifier oeqBand { "oeqBand" };
inline const juce::Identifier oeqBandOn { "oeqBandOn" };
inline const juce::Identifier oeqCompact { "oeqCompact" };
} // namespace OMBRIX::StateIds

namespace OMBRIX::BrowserRoles
{
/** The component property that holds a browser button's drawing role. */
inline const juce::Identifier property { "ombrixBrowserRole" };
inline const juce::String solid { "solid" };
inline const juce::String outline { "outline" };
inline const juce::String ghost { "ghost" };
inline const juce::String close { "close" };
} // namespace OMBRIX::BrowserRoles

namespace OMBRIX::BaseColours
{
// Help callout
inline const juce::Colour helpBackground = juce::Colour::fromString ("ff12141a");
inline const juce::Colour helpPanel = juce::Colour::fromString ("ff171b21");
inline const juce::Colour helpAccent = juce::Colour::fromString ("ffFF8C00");
inline const juce::Colour helpText = juce::Colour::fromString ("ffb8bec8");
inline const juce::Colour helpMuted = juce::Colour::fromString ("ff58616d");

// Delta panels
inline const juce::Colour deltaCyan = juce::Colour::fromString ("ff00FFFF");
inline const juce::Colour deltaOrange = juce::Colour::fromString ("ffFFA500");
inline const juce::Colour deltaBackground = juce::Colour::fromString ("ff14161A");
inline const juce::Colour deltaPanel = juce::Colour::fromString ("ff1E2126");
inline const juce::Colour deltaShadow = juce::Colours::black.withAlpha ((juce::uint8) 0x99);

// Diver Uror panel
inline const juce::Colour diverBackground = juce::Colour::fromString ("ff0b0e12");
inline const juce::Colour diverOutline = juce::Colours::white.withAlpha ((juce::uint8) 0x14);
inline const juce::Colour diverText = juce::Colour::fromString ("ffd6dbe0");
inline const juce::Colour diverMuted = juce::Colour::fromString ("ff7e8790");
} // namespace OMBRIX::BaseColours

namespace OMBRIX::Links
{
/** The community chat invite the header menu opens; a build setting, empty when the build names none. */
inline const juce::String communityInvite { OMBRIX_COMMUNITY_INVITE_URL };

/** The manual site whose pages the header menu and the help open; a build setting, empty when the
    build names none. */
inline const juce::String manualSite { OMBRIX_MANUAL_SITE_URL };
} // namespace OMBRIX::Links

namespace OMBRIX::Build
{
/** Developer builds offer the R&D and test pages through a right click on the header. */
inline constexpr bool developerShortcuts = OMBRIX_DEVELOPER_BUILD != 0;
} // namespace OMBRIX::Build

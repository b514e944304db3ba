/*
    Which genome entries currently shape the sound: the wave controls of an
    oscillator that runs a wavetable, an envelope's DAHDSR stages in MSEG
    mode, a route without a destination, an effect whose mix is zero and
    so on are left out of the strand. Each rule reads a few governing
    parameters by id; a missing governing parameter counts as active,
    except for a route, which without its destination parameter is
    inactive. Reads parameters only; message thread.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace OMBRIX::UI::Genome
{
/** A modulation route's slot (1..32) and suffix ("SRC", "DST" or "DEPTH"). */
struct ModRouteId
{
    int slot = 0;
    juce::String suffix;
};

/** Recognises "MOD<n>_SRC", "MOD<n>_DST" and "MOD<n>_DEPTH" for n in 1..32 (exact case). */
std::optional<ModRouteId> parseModRouteId (const juce::String& id);

/** The index of the first value string meaning no destination ("none", "off", "no destination", "no dest",
    "disabled"; trimmed, any case), or 0 when there is none. */
int findNoneChoiceIndex (const juce::StringArray& valueStrings);

/** Anything below this value counts as a zero mix or level. */
inline constexpr float kMixThreshold = 0.0005f;

class GenomeActivityRules
{
public:
    explicit GenomeActivityRules (const juce::AudioProcessorValueTreeState& parameters) : parameters (parameters) {}

    /** Whether the entry of that region and id is in the strand now. */
    bool isEntryActive (const juce::String& region, const juce::String& id) const;

    /** A route is active while its destination parameter exists and is off its "none" choice. */
    bool isRouteActive (int slot) const;

    bool isOscEntryActive (const juce::String& id) const;
    bool isEnvelopeEntryActive (const juce::String& id) const;
    bool isFxEntryActive (const juce::String& id) const;
    bool isLfoEntryActive (const juce::String& id) const;
    bool isArpEntryActive (const juce::String& id) const;
    bool isMixerEntryActive (const juce::String& id) const;
    bool isDeltaFmEntryActive (const juce::String& id) const;

private:
    /** The parameter's normalised value clamped to 0..1, or nothing when it does not exist. */
    std::optional<float> normalised (const juce::String& id) const;
    /** The parameter's value in its own units, snapped to a legal value, or nothing. */
    std::optional<float> current (const juce::String& id) const;
    /** Active when the parameter does not exist or is above the mix threshold. */
    bool mixRule (const juce::String& mixId) const;
    bool eqRule() const;

    const juce::AudioProcessorValueTreeState& parameters;
};
} // namespace OMBRIX::UI::Genome

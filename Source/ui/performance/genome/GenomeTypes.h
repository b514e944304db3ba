/*
    The genome's records: the entries joined from the live parameters and
    the address map, the strand's region segments, the rungs of the window
    and the value sample of the visible rungs. GenomeModel builds them on the
    message thread; the renderer receives copies. Ids are pooled
    identifiers, so two ids are equal exactly when they are one object.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace OMBRIX::UI::Genome
{
/** A colour as three floats 0..1. */
struct RegionColour
{
    float red = 0.0f, green = 0.0f, blue = 0.0f;

    bool operator== (const RegionColour& other) const noexcept
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

/** The colour of a region (by its exact name); unknown regions share one teal. */
RegionColour regionColour (const juce::String& region);

/** The family a region is shown under on the genome map, with the family's colour. */
struct RegionFamily
{
    juce::String label;
    RegionColour colour;
};

/** The family of a region (by its exact name): a copy, so no caller sees another call's answer. Regions
    outside the seven families are their own family, labelled in upper case. */
RegionFamily regionFamilyFor (const juce::String& region);

/** One mapped live parameter outside the UI region, or a synthetic FX module header. */
struct GenomeParameterEntry
{
    juce::Identifier id;
    juce::String paramId;
    juce::String display;
    juce::String region;
    juce::String controlType;
    juce::String rangeOrChoices;
    juce::String defaultText; ///< from the map; a header's module id
    int ordinal = -1;         ///< index among the processor's ranged parameters; -1 for a header
    int choiceCount = 0;      ///< number of value strings the parameter offers; 0 when continuous
    float rangeStart = 0.0f;  ///< in the parameter's units
    float rangeEnd = 1.0f;    ///< in the parameter's units
    float defaultNormalised = 0.5f;
    float defaultValue = 0.0f; ///< in the parameter's units, snapped to a legal value
};

/** A run of equal region along the strand. */
struct GenomeRegionSegment
{
    juce::String region; ///< "UNKNOWN" for ids without an entry or region
    int first = 0;       ///< strand index of the first id
    int count = 0;
    RegionColour colour;
    int memberCount = 0;
    bool variableMembership = false; ///< VAVAVOVUZ or MOD_MATRIX
    bool slotted = false;            ///< ARP, MOD_MATRIX or VAVAVOVUZ
};

/** One visible rung. */
struct GenomeRung
{
    juce::Identifier id;
    juce::String paramId, display, region, controlType;
    int kind = 0;       ///< 1 bipolar, 2 stepped, 3 toggle, 0 otherwise
    float value = 0.0f; ///< normalised 0..1
    RegionColour colour;
};

/** The built genome. */
struct GenomeSnapshot
{
    int version = 1;
    juce::int64 generation = 0;
    std::vector<GenomeParameterEntry> entries;
    std::vector<juce::Identifier> strand;
    std::vector<GenomeRegionSegment> segments;
    std::vector<juce::Identifier> visibleIds;
    std::vector<GenomeRung> rungs;
    int windowStart = 0;
    int windowSize = 0; ///< at most kMaxWindowRungs
    juce::int64 structureRevision = 0;
};

/** The value of one visible rung. */
struct GenomeValueSample
{
    juce::Identifier id;
    float normalised = 0.0f;
    float value = 0.0f; ///< in the parameter's units
    juce::String text;
};

/** The last value sample of the visible rungs. */
struct GenomeValueSnapshot
{
    int version = 1;
    juce::int64 sampledGeneration = 0;
    juce::int64 sampleSequence = 0;
    std::vector<GenomeValueSample> samples;
};

/** The most rungs a window shows. */
inline constexpr int kMaxWindowRungs = 48;

/** Slots of the track the page lays the window out on. */
inline constexpr int kTrackSlots = 53;

/** A rung count limited to 0..kTrackSlots. */
int clampToTrackSlots (int count) noexcept;

/** Where rung index of count rungs sits on the track, 0..1 (the window centred, a slot 1/52 wide); -1 when
    index is outside the window. */
float trackSlotPosition (int index, int count) noexcept;

/** 1 for "bipolar", 2 for a control type beginning with "stepped" (any case), 3 for "toggle", else 0. */
int rungKindFor (const juce::String& controlType);
} // namespace OMBRIX::UI::Genome

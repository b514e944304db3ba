/*
 * Turns region names, rung counts and control types into the colours, labels, positions and kind
 * numbers the genome is drawn with. The functions hold no changing state; their results depend on
 * the arguments and fixed tables alone. A family takes its colour from regionColour through one
 * representative region, and a track position first limits its count with clampToTrackSlots.
 */
#include "ui/performance/genome/GenomeTypes.h"

namespace OMBRIX::UI::Genome
{
RegionColour regionColour (const juce::String& region)
{
    if (region == "OSC" || region == "DELTA_FM" || region == "MIXER")
        return { 0.0f, 0.78f, 1.0f };
    if (region == "FILTER")
        return { 1.0f, 0.5f, 0.035f };
    if (region == "ENV_MSEG")
        return { 0.78f, 0.22f, 1.0f };
    if (region == "LFO" || region == "MOD_MATRIX" || region == "MACRO")
        return { 0.035f, 0.82f, 0.26f };
    if (region == "FX" || region == "DELAY")
        return { 1.0f, 0.18f, 0.035f };
    if (region == "GLOBAL")
        return { 0.0f, 0.58f, 0.7f };
    if (region == "VAVAVOVUZ" || region == "ARP")
        return { 0.16f, 0.32f, 0.36f };
    return { 0.04f, 0.72f, 0.86f };
}

RegionFamily regionFamilyFor (const juce::String& region)
{
    struct Family
    {
        std::initializer_list<const char*> regions;
        const char* label;
        const char* colourRegion;
    };
    static const Family families[] {
        { { "OSC", "DELTA_FM", "MIXER" }, "OSCILLATOR", "OSC" },
        { { "FILTER" }, "FILTER", "FILTER" },
        { { "ENV_MSEG" }, "ENVELOPE", "ENV_MSEG" },
        { { "LFO", "MOD_MATRIX", "MACRO" }, "MODULATION", "LFO" },
        { { "FX", "DELAY" }, "FX", "FX" },
        { { "GLOBAL" }, "GLOBAL", "GLOBAL" },
        { { "VAVAVOVUZ", "ARP" }, "TAIL", "VAVAVOVUZ" },
    };
    // The inner names must match exactly, case included: "DELTA_FM" gives "OSCILLATOR" in the
    // colour of "OSC", while "delta_fm" matches no row and becomes its own family, "DELTA_FM", in
    // the default teal.
    for (const auto& family : families)
        for (const auto* name : family.regions)
            if (region == name)
                return { family.label, regionColour (family.colourRegion) };
    return { region.toUpperCase(), regionColour (region) };
}

int clampToTrackSlots (int count) noexcept
{
    return count < 0 ? 0 : juce::jmin (count, kTrackSlots);
}

float trackSlotPosition (int index, int count) noexcept
{
    const auto shown = clampToTrackSlots (count);
    if (index < 0 || index >= shown)
        return -1.0f;
    // Half the unused slots go in front of the window. With 48 rungs the offset is 26 - 24 = 2, so
    // index 0 sits at 2/52 and index 47 at 49/52; a single rung gets offset 26 and sits at 0.5.
    const auto offset = juce::jmin (kTrackSlots - shown, kTrackSlots / 2 - shown / 2);
    return juce::jlimit (0.0f, 1.0f, (float) (index + offset) / (float) (kTrackSlots - 1));
}

int rungKindFor (const juce::String& controlType)
{
    if (controlType == "bipolar")
        return 1;
    if (controlType.startsWithIgnoreCase ("stepped"))
        return 2;
    if (controlType == "toggle")
        return 3;
    return 0;
}
} // namespace OMBRIX::UI::Genome

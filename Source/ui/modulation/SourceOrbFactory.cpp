/*
 * Maps a source id to a finished orb: a table supplies the labels, and two id tests choose between
 * the LFO, envelope and plain classes. makeSourceOrb looks the id up first and returns null
 * without a row, so the class choice runs for known ids only. buildSourceOrbs walks sourceOrbOrder
 * and skips ids that give null, so an id added there needs a row in the table too, or the standard
 * row comes out one orb short.
 */
#include "ui/modulation/SourceOrbFactory.h"

#include "engine/modulation/ModulationSourceTable.h"
#include "ui/modulation/EnvSourceOrb.h"
#include "ui/modulation/LfoSourceOrb.h"
#include "ui/modulation/SimpleSourceOrb.h"

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
struct OrbRow
{
    int source;
    const char* label;
    const char* shortLabel;
};

// The size is fixed, so it must change with the rows: one too many does not compile, while one too
// few leaves a zeroed row with null labels that findRow (0) would match.
constexpr std::array<OrbRow, 16> orbRows { {
    { 1, "LFO1", "1" },
    { 2, "LFO2", "2" },
    { 3, "LFO3", "3" },
    { 4, "LFO4", "4" },
    { 5, "AMP", "A" },
    { 6, "FILT", "F" },
    { 7, "MOD1", "M1" },
    { 8, "MOD2", "M2" },
    { 9, "LFO5", "5" },
    { 10, "LFO6", "6" },
    { 11, "LFO7", "7" },
    { 12, "LFO8", "8" },
    { 13, "VEL", "V" },
    { 14, "NOTE", "N" },
    { 15, "ARP", "ARP" },
    { 25, "MW", "MW" },
} };

const OrbRow* findRow (int source)
{
    for (const auto& row : orbRows)
        if (row.source == source)
            return &row;

    return nullptr;
}

/** The LFO number 1..8 of an LFO source, else 0. */
int lfoNumberOf (int source)
{
    if (source >= 1 && source <= 4)
        return source;

    // Ids 5 to 8 belong to the envelopes, so the later LFOs continue at 9: source 9 is LFO 9 - 4 =
    // 5.
    if (source >= 9 && source <= 12)
        return source - 4;

    return 0;
}

// Null doubles as "not an envelope", which makeSourceOrb uses to choose the class.
const char* envelopeModeIdOf (int source)
{
    switch (source)
    {
        case 5: return "AMP_MODE_SWITCH";
        case 6: return "FILTER_MODE_SWITCH";
        case 7: return "MOD1_MODE_SWITCH";
        case 8: return "MOD2_MODE_SWITCH";
        default: return nullptr;
    }
}
} // namespace

juce::String getSourceOrbLabel (int sourceIndex, bool shortForm)
{
    if (auto* row = findRow (sourceIndex))
        return shortForm ? row->shortLabel : row->label;

    return "?";
}

std::unique_ptr<SourceOrb> makeSourceOrb (juce::AudioProcessorValueTreeState& parameterState, int sourceIndex,
                                          NoteDnaInteractionService* noteDna)
{
    auto* row = findRow (sourceIndex);
    if (row == nullptr)
        return nullptr;

    const juce::Colour colour (modulationSourceColour (sourceIndex));
    std::unique_ptr<SourceOrb> orb;

    if (const auto lfo = lfoNumberOf (sourceIndex); lfo != 0)
        orb = std::make_unique<LfoSourceOrb> (parameterState, sourceIndex, colour, row->label, lfo);
    else if (auto* modeId = envelopeModeIdOf (sourceIndex))
        orb = std::make_unique<EnvSourceOrb> (parameterState, sourceIndex, colour, row->label, modeId, noteDna);
    else
        orb = std::make_unique<SimpleSourceOrb> (parameterState, sourceIndex, colour, row->label);

    orb->setShortLabel (row->shortLabel);
    return orb;
}

void buildSourceOrbs (juce::OwnedArray<SourceOrb>& orbs, juce::AudioProcessorValueTreeState& parameterState,
                      NoteDnaInteractionService* noteDna)
{
    // Deletes the orbs the array owned, so pointers taken from it earlier end here.
    orbs.clear();
    for (const auto source : sourceOrbOrder)
        if (auto orb = makeSourceOrb (parameterState, source, noteDna))
            orbs.add (orb.release());
}
} // namespace OMBRIX::UI

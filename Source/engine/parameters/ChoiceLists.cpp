/*
    The entries of the shared choice lists. Their order is stored in presets
    and host projects as choice indices, so entries are only ever appended.
*/
#include "engine/parameters/ChoiceLists.h"

#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationSourceTable.h"

using namespace OMBRIX::Modulation;

namespace OMBRIX::Parameters
{
// Fills the lists in two ways: most are literal entries whose position is their index, while the
// two modulation lists are placed by the ids in their tables.
SharedChoiceLists makeSharedChoiceLists()
{
    SharedChoiceLists lists;

    // Other files give their defaults as positions in this list: 6 is "1/4" for the MSEG rates and
    // 12 is "1/16" for the arpeggiator.
    lists.syncChoices = { "4 Bars", "2 Bars", "1 Bar", "1/2", "1/2D", "1/2T", "1/4", "1/4D",
                          "1/4T", "1/8", "1/8D", "1/8T", "1/16", "1/16D", "1/16T", "1/32" };
    lists.filterChoices = { "LP24 Ladder", "LP12", "HP12", "BP12", "Notch", "Peak", "Formant",
                            "Comb", "Morph", "Vowel", "Phase Filter", "SEM", "Varislope LPF" };
    // The index is not the factor itself: indices 0, 1 and 2 stand for 1x, 2x and 4x.
    lists.qualityChoices = { "1x (Off)", "2x (High)", "4x (Ultra)" };
    lists.filterCharacterChoices = { "Mode 1", "Mode 2", "Mode 3", "Mode 4" };
    lists.lfoShapeChoices = { "Sine", "Saw", "Square", "Triangle", "S&H", "S&G" };
    lists.arpModeChoices = { "Up", "Down", "Up/Down", "Random" };
    lists.distAlgos = { "Tape", "Tube", "Diode", "HardClip", "BitCrush", "RateReduce", "Wavefold" };
    // A row's id decides its index, not its place in the table, so a row with id 5 becomes entry 5
    // wherever it stands. The constant sets the list's length, and a row whose id is not below it
    // is left out without notice.
    lists.modSrcChoices = buildModulationChoiceList (modulationSourceTable, kNumModulationSources);
    lists.modDstChoices = buildModulationChoiceList (modulationDestinationTable, kModulationDestinationIdCount);
    lists.engineChoices = { "Virtual Analog", "Wavetable", "Sample" };
    lists.sampleModes = { "One-Shot", "Gate", "Loop" };
    lists.warpModes = { "Off", "Bend +/-", "Sync", "Mirror", "FM", "Quantize", "Formant Shift", "Soft Sync" };
    lists.mutateModes = { "Spectral FM", "HCM", "Wavefold", "Spectral Resonator",
                          "Zovodev Recomb", "Chaos Core", "Spectral Lattice", "Harmonic Manifold" };
    lists.wtQualityModes = { "Linear (Fast)", "Cubic (High Fidelity)" };

    return lists;
}
} // namespace OMBRIX::Parameters

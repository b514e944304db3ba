/*
 * Turns a restore stage into its display text by using the enumerator's value as an index into a
 * fixed table.
 */
#include "processor/state/RestoreStage.h"

namespace OMBRIX::Processor
{
juce::String restoreStageName (RestoreStage stage)
{
    // Entries must stand in the enumeration's order: msegSync has the value 8 and so reads
    // names[8], "MSEG_SYNC". A stage inserted there but not here would shift the name of every
    // stage after it.
    static const char* const names[] = { "NONE",
                                         "PRESET_FILE_PARSE",
                                         "STATE_AUTHORITY_BEGIN",
                                         "BINARY_STATE_CONVERSION",
                                         "NOTEDNA_PREPARE_SYNC",
                                         "SAMPLE_PUBLICATION_CLEAR",
                                         "APVTS_REPLACE_STATE",
                                         "NOTEDNA_PUBLICATION_COMMIT",
                                         "MSEG_SYNC",
                                         "FORGE_SYNC",
                                         "AWC_SYNC",
                                         "GENERATED_WT_SYNC",
                                         "WT_STABLE_ID_HYDRATION",
                                         "SAMPLE_SYNC",
                                         "VAVAVOVUZ_REBUILD",
                                         "MOD_ROUTE_MIGRATION",
                                         "STATE_AUTHORITY_SUPERSEDED",
                                         "SUCCESS" };

    // With 18 names, success (17) is the last index accepted; 18 or a negative value never reaches
    // the array.
    const auto index = (int) stage;
    return index >= 0 && index < (int) std::size (names) ? juce::String (names[index]) : juce::String ("UNKNOWN");
}
} // namespace OMBRIX::Processor

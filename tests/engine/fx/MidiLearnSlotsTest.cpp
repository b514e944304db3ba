// Which parameters MIDI learn may bind, and whether a learned value is snapped.
#include <gtest/gtest.h>

#include "engine/fx/MidiLearnSlots.h"

TEST (MidiLearnSlots, KindsOfFixedIdsAndLaneParameters)
{
    using namespace OMBRIX::Fx;

    const std::pair<const char*, int> cases[] = {
        // Fixed ids, continuous and stepped.
        { "FILTER1_CUTOFF", kLearnContinuous },
        { "OSC2_GRAIN_ANCHOR", kLearnContinuous },
        { "MOD2_MSEG_RELEASE_TIME", kLearnContinuous },
        { "OSC1_SEMITONE", kLearnStepped },
        { "DELTA_WAVE", kLearnStepped },
        { "OSC2_UNISON_VOICES", kLearnStepped },
        // Ids that are parameters but not learnable, and near misses.
        { "MASTER_LEVEL", kNotLearnable },
        { "OSC1_GRAIN_SEED", kNotLearnable },
        { "filter1_cutoff", kNotLearnable },
        { "FILTER1_CUTOFF ", kNotLearnable },
        { "", kNotLearnable },
        // FX lane parameters by their suffix, for lanes 0 to 7 only.
        { "vavavovuz_0_dist_drive", kLearnContinuous },
        { "vavavovuz_7_oeq_output", kLearnContinuous },
        { "vavavovuz_3_oeq_b6_dyn_amt", kLearnContinuous },
        { "vavavovuz_2_delay_rhythm", kLearnStepped },
        { "vavavovuz_8_dist_drive", kNotLearnable },
        { "vavavovuz_x_dist_drive", kNotLearnable },
        { "vavavovuz_12_dist_drive", kNotLearnable },
        { "vavavovuz_0_dist_type", kNotLearnable },
        { "vavavovuz_0_", kNotLearnable },
        { "vavavovuz_0-dist_drive", kNotLearnable },
        { "dist_drive", kNotLearnable },
    };

    for (const auto& [id, kind] : cases)
        EXPECT_EQ (midiLearnSlotForParamId (id), kind) << "\"" << id << "\"";
}

// The AION pipeline in its fixed order; every stage overwrites its outputs completely.
#include "engine/generators/aion/AionColouring.h"
#include "engine/generators/aion/AionField.h"
#include "engine/generators/aion/AionFrames.h"
#include "engine/generators/aion/AionGenome.h"
#include "engine/generators/aion/AionMagnitudes.h"

namespace OMBRIX::Generators::Aion
{
void rebuildAionTables (AionState& state)
{
    // Refreshes the controls first, because the spectral stages read state.in and not the stored
    // values.
    state.in = readControls (state.values);

    deriveGenome (state);
    applyWorldCharacter (state, state.values[worldTypeId]);

    buildFieldLayers (state);
    sculptFieldForWorld (state);
    buildEnvelopePrototypes (state);
    transportEnvelopes (state);

    // Synthesis clears the magnitudes and phases of every frame, so the blend has to follow it,
    // and anything written to them earlier would be lost.
    synthesiseMagnitudes (state);
    blendWorldBinModel (state);

    colourForWorld (state);
    balanceBands (state);
    applyPhaseLaw (state);

    for (int z = 0; z < kFrames; ++z)
    {
        auto& frame = state.frames[(size_t) z];
        synthesiseFrame (state, z, frame);
        removeDc (frame);
        repairCrest (state, z);
        // Measured after DC removal and crest repair, so the stored level belongs to the frame
        // those steps leave behind.
        state.rmsPerFrame[(size_t) z] = frameRms (frame);
    }

    alignFrames (state);
    levelFrames (state);
    projectFrames (state);
}
} // namespace OMBRIX::Generators::Aion

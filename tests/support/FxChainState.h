/*
    Writing the FX engine's chain into the sound's state, as an edit of the
    chain is stored: one "Slot" per module with its type, id, bypass and
    lane, so a save or a host state carries the chain.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"

namespace OMBRIX::Testing
{
/** Replaces the state's "VavavovuzChain" with the engine's present chain. */
void writeFxChainToState (TarnwickAudioProcessor& processor);
} // namespace OMBRIX::Testing

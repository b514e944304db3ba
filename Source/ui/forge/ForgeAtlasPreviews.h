/*
    The wavetable atlas's records for what the Forge shows: the draft, the
    one blended frame the Forge page has just made (a single frame, so the
    atlas draws it as a waveform stack of one and marks its structure
    analysis unavailable), and the live table a Diver Uror preview renders
    (32 frames of 256 samples). Both are built whole on the message thread
    from data the caller holds.
*/
#pragma once

#include "engine/forge/RdnaPreviewService.h"
#include "processor/wavetables/WavetableAtlasPreview.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace OMBRIX::UI
{
/** The atlas record of a blended frame (channel 0), with revision as its identity. A buffer without a
    channel or with fewer than 2 samples gives an empty record that is not ready, saying why. */
OMBRIX::Processor::WavetablePreview buildForgeDraftAtlasPreview (const juce::AudioBuffer<float>& frame, std::uint64_t revision);

/** Fills preview from a Diver Uror result's 32 × 256 frames, its active frame at the result's position;
    false, with preview left as it was, when the result holds no rendered table. */
bool buildForgeLiveAtlasPreview (const obfl::RdnaPreviewResult& result, OMBRIX::Processor::WavetablePreview& preview);
} // namespace OMBRIX::UI

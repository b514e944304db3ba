/*
    The render of one Forge wavetable from a snapshot: 256 frames of 2048
    samples, frame i at the morph position i / 255 of the way along the Z
    range. Each frame renders the four corner graphs at that position,
    conditions each corner, blends them bilinearly by the pad position and
    conditions the blend by the finish mode, carrying one finishing gain from
    frame to frame so the table's level moves smoothly.

    It runs on the Forge generator thread (or any worker): the graphs and
    buffers belong to the one render and are never shared. The caller's
    abandon check is asked before every frame, so a render that has become
    stale, or whose thread must exit, stops within one frame.
*/
#pragma once

#include "engine/forge/ForgeSnapshot.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <functional>

namespace OMBRIX::Forge
{
/** Frames of a Forge wavetable. */
constexpr int kForgeTableFrames = 256;

/** Samples of one Forge frame. */
constexpr int kForgeFrameSize = 2048;

/** Corner conditioning level from a quality value: truncated towards zero and clamped to 0..2;
    1 when there is no quality value (the parameter layout has none). */
int forgeQualityLevel (const std::atomic<float>* qualityValue) noexcept;

/** The name of a live Forge table for target 1 ("Live Forge 1"), 2 ("Live Forge 2") or any other
    ("Live Forge Both"). */
const char* liveForgeTableName (int target) noexcept;

/** Renders the snapshot's 256 frames into channel 0 of frames (resized to 1 x 524288). Returns false,
    leaving the frames incomplete, when shouldAbandon answers true before a frame. */
bool renderForgeFrames (const OMBRIX::Forge::ForgeSnapshot& snapshot, int qualityLevel, juce::AudioBuffer<float>& frames,
                        const std::function<bool()>& shouldAbandon);

/** The Live Forge material a Forge Mutate starts from: as renderForgeFrames, but the corners are blended as
    their graphs render them, and only the blend is conditioned (by the finish mode). */
bool renderForgeMutateFrames (const OMBRIX::Forge::ForgeSnapshot& snapshot, juce::AudioBuffer<float>& frames,
                              const std::function<bool()>& shouldAbandon);
} // namespace OMBRIX::Forge

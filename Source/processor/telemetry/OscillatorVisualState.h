/*
    OscillatorVisualState: one oscillator's visual values for one display
    tick, the record every oscillator visualiser animates from. It is a
    plain value of 23 four-byte slots (92 bytes) that the editor's feed
    builds on the message thread and hands by reference, together with the
    oscillator's display frame, to its views, which only read it. It lives
    beside the telemetry it is built from because the atlas provider below
    the editor reads it too.
*/
#pragma once

#include <array>
#include <cstdint>

namespace OMBRIX
{
struct OscillatorVisualState
{
    float level = 0.0f;                ///< smoothed output level, 0..1
    float pitchOffset = 0.0f;          ///< cents; the editor's feed leaves it at 0
    float cutoffHz = 20000.0f;         ///< the published modulated filter cutoff, Hz
    float resonance = 0.0f;            ///< the larger of the two filters' resonance, 0..1
    float fmAmount = 0.0f;             ///< raw FM amount, signed
    float warpAmount = 0.0f;           ///< raw warp amount of this oscillator, signed
    float mutateAmount = 0.0f;         ///< raw mutate amount of this oscillator
    float unisonSpread = 0.0f;         ///< raw unison spread, 0..1
    std::int32_t unisonVoices = 1;     ///< unison voice count, truncated toward zero
    float unisonVerticalSpread = 0.0f; ///< 0..1; the editor's feed leaves it at 0
    float unisonStructure = 0.0f;      ///< 0..1; the editor's feed leaves it at 0
    std::array<float, 4> lfoPhase {};  ///< phases of global LFOs 1..4, 0..1
    float fmDepth = 0.0f;              ///< |fmAmount|
    float warpDepth = 0.0f;            ///< |warpAmount|
    float mutateDepth = 0.0f;          ///< mutateAmount, copied unchanged
    float cutoffMotion = 0.0f;         ///< min(1, |change of cutoffHz| x 0.0001), 0..1
    float onset = 0.0f;                ///< 1 on the tick a key flash is detected, else 0
    float reservedD = 0.0f;            ///< never written: 0
    float reservedE = 0.0f;            ///< never written: 0
    float reservedF = 0.0f;            ///< never written: 0
};

static_assert (sizeof (OscillatorVisualState) == 23 * 4, "the record is 23 four-byte slots");

namespace UI
{
using OMBRIX::OscillatorVisualState; // the editor's views name it as their own
}
} // namespace OMBRIX

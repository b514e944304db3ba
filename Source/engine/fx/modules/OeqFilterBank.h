/*
    The six-band EQ's filter set: per band a chain of up to four identical
    second-order sections, each with its own state for the five signals the
    EQ can filter (left, right, mid, side, and the one signal of a mono
    block), and the topology the set was built for (types, slopes, on/off
    and the stereo mode). The EQ keeps two sets, the current one and the
    previous one it crossfades from after a topology change; the coefficients
    are designed by the EQ's control tick. Plain data, copied by value.
*/
#pragma once

#include "engine/fx/OeqAnalyzerRecords.h"
#include "engine/fx/OeqBiquad.h"
#include "engine/OeqSettings.h"

#include <array>

namespace OMBRIX::DSP
{
/** The five signals a section can run on. */
enum OeqSignal
{
    oeqLeft,
    oeqRight,
    oeqMid,
    oeqSide,
    oeqMono,
    kNumOeqSignals
};

/** What a filter set is built for. Equal when all nineteen members are equal. */
struct OeqTopology
{
    std::array<int32_t, OMBRIX::kNumOeqBands> types {};
    std::array<int32_t, OMBRIX::kNumOeqBands> slopes {};
    std::array<bool, OMBRIX::kNumOeqBands> enabled {};
    int32_t mode = OMBRIX::OeqMode::Stereo;

    bool operator== (const OeqTopology& other) const noexcept
    {
        return types == other.types && slopes == other.slopes && enabled == other.enabled && mode == other.mode;
    }

    bool operator!= (const OeqTopology& other) const noexcept { return ! (*this == other); }

    /** The topology of a settings record. */
    static OeqTopology of (const OMBRIX::OeqSettings& settings) noexcept;
};

/** One second-order section with a state per signal. */
struct OeqStage
{
    OeqBiquadCoefficients coefficients;
    std::array<OeqBiquadState, kNumOeqSignals> states {};
    bool active = false;
};

/** One band's cascade and what its coefficients were designed for. */
struct OeqBandChain
{
    std::array<OeqStage, kMaxOeqStages> stages {};
    int32_t stageCount = 0;
    int32_t type = OMBRIX::OeqBandType::Peak;
    int32_t slope = 1;
    bool enabled = false;

    /** Values the coefficients were designed for; -1, -1 and 999 mark a chain waiting for its design. */
    float designedFrequency = -1.0f, designedQ = -1.0f, designedGain = 999.0f;

    void markForDesign() noexcept { designedFrequency = -1.0f, designedQ = -1.0f, designedGain = 999.0f; }

    void clearStates() noexcept;

    /** Its state for the analyser snapshot: coefficients that are not all finite show as the identity. */
    OeqAnalyzerFilter describe() const noexcept;
};

struct OeqFilterBank
{
    std::array<OeqBandChain, OMBRIX::kNumOeqBands> bands {};
    OeqTopology topology;

    /** Builds the chains for a topology: stage counts, and cleared states and a pending design for every band
        whose type, slope or switch changed (every band's states also clear when the mode changed). */
    void applyTopology (const OeqTopology& next) noexcept;

    /** Filters one sample pair through the enabled bands in order. In stereo, the mode decides whether left
        and right, the mid or the side run through the sections; in mono, the left input alone does. */
    void filter (bool stereo, float left, float right, float mid, float side, float& outLeft, float& outRight) noexcept;
};
} // namespace OMBRIX::DSP

/*
 * Runs each sample through the enabled bands in series, every band being a chain of biquad stages
 * with a separate state per signal. applyTopology sets the band types, slopes, switches and stereo
 * mode and sizes the chains; filter then relies on the mode and stage flags it left. No
 * coefficients are computed here: a changed band is only marked for design.
 */
#include "engine/fx/modules/OeqFilterBank.h"

#include <algorithm>

using namespace OMBRIX;

namespace OMBRIX::DSP
{
namespace
{
// Slope counts from 0, so slope 0 gives one stage and slope 2 gives three, up to kMaxOeqStages;
// the other types ignore it.
int32_t stageCountFor (int32_t type, int32_t slope, bool enabled) noexcept
{
    if (! enabled)
        return 0;

    if (type == OeqBandType::LowPass || type == OeqBandType::HighPass)
        return std::min (slope + 1, kMaxOeqStages);

    return 1;
}

// Each stage feeds the next. Signals share a stage's coefficients but not its state, so left and
// right can run through the same chain. With no stages the sample returns unchanged.
float runChain (OeqBandChain& chain, OeqSignal signal, float x) noexcept
{
    for (int k = 0; k < chain.stageCount; ++k)
    {
        auto& stage = chain.stages[(size_t) k];

        if (stage.active)
            x = stage.states[(size_t) signal].process (stage.coefficients, x);
    }

    return x;
}
} // namespace

OeqTopology OeqTopology::of (const OeqSettings& settings) noexcept
{
    OeqTopology topology;

    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        topology.types[b] = settings.bands[b].type;
        topology.slopes[b] = settings.bands[b].slope;
        topology.enabled[b] = settings.bands[b].enabled;
    }

    topology.mode = settings.mode;
    return topology;
}

void OeqBandChain::clearStates() noexcept
{
    for (auto& stage : stages)
        for (auto& state : stage.states)
            state.clear();
}

OeqAnalyzerFilter OeqBandChain::describe() const noexcept
{
    OeqAnalyzerFilter filter;
    filter.enabled = enabled;
    filter.type = type;
    filter.slope = slope;
    filter.stageCount = std::clamp (stageCount, 0, kMaxOeqStages);

    // Every slot is filled, even beyond stageCount, and a section with a non-finite coefficient is
    // replaced by a default one.
    for (size_t k = 0; k < (size_t) kMaxOeqStages; ++k)
        filter.sections[k] = areCoefficientsFinite (stages[k].coefficients) ? stages[k].coefficients : OeqBiquadCoefficients {};

    return filter;
}

void OeqFilterBank::applyTopology (const OeqTopology& next) noexcept
{
    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        auto& chain = bands[b];
        // Must be worked out before the next lines overwrite the chain's fields.
        const auto changed = chain.type != next.types[b] || chain.slope != next.slopes[b] || chain.enabled != next.enabled[b];
        chain.type = next.types[b];
        chain.slope = next.slopes[b];
        chain.enabled = next.enabled[b];
        chain.stageCount = stageCountFor (chain.type, chain.slope, chain.enabled);

        for (int k = 0; k < kMaxOeqStages; ++k)
            chain.stages[(size_t) k].active = k < chain.stageCount;

        // Filter memory from another shape or mode does not fit the new signal path. A change of
        // mode alone clears it but keeps the coefficients, which do not depend on the mode.
        if (changed || next.mode != topology.mode)
            chain.clearStates();

        // The old coefficients stay in place until the next control tick designs new ones.
        if (changed)
            chain.markForDesign();
    }

    // Stored after the loop, because each band compares against the previous mode.
    topology = next;
}

void OeqFilterBank::filter (bool stereo, float left, float right, float mid, float side, float& outLeft, float& outRight) noexcept
{
    if (! stereo)
    {
        for (auto& chain : bands)
            if (chain.enabled)
                left = runChain (chain, oeqMono, left);

        outLeft = outRight = left;
        return;
    }

    switch (topology.mode)
    {
        case OeqMode::MidOnly:
            for (auto& chain : bands)
                if (chain.enabled)
                    mid = runChain (chain, oeqMid, mid);

            // This restores left and right if mid and side are half their sum and half their
            // difference: 0.8 and 0.2 give 0.5 and 0.3, which decode to 0.8 and 0.2.
            outLeft = mid + side;
            outRight = mid - side;
            return;

        case OeqMode::SideOnly:
            for (auto& chain : bands)
                if (chain.enabled)
                    side = runChain (chain, oeqSide, side);

            outLeft = mid + side;
            outRight = mid - side;
            return;

        // Any other mode value is handled as plain left and right.
        default:
            for (auto& chain : bands)
            {
                if (chain.enabled)
                {
                    left = runChain (chain, oeqLeft, left);
                    right = runChain (chain, oeqRight, right);
                }
            }

            outLeft = left;
            outRight = right;
            return;
    }
}
} // namespace OMBRIX::DSP

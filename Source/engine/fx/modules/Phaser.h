/*
    Phaser: the FX chain's phaser, a six-stage phaser (JUCE's, with its
    coefficients shared by the stages) with its rate, depth, feedback,
    centre frequency and mix resolved every block. Its lane
    binds it to the lane parameters vavavovuz_<lane>_phaser_<suffix>. The
    panel's visualiser reads its output and its resolved values through the
    visual feed.
*/
#pragma once

#include "engine/fx/FXModule.h"
#include "engine/fx/modules/ModulationVisualFeed.h"
#include "engine/fx/modules/SixStagePhaser.h"

#include <array>

namespace Vavavovuz
{
class alignas (64) Phaser : public FXModule
{
public:
    Phaser();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** The panel's feed of output chunks and modulation values; popped on the message thread. */
    ModulationVisualFeed& getVisualFeed() noexcept { return visualFeed; }

    /** The values the next block sets on the phaser, from the current bases and offsets. */
    struct Resolved
    {
        ModulationStateFrame state; ///< rate Hz, depth, feedback, mix
        float centreHz;
    };

    Resolved resolveValues() const noexcept;

    /** The five values in their parameter order. */
    enum Value
    {
        rate,       ///< Hz
        depth,      ///< 0..1
        feedback,   ///< 0..0.95
        centreFreq, ///< Hz
        mix,        ///< 0..1
        kNumValues
    };

private:
    ModulationVisualFeed visualFeed;
    SixStagePhaser phaser;

    std::array<float, kNumValues> base;
    std::array<float, kNumValues> offsets {};
    int lane = 0;
};
} // namespace Vavavovuz

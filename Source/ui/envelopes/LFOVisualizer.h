/*
    LFOVisualizer: the small display of one global LFO's shape at the top of
    its module panel. It draws the shape from the LFO's parameters and moves
    a marker with the phase the audio thread publishes; for the random shapes
    it draws the values the LFO really produced in its last cycles (one slot
    per cycle, the running one at the left). Passive: its panel's timer
    polls it and repaints it. Message thread only.
*/
#pragma once

#include "ui/envelopes/LfoDisplayBackdrop.h"
#include "ui/envelopes/LfoTrailStore.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GlobalLfoBank;

namespace OMBRIX::UI
{
class LFOVisualizer : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** lfos may be null (no published values: nothing is painted). */
    LFOVisualizer (const GlobalLfoBank* lfos, juce::AudioProcessorValueTreeState& state, const juce::String& shapeId, const juce::String& bipolarId,
                   const juce::String& envelopeId, int lfoIndex);
    ~LFOVisualizer() override;

    /** The shape choice 0..5; 0 when the parameter is missing. */
    int getShapeIndex() const noexcept;
    bool isBipolar() const noexcept { return bipolarValue == nullptr || bipolarValue->load() > 0.5f; }

    /** What the display shows of the parameters and the audio thread; a change asks for a repaint. */
    struct PublishedState
    {
        float phase = -1.0f, value = 0.0f;
        int shape = -1;
        bool bipolar = false, envelope = false;
        std::uint32_t cycle = 0;

        bool operator== (const PublishedState& other) const noexcept
        {
            return phase == other.phase && value == other.value && shape == other.shape && bipolar == other.bipolar && envelope == other.envelope
                   && cycle == other.cycle;
        }
        bool operator!= (const PublishedState& other) const noexcept { return ! operator== (other); }
    };

    PublishedState getPublishedState() const noexcept;

    /** Reads the published phase, value and (for the random shapes) the telemetry ring. */
    void poll();

    const LfoTrailStore& getTrails() const noexcept { return trails; }

    /** The colours painted with while no themed look governs the display; repaints. */
    void setSkinPalette (const SkinPalette& newPalette);
    const SkinPalette& getSkinPalette() const noexcept { return palette; }

    void paint (juce::Graphics&) override;

private:
    float publishedPhase() const noexcept;
    float publishedValue() const noexcept;

    const GlobalLfoBank* lfos;
    juce::AudioParameterChoice* shapeParameter = nullptr;
    std::atomic<float>* bipolarValue = nullptr;
    std::atomic<float>* envelopeValue = nullptr;
    int lfoIndex;
    LfoTrailStore trails;
    LfoDisplayBackdrop backdrop;
    SkinPalette palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOVisualizer)
};
} // namespace OMBRIX::UI

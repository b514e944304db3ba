/*
    WavetableAtlasSource: what the atlas data provider reads of the
    processor for one oscillator: the shared real preview and its summary,
    the current single-cycle display frame, the live wavetable position, the
    published visual state and the raw value of a parameter. The processor's
    side is ProcessorAtlasSource; tests give the provider a source of their
    own. Message thread.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"
#include "processor/wavetables/WavetableAtlasPreview.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <optional>

namespace OMBRIX::Processor
{
class WavetableAtlasSource
{
public:
    virtual ~WavetableAtlasSource() = default;

    /** Oscillator 1 or 2's real preview, shared without a copy; null when it has none. */
    virtual std::shared_ptr<const WavetablePreview> shareAtlasPreview (int oscillator) = 0;

    /** Oscillator 1 or 2's preview summary; false when it has no valid one. */
    virtual bool getAtlasPreviewSummary (int oscillator, AtlasPreviewSummary& summary) = 0;

    /** Makes out a copy of oscillator 1 or 2's display frame; for another number out keeps its shape,
        cleared. */
    virtual void copyForgePreviewTable (int oscillator, juce::AudioBuffer<float>& out) = 0;

    /** The modulated wavetable position the audio thread last published for oscillator 1 or 2, 0..1;
        may be not finite. */
    virtual float getLiveWavetablePosition (int oscillator) const = 0;

    /** The visual state the audio thread last published for oscillator 1 (for 1) or 2 (any other). */
    virtual OMBRIX::OscillatorVisualState getPublishedVisualState (int oscillator) const = 0;

    /** The raw value of the parameter id; nothing when there is no such parameter. */
    virtual std::optional<float> getParameterValue (const juce::String& parameterId) const = 0;
};
} // namespace OMBRIX::Processor

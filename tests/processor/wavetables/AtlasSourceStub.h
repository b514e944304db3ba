// A source of the atlas's own for tests: previews, display frame, live
// positions, visual states and parameter values set by hand, and a clock
// stepped by hand.
#pragma once

#include "processor/wavetables/FrameStructureAnalyser.h"
#include "processor/wavetables/WavetableAtlasSource.h"

#include <array>
#include <map>

namespace OMBRIX::Testing
{
// Oscillators are numbered from 1 and each array has two entries, so only 1 and 2 are valid
// arguments; nothing checks this. The public fields are read at each call, so a test can change
// them between calls.
class AtlasSourceStub final : public OMBRIX::Processor::WavetableAtlasSource
{
public:
    std::shared_ptr<const OMBRIX::Processor::WavetablePreview> shareAtlasPreview (int oscillator) override
    {
        // Counts calls that return null as well. The summary query does not count, so a test can
        // tell the two kinds of access apart.
        ++shares;
        return previews[(size_t) oscillator - 1];
    }

    bool getAtlasPreviewSummary (int oscillator, OMBRIX::Processor::AtlasPreviewSummary& summary) override
    {
        const auto& p = previews[(size_t) oscillator - 1];

        // With no preview set, the caller's summary is left as it was.
        if (p == nullptr)
            return false;

        // The summary is written before its validity is known, so it may have changed even when
        // the result is false.
        summary = OMBRIX::Processor::summariseAtlasPreview (*p);
        return summary.isValid();
    }

    // Ignores the oscillator: both get the same frame.
    void copyForgePreviewTable (int, juce::AudioBuffer<float>& out) override { out.makeCopyOf (displayFrame, true); }
    float getLiveWavetablePosition (int oscillator) const override { return livePositions[(size_t) oscillator - 1]; }
    OMBRIX::OscillatorVisualState getPublishedVisualState (int oscillator) const override { return states[(size_t) oscillator - 1]; }

    std::optional<float> getParameterValue (const juce::String& id) const override
    {
        const auto found = parameters.find (id);
        // An id that was not set gives no value, which differs from a parameter set to 0.
        return found == parameters.end() ? std::nullopt : std::optional<float> (found->second);
    }

    std::array<std::shared_ptr<const OMBRIX::Processor::WavetablePreview>, 2> previews;
    juce::AudioBuffer<float> displayFrame { 1, 0 };
    std::array<float, 2> livePositions { 0.0f, 0.0f };
    std::array<OMBRIX::OscillatorVisualState, 2> states;
    std::map<juce::String, float> parameters;
    int shares = 0;
};

struct AtlasClockStub
{
    double ms = 5000.0;
    OMBRIX::Processor::AtlasClock clock()
    {
        // Captures the stub itself, so a later change of ms is seen at the next call. The stub
        // must outlive the returned clock and stay where it is.
        return [this]
        { return ms; };
    }
};
} // namespace OMBRIX::Testing

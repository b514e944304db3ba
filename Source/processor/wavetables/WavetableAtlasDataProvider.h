/*
    WavetableAtlasDataProvider: turns what the processor knows of one
    oscillator into the atlas's records. It serves the atlas host (a whole
    AtlasFrame per display tick), the performance page (previews, summaries
    and telemetry of either oscillator) and the behaviour-model precompute
    (analysed previews of the built-in tables).

    With a real frame stack it adopts the processor's shared preview, stamps
    it and runs the structure analysis on it; the copy, the adoption and the
    per-frame metrics happen once per preview revision, and the analyser's
    one-entry cache makes the analysis once per revision too, so an
    unchanged table costs one copy a tick outside every lock. Without one
    it synthesises an analytic fallback of 32 copies of the oscillator's
    current display frame, whose revision stays put while the frame hashes
    the same (when the presentation asks for it). The visual state becomes
    normalised telemetry with motion rates against the previous tick.

    A request for the other oscillator is answered by a temporary provider
    for it, with its own position parameter and fresh counters. Message
    thread only.
*/
#pragma once

#include "processor/wavetables/AtlasFrame.h"
#include "processor/wavetables/AtlasPresentationFlags.h"
#include "processor/wavetables/FrameStructureAnalyser.h"
#include "processor/wavetables/WavetableAtlasProviders.h"
#include "processor/wavetables/WavetableAtlasSource.h"

namespace ombrix::ui
{
class WavetableAtlasDataProvider : public OMBRIX::Visualization::Atlas::IWavetableAtlasPreviewProvider,
                                   public OMBRIX::Visualization::Atlas::IWavetableAtlasTelemetryProvider
{
public:
    /** Serves oscillator 1 or 2 (below 1 is 1, above 2 is 2) of source, reading its wavetable position
        from positionParameterId; clock gives milliseconds (JUCE's high-resolution counter when empty). */
    WavetableAtlasDataProvider (OMBRIX::Processor::WavetableAtlasSource& source, int oscillatorIndex, juce::String positionParameterId,
                                OMBRIX::Processor::AtlasClock clock = {});
    ~WavetableAtlasDataProvider() override;

    bool getPreview (int oscillatorIndex, OMBRIX::Processor::WavetablePreview& preview) override;
    bool getTelemetry (int oscillatorIndex, OMBRIX::Processor::AtlasTelemetryFrame& frame) override;

    /** Fills summary with oscillator's summary from the processor, completed by this provider's cached
        analysis and live position; false (summary cleared) when the processor has no valid one. */
    bool getAnalysisSummary (int oscillatorIndex, OMBRIX::Processor::AtlasPreviewSummary& summary);

    /** The host's per-tick build: telemetry from state, the display frame, and the real preview or else
        the analytic fallback; true when a preview or a usable display frame was found. */
    bool buildFrame (const OMBRIX::OscillatorVisualState& state, OMBRIX::Processor::AtlasFrame& frame);

    /** The normalised telemetry of state; advances the motion history. */
    OMBRIX::Processor::AtlasTelemetryFrame buildTelemetry (const OMBRIX::OscillatorVisualState& state);

    /** Stores flags; turning the stable fallback revision off forgets the last fallback's hash. */
    void setPresentationFlags (const OMBRIX::Processor::AtlasPresentationFlags& flags);

    /** The live wavetable position, else the position parameter, else 0; 0..1. */
    float livePosition() const;

    int getOscillatorIndex() const noexcept { return oscillatorIndex; }

    /** Structure analyses run so far. */
    std::int64_t getAnalysisCount() const noexcept { return analyser.getAnalysisCount(); }

    /** The content hash of a display frame for oscillator: 64-bit FNV-1a over the index, the channel and
        sample counts and channel 0's samples quantised to 13 bits, each as an 8-byte integer; never 0. */
    static std::uint64_t analyticContentHash (int oscillator, const juce::AudioBuffer<float>& displayFrame) noexcept;

    /** The position parameter id of oscillator 1 or 2. */
    static juce::String positionParameterIdFor (int oscillator);

private:
    bool fillRealPreview (OMBRIX::Processor::WavetablePreview& preview);
    void resetToNoPreview (OMBRIX::Processor::WavetablePreview& preview) const;
    void adoptRealPreview (OMBRIX::Processor::WavetablePreview& preview) const;
    void stampPreview (OMBRIX::Processor::WavetablePreview& preview) const;
    bool buildAnalyticFallback (const juce::AudioBuffer<float>& displayFrame, OMBRIX::Processor::AtlasFrame& frame);
    void applyCachedAnalysis (OMBRIX::Processor::AtlasPreviewSummary& summary) const;
    void applyLivePosition (OMBRIX::Processor::AtlasPreviewSummary& summary) const;
    float positionParameterValue() const;

    template <typename Call>
    auto throughTemporaryProvider (int oscillator, Call&& call);

    OMBRIX::Processor::WavetableAtlasSource& source;
    int oscillatorIndex;
    juce::String positionParameterId;
    OMBRIX::Processor::AtlasClock now;
    OMBRIX::Processor::AtlasPresentationFlags presentationFlags = OMBRIX::Processor::atlasPresentationFlags (4);
    std::int64_t telemetrySequence = 0;
    std::int64_t analyticRevisionCounter = 1;
    std::uint64_t analyticHash = 0;
    std::int64_t analyticRevision = 0;
    OMBRIX::Processor::FrameStructureAnalyser analyser;

    /** The processor's preview last adopted, and this provider's adoption of it (metrics recomputed,
        not yet stamped): while the processor shares the same record, a tick copies the adoption. */
    std::shared_ptr<const OMBRIX::Processor::WavetablePreview> adoptedSource;
    OMBRIX::Processor::WavetablePreview adopted;

    float previousPosition = 0.0f, previousPositionVelocity = 0.0f, previousWarp = 0.0f, previousMutate = 0.0f,
          previousActivity = 0.0f;
    double previousTelemetrySeconds = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableAtlasDataProvider)
};
} // namespace ombrix::ui

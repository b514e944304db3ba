/*
    WavetableAtlasHost: connects one oscillator to the atlas view embedded
    in a Prism hybrid. It owns the oscillator's atlas data provider, keeps
    the atlas settings of its owner and passes them on, decides from the
    engine-type and Forge-mode parameters whether the oscillator can show an
    atlas at all, and on every display tick builds a frame, settles the
    truth of its preview (a stale or untrustworthy real preview is demoted
    to the analytic fallback with its reason), logs what changed, and hands
    telemetry and preview to the view.

    The log writes a line at once when the truth or the reason changes and
    otherwise at most once a second, so a fallback whose revision moves on
    every tick does not flood it. Message thread only.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasDataProvider.h"

#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class PrismOrreryHybrid;
}

namespace ombrix::ui
{
class WavetableAtlasVisualizer;

class WavetableAtlasHost
{
public:
    using LogSink = std::function<void (const juce::String&)>;

    /** Serves oscillator of source; clock gives milliseconds (JUCE's high-resolution counter when empty). */
    WavetableAtlasHost (OMBRIX::Processor::WavetableAtlasSource& source, int oscillator, const juce::String& positionParameterId,
                        juce::String engineTypeParameterId, juce::String forgeModeParameterId, OMBRIX::Processor::AtlasClock clock = {});
    ~WavetableAtlasHost();

    void attachHybrid (OMBRIX::UI::PrismOrreryHybrid* hybrid);
    void useStandardOscillatorHost();
    void useLowCadence();
    void setProjectionMode (int mode);
    void setCameraOverride (int mode);
    void setAnalyzerAidsEnabled (bool enabled);
    void setPresentationLevel (int level);
    void setAtlasEnabled (bool enabled);
    void updateVisibility();

    /** Forge mode is on, or the engine is the wavetable engine. */
    bool isSourceAtlasCapable() const;
    /** The owner wants the atlas, the source can show one and the hybrid's atlas view is running. */
    bool isAtlasLive() const;
    /** One display tick: nothing unless the atlas is live. */
    void pushFrame (const OMBRIX::OscillatorVisualState& state);

    /** Settles the truth, freshness and structure of a preview about to be shown. */
    void finalisePreview (OMBRIX::Processor::WavetablePreview& preview, bool hasPreview) const;
    /** Writes the preview's line when it differs from the last one logged (see the class notes). */
    void logPreviewState (const OMBRIX::Processor::WavetablePreview& preview);
    /** The line logPreviewState writes for preview. */
    static juce::String describePreview (const OMBRIX::Processor::WavetablePreview& preview);

    /** Replaces where log lines go (JUCE's logger by default). */
    void setLogSink (LogSink sink) { logSink = std::move (sink); }

private:
    WavetableAtlasVisualizer* atlasView() const;
    double nowMs() const;
    int engineType() const;

    OMBRIX::Processor::WavetableAtlasSource& source;
    juce::String engineTypeParameterId, forgeModeParameterId;
    OMBRIX::Processor::AtlasClock clock;
    std::unique_ptr<WavetableAtlasDataProvider> provider;
    OMBRIX::UI::PrismOrreryHybrid* hybrid = nullptr;
    int hostKind = 1;
    int projectionMode = 1;
    int cameraOverride = 0;
    bool lowCadence = false;
    bool atlasEnabled = false;
    bool analyzerAidsEnabled = false;
    int presentationLevel = 4;
    OMBRIX::Processor::AtlasPresentationFlags presentationFlags = OMBRIX::Processor::atlasPresentationFlags (4);
    int lastLoggedTruth = 0;
    std::uint64_t lastLoggedRevision = 0, lastLoggedTableRevision = 0;
    juce::String lastLoggedReason;
    double lastLogMs = -1.0e9;
    mutable bool reportedMissingParameter = false;
    LogSink logSink;
};
} // namespace ombrix::ui

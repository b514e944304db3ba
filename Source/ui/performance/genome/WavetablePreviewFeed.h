/*
    The wavetable preview the performance page hands to its renderer: it
    chooses the main oscillator whose table to show, fetches that table's
    full preview from the atlas data providers only when the table changed,
    and otherwise sends header-only updates when the position or analysis
    moved noticeably. Every float handed over is finite and limited.
    Message thread; the page copies a published frame into the renderer's
    pending slot under the renderer's own mutex.
*/
#pragma once

#include "processor/wavetables/AtlasTelemetryFrame.h"
#include "processor/wavetables/WavetableAtlasDataProvider.h"
#include "processor/wavetables/WavetableAtlasPreview.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace OMBRIX::Processor
{
class WavetableAtlasSource;
}

namespace OMBRIX::UI::Genome
{
/** The condensed preview the renderer receives. */
struct WavetablePreviewFrame
{
    bool present = false;
    bool headerOnly = false; ///< a metadata update: the arrays are empty
    bool realSource = false;
    bool analyticSource = false;
    bool populated = false;
    bool fresh = false;
    bool realFrames = false;
    bool morphable = false;
    bool canUseShell = false;
    bool canUseDepthShowcase = false;
    bool frameSelectable = false;
    bool positionKnown = false;
    std::uint64_t revision = 0, sourceRevision = 0, frameRevision = 0;
    int oscillator = 0;
    int frameCount = 0, samplesPerFrame = 0;
    int activeFrame = -1;
    float activeFrame01 = 0.0f;
    int sourceKind = 0;       ///< 0 none, 1 the processor's real preview, 2 an analytic fallback
    int activeFrameTrust = 0; ///< 2 the processor's own frame, 1 derived from the position, 0 unknown
    int structureClass = 1;
    float confidence = 0.0f;
    float continuity = 0.0f, roughness = 0.0f, flatness = 0.0f, frameDelta = 0.0f;
    float centroidJitter = 0.0f, volatility = 0.0f, shellWorthiness = 0.0f, profileConfidence = 0.0f;
    std::vector<float> samples;      ///< frameCount x samplesPerFrame, each -1..1
    std::vector<float> frameMetrics; ///< per frame: level, change, centroid, 0
};

/** The full frame of a preview (an empty frame when it does not validate), positioned by the telemetry. */
WavetablePreviewFrame buildPreviewFrame (const OMBRIX::Processor::WavetablePreview& preview, const OMBRIX::Processor::AtlasTelemetryFrame* telemetry);

/** A header-only frame of a summary (an empty frame when it is not valid), positioned by the telemetry. */
WavetablePreviewFrame buildPreviewHeader (const OMBRIX::Processor::AtlasPreviewSummary& summary, const OMBRIX::Processor::AtlasTelemetryFrame* telemetry);

/** How much a summary deserves to be shown; 0 for none. */
int scorePreviewSummary (const OMBRIX::Processor::AtlasPreviewSummary& summary);

class WavetablePreviewFeed
{
public:
    enum CaptureResult
    {
        nothingNew = 0,
        framePublished = 1,
        previewGone = 2
    };

    /** Reads both main oscillators' previews from the source; clock as the providers take it. */
    explicit WavetablePreviewFeed (OMBRIX::Processor::WavetableAtlasSource& source, OMBRIX::Processor::AtlasClock clock = {});
    ~WavetablePreviewFeed();

    /** Polls the providers; out holds the frame to publish (1) or an empty frame (2). */
    CaptureResult capture (WavetablePreviewFrame& out);

private:
    struct CacheSlot
    {
        WavetablePreviewFrame frame;
        std::uint64_t revision = 0, sourceRevision = 0, frameRevision = 0;
        int oscillator = 0, sourceKind = 0, frameCount = 0, samplesPerFrame = 0;
        bool valid = false;

        bool isFull() const noexcept;
        bool matches (const OMBRIX::Processor::AtlasPreviewSummary& summary) const noexcept;
    };

    CaptureResult publish (const WavetablePreviewFrame& frame, WavetablePreviewFrame& out);
    CaptureResult clear (WavetablePreviewFrame& out);
    CaptureResult goneOrNothing (WavetablePreviewFrame& out);
    bool isSignificant (const WavetablePreviewFrame& header) const;

    std::array<std::unique_ptr<ombrix::ui::WavetableAtlasDataProvider>, 2> providers;
    std::array<CacheSlot, 2> slots;
    /** The last published frame without its arrays. */
    std::optional<WavetablePreviewFrame> published;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetablePreviewFeed)
};
} // namespace OMBRIX::UI::Genome

/*
    AdvancedFilterGraph: the filter page's live response graph. Two response
    workers measure the section: the base worker the parameters as set, the
    live worker the values as modulation currently moves them (read from the
    processor's filter display frame). A 22 ms step, taken on the editor's
    activity clock while the page is shown and something is active, sends
    at most one request per worker every second step, takes the results and
    lets the drawn curves glide toward them. The user's analyser switch
    shows the output spectrum with fading trails; when the editor comes to
    rest nothing sounds, so the analyser shows its silent frame once and is
    switched off until the next activity. At rest the graph does nothing:
    every parameter change, note and pointer move wakes the clock.

    Two nodes ride on the curves at each filter's cutoff; dragging one sets
    that filter's cutoff (across) and resonance (up), through the link rules,
    or writes Note DNA locks while a Note DNA write is armed.

    Parameter changes may arrive on any thread (automation): they only set
    atomic flags that the steps poll.
*/
#pragma once

#include "ui/controls/ParameterGestureGuard.h"
#include "ui/filters/FilterGraphGeometry.h"
#include "ui/filters/FilterGraphSources.h"
#include "ui/filters/FilterLinkMapping.h"
#include "ui/filters/FilterResponseWorker.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class AdvancedFilterGraph : public juce::Component,
                            private juce::AudioProcessorValueTreeState::Listener
{
public:
    using ResponseWorker = FilterResponseWorker;
    /** The period of the graph's steps, in ms; the clock's 16 ms frames take them at that pace. */
    static constexpr int kTimerIntervalMs = 22;
    static constexpr int kNumBands = OMBRIX::Visualization::FilterGraphFrame::kNumBands;
    static constexpr int kMaxTrails = 4;
    static constexpr float kNodeHitRadius = 15.0f;

    /** The modulated filter values of one consistent read of the display frame. */
    struct LiveFilterState
    {
        float cutoff1 = 20000.0f, resonance1 = 0.0f, drive1 = 0.0f;
        float cutoff2 = 20000.0f, resonance2 = 0.0f, drive2 = 0.0f;
        float balance = 0.5f;
    };

    AdvancedFilterGraph (const FilterGraphSources& sources, juce::AudioProcessorValueTreeState& parameters, ActivityClock& clock);
    ~AdvancedFilterGraph() override;

    /** Runs the graph while on; a change to on requests everything afresh, to off clears the overlay,
        the highlight and the analyser. */
    void setActive (bool active);
    bool isActive() const noexcept { return active; }

    /** One step, for tests that drive the graph without waiting. */
    void tick() { step(); }

    //==============================================================================
    // What tests and the page read.
    bool hasBaseResult() const noexcept { return haveBase; }
    const FilterResponseResult& getShownBase() const noexcept { return shownBase; }
    bool isLiveOverlayShown() const noexcept { return liveShown && shownLiveValid; }
    bool isAnalyserEnabled() const noexcept { return analyserEnabled; }
    const std::array<float, kNumBands>& getAnalyserLevels() const noexcept { return analyserLevels; }
    int getTrailCount() const noexcept { return historyCount; }
    /** The steps the graph has taken while active. */
    std::int64_t getStepCount() const noexcept { return stepsTaken; }
    int getHoverNode() const noexcept { return hoverNode; }
    int getDragNode() const noexcept { return dragNode; }
    juce::Point<float> getNodePosition (int node) const { return nodePosition (node); }
    /** Node 1 or 2 within kNodeHitRadius of the point (node 1 first), else 0. */
    int hitTestNode (juce::Point<float> point) const;
    /** The analyser switch's area, top right. */
    juce::Rectangle<int> getPillBounds() const noexcept { return { getWidth() - 132, 5, 107, 17 }; }
    /** The readout lines of a node, as drawn while it is highlighted. */
    juce::String getReadoutTitle (int node) const { return node == 1 ? "FILTER A" : "FILTER B"; }
    juce::String getReadoutValueLine (int node) const { return FilterLinkMapping::valueLine (readLinkState(), node); }

    /** Moves each analyser level toward a new frame: 0.46 of the way up, 0.085 down; steps below 0.035 dB whole. */
    static float smoothAnalyserLevel (float shown, float incoming) noexcept;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    /** One 22 ms step: requests, results, morphs, the analyser and the highlight. */
    void step();
    /** A clock frame: takes the steps due since the last one. */
    void frame();
    void parameterChanged (const juce::String& parameterId, float newValue) override;

    // State and requests (AdvancedFilterGraph.cpp)
    float readRaw (const char* id, float fallback) const;
    FilterLinkState readLinkState() const;
    FilterResponseRequest buildRequestFromParameters() const;
    float liveDistance (const LiveFilterState& state) const;
    void sendBaseRequest();
    void sendLiveRequest();
    void pollLiveFilterState();
    void discardStaleLiveResults();
    void syncAnalyserActivation();
    bool takeAnalyserFrame();
    bool morphShownBase();
    void morphShownLive();
    const FilterResponseResult& drawnBase() const noexcept { return shownBaseFilled ? shownBase : newestBase; }
    float curveTopHz() const;

    // Interaction (AdvancedFilterGraphInteraction.cpp)
    juce::Point<float> nodePosition (int node) const;
    bool stepHighlight();
    void cancelDrag();
    void endNoteDnaDrag();

    // Painting (AdvancedFilterGraphPainting.cpp)
    void rebuildBasePaths();
    void rebuildLivePaths();
    void rebuildAnalyserPath();
    void rebuildTrailPaths();
    void updateSpectrumTop();
    void clearLivePaths();
    void drawNode (juce::Graphics&, int node, juce::Colour colour) const;
    void drawReadout (juce::Graphics&, juce::Colour colour) const;
    void drawPill (juce::Graphics&) const;
    /** The backdrop with the trails under a moving spectrum, from an image drawn again when the trails move. */
    void laySpectrumGround (juce::Graphics&, const std::array<juce::uint32, 8>& key, float scale, const std::function<void (juce::Graphics&)>& draw);
    /** Lays the curves and the frame over the spectrum from an image kept for key, drawn by draw. */
    void layCurvesOver (juce::Graphics&, const std::array<juce::uint32, 6>& key, float scale, const std::function<void (juce::Graphics&)>& draw);
    /** The backdrop, shading, grid and labels: drawn once per size and palette, then copied. */
    const juce::Image& backdropFor (juce::Colour top, juce::Colour bottom, juce::Colour label, juce::Colour filter1, float scale);

    FilterGraphSources sources;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<ResponseWorker> baseWorker, liveWorker;

    std::atomic<bool> baseRequestPending { true }, liveRequestPending { true };
    std::int64_t lastBaseSerial = 0, appliedBaseSerial = 0;
    int baseCooldown = 0;
    std::int64_t lastLiveSerial = 0, appliedLiveSerial = 0, minLiveSerial = 0;
    int liveCooldown = 0;
    std::int64_t stepsTaken = 0;

    FilterResponseResult newestBase, shownBase, liveTarget, shownLive;
    bool haveBase = false, shownBaseFilled = false;
    std::array<juce::Path, FilterResponseResult::kNumCurves> basePaths, livePaths;

    LiveFilterState liveState;
    bool hasLiveSnapshot = false, liveTargetValid = false, shownLiveValid = false, liveRoutesPresent = false, liveShown = false;
    std::uint64_t lastRouteSignature = 0;
    float liveActivity = 0.0f;

    std::array<float, kNumBands> analyserLevels {};
    std::array<std::array<float, kNumBands>, kMaxTrails> analyserHistory {};
    juce::Path analyserPath;
    std::array<juce::Path, kMaxTrails> trailPaths;
    double analyserRate = 44100.0;
    int frameCounter = 0, historyCount = 0;
    bool analyserHasFrame = false, analyserEnabled = false, analyserApplied = false;

    bool active = false;
    ActivityClock& clock;
    ActivityClock::Subscription frames;
    double stepDueMs = 0.0, lastFrameMs = 0.0; ///< time owed to the steps, and the wall time of the last frame

    int hoverNode = 0, dragNode = 0, highlightNode = 0;
    juce::Point<float> highlightPos;
    bool highlightPosValid = false;
    float highlightGlow = 0.0f;
    juce::Point<float> dragStart;
    float dragOffsetX = 0.0f, dragStartResonance = 0.0f;
    bool noteDnaDrag = false;
    float noteDnaFrequency = 20000.0f;
    juce::RangedAudioParameter* dragCutoffParam = nullptr;
    juce::RangedAudioParameter* dragResonanceParam = nullptr;
    ParameterGestureGuard dragGestures;

    juce::Image backdrop;
    std::array<juce::uint32, 4> backdropColours {};
    float backdropScale = 0.0f;
    std::uint32_t curveRevision = 0, trailRevision = 0; ///< move with every rebuild of the curves' and trails' paths
    float spectrumTop = 0.0f;                           ///< px: the spectrum and its trails draw nothing above it
    CachedLayer stillLayer;
    juce::Image spectrumGround, curvesOver;
    std::array<juce::uint32, 8> spectrumGroundKey {};
    std::array<juce::uint32, 6> curvesOverKey {};
    float spectrumGroundScale = 0.0f, curvesOverScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedFilterGraph)
};
} // namespace OMBRIX::UI

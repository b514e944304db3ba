/*
    LFOVisualizer: the small display of one global LFO's shape at the top of
    its module panel. It draws the shape from the LFO's parameters and moves
    a marker with the phase the audio thread publishes; for the random shapes
    it draws the values the LFO really produced in its last cycles (one slot
    per cycle, the running one at the left). Passive: its panel steps it on
    the editor's activity clock through refresh(). Message thread only.

    A global LFO moves with no voice sounding (free running, or a one-shot
    running on past the note that started it): its marker is ambient
    motion, which slows to a stop as the clock settles and glides back to
    the LFO's phase when the clock wakes (LfoPhaseFollower). A finished
    one-shot stands at its end as published.

    A refresh repaints only what moved: the marker's glow at its last and new
    places and, over the rows where the lit shape differs from the unlit one,
    the columns the lit part (which ends at the marker) gained or lost; or for
    the random shapes the running slot. The shape, its glow and its lit copy are
    kept as images per size, scale, shape and colour, each with and without
    the glass's sheen over it, so a frame of the periodic shapes copies
    pixels and draws the marker (under the sheen, as the label is). The display lies in
    its panel's well and paints that ground itself: it is opaque, so nothing
    beneath it paints when it moves.
*/
#pragma once

#include "ui/envelopes/LfoDisplayBackdrop.h"
#include "ui/envelopes/LfoPhaseFollower.h"
#include "ui/envelopes/LfoTrailStore.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

namespace OMBRIX::Modulation
{
class GlobalLfoBank;
}

namespace OMBRIX::UI
{
struct LfoPanelSkin;

class LFOVisualizer : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** lfos may be null (no published values: nothing is painted). */
    LFOVisualizer (const OMBRIX::Modulation::GlobalLfoBank* lfos, juce::AudioProcessorValueTreeState& state, const juce::String& shapeId, const juce::String& bipolarId,
                   const juce::String& envelopeId, int lfoIndex);
    ~LFOVisualizer() override;

    /** The shape choice 0..5; 0 when the parameter is missing. */
    int getShapeIndex() const noexcept;
    bool isBipolar() const noexcept { return bipolarValue == nullptr || bipolarValue->load() > 0.5f; }

    /** What one paint shows: the parameters and the LFO's motion as the last refresh took them. */
    struct Frame
    {
        int shape = 0;
        bool bipolar = true, envelope = false;
        float rawPhase = 0.0f; ///< as published: a finished one-shot reads 1 or more
        float phase = 0.0f;    ///< the shown phase within the cycle, 0..1
        float value = 0.0f;    ///< the published value held to the range
        /** The random shapes' cycles, oldest first, the running one (holding value) last. */
        std::array<float, LfoTrailStore::kMaxShownTrails> trailValues {};
        int trailCount = 0;

        /** Where the marker stands: at the phase, or at the start once a one-shot has finished. */
        float markerPhase() const noexcept { return envelope && rawPhase >= 1.0f ? 0.0f : phase; }
    };

    /** Takes the published phase, value and (for the random shapes) the telemetry ring into the frame it
        shows, and repaints what changed. liveness: the activity clock's, 1 awake .. 0 at rest; resumed:
        no refresh ran for a while (the clock rested or the display was hidden). */
    void refresh (float liveness = 1.0f, bool resumed = false);

    /** The frame a paint draws: the last refresh's, or what is published when none ran yet. */
    Frame getShownFrame() const;

    /** Reads the telemetry ring into the random shapes' history. */
    void poll();

    /** The colours painted with while no themed look governs the display; repaints. */
    void setSkinPalette (const SkinPalette& newPalette);
    const SkinPalette& getSkinPalette() const noexcept { return palette; }

    /** The areas a change from one frame to the next repaints; empty when no pixel would change. A periodic
        shape's marker repaints the box of its glow round both places (a box at each where they lie apart),
        and the columns the lit part gained or lost only over the rows where the lit shape differs from the
        unlit one. */
    juce::RectangleList<int> changedAreas (const Frame& from, const Frame& to) const;

    void paint (juce::Graphics&) override;

private:
    /** The images of a periodic shape, drawn once per key: unlit and lit up to the marker. */
    struct LayerKey
    {
        int width = 0, height = 0, shape = -1;
        bool bipolar = true, light = false;
        float scale = 0.0f;
        juce::Colour ground, trace, accent, fillTop, fillBottom, gridMajor, gridMinor, background;
        bool operator== (const LayerKey&) const noexcept;
    };

    /** The width and height of the marker's outer glow, in px. */
    static constexpr float kMarkerGlow = 13.4f;

    /** The first column of the unlit shape at a phase: the lit image lies left of it. */
    int splitColumn (float phase) const noexcept;
    float publishedPhase() const noexcept;
    float publishedValue() const noexcept;
    Frame takeFrame (float shownPhase) const;
    juce::Point<float> markerOf (const Frame& frame) const;
    /** Lays the shape's images over the clip: with the glass's sheen, but without it over the areas in
        bare (where the marker and the label are drawn next, under the sheen). */
    void paintPeriodic (juce::Graphics&, const Frame&, const LayerKey&, const std::array<juce::Rectangle<int>, 2>& bare);
    void paintRandom (juce::Graphics&, const Frame&, const LfoPanelSkin&, juce::Colour trace, juce::Colour accent, const juce::Path& outline);
    void drawLayer (juce::Graphics&, const LayerKey&, bool lit) const;
    /** Finds litRows from the images just drawn at a whole-number scale. */
    void findLitRows (int scale);

    const OMBRIX::Modulation::GlobalLfoBank* lfos;
    juce::AudioParameterChoice* shapeParameter = nullptr;
    std::atomic<float>* bipolarValue = nullptr;
    std::atomic<float>* envelopeValue = nullptr;
    int lfoIndex;
    LfoTrailStore trails;
    LfoPhaseFollower follower;
    LfoDisplayBackdrop backdrop;
    SkinPalette palette;
    Frame shown;
    bool hasShown = false;
    juce::RectangleList<int> repainted; ///< what the last refresh that moved anything repainted
    LayerKey layerKey;
    juce::Image unlitLayer, litLayer;
    /** Per column, the rows where the lit image differs from the unlit one, in the view's units; empty
        where the images were drawn at a fractional scale. */
    std::vector<juce::Range<int>> litRows;
    juce::Image unlitGlassLayer, litGlassLayer; ///< the same under the glass's sheen
    CachedLayer sheenLayer { CachedLayer::Content::singleDrawing };
    CachedLayer::Key sheenKey; ///< the size the sheen was drawn for
    const juce::String label;  ///< "L1".."L4" in the glass's corner
    juce::Path outline;        ///< the glass's rounded edge, for the frame area it was made for
    juce::Rectangle<float> outlineFor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOVisualizer)
};
} // namespace OMBRIX::UI

/*
    ParallaxFieldVisualizer: the Parallax panel's stereo-field scope. The
    panel hands it its module's latest output block and telemetry frame;
    every 16 ms of the editor's activity clock it eases twelve display values
    towards the frame's (each clamped to its range first), eases the block's
    energy and turns the animation phase by the clock's animation time, so
    the pulse settles with the editor. It paints a chassis, a header of readouts (the field's
    one-word mode among them), the field with its layers and the block's
    Lissajous trace, an expanded footer of four bars, and a dimmed veil while
    the module is bypassed.

    It repaints when a block or frame that differs from the last arrives
    and, on its ticks, only while a display value still moves: an idle rack
    costs no frames, and at rest it ticks no more. A tick that moves only
    what follows the sound (the level and the shares), and a new block,
    repaint only the rows the layers drawing them reach (and the centroid's
    marker, shown and new). The chassis's shadow, the chassis and the ground of the field's
    screen change only with the size, layout, skin and bypass, and are kept
    as images between paints, also while the values move; so are the
    screen's finish, the header and the backdrop while the knobs' values
    hold and only the level and the shares move. A leaf that takes no mouse input and writes
    nothing back. Message thread only.
*/
#pragma once

#include "engine/fx/modules/Parallax.h"
#include "ui/fx/ParallaxFieldLook.h"
#include "ui/fx/ParallaxFieldStillLayer.h"
#include "ui/fx/ParallaxFieldLayers.h"
#include "ui/fx/AnimationTicks.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vavavovuz
{
class ParallaxFieldVisualizer : public juce::Component
{
public:
    /** Frame period on the activity clock, in ms. */
    static constexpr int kTimerMs = 16;
    /** The dim factor of every dimmable alpha while bypassed. */
    static constexpr float kBypassDim = 0.38f;

    explicit ParallaxFieldVisualizer (OMBRIX::UI::ActivityClock& activity);
    ~ParallaxFieldVisualizer() override;

    void setExpanded (bool shouldBeExpanded);
    void setBypassed (bool shouldBeBypassed);
    /** Keeps a copy of the block and measures its energy. */
    void pushAudioBlock (const Vavavovuz::VisualizerAudioFrame& block);
    /** Takes the frame's twelve values as the targets the display eases towards. */
    void pushTelemetry (const Vavavovuz::ParallaxTelemetryFrame& frame);

    /** The field's mode from the smoothed values. */
    juce::String fieldModeName() const;

    bool isExpanded() const noexcept { return expanded; }
    bool isBypassed() const noexcept { return bypassed; }
    /** The energy of the latest block, 0..1. */
    float getImageEnergy() const noexcept { return energy; }
    float getSmoothed (ParallaxSlot slot) const noexcept { return smoothed[(size_t) slot]; }
    int getBlocksReceived() const noexcept { return blocksReceived; }
    int getFramesReceived() const noexcept { return framesReceived; }

    void paint (juce::Graphics& g) override;
    /** One animation and easing step. */
    void tick();

    /** The target slots of a frame, in slot order: where the module's field names meet the display's. */
    static std::array<float, kNumFieldSlots> slotsOf (const Vavavovuz::ParallaxTelemetryFrame& frame) noexcept;

private:
    struct Areas
    {
        juce::Rectangle<float> header, body, footer;
    };

    ParallaxFieldLook makeLook() const;
    /** The header, the field's body and the footer within the chassis. */
    Areas areas() const;
    /** Where a tick that moves only what follows the sound (the level, the mid and side shares and,
        compact, the correlation) repaints: the rows the layers that follow them reach. */
    juce::Rectangle<int> levelArea() const;
    /** The rows, whole pixels out, across the whole width. */
    juce::Rectangle<int> rowsArea (juce::Range<float> rows) const;
    /** Whether the slot is drawn only within the level's rows. */
    bool followsTheSound (ParallaxSlot slot) const noexcept;
    /** The pixels of the chassis's edge and cut corners, which its image does not cover whole. */
    juce::RectangleList<int> chassisEdges() const;

    bool expanded = false, bypassed = false, hasBlock = false;
    Vavavovuz::VisualizerAudioFrame block;
    std::array<float, kNumFieldSlots> target {}, smoothed {};
    float phase = 0.0f, pulse = 0.0f, energy = 0.0f, smoothedEnergy = 0.0f;
    int blocksReceived = 0, framesReceived = 0;
    OMBRIX::UI::CachedLayer shadowLayer { OMBRIX::UI::CachedLayer::Content::singleDrawing };
    OMBRIX::UI::CachedLayer backgroundLayer;
    ParallaxFieldStillLayer stillLayer, backLayer;
    OMBRIX::UI::CachedLayer::Key lastStillKey; ///< what the still layer would have held at the last paint
    juce::Range<float> paintedCentroid;        ///< the rows of the centroid's marker the last paint drew
    FieldStrokes fieldStrokes;
    AnimationTicks phaseTicks;
    OMBRIX::UI::ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParallaxFieldVisualizer)
};
} // namespace Vavavovuz

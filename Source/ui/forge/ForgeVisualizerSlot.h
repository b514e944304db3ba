/*
    ForgeVisualizerSlot: the preview square at the top of the Forge page's
    DNA inspector. It shows the frame the page has just blended from its four
    parents, either as the classic waveform trace or in the wavetable atlas
    (seen from the front or isometrically). The hexagonal nano button in its
    top-right corner toggles the two; a right-click opens a menu with both
    views and both atlas angles, an Alt-click turns the atlas to its other
    angle and a double-click toggles the views.

    The slot draws nothing itself: its two views do, and neither takes
    clicks, so the slot gets them. The atlas is rebuilt only for a blend it
    has not shown and only while it shows; it animates at 30 Hz on the
    editor's activity clock, so it stands still at rest like every other
    view, and not at all in the classic view. The views and angle last for
    the slot's life; nothing is saved. Message thread only.
*/
#pragma once

#include "ui/atlas/WavetableAtlasVisualizer.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/rendering/LayerStack.h"
#include "ui/visualisers/WavetableVisualizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace OMBRIX::UI
{
class ActivityClock;

/** The slot's view toggle: a small hexagon with the glyph of the view it leads to. It sits over the
    atlas, which repaints it with each of its frames: its face is laid from layers kept while its
    view, colours, hover, press and size hold. */
class ForgeVisualizerSlotNanoButton : public juce::Button
{
public:
    static constexpr juce::uint32 kDefaultColour = 0xffbee6ff;

    ForgeVisualizerSlotNanoButton();

    /** True while the atlas shows; sets the tooltip for the other view. */
    void setOn (bool atlasShown);
    bool isOn() const noexcept { return on; }

    /** Repaints when one of them changed. */
    void setColours (juce::Colour glyph, juce::Colour fill, juce::Colour stroke);
    juce::Colour getGlyphColour() const noexcept { return glyphColour; }
    juce::Colour getFillColour() const noexcept { return fillColour; }
    juce::Colour getStrokeColour() const noexcept { return strokeColour; }

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    /** Off, the face goes straight into the picture at every paint, rather than through its layers. */
    bool paintsThroughLayers = true;
    /** How many times the face has been drawn into its layers. */
    int getFaceLayerDrawings() const noexcept { return faceLayers.getDrawings(); }

private:
    void drawFace (juce::Graphics&, bool highlighted, bool down) const;

    bool on = false;
    juce::Colour glyphColour { kDefaultColour }, fillColour { kDefaultColour }, strokeColour { kDefaultColour };
    LayerStack faceLayers;
    CachedLayer::Key faceKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeVisualizerSlotNanoButton)
};

class ForgeVisualizerSlot : public juce::Component
{
public:
    enum Mode
    {
        classic = 0,
        atlasMode = 1
    };
    /** The view menu's item ids. */
    enum MenuItem
    {
        showAtlasItem = 1,
        showClassicItem = 2,
        isometricItem = 3,
        frontItem = 4
    };

    /** The atlas animates on the editor's clock. Starts in the atlas, seen from the front. */
    explicit ForgeVisualizerSlot (ActivityClock& clock);
    ~ForgeVisualizerSlot() override;

    /** A newly blended frame; revision grows by one per blend, from 1. */
    void setDraftFrame (const juce::AudioBuffer<float>& frame, std::uint64_t revision);
    /** The theme's skin and the page's palette. */
    void applyPalette (const SkinPalette& skin, const ForgePagePalette& page);
    /** Hands the atlas the latest blend when it has not shown it yet. */
    void refreshAtlasPreview();

    void setMode (int newMode);
    void toggleMode();
    void showFrontView();
    void showIsometricView();
    /** The view menu, shown asynchronously at the slot. */
    void showViewMenu();
    void handleViewMenuResult (int itemId);
    /** The menu showViewMenu shows, for the current mode and angle. */
    juce::PopupMenu makeViewMenu() const;

    int getMode() const noexcept { return mode; }
    bool isFrontView() const noexcept { return frontView; }
    std::uint64_t getBlendRevision() const noexcept { return blendRevision; }
    std::uint64_t getShownRevision() const noexcept { return shownRevision; }
    WaveformComponent& getWaveformView() noexcept { return waveformView; }
    ombrix::ui::WavetableAtlasVisualizer& getAtlas() noexcept { return atlas; }
    ForgeVisualizerSlotNanoButton& getNanoButton() noexcept { return nanoButton; }

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void applyAtlasView (bool front);

    WaveformComponent waveformView;
    ombrix::ui::WavetableAtlasVisualizer atlas;
    ForgeVisualizerSlotNanoButton nanoButton;
    juce::AudioBuffer<float> blendBuffer;
    std::uint64_t blendRevision = 0, shownRevision = 0;
    int mode = atlasMode;
    bool frontView = true;
    bool atlasConfigured = false;
    bool altClickArmed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeVisualizerSlot)
};
} // namespace OMBRIX::UI

/*
    ForgeLiveSourceSection: the upper half of a Diver Uror column, where the
    slot's source is chosen: the LIVE switch, the Realtime DNA engine, and
    the engine's material in the WAVE view (traces of the rendered frames),
    the TERRAIN view or the ATLAS view (the wavetable atlas), with a small
    mandala of the current cycle and an UPDATING badge while a material
    engine works through render jobs. The engine and the live mode live in
    the coordinator's state; the section only mirrors them and asks the
    coordinator to change them. Previews are asked for only while the
    section shows, and the atlas animates only while it is the view shown.
    Message thread only.
*/
#pragma once

#include "engine/forge/RdnaPreviewService.h"
#include "ui/forge/ForgeLiveAtlasView.h"
#include "ui/forge/ForgeLiveFaderLook.h"
#include "ui/forge/ForgeLiveWaveView.h"
#include "ui/oscillators/ForgeLiveTerrainView.h"
#include "ui/oscillators/ForgeLiveToggle.h"
#include "ui/visualisers/MandalaVisualizer.h"

#include <array>

namespace OMBRIX::UI
{
class ForgeLivePanel;

class ForgeLiveSourceSection : public juce::Component
{
public:
    enum View
    {
        wave = 0,
        terrain = 1,
        atlas = 2
    };

    ForgeLiveSourceSection (ForgeLivePanel& panel, int slot);
    ~ForgeLiveSourceSection() override;

    /** Re-reads the slot's engine and mode into the box, the switch and the subtitle, and asks for a
        preview while shown. */
    void refresh();
    /** Takes a newer preview, feeds the views and the mandala and moves the badge; every panel tick. */
    void tick();
    /** Asks the preview service for the slot's material when it changed (every third panel tick). */
    void requestPreview();
    void setView (int view);
    /** The atlas animates while it is the view and the section shows; the panel calls it when it is shown
        or hidden. */
    void updateAtlasAnimation();
    int getView() const noexcept { return view; }

    int getSlot() const noexcept { return slot; }
    juce::ComboBox& getEngineBox() noexcept { return engineBox; }
    ForgeLiveToggle& getLiveToggle() noexcept { return liveToggle; }
    juce::TextButton& getViewButton (int i) noexcept { return viewButtons[(size_t) i]; }
    const juce::String& getSubtitle() const noexcept { return subtitle; }
    const obfl::RdnaPreviewResult& getPreview() const noexcept { return preview; }
    ForgeLiveWaveView& getWaveView() noexcept { return waveView; }
    obfl::ui::ForgeLiveTerrainView& getTerrainView() noexcept { return terrainView; }
    ForgeLiveAtlasView& getAtlasView() noexcept { return atlasView; }
    MandalaVisualizer& getMandala() noexcept { return mandala; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

private:
    void populateEngineBox();
    void engineChosen();
    void toggleLive();
    juce::String liveTooltip() const;

    ForgeLivePanel& panel;
    const int slot;
    const juce::Colour slotColour;
    ForgeLiveFaderLook faderLook;
    juce::ComboBox engineBox;
    ForgeLiveToggle liveToggle;
    obfl::RdnaPreviewResult preview;
    obfl::RdnaPreviewLastSent lastSent;
    int view = terrain;
    MandalaVisualizer mandala;
    std::array<juce::TextButton, 3> viewButtons;
    ForgeLiveWaveView waveView;
    obfl::ui::ForgeLiveTerrainView terrainView;
    ForgeLiveAtlasView atlasView;
    juce::Rectangle<int> titleBounds, subtitleBounds, frameBounds, badgeBounds;
    juce::String subtitle;
    bool nativeVoice = false;
    bool badgeActive = false;
    int badgeCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLiveSourceSection)
};
} // namespace OMBRIX::UI

/*
    ForgePanel: the Forge page (page 5), where wavetables are bred. Under a
    40 px header with the GENERATED / LIVE switch it shows either the
    generated-wavetable view (three columns: the parent bank, the incubator
    with the XY pad, the DNA inspector) or the Diver Uror view, which lies
    over the columns below the header. The view choice is the state property
    "uiForgeLiveView" of the parameter tree, so a saved sound reopens on it.

    The page sets its own ForgeLookAndFeel on itself; the Diver Uror panel
    takes the editor's look instead. Message thread only.
*/
#pragma once

#include "ui/forge/ForgePageLayout.h"
#include "ui/forge/ForgePageSources.h"
#include "ui/forge/ForgeViewSwitch.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/ForgeLookAndFeel.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/XY_PadComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class CustomLookAndFeel;

/** The Forge page's Diver Uror view. */
class ForgeLivePanel : public juce::Component
{
public:
    ForgeLivePanel();
    ~ForgeLivePanel() override;

    /** The oscillator the view plays, 0 or 1; the editor writes it and repaints the view. */
    int selectedOscillator = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLivePanel)
};

class ForgePanel : public juce::Component
{
public:
    explicit ForgePanel (ForgePageSources sources);
    ~ForgePanel() override;

    /** The page's request to open the Reredo Rivoze page; empty makes it do nothing. */
    std::function<void()> onOpenMatrix;

    /** Shows or hides the page's help hotspot. */
    void setHelpHotspotVisible (bool on);
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    /** Hands the editor's look to the Diver Uror panel (null detaches it). */
    void setEditorLookAndFeel (CustomLookAndFeel* look);

    /** Takes the theme's skin and re-colours the page from it. */
    void applyThemePalette (const SkinPalette& palette);
    const SkinPalette& getThemePalette() const noexcept { return themePalette; }
    const ForgePagePalette& getPagePalette() const noexcept { return palette; }

    /** Shows the Diver Uror view (true) or the generated view, and stores the choice in the state
        property "uiForgeLiveView" when it differs from what is stored. */
    void setForgeLiveView (bool on);
    bool isForgeLiveView() const noexcept { return forgeLiveView; }

    /** The Diver Uror panel, always present. */
    ForgeLivePanel* getForgeLivePanel() noexcept { return &forgeLivePanel; }

    //==============================================================================
    // Children, for the editor's tests and the page's own
    ForgeViewSwitch& getViewSwitch() noexcept { return viewSwitch; }
    XY_PadComponent& getXyPad() noexcept { return xyPad; }
    const juce::GroupComponent& getBankGroup() const noexcept { return bankGroup; }
    const juce::GroupComponent& getIncubatorGroup() const noexcept { return incubatorGroup; }
    const juce::GroupComponent& getInspectorGroup() const noexcept { return inspectorGroup; }
    const FeatureHelpHotspot& getHelpHotspot() const noexcept { return helpHotspot; }
    /** The rectangles of the last layout. */
    const ForgePageLayout& getLayout() const noexcept { return layout; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    ForgePageSources sources;
    ForgeLookAndFeel forgeLookAndFeel;
    SkinPalette themePalette;
    ForgePagePalette palette;
    ForgeLivePanel forgeLivePanel;
    ForgeViewSwitch viewSwitch;
    juce::GroupComponent bankGroup { {}, "PARENT DNA BANK" };
    juce::GroupComponent incubatorGroup { {}, "INCUBATOR" };
    juce::GroupComponent inspectorGroup { {}, "DNA INSPECTOR" };
    XY_PadComponent xyPad { sources.activity };
    FeatureHelpHotspot helpHotspot { "help.forge", {} };
    ForgePageLayout layout;
    bool forgeLiveView = false;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgePanel)
};
} // namespace OMBRIX::UI

/*
    ForgePanel: the Forge page (page 5), where wavetables are bred. Under a
    40 px header with the GENERATED / LIVE switch it shows either the
    generated-wavetable view (three columns: the parent bank, the incubator
    with the XY pad, the DNA inspector) or the Diver Uror view, which lies
    over the columns below the header.

    The bank holds the four parents, one per corner of the pad: each a
    generator made from the recipe chosen in its Recipe Book box, with a
    mandala of its rendered frame; the pad blends the four frames. A recipe
    change rebuilds its parent on the next message-loop turn, outside the
    box's notification, and the previews of a heavy recipe are paced down. The view choice is the state property
    "uiForgeLiveView" of the parameter tree, so a saved sound reopens on it.

    The page sets its own ForgeLookAndFeel on itself; the Diver Uror panel
    takes the editor's look instead. Message thread only.
*/
#pragma once

#include "ui/forge/ForgeLivePanel.h"
#include "ui/forge/ForgePageLayout.h"
#include "ui/forge/ForgePageSources.h"
#include "ui/forge/ForgeViewSwitch.h"
#include "ui/forge/RecipeBook.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/ForgeLookAndFeel.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/XY_PadComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>

namespace OMBRIX::UI
{
class CustomLookAndFeel;

class ForgePanel : public juce::Component
{
public:
    /** Samples of a parent's frame and of the blend. */
    static constexpr int kFrameSize = 2048;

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
    // Parents
    /** Rebuilds the parent from the recipe chosen in its box (Classic Saw without a valid choice),
        mutated by the mutation amount when asked. */
    void rebuildCornerGenerator (int corner, bool mutate);
    /** Makes the parent the inspected one and moves the selection outline to it. */
    void selectCorner (int corner);
    int getSelectedCorner() const noexcept { return selectedCorner; }
    /** Renders every parent and the blend on the next message-loop turn; requests before it share it. */
    void requestPreviewRefresh();

    const std::vector<RecipeBookEntry>& getRecipeBook() const noexcept { return recipeBook; }
    Generators::IGenerator* getParentGenerator (int corner) const noexcept;
    MandalaVisualizer& getParentView (int corner) noexcept { return *parentViews[(size_t) corner]; }
    juce::ComboBox& getRecipeBox (int corner) noexcept { return recipeBoxes[(size_t) corner]; }
    juce::TextButton& getMutateAllButton() noexcept { return mutateAllButton; }
    juce::Slider& getMutationAmountSlider() noexcept { return mutationAmountSlider; }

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
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    void handleRecipeChoice (int corner);
    void mutateAll();
    void refreshPreviews();
    void renderParentPreview (int corner);
    void renderBlendedPreview();
    const RecipeBookEntry* entryForBox (int corner) const;

    ForgePageSources sources;
    ForgeLookAndFeel forgeLookAndFeel;
    SkinPalette themePalette;
    ForgePagePalette palette;
    ForgeLivePanel forgeLivePanel;
    ForgeViewSwitch viewSwitch;
    juce::GroupComponent bankGroup { {}, "PARENT DNA BANK" };
    std::array<std::unique_ptr<MandalaVisualizer>, 4> parentViews;
    std::array<juce::ComboBox, 4> recipeBoxes;
    juce::TextButton mutateAllButton { "MUTATE ALL" };
    juce::Slider mutationAmountSlider;
    juce::Label mutationAmountLabel { {}, "Mutation Amount:" };
    juce::GroupComponent incubatorGroup { {}, "INCUBATOR" };
    juce::GroupComponent inspectorGroup { {}, "DNA INSPECTOR" };
    XY_PadComponent xyPad { sources.activity };
    FeatureHelpHotspot helpHotspot { "help.forge", {} };
    std::vector<RecipeBookEntry> recipeBook = makeRecipeBook();
    std::array<std::unique_ptr<Generators::IGenerator>, 4> parentGenerators;
    std::array<juce::AudioBuffer<float>, 4> parentFrames;
    juce::AudioBuffer<float> blendedFrame { 1, kFrameSize };
    /** The blended preview's running conditioning gain. */
    float finishGainState = 1.0f;
    std::array<int, 4> currentRecipeIds { -1, -1, -1, -1 };
    int selectedCorner = 0;
    bool suppressCallbacks = false;
    std::atomic<bool> previewRefreshPending { false };
    juce::uint32 lastHeavyRefreshMs = 0;
    ForgePageLayout layout;
    bool forgeLiveView = false;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgePanel)
};
} // namespace OMBRIX::UI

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

    The inspector's visualiser slot previews each blend, as a trace or in the
    atlas; it hides while the Diver Uror view covers the columns. The DNA
    inspector's controls keep the page's own choices (send targets,
    finish mode, the sub-preset chosen per parent) and hand what goes
    further (files, sends, Auto-Send settings) to its InspectorActions. With
    the processor's Forge hand-over in its sources the page wires the sends,
    Auto-Sends, draft pushes and RESET to its ForgeSendController, and opens
    on the design stored for its send target. Under the pad, the Z rail sets
    the range baked into the wavetable; with LINK WT its preview scrub moves
    the targeted oscillators' wavetable position.

    The page sets its own ForgeLookAndFeel on itself; the Diver Uror panel
    takes the editor's look instead. Message thread only.
*/
#pragma once

#include "engine/forge/ForgeSnapshot.h"
#include "ui/forge/ForgeDnaInspector.h"
#include "ui/forge/ForgeFileDialogs.h"
#include "ui/forge/ForgeLivePanel.h"
#include "ui/forge/ForgePageLayout.h"
#include "ui/forge/ForgePageSources.h"
#include "ui/forge/ForgeSendController.h"
#include "ui/forge/ForgeViewSwitch.h"
#include "ui/forge/ForgeVisualizerSlot.h"
#include "ui/forge/RecipeBook.h"
#include "ui/forge/ForgeZDomainRail.h"
#include "ui/forge/ResetUtilityButton.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/ForgeLookAndFeel.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/XY_PadComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class CustomLookAndFeel;
class ForgePresetFlows;
class ForgeWavetableExport;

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

    /** Takes the theme's skin and re-colours the page from it: a skin whose Forge section asks for dedicated
        styling gives the page colours derived from it; any other leaves the page on its default palette. */
    void applyThemePalette (const SkinPalette& palette);
    const ForgePagePalette& getPagePalette() const noexcept { return palette; }

    /** Shows the Diver Uror view (true) or the generated view, and stores the choice in the state
        property "uiForgeLiveView" when it differs from what is stored. */
    void setForgeLiveView (bool on);
    bool isForgeLiveView() const noexcept { return forgeLiveView; }

    /** The Diver Uror panel, always present. */
    ForgeLivePanel* getForgeLivePanel() noexcept { return &forgeLivePanel; }

    //==============================================================================
    // DNA inspector
    /** What the inspector's controls ask for beyond the page's own state; an empty action does
        nothing. The finish box resets the preview's running gain and re-renders before it asks. */
    struct InspectorActions
    {
        std::function<void()> save, load, exportWavetable, saveToLibrary, send, reset;
        /** A finish mode was chosen by the user (not by a refill). */
        std::function<void()> finishChanged;
        /** Target toggle 1 or 2 was clicked. */
        std::function<void (int oscillator)> targetToggled;
        /** An Auto-Send toggle was clicked: its settings key and its new state. */
        std::function<void (const juce::String& settingsKey, bool on)> autoSendToggled;
        /** A sub-preset was chosen for the inspected parent: its index among the parent's sub-presets. */
        std::function<void (int subPresetIndex)> subPresetChosen;
        /** An inspector slider drag began. */
        std::function<void()> editStarted;
        /** The inspected parent was edited (a row or a sub-preset): the design should be pushed, and an edit
            Auto-Send follow after the delay in ms (0: none yet, a drag is still on). */
        std::function<void (int autoSendDelayMs)> edited;
    };
    InspectorActions inspectorActions;

    /** The oscillator a send goes to: the only one targeted, else the last one used. */
    int getSendTarget() const noexcept;
    void setLastSendTarget (int oscillator) noexcept { lastSendTarget = oscillator == 2 ? 2 : 1; }
    /** The targeted oscillators: 1 for OSC 1, 2 for OSC 2, 3 both, 0 none. */
    int getTargetMask() const noexcept;
    /** The finish mode of the blend: 0 raw, 1 gentle, 2 standard. */
    int getFinishMode() const noexcept;
    /** The sub-preset box's id last chosen for the parent (1: none). */
    int getSubPresetSelection (int corner) const noexcept;

    juce::ComboBox& getSubPresetBox() noexcept { return subPresetBox; }
    ForgeDnaInspector& getInspector() noexcept { return inspector; }
    /** Applies sub-preset index (from 0) of the inspected parent's recipe to its generator and its rows. */
    void applySubPreset (int index);
    juce::TextEditor& getNameEditor() noexcept { return nameEditor; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    juce::TextButton& getExportButton() noexcept { return exportButton; }
    juce::TextButton& getSaveToLibraryButton() noexcept { return saveToLibraryButton; }
    juce::ComboBox& getFinishBox() noexcept { return finishBox; }
    juce::ToggleButton& getTargetToggle (int oscillator) noexcept { return oscillator == 2 ? osc2TargetToggle : osc1TargetToggle; }
    juce::ToggleButton& getAutoSendPuckToggle() noexcept { return autoSendPuckToggle; }
    juce::ToggleButton& getAutoSendEditToggle() noexcept { return autoSendEditToggle; }
    juce::TextButton& getSendButton() noexcept { return sendButton; }
    ResetUtilityButton& getResetButton() noexcept { return resetButton; }
    juce::Label& getStatusLabel() noexcept { return statusLabel; }

    //==============================================================================
    // The design as a whole, sends and the page's design
    /** The page's design: name, pad position, finish, Z range (ordered), each parent's recipe and values. */
    OMBRIX::Forge::ForgeSnapshot captureSnapshot() const;
    /** Sets the whole page from Forge JSON text; text that is empty or no JSON object changes nothing.
        Sends nothing: a later edit pushes as usual. */
    void applyForgeJsonToPage (const juce::String& text);
    /** As above, from parsed JSON. Tweaks that are not finite are dropped and the rest clamped to their
        parameters' ranges: the JSON may come from any file. */
    void applyForgeJson (juce::var json);
    /** The Recipe Book name chosen for the parent (the first entry without a valid choice). */
    juce::String getCornerRecipeName (int corner) const;
    /** True while the page refills its own controls: change handlers, pushes and Auto-Sends stay quiet. */
    bool isSuppressingCallbacks() const noexcept { return suppressCallbacks; }
    /** Sends, Auto-Sends, pushes and RESET; null without a processor's Forge hand-over. */
    ForgeSendController* getSendController() noexcept { return sendController.get(); }

    /** The dialogs of the file buttons; replacing them closes the open ones. */
    void setFileDialogs (std::unique_ptr<ForgeFileDialogs> dialogs);
    ForgeFileDialogs& getFileDialogs() noexcept { return *fileDialogs; }
    ForgeWavetableExport& getWavetableExport() noexcept { return *wavetableExport; }

    //==============================================================================
    // Z domain
    /** Clamps both to 0..1 (what is not a number takes the full sweep's end) and keeps them in order,
        here and on the rail. */
    void setZRange (float a, float b);
    float getZStart() const noexcept { return zStart; }
    float getZPreview() const noexcept { return zPreview; }
    /** Sets each targeted oscillator's wavetable position to the value (0..1) when it differs. */
    void applyZToWavetablePosition (float value);
    ForgeZDomainRail& getZRail() noexcept { return zRail; }

    //==============================================================================
    // Parents
    /** Rebuilds the parent from the recipe chosen in its box (Classic Saw without a valid choice),
        mutated by the mutation amount when asked. */
    void rebuildCornerGenerator (int corner, bool mutate);
    /** Makes the parent the inspected one and moves the selection outline to it. */
    void selectCorner (int corner);
    int getSelectedCorner() const noexcept { return selectedCorner; }
    /** Renders every parent and the blend on the next message-loop turn; requests before it share it. With a
        heavy parent, refreshes come at most every 40 ms, the last of a burst at the end of its window. */
    void requestPreviewRefresh();
    /** How many blended previews the page has rendered. */
    int getBlendCount() const noexcept { return blendCount; }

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
    /** The preview of the blend at the top of the inspector. */
    ForgeVisualizerSlot& getVisualizerSlot() noexcept { return visualizerSlot; }
    const FeatureHelpHotspot& getHelpHotspot() const noexcept { return helpHotspot; }
    /** The rectangles of the last layout. */
    const ForgePageLayout& getLayout() const noexcept { return layout; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

private:
    void handleRecipeChoice (int corner);
    void buildInspectorControls();
    void handleSubPresetChoice();
    void handleFinishChoice();
    void refreshSubPresetBox();
    void applyPaletteToVisuals();
    void applyControlColours();
    void applyStatusColours (int status);
    void handleInspectorEdit (int autoSendDelayMs);
    void mutateAll();
    void refreshPreviews();
    void renderParentPreview (int corner);
    void renderBlendedPreview();
    const RecipeBookEntry* entryForBox (int corner) const;
    void wireSends();
    void designEdited();
    void callAfter (int delayMs, std::function<void()> call);
    void handleZRangeChange (float start, float end, ForgeZDomainRail::ChangeGesture gesture);
    void handleZPreviewChange (float position, ForgeZDomainRail::ChangeGesture gesture);
    void handleZLinkChange (bool enabled);
    void setWtPositionGestures (bool open);
    /** The atlases hear only of their own visibility, not of the page's. */
    void updateAtlasAnimations();

    ForgePageSources sources;
    ForgeLookAndFeel forgeLookAndFeel;
    SkinPalette themePalette;
    ForgePagePalette palette;
    ForgeLivePanel forgeLivePanel { sources };
    ForgeViewSwitch viewSwitch;
    juce::GroupComponent bankGroup { {}, "PARENT DNA BANK" };
    std::array<std::unique_ptr<MandalaVisualizer>, 4> parentViews;
    std::array<juce::ComboBox, 4> recipeBoxes;
    juce::TextButton mutateAllButton { "MUTATE ALL" };
    juce::Slider mutationAmountSlider;
    juce::Label mutationAmountLabel { {}, "Mutation Amount:" };
    juce::GroupComponent incubatorGroup { {}, "INCUBATOR" };
    juce::GroupComponent inspectorGroup { {}, "DNA INSPECTOR" };
    ForgeVisualizerSlot visualizerSlot { sources.activity };
    XY_PadComponent xyPad { sources.activity };
    FeatureHelpHotspot helpHotspot { "help.forge", {} };
    juce::ComboBox subPresetBox;
    ForgeDnaInspector inspector;
    juce::TextEditor nameEditor;
    juce::TextButton saveButton { "SAVE" }, loadButton { "LOAD" }, exportButton { "EXPORT" }, saveToLibraryButton { "SAVE TO LIBRARY" };
    juce::Label finishLabel { {}, "FINISH" };
    juce::ComboBox finishBox;
    juce::ToggleButton osc1TargetToggle { "OSC 1" }, osc2TargetToggle { "OSC 2" };
    juce::Label autoSendLabel { {}, "AUTO SEND" };
    juce::ToggleButton autoSendPuckToggle { "LAST PUCK" }, autoSendEditToggle { "LAST EDIT" };
    juce::TextButton sendButton { "SEND TO LIVE OSCILLATOR" };
    juce::Label statusLabel;
    ResetUtilityButton resetButton { "RESET" };
    std::vector<RecipeBookEntry> recipeBook = makeRecipeBook();
    std::array<std::unique_ptr<Generators::IGenerator>, 4> parentGenerators;
    std::array<juce::AudioBuffer<float>, 4> parentFrames;
    juce::AudioBuffer<float> blendedFrame { 1, kFrameSize };
    /** The blended preview's running conditioning gain. */
    float finishGainState = 1.0f;
    std::array<int, 4> currentRecipeIds { -1, -1, -1, -1 };
    int selectedCorner = 0;
    std::array<int, 4> subPresetSelection { 1, 1, 1, 1 };
    /** The oscillator a send goes to while both or neither target is on. */
    int lastSendTarget = 1;
    bool suppressCallbacks = false;
    std::atomic<bool> previewRefreshPending { false };
    std::atomic<bool> editRefreshPending { false };
    int blendCount = 0;
    juce::uint32 lastHeavyRefreshMs = 0;
    ForgeZDomainRail zRail;
    float zStart = 0.0f, zEnd = 1.0f, zPreview = 0.5f;
    bool wtPreviewGestureActive = false, wtPreviewGestureStarted = false;
    /** The wavetable positions whose host gesture a LINK WT scrub opened, oscillator 1 and 2. */
    std::array<bool, 2> wtPositionGestureOpen {};
    std::unique_ptr<ForgeFileDialogs> fileDialogs;
    std::unique_ptr<ForgePresetFlows> presetFlows;
    std::unique_ptr<ForgeWavetableExport> wavetableExport;
    ForgePageLayout layout;
    bool forgeLiveView = false;
    bool helpHotspotShown = false;
    std::unique_ptr<ForgeSendController> sendController; ///< last: it goes first and its delayed calls with it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgePanel)
};
} // namespace OMBRIX::UI

/*
 * Builds the Forge page, ties its controls to the four parent generators and keeps the previews in
 * step with them. A rebuilt parent asks for a refresh, which renders a frame for each parent,
 * blends the four by the pad's position, conditions the blend by the finish mode and shows it in
 * the puck and the visualizer slot. A pad move skips the parents and only blends again. Saving,
 * loading, export and sending go through inspectorActions, which the buttons look up when clicked.
 * A stored flag decides whether this design view or the live panel shows.
 */
#include "ui/forge/ForgePanel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/forge/ForgePageDefaultPalette.h"
#include "ui/forge/ForgePresetFlows.h"
#include "ui/forge/ForgeWavetableExport.h"
#include "ui/forge/ForgeWavetableSweep.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include "processor/UiSettings.h"

#include "engine/wavetable/FrameConditioning.h"
#include "processor/wavetables/WavetableSelection.h"

namespace OMBRIX::UI
{
namespace
{
// The constructor reads this key and setForgeLiveView writes it; under another name, the choice in
// states already saved would be lost.
const juce::Identifier kLiveViewProperty { "uiForgeLiveView" };

/** Mandala frame intervals, in ms: 60 Hz, or 30 Hz for a heavy recipe's parent. */
constexpr int kParentFrameMs = 1000 / 60;
// Integer division makes the two intervals 16 ms and 33 ms.
constexpr int kHeavyParentFrameMs = 1000 / 30;
/** A heavy recipe's previews are rendered at most this often, in ms. */
constexpr juce::uint32 kHeavyRefreshMs = 40;
/** The finish box's item ids: the finish mode + 1. */
constexpr int kFinishRawId = 1;
// getFinishMode relies on the ids from raw to standard being consecutive: 1, 2 and 3 are modes 0,
// 1 and 2.
constexpr int kFinishStandardId = 3;
/** The sub-preset box's id for "none chosen"; a sub-preset k has the id k + 2. */
constexpr int kNoSubPresetId = 1;

/** The Forge mark: a hexagon, point up, round a dot, centred at (27, 20). */
void drawHeaderMark (juce::Graphics& g)
{
    const juce::Colour mark { 0xd92fc8e2 };
    juce::Path hexagon;
    for (int i = 0; i < 6; ++i)
    {
        // The quarter turn taken off puts vertex 0 at the top, at (27, 8.5), since y grows
        // downward.
        const auto angle = (float) i * juce::MathConstants<float>::twoPi / 6.0f - juce::MathConstants<float>::halfPi;
        const juce::Point<float> vertex { 27.0f + 11.5f * std::cos (angle), 20.0f + 11.5f * std::sin (angle) };
        if (i == 0)
            hexagon.startNewSubPath (vertex);
        else
            hexagon.lineTo (vertex);
    }
    hexagon.closeSubPath();
    g.setColour (mark);
    g.strokePath (hexagon, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.fillEllipse (25.0f, 18.0f, 4.0f, 4.0f);
}
} // namespace

ForgePanel::ForgePanel (ForgePageSources pageSources)
    : sources (pageSources),
      palette (makeForgePagePalette()),
      fileDialogs (makeJuceForgeFileDialogs (this)),
      presetFlows (std::make_unique<ForgePresetFlows> (*this,
                                                       [selection = sources.wavetables]
                                                       {
                                                           // The selection may be missing, and then nothing is
                                                           // rescanned.
                                                           if (selection != nullptr)
                                                               selection->rescanUserLibrary();
                                                       })),
      wavetableExport (std::make_unique<ForgeWavetableExport> (*this))
{
    // The look gets its colours and is set before any child is added; the children inherit it from
    // the page.
    forgeLookAndFeel.applyPalette (palette);
    setLookAndFeel (&forgeLookAndFeel);

    // renderBlendedPreview reads channel 0 of all four frames without a check, so each needs its
    // channel before the first blend.
    for (auto& frame : parentFrames)
        frame.setSize (1, kFrameSize);
    blendedFrame.clear();

    addAndMakeVisible (bankGroup);
    for (int i = 0; i < 4; ++i)
    {
        const auto& colours = palette.parents[(size_t) i];
        auto& view = parentViews[(size_t) i];
        view = std::make_unique<MandalaVisualizer> (sources.activity);
        view->setDetailMode (0);
        view->setStyleVariant (0);
        view->setColours (colours.primary, colours.secondary);
        view->onClick = [this, i]
        { selectCorner (i); };
        view->setTooltip ("Parent " + juce::String (i + 1) + ": click to select it");
        addAndMakeVisible (*view);

        auto& box = recipeBoxes[(size_t) i];
        box.setTooltip ("Choose the base algorithm for this Parent from the Recipe Book.");
        addAndMakeVisible (box);
        // Records the recipe each box starts with, so handleRecipeChoice can tell a real change
        // from the same choice made again.
        currentRecipeIds[(size_t) i] = kDefaultCornerRecipeIds[i];
        // Item ids start at 1 because a JUCE combo box uses 0 for "nothing selected"; entryForBox
        // subtracts the 1 again.
        for (size_t entry = 0; entry < recipeBook.size(); ++entry)
            box.addItem (recipeBook[entry].name, (int) entry + 1);
        box.setSelectedId (kDefaultCornerRecipeIds[i], juce::dontSendNotification);
        box.onChange = [this, i]
        { handleRecipeChoice (i); };
    }

    mutateAllButton.setTooltip ("Generates new, musically useful variations for all four Parents based on the 'Mutation Amount'.");
    mutateAllButton.onClick = [this]
    { mutateAll(); };
    addAndMakeVisible (mutateAllButton);
    mutationAmountSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    mutationAmountSlider.setRange (0.0, 1.0, 0.01);
    // Set after the range, which would otherwise limit the value. rebuildCornerGenerator passes
    // this amount to each generator's mutate.
    mutationAmountSlider.setValue (0.25, juce::dontSendNotification);
    mutationAmountSlider.setTooltip ("Controls the intensity of the MUTATE function, from subtle to extreme.");
    addAndMakeVisible (mutationAmountSlider);
    mutationAmountLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (mutationAmountLabel);

    addAndMakeVisible (incubatorGroup);
    xyPad.setCornerColours (palette.parents[0].primary, palette.parents[1].primary, palette.parents[2].primary,
                            palette.parents[3].primary);
    // Moving the puck changes only the weights of the blend, so the parents' frames are reused and
    // the blend is made at once instead of through a posted refresh.
    xyPad.onPositionChanged = [this]
    {
        renderBlendedPreview();
        designEdited();
    };
    addAndMakeVisible (xyPad);
    zRail.setPalette (palette);
    zRail.setRange (zStart, zEnd);
    zRail.setPreviewPosition (zPreview, juce::dontSendNotification);
    zRail.onRangeChanged = [this] (float start, float end, ForgeZDomainRail::ChangeGesture gesture)
    { handleZRangeChange (start, end, gesture); };
    zRail.onPreviewChanged = [this] (float position, ForgeZDomainRail::ChangeGesture gesture)
    { handleZPreviewChange (position, gesture); };
    zRail.onLinkChanged = [this] (bool enabled)
    { handleZLinkChange (enabled); };
    addAndMakeVisible (zRail);
    addChildComponent (helpHotspot);
    addAndMakeVisible (inspectorGroup);
    addAndMakeVisible (visualizerSlot);

    // The page's own onOpenMatrix is looked up at the time of the call, so it can be assigned
    // after construction.
    forgeLivePanel.onOpenMatrix = [this]
    {
        if (onOpenMatrix != nullptr)
            onOpenMatrix();
    };
    addChildComponent (forgeLivePanel);
    viewSwitch.onViewChanged = [this] (bool live)
    { setForgeLiveView (live); };
    addAndMakeVisible (viewSwitch);

    // Has to come after the parent views are created, as it dereferences all four. It hands back
    // the value just read, so the state is not written.
    setForgeLiveView ((bool) sources.parameters.state.getProperty (kLiveViewProperty, false));
    buildInspectorControls();
    // The buttons already exist at this point, but they read these actions on each click, so
    // assigning them afterwards is enough.
    inspectorActions.save = [this]
    { presetFlows->save(); };
    inspectorActions.load = [this]
    { presetFlows->load(); };
    inspectorActions.saveToLibrary = [this]
    { presetFlows->saveToLibrary(); };
    inspectorActions.exportWavetable = [this]
    { wavetableExport->start(); };

    // Needs the recipe boxes filled and selected, since each generator is made from its box's
    // choice. The refresh requests of the four calls are gathered into one.
    for (int i = 0; i < 4; ++i)
        rebuildCornerGenerator (i, false);
    selectCorner (0);
    applyPaletteToVisuals();
    wireSends();
}

void ForgePanel::buildInspectorControls()
{
    // Calling an empty std::function would throw, so an action that is not set is skipped here.
    const auto run = [] (const std::function<void()>& action)
    {
        if (action != nullptr)
            action();
    };

    addChildComponent (subPresetBox); // shown only while the inspected parent offers sub-presets
    subPresetBox.setTextWhenNothingSelected ("CUSTOM");
    subPresetBox.setTooltip ("Select a generator sub-preset for the currently selected corner. This applies a parameter snapshot to the "
                             "selected corner only.");
    subPresetBox.onChange = [this]
    { handleSubPresetChoice(); };
    addAndMakeVisible (inspector.getViewport());
    inspector.onDragStarted = [this]
    {
        if (! suppressCallbacks && inspectorActions.editStarted != nullptr)
            inspectorActions.editStarted();
    };
    // A drag that ends where it began reports no change and triggers nothing.
    inspector.onDragEnded = [this] (bool changed)
    {
        // The release sends what the drag made; the drag's own edits waited for it.
        if (! suppressCallbacks && changed && inspectorActions.edited != nullptr)
            inspectorActions.edited (110);
    };
    // The argument tells an edit made during a drag (0) from a single one (220).
    inspector.onValueChanged = [this] (bool dragging)
    {
        if (! suppressCallbacks)
            handleInspectorEdit (dragging ? 0 : 220);
    };
    inspector.onWarning = [this] (const juce::String& title, const juce::String& text)
    { fileDialogs->showMessage (juce::MessageBoxIconType::WarningIcon, title, text); };

    addAndMakeVisible (nameEditor);
    nameEditor.setText ("MyForgeSound", true);

    // Pairs each button with a pointer to the action member rather than with the action itself, so
    // the click finds whatever is assigned by then.
    const std::array<std::pair<juce::TextButton*, std::function<void()> InspectorActions::*>, 4> fileButtons {
        { { &saveButton, &InspectorActions::save },
          { &loadButton, &InspectorActions::load },
          { &exportButton, &InspectorActions::exportWavetable },
          { &saveToLibraryButton, &InspectorActions::saveToLibrary } }
    };
    for (auto [button, action] : fileButtons)
    {
        addAndMakeVisible (*button);
        // The name is captured through an initialiser because a structured binding cannot be
        // captured directly before C++20; run is copied as it is local to this method.
        button->onClick = [this, run, action = action]
        { run (inspectorActions.*action); };
    }

    finishLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (finishLabel);
    finishBox.addItem ("RAW", kFinishRawId);
    finishBox.addItem ("GENTLE", kFinishRawId + 1);
    finishBox.addItem ("STANDARD", kFinishStandardId);
    // Chosen before onChange is attached and without a notification, so the starting finish does
    // not count as a user's choice.
    finishBox.setSelectedId (kFinishStandardId, juce::dontSendNotification);
    finishBox.setTooltip ("Forge Finish: controls the final refinement applied to the blended Forge result. Affects visuals, send, "
                          "and export.");
    finishBox.onChange = [this]
    { handleFinishChoice(); };
    addAndMakeVisible (finishBox);

    // Both targets start on, which makes the target mask 3.
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        auto& toggle = getTargetToggle (oscillator);
        toggle.setClickingTogglesState (true);
        toggle.setToggleState (true, juce::dontSendNotification);
        toggle.onClick = [this, oscillator]
        {
            if (inspectorActions.targetToggled != nullptr)
                inspectorActions.targetToggled (oscillator);
        };
        addAndMakeVisible (toggle);
    }

    autoSendLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (autoSendLabel);
    // The key travels with the new toggle state, so one autoSendToggled action can serve both
    // toggles.
    const std::array<std::pair<juce::ToggleButton*, const char*>, 2> autoSendToggles {
        { { &autoSendPuckToggle, "forge.autoSendLastPuck.v1" }, { &autoSendEditToggle, "forge.autoSendLastEdit.v1" } }
    };
    for (auto [toggle, key] : autoSendToggles)
    {
        toggle->setClickingTogglesState (true);
        toggle->onClick = [this, toggle = toggle, key = juce::String (key)]
        {
            if (inspectorActions.autoSendToggled != nullptr)
                inspectorActions.autoSendToggled (key, toggle->getToggleState());
        };
        addAndMakeVisible (*toggle);
    }

    sendButton.setTooltip ("Commit the current Forge state to the live oscillator.");
    sendButton.onClick = [this, run]
    { run (inspectorActions.send); };
    addAndMakeVisible (sendButton);

    resetButton.setTooltip ("Reset Forge Engine - clears pending Forge jobs and restarts the Forge worker.");
    resetButton.onClick = [this, run]
    { run (inspectorActions.reset); };
    addAndMakeVisible (resetButton);

    statusLabel.setJustificationType (juce::Justification::centred);
    // Clicks on the status text pass through to what lies beneath it.
    statusLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (statusLabel);

    saveButton.setTooltip ("Save the current Forge state as a .ombrixforge preset.");
    exportButton.setTooltip ("Export the current Forge wavetable sweep as a .wav file.");
    saveToLibraryButton.setTooltip ("Save this recipe to the internal Forge User Library.");
}

ForgePanel::~ForgePanel()
{
    // The export's worker stops before the page it reports to goes.
    wavetableExport.reset();
    sendController.reset();
    setWtPositionGestures (false);
    // The boxes are members and outlive this body, so their handlers are cleared first and cannot
    // call into a page that is partly destroyed.
    for (auto& box : recipeBoxes)
        box.onChange = nullptr;
    subPresetBox.onChange = nullptr;
    finishBox.onChange = nullptr;
    // JUCE expects that no component still refers to a look-and-feel when it is destroyed. The
    // live panel borrows the editor's look and the page uses its own member, so both let go here.
    forgeLivePanel.setLookAndFeel (nullptr);
    viewSwitch.onViewChanged = nullptr;
    setLookAndFeel (nullptr);
}

// Gives the live panel the editor's look in place of the Forge look that the other children
// inherit. With null, the panel falls back to the inherited look and keeps its last shaping
// palette.
void ForgePanel::setEditorLookAndFeel (CustomLookAndFeel* look)
{
    forgeLivePanel.setLookAndFeel (look);
    if (look != nullptr)
        forgeLivePanel.setShapingPalette (forgeLiveShapingPaletteOf (look->getSkinPalette()));
}

void ForgePanel::setHelpHotspotVisible (bool on)
{
    // Remembered so that resized can bring the hotspot to the front again after it has moved the
    // other children.
    helpHotspotShown = on;
    helpHotspot.setVisible (on);
    if (on)
        helpHotspot.toFront (false);
}

void ForgePanel::setForgeLiveView (bool on)
{
    // paint and paintOverChildren read this flag for the header texts and the selection frame.
    forgeLiveView = on;
    auto& state = sources.parameters.state;
    // A write of the same value would still reach the host as a state change.
    if ((bool) state.getProperty (kLiveViewProperty, false) != on)
        state.setProperty (kLiveViewProperty, on, nullptr);

    forgeLivePanel.setVisible (on);
    // The Diver Uror view covers the columns: the views that move in them (the parents, the pad and
    // the slot's atlas) would go on animating under it, and every frame of theirs would repaint the
    // view over them.
    for (auto& view : parentViews)
        view->setVisible (! on);
    xyPad.setVisible (! on);
    visualizerSlot.setVisible (! on);
    if (on)
        forgeLivePanel.toFront (false);
    viewSwitch.setLiveSelected (on);
    viewSwitch.toFront (false);
    // Comes after the visibility changes above, so the atlas can judge by the final state.
    visualizerSlot.getAtlas().updateAnimationState();
    // The header's subtitle and its right-hand texts differ between the two views, so that strip
    // is repainted explicitly.
    repaint (0, 0, getWidth(), kForgeHeaderHeight);
}

//==============================================================================
int ForgePanel::getSendTarget() const noexcept
{
    // Exactly one toggle on names the target. With both on or both off the toggles do not decide,
    // and the last target is used again.
    const auto one = osc1TargetToggle.getToggleState();
    const auto two = osc2TargetToggle.getToggleState();
    if (one != two)
        return one ? 1 : 2;
    return lastSendTarget;
}

int ForgePanel::getTargetMask() const noexcept
{
    // Bit 0 stands for oscillator 1 and bit 1 for oscillator 2: both on gives 3, both off gives 0.
    return (osc1TargetToggle.getToggleState() ? 1 : 0) | (osc2TargetToggle.getToggleState() ? 2 : 0);
}

int ForgePanel::getFinishMode() const noexcept
{
    // Any id outside 1 to 3, such as 0 for no selection, counts as standard, mode 2.
    const auto id = finishBox.getSelectedId();
    return id >= kFinishRawId && id <= kFinishStandardId ? id - kFinishRawId : kFinishStandardId - kFinishRawId;
}

int ForgePanel::getSubPresetSelection (int corner) const noexcept
{
    // Holds the box id, not the sub-preset's index; a corner outside 0 to 3 reads as "none
    // chosen".
    return juce::isPositiveAndBelow (corner, 4) ? subPresetSelection[(size_t) corner] : kNoSubPresetId;
}

void ForgePanel::handleSubPresetChoice()
{
    if (suppressCallbacks || ! juce::isPositiveAndBelow (selectedCorner, 4))
        return;
    const auto id = subPresetBox.getSelectedId();
    // Kept per corner. The box's id 0 is stored as "none chosen", so the array does not hold an id
    // below 1.
    subPresetSelection[(size_t) selectedCorner] = id <= 0 ? kNoSubPresetId : id;
    if (id <= kNoSubPresetId)
        return;
    // An id of 5 applies sub-preset 3. The action is told only after the snapshot has been
    // applied.
    applySubPreset (id - (kNoSubPresetId + 1));
    if (inspectorActions.subPresetChosen != nullptr)
        inspectorActions.subPresetChosen (id - (kNoSubPresetId + 1));
}

void ForgePanel::handleFinishChoice()
{
    if (suppressCallbacks)
        return;
    // A new finish starts its conditioning afresh rather than from the old finish's gain.
    finishGainState = 1.0f;
    // The finish is applied while blending, so the preview has to be rendered again before the new
    // mode can be seen.
    requestPreviewRefresh();
    if (inspectorActions.finishChanged != nullptr)
        inspectorActions.finishChanged();
}

//==============================================================================
Generators::IGenerator* ForgePanel::getParentGenerator (int corner) const noexcept
{
    // The page keeps ownership, and the pointer goes stale once rebuildCornerGenerator replaces
    // that parent. It is null for an invalid corner or before the first build.
    return juce::isPositiveAndBelow (corner, 4) ? parentGenerators[(size_t) corner].get() : nullptr;
}

const RecipeBookEntry* ForgePanel::entryForBox (int corner) const
{
    if (recipeBook.empty())
        return nullptr;
    // The corner is not checked here, so callers must pass 0 to 3.
    const auto id = recipeBoxes[(size_t) corner].getSelectedId();
    // A box without a valid choice breeds from the first recipe.
    const auto valid = id >= 1 && id <= (int) recipeBook.size();
    return &recipeBook[valid ? (size_t) id - 1 : 0];
}

void ForgePanel::rebuildCornerGenerator (int corner, bool mutate)
{
    if (! juce::isPositiveAndBelow (corner, 4))
        return;
    const auto* entry = entryForBox (corner);
    if (entry == nullptr)
        return;

    // The new generator starts from the recipe's own values; nothing is carried over from the
    // parent it replaces, whether it is mutated or not.
    auto generator = entry->makeGenerator();
    if (mutate)
        generator->mutate ((float) mutationAmountSlider.getValue());
    std::swap (parentGenerators[(size_t) corner], generator);
    generator.reset(); // the previous parent goes only once the new one is in place

    const auto heavy = isHeavyForgeRecipe (*entry);
    auto& view = *parentViews[(size_t) corner];
    view.liveMode.exchange (heavy);
    // A heavy recipe's view runs at half the frame rate, 33 ms instead of 16 ms a frame.
    view.setFrameInterval (heavy ? kHeavyParentFrameMs : kParentFrameMs);

    // The inspector was built on the generator that has just gone, so selecting the corner again
    // rebuilds it on the new one.
    if (corner == selectedCorner)
        selectCorner (corner);
    requestPreviewRefresh();
}

void ForgePanel::handleRecipeChoice (int corner)
{
    if (suppressCallbacks)
        return;
    // Choosing in a box selects its parent even when the recipe stays the same.
    selectCorner (corner);
    const auto id = recipeBoxes[(size_t) corner].getSelectedId();
    // Picking the current recipe again does not rebuild the parent, so its edits are kept.
    if (id == currentRecipeIds[(size_t) corner])
        return;
    // Stored before the rebuild is posted, so a second notification with the same id does not post
    // another.
    currentRecipeIds[(size_t) corner] = id;

    // A new generator can take a while to build: not inside the box's notification.
    juce::MessageManager::callAsync (
        [page = juce::Component::SafePointer<ForgePanel> (this), corner]
        {
            // The page may be closed before the message arrives; the safe pointer is then null.
            if (page == nullptr)
                return;
            page->rebuildCornerGenerator (corner, false);
            page->designEdited();
        });
}

void ForgePanel::mutateAll()
{
    // Every parent restarts from its recipe's defaults, so earlier edits of the parents go.
    for (int i = 0; i < 4; ++i)
        rebuildCornerGenerator (i, true);
    // Reported once, after all four parents are replaced, so the design is not announced half
    // mutated.
    designEdited();
}

void ForgePanel::selectCorner (int corner)
{
    if (! juce::isPositiveAndBelow (corner, 4))
        return;
    const auto previous = selectedCorner;
    selectedCorner = corner;
    // The selection frame leaves one row and appears on another, so both are repainted. These rows
    // come from the layout before the resized call below.
    if (previous != corner && juce::isPositiveAndBelow (previous, 4))
        repaint (layout.parentRows[(size_t) previous].expanded (4));
    repaint (layout.parentRows[(size_t) corner].expanded (4));

    // Decides whether the sub-preset box shows, and the layout depends on that, so resized has to
    // come after it.
    refreshSubPresetBox();
    const auto* entry = entryForBox (corner);
    // The inspector receives a raw pointer to the generator, so replacing the selected parent must
    // lead back here, as rebuildCornerGenerator does.
    inspector.rebuild (getParentGenerator (corner), getCornerRecipeName (corner), corner, entry != nullptr && isHeavyForgeRecipe (*entry));
    applyControlColours();
    // Called directly because the page's size has not changed; it also lays out the inspector's
    // new contents.
    resized();
}

void ForgePanel::requestPreviewRefresh()
{
    // exchange returns the earlier value, so only the first request posts a message and later ones
    // join it until refreshPreviews clears the flag.
    if (previewRefreshPending.exchange (true))
        return;
    juce::MessageManager::callAsync (
        [page = juce::Component::SafePointer<ForgePanel> (this)]
        {
            if (page != nullptr)
                page->refreshPreviews();
        });
}

void ForgePanel::refreshPreviews()
{
    // One heavy parent is enough to slow the whole refresh, so the loop stops at the first it
    // finds. With none, every refresh runs at once.
    for (int i = 0; i < 4; ++i)
    {
        const auto* entry = entryForBox (i);
        if (entry == nullptr || ! isHeavyForgeRecipe (*entry))
            continue;
        const auto now = juce::Time::getMillisecondCounter();
        // The subtraction is unsigned and stays right when the millisecond counter wraps. With the
        // last refresh at 1000 and now 1015, 15 ms have passed and the call is put off by 25 ms.
        if (const auto since = now - lastHeavyRefreshMs; since < kHeavyRefreshMs)
        {
            // Too soon after the last: this refresh waits for the end of the window, still pending, so the
            // requests meanwhile share it and the last edit of a burst is always rendered.
            callAfter ((int) (kHeavyRefreshMs - since), [page = juce::Component::SafePointer<ForgePanel> (this)]
                       {
                           if (page != nullptr)
                               page->refreshPreviews(); });
            return;
        }
        lastHeavyRefreshMs = now;
        break;
    }
    // Cleared before the rendering, so a request from here on posts a refresh of its own instead
    // of being dropped.
    previewRefreshPending = false;
    for (int i = 0; i < 4; ++i)
        renderParentPreview (i);
    // Must follow the four parent renders, since it blends the frames they leave behind.
    renderBlendedPreview();
}

void ForgePanel::renderParentPreview (int corner)
{
    auto* generator = getParentGenerator (corner);
    // A parent without a generator keeps its previous frame, which the blend goes on using.
    if (generator == nullptr)
        return;
    // The middle of the design's Z range.
    const auto low = juce::jmin (zStart, zEnd), high = juce::jmax (zStart, zEnd);
    // The range's ends may be in either order: 0.8 and 0.2 give low 0.2, high 0.8 and a render
    // position of 0.5.
    auto& frame = parentFrames[(size_t) corner];
    generator->renderFrame (low + (high - low) * 0.5f, frame);
    parentViews[(size_t) corner]->pushWaveform (frame);
}

void ForgePanel::renderBlendedPreview()
{
    const auto x = xyPad.getPositionX();
    const auto y = xyPad.getPositionY();
    auto* blended = blendedFrame.getWritePointer (0);
    // Blends from the stored parent frames at the puck's position, so it costs no generator call.
    blendForgeParents ({ parentFrames[0].getReadPointer (0), parentFrames[1].getReadPointer (0), parentFrames[2].getReadPointer (0),
                         parentFrames[3].getReadPointer (0) },
                       x, y, blended, kFrameSize);
    // The gain state is passed by address and carries over from one blend to the next;
    // handleFinishChoice sets it back to 1 when the mode changes.
    Wavetable::conditionFrame (blended, kFrameSize, Wavetable::standardConditioningOptions (getFinishMode()), &finishGainState);
    xyPad.getPuck().pushWaveform (blendedFrame);
    // Raised with each blend, so each draft frame handed to the slot has its own number.
    ++blendCount;
    visualizerSlot.setDraftFrame (blendedFrame, (std::uint64_t) blendCount);
}

//==============================================================================
void ForgePanel::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    g.fillAll (palette.surface.background);
    // The views below the header repaint the page under them with each of their frames: the
    // header's mark and texts (their fonts, their layout) are made only when it shows.
    if (! g.clipRegionIntersects ({ 0, 0, width, 40 }))
        return;

    // All header texts end 14 px from the right edge: the title starts at 48 and is width - 62
    // wide, the right-hand texts start at 14 and are width - 28 wide.
    const auto textWidth = juce::jmax (0, width - 28);
    // The rule runs from 12 px in to 12 px before the right edge, so a page of 24 px or less has
    // no room for it. It lies on the header's last pixel row.
    if (width - 12 > 12)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x12));
        g.fillRect (12.0f, 39.0f, (float) (width - 24), 1.0f);
    }
    drawHeaderMark (g);

    // The header's fixed greys are made to read on a themed (light) background too.
    const auto text = readableOn (kForgeLiveText, palette.surface.background);
    const auto dimText = readableOn (kForgeLiveDimText, palette.surface.background);
    g.setColour (text);
    g.setFont (ombrix::makeRajdhaniFont (21.0f, juce::Font::bold));
    g.drawText ("FORGE", 48, 2, juce::jmax (0, textWidth - 34), 24, juce::Justification::centredLeft, true);
    g.setColour (dimText);
    g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold)); // the smallest size that reads
    g.drawText (forgeLiveView ? "REALTIME MATERIAL SYNTHESIS" : "GENERATED WAVETABLE DESIGN", 49, 25, juce::jmax (0, textWidth - 35), 11,
                juce::Justification::centredLeft, true);

    if (! forgeLiveView)
        return;
    g.setColour (text);
    g.setFont (ombrix::makeRajdhaniFont (13.0f, juce::Font::bold));
    g.drawText ("OSC A  /  OSC B", 14, 5, textWidth, 17, juce::Justification::centredRight, true);
    g.setColour (dimText);
    g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold)); // the smallest size that reads
    g.drawText ("INDEPENDENT LIVE SOURCES", 14, 23, textWidth, 11, juce::Justification::centredRight, true);
}

void ForgePanel::paintOverChildren (juce::Graphics& g)
{
    // The frame marks a row of the bank, which the live panel covers, so it is left out in that
    // view. It is drawn over the children because the parent's view fills the left part of the
    // row.
    if (forgeLiveView || ! juce::isPositiveAndBelow (selectedCorner, 4))
        return;
    g.setColour (palette.parents[(size_t) selectedCorner].primary.withAlpha ((juce::uint8) 0xcc));
    g.drawRect (layout.parentRows[(size_t) selectedCorner].toFloat(), 2.0f);
}

void ForgePanel::visibilityChanged()
{
    // The editor shows and hides the page; an atlas shown with it starts, one hidden with it stops.
    updateAtlasAnimations();
}

void ForgePanel::updateAtlasAnimations()
{
    // Covers the design view's atlas and those of both live source sections, whichever view is
    // showing.
    visualizerSlot.getAtlas().updateAnimationState();
    for (int slot = 0; slot < 2; ++slot)
        forgeLivePanel.getSourceSection (slot).updateAtlasAnimation();
}

void ForgePanel::resized()
{
    // Reads the sub-preset box's visibility, so whoever shows or hides that box must call resized
    // afterwards, as selectCorner does. The stored layout also gives selectCorner and
    // paintOverChildren their row rectangles.
    layout = layOutForgePage (getWidth(), getHeight(), subPresetBox.isVisible());

    forgeLivePanel.setBounds (layout.livePanel);
    viewSwitch.setBounds (layout.viewSwitch);
    viewSwitch.toFront (false);

    bankGroup.setBounds (layout.bankGroup);
    incubatorGroup.setBounds (layout.incubatorGroup);
    inspectorGroup.setBounds (layout.inspectorGroup);
    helpHotspot.setBounds (layout.helpHotspot);
    if (helpHotspotShown)
        helpHotspot.toFront (false);

    for (size_t i = 0; i < 4; ++i)
    {
        // Dereferences the parent views, so the page must not be resized before the constructor
        // has created them.
        parentViews[i]->setBounds (layout.parentViews[i]);
        recipeBoxes[i].setBounds (layout.recipeBoxes[i]);
    }
    mutationAmountLabel.setBounds (layout.mutationLabel);
    mutationAmountSlider.setBounds (layout.mutationSlider);
    mutateAllButton.setBounds (layout.mutateAll);

    xyPad.setBounds (layout.xyPad);
    zRail.setBounds (layout.zRail);

    visualizerSlot.setBounds (layout.visualizerSlot);
    subPresetBox.setBounds (layout.subPresetBox);
    // The inspector takes the rectangle itself rather than having its viewport's bounds set here.
    // selectCorner calls resized after a rebuild, so new contents are placed too.
    inspector.layOut (layout.inspectorViewport);
    nameEditor.setBounds (layout.nameEditor);
    saveButton.setBounds (layout.saveButton);
    loadButton.setBounds (layout.loadButton);
    saveToLibraryButton.setBounds (layout.saveToLibraryButton);
    exportButton.setBounds (layout.exportButton);
    // From here down the bounds belong to the control block at the foot of the inspector column;
    // on a page too low for that block, some of these rectangles are empty.
    osc1TargetToggle.setBounds (layout.osc1Toggle);
    osc2TargetToggle.setBounds (layout.osc2Toggle);
    finishLabel.setBounds (layout.finishLabel);
    finishBox.setBounds (layout.finishBox);
    autoSendLabel.setBounds (layout.autoSendLabel);
    autoSendPuckToggle.setBounds (layout.lastPuckToggle);
    autoSendEditToggle.setBounds (layout.lastEditToggle);
    statusLabel.setBounds (layout.statusLabel);
    resetButton.setBounds (layout.resetButton);
    sendButton.setBounds (layout.sendButton);
}
} // namespace OMBRIX::UI

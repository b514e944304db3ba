/*
    Vavavovuz::VavavovuzPanel: the FX bay page. On the left a catalogue of
    the eleven module cards, on the right a horizontally scrolling rack of
    slots, one per module of the chain in chain order, along the bottom the
    modulation source bar with "OPEN MATRIX", and the help hotspot in the
    top right corner. A click on a card appends a module, a card dragged
    into the rack inserts one where it lands, a slot's drag strip reorders
    and its buttons bypass, remove and focus it.

    The FX engine is the authority on the chain and the rack mirrors it:
    every edit goes through ModularFXEngine inside one named undo
    transaction, then the rack, then the bay's state trees "VavavovuzChain"
    and "VavavovuzUI". When a processor broadcast finds the rack out of step
    with the engine's slot table (after an undo, a preset load), the rack is
    rebuilt from the engine. The EQ modules' instance ids, which tie a
    module to its lane, analyser and routes, are kept through every edit.

    The module panels and their displays run by the editor's activity
    clock; the bay itself polls the rack's knob attachments on its 33 ms
    frames (RackAttachmentPoll), so a page at rest runs nothing.

    Catalogue and drag and drop: ...Catalogue.cpp; chain edits and state:
    ...Chain.cpp; focused view: ...Focus.cpp. Message thread only.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorServices.h"
#include "ui/fx/BayColours.h"
#include "ui/fx/FxBaySources.h"
#include "ui/fx/RackAttachmentPoll.h"
#include "ui/rendering/ActivityClock.h"

#include <memory>
#include <vector>

namespace Vavavovuz
{
class ModularFXEngine;
}
namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace OMBRIX::UI
{
class FeatureHelpHotspot;
class SourceBar;
struct ThemeEntry;
} // namespace OMBRIX::UI

namespace Vavavovuz
{
class FXBayCard;
class FXModuleComponent;

class VavavovuzPanel : public OMBRIX::UI::PanelBase,
                       public juce::ChangeListener,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    static constexpr const char* kModuleDragPrefix = "VAVAVOVUZ_MODULE:";
    static constexpr const char* kReorderDragPrefix = "VAVAVOVUZ_REORDER:";
    static constexpr const char* kModSourceDragPrefix = "OMBRIX_MOD_SOURCE:";

    /** engine edits the chain; sources are the processor's parts the page reads (any may be null); the
        module panels run by the editor's activity clock. */
    VavavovuzPanel (OMBRIX::UI::EditorServices& editor, juce::AudioProcessorValueTreeState& parameterState, Vavavovuz::ModularFXEngine* engine,
                    const FxBaySources& sources, OMBRIX::UI::ActivityClock& activity, OMBRIX::UI::SliderAttachmentList& sliderAttachments,
                    OMBRIX::UI::ComboBoxAttachmentList& comboBoxAttachments, OMBRIX::UI::ButtonAttachmentList& buttonAttachments);
    ~VavavovuzPanel() override;

    /** Takes the theme's skin: the bay colours (drawn by the light skin only), the cards and the panels. */
    void applyTheme (const OMBRIX::UI::ThemeEntry& entry);

    /** The editor's help mode: shows the hotspot in front of everything else. */
    void setHelpHotspotVisible (bool visible);

    Vavavovuz::ModularFXEngine* getEngine() const noexcept { return engine; }

    /** The bay's help hotspot and whether help mode shows it. */
    std::unique_ptr<OMBRIX::UI::FeatureHelpHotspot> helpHotspot;
    bool helpHotspotVisible = false;

    //==============================================================================
    // Catalogue and drag and drop (...Catalogue.cpp)
    void buildCatalogue();
    void layoutCatalogue();
    /** Focus mode, the chain-full state and the tooltips of the cards. */
    void updateCardStates();
    /** Every card's badge: the number of slots of its type. */
    void updateCardCounts();
    void beginCatalogueDrag (FXBayCard& card, int uiType, const juce::MouseEvent& e);
    void beginReorderDrag (FXModuleComponent* slot);
    /** The chain position a drop at this page point inserts at: before the first slot whose middle is right of it. */
    int insertionIndexAt (juce::Point<int> pagePoint) const;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    //==============================================================================
    // Chain edits and bay state (...Chain.cpp)
    /** Inserts a module of the UI type at the position (clamped); the new slot, or null when nothing changed. */
    FXModuleComponent* addModule (int uiType, int position);
    void removeModule (FXModuleComponent* slot);
    /** Moves the slot being reordered to the position a drop at this page point gives. */
    void completeReorderDrop (juce::Point<int> pagePoint);
    void recordBypassEdit (const juce::String& transactionName);
    void writeBayState();
    void rebuildFromEngine();
    bool isInSyncWithEngine() const;

    //==============================================================================
    // Focused view (...Focus.cpp)
    void toggleFocus (FXModuleComponent* slot);
    void returnToOverview();
    FXModuleComponent* getFocusedSlot() const noexcept { return focusedSlot; }
    /** The EQ's focus change shown as a snapshot moving between the two rectangles (page coordinates). */
    void startFocusTransition (FXModuleComponent* slot, const juce::Image& snapshot, juce::Rectangle<int> from, juce::Rectangle<int> to,
                               bool entering);
    /** Ends a running transition at once: the overlay goes and the slot shows at its final place. */
    void finishFocusTransition();
    juce::ImageComponent* getTransitionOverlay() const noexcept { return transitionOverlay.get(); }

    //==============================================================================
    /** What the empty rack says: no module yet, and how to add one. */
    static constexpr const char* kEmptyRackTitle = "NO EFFECTS YET";
    static constexpr const char* kEmptyRackHint = "Click a module card on the left to add it, or drag it into the rack.";

    const juce::OwnedArray<FXModuleComponent>& getSlots() const noexcept { return slots; }
    const std::vector<std::unique_ptr<FXBayCard>>& getCards() const noexcept { return cards; }
    juce::Viewport& getRackViewport() noexcept { return rackViewport; }
    juce::Viewport& getCatalogueViewport() noexcept { return listViewport; }
    OMBRIX::UI::SourceBar& getSourceBar() noexcept { return *sourceBar; }
    bool isLightSkin() const noexcept { return lightSkin; }
    juce::ComponentAnimator& getAnimator() noexcept { return animator; }

    /** Places the rack slots in their columns, at once or animated. */
    void layoutModules (bool immediate);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    /** Escape leaves the focused view. */
    bool keyPressed (const juce::KeyPress& key) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    FXModuleComponent* createSlot (int uiType, int lane, const juce::String& engineTypeName, const juce::String& moduleId, int position);
    int slotHeightFor (const FXModuleComponent& slot) const;
    Vavavovuz::VavavovuzEngine* chainTable() const;
    int engineLaneAt (int position) const;
    juce::String resolveOeqInstanceId (const FXModuleComponent& slot, int position, int lane, const juce::ValueTree& previousChain);
    bool insertOeqFor (int position, int lane);
    bool removeOeqFor (const FXModuleComponent& slot);
    void captureStates();
    void activate (const FXModuleComponent& slot);
    const OMBRIX::UI::ThemeEntry& currentTheme() const;

    std::unique_ptr<OMBRIX::UI::SourceBar> sourceBar;
    BayColours bayColours;
    bool lightSkin = false;
    OMBRIX::UI::EditorServices& editor;
    FxBaySources sources;
    OMBRIX::UI::ActivityClock& activity;
    juce::AudioProcessorValueTreeState& parameterState;
    Vavavovuz::ModularFXEngine* engine;
    juce::Viewport rackViewport, listViewport;
    juce::Component rackContent, listContent;
    juce::OwnedArray<FXModuleComponent> slots;
    std::vector<std::unique_ptr<FXBayCard>> cards;
    bool dragHover = false;
    juce::Point<int> dragPosition;
    FXModuleComponent* reorderSource = nullptr;
    bool suppressUndo = false;
    FXModuleComponent* focusedSlot = nullptr;
    juce::Point<int> savedViewPosition;
    bool hasSavedViewPosition = false;
    juce::ComponentAnimator animator;
    std::unique_ptr<juce::ImageComponent> transitionOverlay;
    juce::Component::SafePointer<FXModuleComponent> transitionSlot;
    int transitionGeneration = 0;
    juce::SharedResourcePointer<RackAttachmentPoll> attachmentPoll;
    OMBRIX::UI::ActivityClock::Subscription attachmentPolls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzPanel)
};
} // namespace Vavavovuz

/*
    LivingMatrixPanel: the Reredo Rivoze page (page 1). It shows the
    modulation matrix as a two-column grid of synapse cards, one per slot in
    use or reserved, above the source bar with its "+ ROUTE" button and the
    footer of destination orbs. A source orb dropped on the grid becomes a
    new, incomplete route in the first free slot. With "Show living cables"
    (right click) animated cables join each route's source orb, its card and
    its destination orb; the editor may paint them above every child so they
    reach its macro column.

    The grid is rebuilt, never updated in place, after every change message
    of the processor; a slot reserved by "+ ROUTE" stays reserved across
    rebuilds until it holds a whole route or is removed.

    The page, its cards, its cables and its footer run on the editor's
    activity clock: they move while something is active, ease into a still
    frame as it settles and then repaint nothing. The page ticks its cards
    itself, all in one frame. Message thread only.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/lookandfeel/ForgeLookAndFeel.h"
#include "ui/modulation/LivingCableMasks.h"
#include "ui/modulation/SynapseServices.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace OMBRIX::UI
{
class CableUnderlay;
class FeatureHelpHotspot;
class ModSourceProvider;
class ModulationFooter;
class SourceBar;
class SynapseComponent;

class LivingMatrixPanel : public PanelBase,
                          public juce::DragAndDropTarget,
                          private juce::ChangeListener
{
public:
    /** Without services (a state of another processor) the page shows nothing to edit. The page animates on
        the clock, which must outlive it. */
    LivingMatrixPanel (juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                       ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments,
                       ActivityClock& activity, ModSourceProvider* sourceProvider,
                       const SynapseServices* services = nullptr);
    ~LivingMatrixPanel() override;

    /** Non-owning: the editor's macro column, whose orbs the macro cables start from; set by the editor. */
    juce::Component* macroOverlay = nullptr;

    /** The editor's macro orb k (0..7) in the overlay, or null; set by the editor with the overlay. */
    std::function<juce::Component*(int macroIndex)> macroOrbFor;

    /** True when the editor paints the living cables above all its children instead of the page. */
    bool cablesPaintedByEditor = false;

    /** Non-owning: what the editor keeps beneath the cables it paints, or null; set by the editor. */
    CableUnderlay* cableUnderlay = nullptr;

    /** Whether the page shows its living cables (the right-click switch; off on every new page). */
    bool isShowingLivingCables() const noexcept { return cablesShown; }
    void setShowingLivingCables (bool shouldShow);

    void setHelpHotspotVisible (bool on);
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    /** Repaints the page and, when the editor paints the cables, only the part of the editor they cover. */
    void repaintCables();

    /** Paints the living cables in the coordinates of the target component. */
    void paintLivingCables (juce::Graphics& g, juce::Component& target);

    //==============================================================================
    /** What the empty grid says: no route yet, and how to make one. */
    static constexpr const char* kEmptyGridTitle = "NO ROUTES YET";
    static constexpr const char* kEmptyGridHint = "Drag a source orb onto a control, or press + ROUTE.";

    const std::vector<std::unique_ptr<SynapseComponent>>& getSynapses() const noexcept { return synapses; }
    SourceBar& getSourceBar() noexcept { return *sourceBar; }
    ModulationFooter& getFooter() noexcept { return *footer; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::PopupMenu buildCablesMenu();

    /** "+ ROUTE": reserves the first free slot and shows its card; nothing is written. */
    void addRouteFromSourceBar();
    void rebuildSynapses();
    /** One frame of the page and its cards, as the clock runs it while awake; for tests and the benchmark. */
    void refreshNow();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

private:
    struct CableEnds;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void addSynapse (int slotIndex);
    bool createSourceRoute (int slotIndex, int source);
    int findFreeSlot() const;
    bool isSlotEmpty (int slotIndex) const;
    void removeRoute (int slotIndex);
    void showMatrixFull();
    void paintBackground (juce::Graphics&);
    std::optional<CableEnds> findCableEnds (const SynapseComponent& synapse) const;
    /** The cables' breathing phase in radians, from the clock's animation time. */
    double cableTime() const;
    /** One cable as the last repaint left it: where it paints (in the target's coordinates) and its look. */
    struct CableRepaint
    {
        juce::RectangleList<int> cover;
        std::array<int, 4> look {};
        bool operator== (const CableRepaint& other) const;
    };
    std::vector<CableRepaint> cableRepaints (juce::Component& target) const;

    ActivityClock& clock;
    ModSourceProvider* sourceProvider;
    std::optional<SynapseServices> services;
    ForgeLookAndFeel look;
    std::unique_ptr<ModulationFooter> footer;
    juce::Viewport viewport;
    juce::Component content;
    std::unique_ptr<SourceBar> sourceBar;
    std::unique_ptr<FeatureHelpHotspot> helpHotspot;
    bool helpHotspotShown = false;
    std::vector<std::unique_ptr<SynapseComponent>> synapses;
    std::set<int> pendingSlots;
    bool dragOver = false;
    const SynapseComponent* hoveredSynapse = nullptr;
    bool cablesShown = false;
    std::vector<CableRepaint> lastCables;
    LivingCableMasks cableMasks;
    ActivityClock::Subscription frames; ///< last: ends before the cards go

    JUCE_DECLARE_WEAK_REFERENCEABLE (LivingMatrixPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LivingMatrixPanel)
};
} // namespace OMBRIX::UI

/*
 * Shows the modulation slots as a two-column grid of cards and draws cables from source through
 * card to destination. The slot parameters decide which cards exist: rebuildSynapses reads them,
 * while pendingSlots keeps a card for a slot whose route is not active yet. A frame callback
 * refreshes the cards, counts routes for the footer's orbs and, while cables are shown, repaints
 * the areas where a cable changed. findCableEnds supplies the geometry for both the repaint areas
 * and the painting, so cableRepaints and paintLivingCables must treat it alike.
 */
#include "ui/modulation/LivingMatrixPanel.h"

#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "processor/modulation/SlotParameterWrite.h"
#include "processor/state/ModulationRouteMigration.h"
#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/modulation/CableUnderlay.h"
#include "ui/modulation/DestOrbComponent.h"
#include "ui/modulation/LivingCableMasks.h"
#include "ui/modulation/ModSourceProvider.h"
#include "ui/modulation/ModulationDragDescription.h"
#include "ui/modulation/ModulationFooter.h"
#include "ui/modulation/ModulationRoute.h"
#include "ui/modulation/OrbCluster.h"
#include "ui/modulation/SourceBar.h"
#include "ui/modulation/SourceOrb.h"
#include "ui/modulation/SynapseComponent.h"

#include <cmath>
#include <map>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
constexpr int kNumSlots = 32;
constexpr int kFrameIntervalMs = 16;
// The pitch less the card height leaves a 10 px gap between rows, the same as resized leaves
// between the columns.
constexpr int kRowPitch = 80;
constexpr int kCardHeight = 70;
// Eight macros are handled in a row from each of these: sources 16 to 23 and destinations 112 to
// 119.
constexpr int kFirstMacroSource = 16;
constexpr int kFirstMacroDestination = 112;

int globalDestination (int destination)
{
    // Brings lane destinations into the numbering of the footer's orb ids, so that counts and
    // lookups compare like with like.
    return isFxLaneModulationDestination (destination) ? ombrix::laneDestinationToGlobal (destination) : destination;
}

/** The centre of the 10 px port at the lower right of a macro orb's circle. */
juce::Point<float> macroPort (juce::Rectangle<int> b)
{
    // The lowest 16 px of the orb's bounds are left out of the circle. Bounds of 100 x 96 at the
    // origin give h = 80 and r = 28, so the port is centred at (73, 63).
    const auto h = (float) juce::jmax (0, b.getHeight() - 16);
    const auto r = 0.35f * juce::jmin ((float) b.getWidth(), h);
    return { (float) b.getX() + (float) b.getWidth() / 2.0f + r - 5.0f, (float) b.getY() + h / 2.0f + r - 5.0f };
}

juce::uint8 alphaByte (float alpha) noexcept
{
    // Written as a negation so that NaN, which fails the comparison, also gives 0. An alpha of 0.2
    // gives 51.
    if (! (alpha > 0.0f))
        return 0;
    return alpha >= 1.0f ? (juce::uint8) 255 : (juce::uint8) juce::roundToInt (alpha * 255.0f);
}
} // namespace

// The three points of a cable, each in the coordinates of a different component: the source in
// sourceSpace, the middle in the card itself, the destination in destinationSpace. Callers convert
// them to the component they paint on. The strength scales the alpha of both glow and core.
struct LivingMatrixPanel::CableEnds
{
    int source = 0;
    juce::Point<float> sourcePoint, synapsePoint, destinationPoint;
    const juce::Component* sourceSpace = nullptr;
    const juce::Component* destinationSpace = nullptr;
    float strength = 0.0f;
};

//==============================================================================
LivingMatrixPanel::LivingMatrixPanel (juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                                      ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                                      ActivityClock& activity, ModSourceProvider* provider, const SynapseServices* given)
    : PanelBase (state, sliders, comboBoxes, buttons), clock (activity), sourceProvider (provider)
{
    // The services are optional. Without them the page has no footer, and without a footer
    // findCableEnds yields no cables.
    if (given != nullptr)
    {
        services.emplace (*given);
        services->routeWriter.notifier.addChangeListener (this);
    }
    setLookAndFeel (&look);

    sourceBar = std::make_unique<SourceBar> (services.has_value() ? services->noteDna : nullptr, state,
                                             [this]
                                             { addRouteFromSourceBar(); });
    addAndMakeVisible (*sourceBar);

    helpHotspot = std::make_unique<FeatureHelpHotspot> ("help.living_matrix", juce::String());
    addChildComponent (*helpHotspot);

    if (services.has_value())
    {
        footer = std::make_unique<ModulationFooter> (services->routeWriter.routes, clock);
        addAndMakeVisible (*footer);
    }

    addAndMakeVisible (viewport);
    // The viewport is told not to delete the content, which is a member of this panel.
    viewport.setViewedComponent (&content, false);
    // The content takes no clicks itself, but the cards on it still do.
    content.setInterceptsMouseClicks (false, true);

    rebuildSynapses();
    // Subscribed after the cards and the footer are in place, because the callback walks both.
    frames = clock.subscribe (*this, kFrameIntervalMs, [this]
                              { refreshNow(); });
}

LivingMatrixPanel::~LivingMatrixPanel()
{
    // The frame callback captures this panel and walks the cards, so it stops before anything is
    // torn down.
    frames.reset();
    if (services.has_value())
        services->routeWriter.notifier.removeChangeListener (this);
    synapses.clear();
    // The look is a member too, so the panel must let go of it before it is destroyed.
    setLookAndFeel (nullptr);
}

//==============================================================================
void LivingMatrixPanel::setHelpHotspotVisible (bool on)
{
    // Remembered because resized brings the hotspot to the front again only while it is shown.
    helpHotspotShown = on;
    helpHotspot->setVisible (on);
    if (on)
        helpHotspot->toFront (false);
}

void LivingMatrixPanel::setShowingLivingCables (bool shouldShow)
{
    cablesShown = shouldShow;
    repaintCables();
}

void LivingMatrixPanel::repaintCables()
{
    // Cables painted by the editor are measured in the top-level component's coordinates, because
    // that is where they must be repainted.
    juce::Component* target = this;
    if (cablesPaintedByEditor)
        if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
            target = top;

    // Only the cables move: repaint where a cable that changed is and where it was, not the whole
    // editor; a cable whose glow has not moved by a colour byte since the last tick stays as it is.
    auto now = cablesShown ? cableRepaints (*target) : std::vector<CableRepaint>();
    juce::RectangleList<int> dirty;
    // Cables are paired by position in the list. If one was added or removed the pairs no longer
    // match, so every old and new cover is repainted: going from three cables to two marks all
    // five. Hiding the cables works the same way, with an empty new list that leaves only the old
    // covers to wipe.
    for (size_t k = 0; k < juce::jmax (now.size(), lastCables.size()); ++k)
        if (now.size() != lastCables.size() || ! (now[k] == lastCables[k]))
        {
            if (k < now.size())
                dirty.add (now[k].cover);
            if (k < lastCables.size())
                dirty.add (lastCables[k].cover);
        }
    // Replaced only after the comparison, and before the full set of covers is gathered from it
    // below.
    lastCables = std::move (now);
    if (dirty.isEmpty())
        return;
    // Without an underlay, or when the cables lie on this panel itself, the plain repaint redraws
    // whatever is beneath them too.
    if (cableUnderlay == nullptr || target == this)
    {
        for (const auto& r : dirty)
            target->repaint (r);
        return;
    }
    // Over the editor's kept picture of what lies beneath them, the cables repaint alone.
    juce::RectangleList<int> covers;
    for (const auto& cable : lastCables)
        covers.add (cable.cover);
    cableUnderlay->repaintForCables (*target, dirty, covers);
}

juce::PopupMenu LivingMatrixPanel::buildCablesMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, cablesShown ? "Hide living cables" : "Show living cables", true, cablesShown);
    return menu;
}

void LivingMatrixPanel::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    // The menu answers later, when the panel may be gone; the pointer is then null and the choice
    // is ignored.
    juce::Component::SafePointer<LivingMatrixPanel> self (this);
    buildCablesMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this), [self] (int result)
                                     {
        if (self != nullptr && result == 1)
            self->setShowingLivingCables (! self->cablesShown); });
}

//==============================================================================
void LivingMatrixPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    // The lower band takes 45% of the height, at least 180 px but never more than there is. A
    // height of 600 gives a band of 270: the source bar sits at y = 342 with 70 px, the footer at
    // 412 with 176, and the viewport above gets 310.
    const auto f = juce::jmin (h, juce::jmax (180, (int) (0.45 * h)));
    const auto b = juce::jmin (juce::jmax (0, f - 24), 70);
    sourceBar->setBounds (12, (h - f) + 12, juce::jmax (0, w - 24), b);
    if (footer != nullptr)
        footer->setBounds (12, (h - f) + 12 + b, juce::jmax (0, w - 24), juce::jmax (0, f - 24) - b);

    const auto v = juce::jmax (0, w - 20), t = juce::jmax (0, (h - f) - 20);
    viewport.setBounds (10, 10, v, t);
    const auto s = viewport.getScrollBarThickness();
    // The scroll bar's width is set aside even when no bar shows, so the columns keep their width
    // as cards come and go.
    const auto c = (v - s - 10) / 2;
    // Cards fill the grid row by row in list order: card 5 goes to the right column of the third
    // row, at y = 160.
    for (size_t k = 0; k < synapses.size(); ++k)
        synapses[k]->setBounds ((int) (k % 2) * (c + 10), (int) (k / 2) * kRowPitch, c, kCardHeight);
    // Rounds up, so five cards need three rows and 230 px, the last row having no gap below it.
    // The content is never shorter than the viewport, and it keeps its position so that the scroll
    // offset survives.
    const auto rows = ((int) synapses.size() + 1) / 2;
    content.setBounds (content.getX(), content.getY(), v - s, rows > 0 ? juce::jmax (rows * kRowPitch - 10, t) : t);

    helpHotspot->setBounds (w - 6 - 10, viewport.getY() + 20 - 10, 20, 20);
    if (helpHotspotShown)
        helpHotspot->toFront (false);
}

//==============================================================================
void LivingMatrixPanel::rebuildSynapses()
{
    // Drops pending entries that are out of range or whose route has become active, since the
    // parameters alone now keep such a card. Going on from what erase returns keeps the iterator
    // valid.
    for (auto it = pendingSlots.begin(); it != pendingSlots.end();)
        it = (*it < 0 || *it >= kNumSlots || readModulationSlot (parameterState, *it).isActive) ? pendingSlots.erase (it) : std::next (it);

    synapses.clear();
    content.removeAllChildren();

    for (int i = 0; i < kNumSlots; ++i)
    {
        const auto route = readModulationSlot (parameterState, i);
        if (route.isActive)
            pendingSlots.erase (i);
        // A half-made route keeps its card as well, and a pending slot has one even while its
        // parameters are still empty.
        if (route.isActive || route.isIncomplete || pendingSlots.count (i) > 0)
            addSynapse (i);
    }
    resized();
    repaint();
}

void LivingMatrixPanel::addSynapse (int slotIndex)
{
    // Slots count from 0 but parameter ids from 1: slot 4 uses MOD5_SRC, MOD5_DST and MOD5_DEPTH.
    const auto n = juce::String (slotIndex + 1);
    auto synapse = std::make_unique<SynapseComponent> (parameterState, services.has_value() ? &*services : nullptr,
                                                       "MOD" + n + "_SRC", "MOD" + n + "_DST", "MOD" + n + "_DEPTH");
    // Captures the slot number rather than the card, since the route is cleared by slot.
    synapse->onRemove = [this, slotIndex] (SynapseComponent*)
    { removeRoute (slotIndex); };
    synapse->onHoverStart = [this] (SynapseComponent* s)
    {
        // Hovering changes the cable's width and strength, so the cables are looked at again at
        // once rather than at the next frame.
        hoveredSynapse = s;
        repaintCables();
    };
    synapse->onHoverEnd = [this] (SynapseComponent*)
    {
        hoveredSynapse = nullptr;
        repaintCables();
    };
    // Assigned once: the function looks the source up when it runs, so it follows source changes.
    auto* card = synapse.get();
    card->setAnimationMs (clock.getAnimationMs());
    synapse->signalSource = [this, card] (juce::AudioBuffer<float>& buffer)
    {
        // A missing provider, an unset or switched-off source, or a failed preview all end in a
        // cleared buffer, so no old signal is left in it.
        const auto name = card->getSourceSelector().getText();
        if (sourceProvider == nullptr || name.isEmpty() || name == "Off"
            || ! sourceProvider->renderSourcePreview (name, buffer))
            buffer.clear();
    };
    content.addAndMakeVisible (*synapse);
    // Moving the owner leaves the card at its address, so the raw pointer captured above stays
    // good.
    synapses.push_back (std::move (synapse));
}

void LivingMatrixPanel::removeRoute (int slotIndex)
{
    // Forgotten here, or the next rebuild would bring back a card for the emptied slot.
    pendingSlots.erase (slotIndex);
    writeSlotParameter (parameterState, "MOD" + juce::String (slotIndex + 1) + "_GRAIN_DST", 0.0f);
    if (services.has_value())
        services->routeWriter.routes.clearModulationRoute (slotIndex);
}

bool LivingMatrixPanel::isSlotEmpty (int slotIndex) const
{
    return readModulationSlot (parameterState, slotIndex).isEmpty;
}

int LivingMatrixPanel::findFreeSlot() const
{
    for (int i = 0; i < kNumSlots; ++i)
        if (isSlotEmpty (i) && pendingSlots.count (i) == 0)
            return i;
    return -1;
}

void LivingMatrixPanel::showMatrixFull()
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Matrix Full",
                                            "All 32 modulation slots are in use.");
}

void LivingMatrixPanel::addRouteFromSourceBar()
{
    const auto slot = findFreeSlot();
    if (slot < 0)
    {
        showMatrixFull();
        return;
    }
    // Nothing is written to the parameters yet, so this entry is all that keeps the card through a
    // rebuild.
    pendingSlots.insert (slot);
    // The card goes to the end of the grid for now; a later rebuild lists the cards in slot order
    // and may move it.
    addSynapse (slot);
    resized();
    repaintCables();
}

bool LivingMatrixPanel::createSourceRoute (int slotIndex, int source)
{
    if (slotIndex < 0 || slotIndex >= kNumSlots || ! isSlotEmpty (slotIndex))
        return false;
    const auto n = juce::String (slotIndex + 1);
    auto* sourceParameter = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter ("MOD" + n + "_SRC"));
    auto* destination = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter ("MOD" + n + "_DST"));
    auto* depth = parameterState.getParameter ("MOD" + n + "_DEPTH");
    // All three parameters are found before the first write, so a failure leaves the slot as it
    // was.
    if (sourceParameter == nullptr || destination == nullptr || depth == nullptr)
        return false;

    {
        // Lives to the end of the inner block, so the edit is over before the change message is
        // sent.
        std::optional<ModulationRoutes::RouteEdit> edit;
        if (services.has_value())
            edit.emplace (services->routeWriter.routes, "New Modulation Route");
        writeSlotParameter (*depth, 0.5f);
        // A ValueTree copy shares its data with the original, so these changes reach the real
        // state. The null undo manager keeps them out of its undo history.
        auto state = parameterState.state;
        state.setProperty ("MOD" + n + "_LANE", -1, nullptr);
        state.removeProperty ("MOD" + n + "_PARAM_ID", nullptr);
        state.removeProperty ("MOD" + n + "_DISPLAY", nullptr);
        writeSlotChoice (*destination, 0);
        // The source last: the slot sounds only once it is whole.
        writeSlotChoice (*sourceParameter, source);
    }
    if (services.has_value())
        services->routeWriter.notifier.sendChangeMessage();
    return true;
}

//==============================================================================
bool LivingMatrixPanel::isInterestedInDragSource (const SourceDetails& details)
{
    // A light test while dragging; whether the number names a source is decided on the drop.
    return details.description.isInt() || details.description.isInt64();
}

void LivingMatrixPanel::itemDragEnter (const SourceDetails&)
{
    dragOver = true;
    repaint();
}

void LivingMatrixPanel::itemDragExit (const SourceDetails&)
{
    dragOver = false;
    repaint();
}

void LivingMatrixPanel::itemDropped (const SourceDetails& details)
{
    dragOver = false;
    repaint();

    const auto source = draggedModulationSource (details.description);
    // Both the drop position and the viewport's bounds are in this panel's coordinates, so a drop
    // on the source bar or the footer creates nothing.
    if (! source.has_value() || ! viewport.getBounds().contains (details.localPosition))
        return;

    const auto slot = findFreeSlot();
    if (slot < 0)
    {
        showMatrixFull(); // a drop on a full matrix says so, as "+ ROUTE" does
        return;
    }
    if (createSourceRoute (slot, *source))
    {
        // The new route has a source but no destination, so the slot is marked pending. The card
        // is added at once, as the rebuild asked for by the change message runs later, and without
        // services there is none.
        pendingSlots.insert (slot);
        addSynapse (slot);
        resized();
        repaintCables();
    }
}

void LivingMatrixPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    juce::WeakReference<LivingMatrixPanel> self (this);
    // A rebuild destroys the cards, so it is put off until the current message is done: the change
    // may come from a card's own callback. The weak reference covers a panel deleted in the
    // meantime.
    juce::MessageManager::callAsync ([self]
                                     {
        if (auto* page = self.get())
            page->rebuildSynapses(); });
}

//==============================================================================
void LivingMatrixPanel::refreshNow()
{
    for (const auto& synapse : synapses)
    {
        synapse->setAnimationMs (clock.getAnimationMs());
        synapse->refreshNow();
    }

    std::map<int, int> counts;
    for (const auto& synapse : synapses)
    {
        const auto source = synapse->getSourceIndex();
        const auto destination = synapse->getDestinationIndex();
        // Counts only routes with both ends set; index 0 means none chosen.
        if (source > 0 && destination > 0)
            ++counts[globalDestination (destination)];
    }

    if (footer != nullptr)
        for (auto* group : footer->getGroups())
            for (auto* orb : group->getOrbs())
            {
                const auto found = counts.find (orb->getDestinationId());
                const auto count = found != counts.end() ? found->second : 0;
                // An orb repaints only when its number changes, not on each frame.
                if (orb->routeCount != count)
                {
                    orb->routeCount = count;
                    orb->repaint();
                }
            }

    if (cablesShown)
        repaintCables();
}

//==============================================================================
void LivingMatrixPanel::paint (juce::Graphics& g)
{
    const auto ground = findColour (juce::ResizableWindow::backgroundColourId);
    g.fillAll (ground);
    paintBackground (g);

    // With no route the grid would be a blank field: it says how to make one.
    const auto grid = viewport.getBounds();
    if (synapses.empty() && g.clipRegionIntersects (grid))
    {
        g.setColour (readableOn (findColour (juce::Label::textColourId), ground));
        g.setFont (ombrix::makeRajdhaniFont (16.0f, juce::Font::bold));
        // Keeps a 28 px strip that ends at the middle of the grid: a grid 300 px high has the
        // title from 122 to 150 and the hint from 152.
        g.drawText (kEmptyGridTitle, grid.withTrimmedBottom (grid.getHeight() / 2).withTrimmedTop (grid.getHeight() / 2 - 28),
                    juce::Justification::centred, true);
        g.setFont (ombrix::makeRajdhaniFont (13.0f));
        g.drawFittedText (kEmptyGridHint, grid.withTrimmedTop (grid.getHeight() / 2 + 2).withHeight (40).reduced (24, 0),
                          juce::Justification::centredTop, 2);
    }
}

void LivingMatrixPanel::paintBackground (juce::Graphics& g)
{
    const auto dot = findColour (juce::ComboBox::outlineColourId);
    // The dots' alpha swings between 0.01 and 0.07, which is 2 to 17 as a byte.
    const auto p = 0.04 + 0.03 * std::sin (0.0007 * clock.getAnimationMs());
    g.setColour (dot.withAlpha ((juce::uint8) juce::jlimit (0, 255, (int) (p * 255.0))));
    // Only the dots inside the area being repainted: a card's tick repaints the page beneath it.
    const auto clip = g.getClipBounds().expanded (2);
    // Rounds down to a multiple of 44, so 100 gives 88. The dots thus stay on one fixed grid
    // whichever part is repainted.
    const auto first = [] (int from)
    { return juce::jmax (0, from / 44 * 44); };
    for (int y = first (clip.getY()); y < juce::jmin (getHeight(), clip.getBottom()); y += 44)
        for (int x = first (clip.getX()); x < juce::jmin (getWidth(), clip.getRight()); x += 44)
            g.fillRect ((float) x + 0.5f, (float) y + 0.5f, 1.4f, 1.4f);

    if (dragOver)
    {
        g.setColour (dot.withAlpha ((juce::uint8) 76));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (2.0f), 8.0f, 2.0f);
    }
}

void LivingMatrixPanel::paintOverChildren (juce::Graphics& g)
{
    // Either this panel or the editor paints the cables, so the translucent strokes are not laid
    // down twice.
    if (cablesShown && ! cablesPaintedByEditor)
        paintLivingCables (g, *this);
}

//==============================================================================
double LivingMatrixPanel::cableTime() const
{
    // Whole milliseconds, in radians at 4 per second: the cables breathe while the editor is
    // active and stand still once it settles.
    return std::floor (clock.getAnimationMs()) * 0.004;
}

std::optional<LivingMatrixPanel::CableEnds> LivingMatrixPanel::findCableEnds (const SynapseComponent& synapse) const
{
    if (footer == nullptr)
        return std::nullopt;

    CableEnds ends;
    ends.source = synapse.getSourceIndex();
    const auto destination = synapse.getDestinationIndex();
    if (ends.source <= 0 || destination <= 0)
        return std::nullopt;

    // A card scrolled out of the viewport loses its cable, with 8 px of slack above and below.
    const auto centre = viewport.getLocalPoint (&synapse, juce::Point<int> (synapse.getWidth() / 2, synapse.getHeight() / 2));
    if (centre.x < 0 || centre.x >= viewport.getWidth() || centre.y < -8 || centre.y >= viewport.getHeight() + 8)
        return std::nullopt;
    ends.synapsePoint = { (float) (synapse.getWidth() / 2), (float) (synapse.getHeight() / 2) };

    const auto overlayOrb = [this] (int k) -> juce::Component*
    {
        // Returns an orb only when the overlay exists and both are visible. overlayAlpha uses the
        // overlay unchecked, so it may be called only after this has found one.
        if (macroOverlay == nullptr || ! macroOverlay->isVisible() || ! macroOrbFor)
            return nullptr;
        auto* orb = macroOrbFor (k);
        return orb != nullptr && orb->isVisible() ? orb : nullptr;
    };
    const auto overlayAlpha = [this]
    { return juce::jlimit (0.0f, 1.0f, macroOverlay->getAlpha()); };

    auto sourceAlpha = 1.0f;
    if (ends.source >= kFirstMacroSource && ends.source < kFirstMacroSource + 8)
    {
        const auto k = ends.source - kFirstMacroSource;
        if (auto* orb = overlayOrb (k))
        {
            ends.sourcePoint = macroPort (macroOverlay->getLocalArea (orb->getParentComponent(), orb->getBounds()));
            ends.sourceSpace = macroOverlay;
            sourceAlpha = overlayAlpha();
        }
        else
        {
            const auto w = (float) sourceBar->getWidth(), h = (float) sourceBar->getHeight();
            // With no overlay orb, the source bar's width less 120 px at each side is split into
            // eight columns. At 1040 px wide, macro 0 starts at x = 170 and macro 7 at 870.
            ends.sourcePoint = { 120.0f + juce::jmax (0.0f, w - 240.0f) * ((float) k + 0.5f) / 8.0f,
                                 8.0f + juce::jmax (0.0f, h - 16.0f) / 2.0f };
            ends.sourceSpace = sourceBar.get();
        }
    }
    else
    {
        auto* orb = sourceBar->findOrb (ends.source);
        if (orb == nullptr)
            return std::nullopt;
        ends.sourcePoint = orb->getBounds().getCentre().toFloat();
        ends.sourceSpace = sourceBar.get();
    }

    // Starts at zero, so a destination found nowhere fails the test below and gets no cable.
    auto destinationAlpha = 0.0f;
    const auto d = globalDestination (destination);
    for (auto* group : footer->getGroups())
    {
        DestOrbComponent* found = nullptr;
        for (auto* orb : group->getOrbs())
            if (orb->getDestinationId() == d)
            {
                found = orb;
                break;
            }
        if (found == nullptr || ! found->isVisible())
            continue;
        const auto orbCentre = juce::Point<float> ((float) found->getX() + (float) found->getWidth() * 0.5f,
                                                   (float) found->getY() + (float) found->getHeight() * 0.5f);
        // Passes over an orb that is fully transparent and centred on its group's origin, and goes
        // on to the next group.
        if (found->getAlpha() <= 0.0f && orbCentre.isOrigin())
            continue;
        // The orb's position is relative to its group, so adding the group's gives footer
        // coordinates.
        ends.destinationPoint = group->getPosition().toFloat() + orbCentre;
        ends.destinationSpace = footer.get();
        destinationAlpha = found->getAlpha();
        break;
    }
    // Comes after the footer search so that a visible overlay orb takes over from the footer's.
    if (destination >= kFirstMacroDestination && destination < kFirstMacroDestination + 8)
        if (auto* orb = overlayOrb (destination - kFirstMacroDestination))
        {
            ends.destinationPoint = macroPort (macroOverlay->getLocalArea (orb->getParentComponent(), orb->getBounds()));
            ends.destinationSpace = macroOverlay;
            destinationAlpha = overlayAlpha();
        }

    if (sourceAlpha <= 0.001f || destinationAlpha <= 0.001f || ends.destinationSpace == nullptr)
        return std::nullopt;
    // At rest a cable has 0.3 of its hovered strength, and it fades along with both of its ends:
    // with one of them at half alpha, 0.15.
    ends.strength = (&synapse == hoveredSynapse ? 1.0f : 0.3f) * sourceAlpha * destinationAlpha;
    return ends;
}

void LivingMatrixPanel::paintLivingCables (juce::Graphics& g, juce::Component& target)
{
    if (footer == nullptr)
        return;

    const auto t = cableTime();
    const auto toTarget = [&target] (const juce::Component* space, juce::Point<float> p)
    {
        // The points are cut to whole pixels before conversion, exactly as in cableRepaints;
        // otherwise the repainted cover could differ from the curve drawn.
        return target.getLocalPoint (space, juce::Point<int> ((int) p.x, (int) p.y)).toFloat();
    };

    for (const auto& synapse : synapses)
    {
        const auto ends = findCableEnds (*synapse);
        if (! ends.has_value())
            continue;

        const auto a = toTarget (ends->sourceSpace, ends->sourcePoint);
        const auto b = toTarget (synapse.get(), ends->synapsePoint);
        const auto c = toTarget (ends->destinationSpace, ends->destinationPoint);

        const auto colour = juce::Colour (modulationSourceColour (ends->source));
        // Swings between 0.2 and 1.0. Each source index shifts the phase by half a radian, so
        // cables of different sources do not pulse together.
        const auto pulse = 0.6f + 0.4f * (float) std::sin (0.5 * ends->source + t);
        const auto hovered = synapse.get() == hoveredSynapse;
        // Moves each channel a third of the way to white: 0 becomes 85 and 255 stays. At rest with
        // both ends opaque, the core's alpha byte is 69 and the glow's runs from 6 to 31.
        const auto core = juce::Colour ((juce::uint8) (255.0f - (255.0f - colour.getRed()) * 0.6666667f),
                                        (juce::uint8) (255.0f - (255.0f - colour.getGreen()) * 0.6666667f),
                                        (juce::uint8) (255.0f - (255.0f - colour.getBlue()) * 0.6666667f),
                                        alphaByte (ends->strength * 0.9f));
        const auto glow = colour.withAlpha (alphaByte (ends->strength * 0.4f * pulse));

        for (const auto& [from, to] : { std::pair { a, b }, std::pair { b, c } })
            cableMasks.paint (g, from, to, hovered, glow, core);
    }
    // The loop has asked for every current cable, whatever the clip, so what is dropped belongs to
    // ends or hover states no longer in use.
    cableMasks.dropUnused();
}

std::vector<LivingMatrixPanel::CableRepaint> LivingMatrixPanel::cableRepaints (juce::Component& target) const
{
    std::vector<CableRepaint> cables;
    const auto t = cableTime();
    for (const auto& synapse : synapses)
        if (const auto ends = findCableEnds (*synapse))
        {
            const auto toTarget = [&target] (const juce::Component* space, juce::Point<float> p)
            { return target.getLocalPoint (space, juce::Point<int> ((int) p.x, (int) p.y)).toFloat(); };
            const auto a = toTarget (ends->sourceSpace, ends->sourcePoint);
            const auto b = toTarget (synapse.get(), ends->synapsePoint);
            const auto c = toTarget (ends->destinationSpace, ends->destinationPoint);
            CableRepaint cable;
            addLivingCableCover (cable.cover, a, b);
            addLivingCableCover (cable.cover, b, c);
            // What a paint now would draw besides the curve: the pulsing glow, the core and the width.
            const auto pulse = 0.6f + 0.4f * (float) std::sin (0.5 * ends->source + t);
            // Alphas are compared as the bytes a paint would use, so a pulse too small to move a
            // byte causes no repaint. These formulas must stay the same as those in
            // paintLivingCables.
            cable.look = { ends->source, alphaByte (ends->strength * 0.4f * pulse), alphaByte (ends->strength * 0.9f),
                           synapse.get() == hoveredSynapse ? 1 : 0 };
            cables.push_back (std::move (cable));
        }
    return cables;
}

bool LivingMatrixPanel::CableRepaint::operator== (const CableRepaint& other) const
{
    // The look is the cheap test and the one that usually differs. Rectangles are compared in
    // order, which works because equal ends build equal covers.
    if (look != other.look || cover.getNumRectangles() != other.cover.getNumRectangles())
        return false;
    for (int k = 0; k < cover.getNumRectangles(); ++k)
        if (cover.getRectangle (k) != other.cover.getRectangle (k))
            return false;
    return true;
}
} // namespace OMBRIX::UI

// Making and removing routes on the knob: source drops, the right-click
// menu and its result, publishing by the knob's target and removal by the
// route's.
#include "ui/modulation/ModulatableKnob.h"

#include "processor/midilearn/MidiLearnManager.h"
#include "ui/controls/ControlMenus.h"
#include "ui/modulation/ModulationDragDescription.h"
#include "ui/modulation/RoutePublication.h"

namespace OMBRIX::UI
{
//==============================================================================
bool ModulatableKnob::isInterestedInDragSource (const SourceDetails& details)
{
    // Only a plain int is a source; 64-bit ints, doubles and objects (synapses, destinations) are not.
    return acceptsModulation && details.description.isInt() && canAcceptSource ((int) details.description);
}

void ModulatableKnob::itemDragEnter (const SourceDetails& details)
{
    // Set before followClock, because a drag over the knob is one of the things that entitle it to
    // frames.
    dragHover = true;
    followClock();
    // 0 stands for no source; the choices offered in the menu start at 1.
    hoveredSource = details.description.isInt() ? (int) details.description : 0;
    dragPosition = details.localPosition.toFloat();
    readoutKind = ReadoutKind::Drop;
    updateReadout (false);
    repaint();
}

void ModulatableKnob::itemDragMove (const SourceDetails& details)
{
    dragHover = true;
    if (details.description.isInt())
        hoveredSource = (int) details.description;
    dragPosition = details.localPosition.toFloat();
    // Claimed again on every move, since a pending MIDI learn can take the readout over between
    // two moves.
    readoutKind = ReadoutKind::Drop;
    updateReadout (false);
    repaint();
}

void ModulatableKnob::itemDragExit (const SourceDetails&)
{
    clearDragState();
    repaint();
}

void ModulatableKnob::setDragHover (bool hovering)
{
    // Changes the glow alone: the hovered source and the readout belong to the itemDrag calls.
    // Repeated calls with the same state cost no repaint.
    if (dragHover == hovering)
        return;
    dragHover = hovering;
    repaint();
}

// Does not repaint; both callers do so themselves.
void ModulatableKnob::clearDragState()
{
    dragHover = false;
    hoveredSource = 0;
    hideReadoutNow();
}

void ModulatableKnob::itemDropped (const SourceDetails& details)
{
    // Done before anything can fail, so neither a refused source nor the failure message leaves
    // the knob glowing.
    clearDragState();
    if (acceptsModulation)
    {
        if (const auto source = draggedModulationSource (details.description); source.has_value() && canAcceptSource (*source))
        {
            if (publishRoute (*source) < 0)
                showPublishFailure();
            else
            {
                // The order matters: refreshRoutes copies the manager's list, so the manager has
                // to rebuild first or the new route would be missing from the rings.
                if (manager != nullptr)
                    manager->rebuildNow();
                refreshRoutes();
            }
        }
    }
    repaint();
}

//==============================================================================
int ModulatableKnob::publishRoute (int source)
{
    // The first target that is set wins. With forgeLiveDestination 5 and grainDestination 3 the
    // route goes to 5, and the grain target is not tried even if publishing fails.
    if (routeSource == nullptr)
        return -1;
    const auto writer = routeSource->getKnobServices().routeWriter;

    if (forgeLiveDestination >= 1)
        return publishForgeLiveRoute (writer, source, forgeLiveDestination, parameterId, label);
    if (grainDestination >= 1)
        return publishGrainRoute (writer, source, grainDestination, parameterId, label);
    if (oeqDestination >= 1 && oeqDestination <= 30)
    {
        const auto instance = resolveOeqInstanceId();
        // Without an instance the call fails here instead of falling through, which would publish
        // to the fixed destination.
        if (instance.isEmpty())
            return -1;
        return publishOeqRoute (writer, source, oeqDestination, instance, parameterId, label);
    }
    return writer.routes.setModulationRoute (source, destination, lane, parameterId, label);
}

void ModulatableKnob::removeRoute (int routeIndex)
{
    if (routeSource == nullptr || routeIndex < 0 || routeIndex >= (int) routes.size())
        return;

    // A copy, so the slot stays readable even if the list is replaced while the slot is being
    // cleared.
    const auto route = routes[(size_t) routeIndex];
    const auto writer = routeSource->getKnobServices().routeWriter;
    // Chosen by what the route itself addresses, not by the knob's current target, so a route is
    // cleared in the way that fits its kind. A grain route takes two steps: its grain destination,
    // then the slot.
    if (route.grainDestination >= 1)
    {
        clearSlotGrainDestination (writer, route.slot);
        writer.routes.clearModulationRoute (route.slot);
    }
    else if (route.oeqDestination >= 1 && route.oeqDestination <= 30)
        clearOeqModulationSlot (writer, route.slot);
    else if (route.forgeLiveDestination >= 1)
        clearModulationSlot (writer, route.slot);
    else
        writer.routes.clearModulationRoute (route.slot);

    if (manager != nullptr)
        manager->rebuildNow();
    refreshRoutes();
    repaint();
}

void ModulatableKnob::showPublishFailure()
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Modulation Failed!",
                                            "The modulation route could not be published. The target may be unavailable "
                                            "or all modulation slots may be in use.");
}

//==============================================================================
ModulatableKnob::RouteMenu ModulatableKnob::makeRouteMenu()
{
    RouteMenu result;
    auto& menu = result.menu;
    addReadoutModeItems (menu, this);

    // The source names of every route come from the choices of this one parameter, whatever slot
    // the route uses.
    auto* sourceChoice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter ("MOD1_SRC"));
    juce::PopupMenu sources;
    if (sourceChoice != nullptr && sourceChoice->choices.size() > 1)
        for (int i = 1; i < sourceChoice->choices.size(); ++i)
            sources.addItem (i, sourceChoice->choices[i], canAcceptSource (i));
    menu.addSubMenu ("Add Modulation", sources, acceptsModulation);
    menu.addSeparator();

    if (routes.empty())
        menu.addItem (kNoRoutesItemId, "No active modulations", false);
    for (size_t i = 0; i < routes.size(); ++i)
    {
        const auto source = routes[i].source;
        // A source outside the choice list still gets a removal item, under the name "Unknown".
        const auto name = sourceChoice != nullptr && source >= 0 && source < sourceChoice->choices.size()
                              ? sourceChoice->choices[source]
                              : juce::String ("Unknown");
        // The ids and result.routes grow in step: the third route gets id 2002 and entry 2, which
        // is how the result handler finds it again.
        menu.addItem (kRemoveRouteItemBase + (int) i, "Remove '" + name + "'");
        result.routes.push_back ({ routes[i].slot, source });
    }

    if (routeSource != nullptr)
        addMidiLearnItems (menu, routeSource->getKnobServices().midiLearn, parameterId, true);
    return result;
}

void ModulatableKnob::showRouteMenu()
{
    auto built = makeRouteMenu();
    // The menu is asynchronous and the knob may be deleted while it is open. The callback
    // therefore goes through this pointer and does nothing once the knob is gone.
    juce::Component::SafePointer<ModulatableKnob> safe (this);
    built.menu.showMenuAsync (juce::PopupMenu::Options()
                                  .withTargetComponent (this)
                                  .withTargetScreenArea (getScreenBounds())
                                  .withDeletionCheck (*this),
                              [safe, menuRoutes = std::move (built.routes)] (int result)
                              {
                                  if (auto* knob = safe.getComponent())
                                      knob->handleRouteMenuResult (result, menuRoutes);
                              });
}

void ModulatableKnob::handleRouteMenuResult (int result, const std::vector<MenuRoute>& menuRoutes)
{
    // The menu was dismissed without a choice.
    if (result == 0)
        return;

    if (routeSource != nullptr)
    {
        const auto services = routeSource->getKnobServices();
        // MIDI learn looks at the result first, and only what it does not claim goes on to the
        // source and removal ranges below.
        switch (handleMidiLearnMenuResult (result, services.midiLearn, services.noteDna, parameterId))
        {
            case learnRequested:
                startMidiLearn();
                repaint();
                return;
            case bindingRemoved:
            case learnCancelled:
                resetMidiLearn();
                repaint();
                return;
            // Claimed but refused: stop here, so the result is not read as a source or a removal
            // as well.
            case midiLearnRefused:
                return;
            default:
                break;
        }
    }

    if (result >= 1 && result <= 999)
    {
        // Asked again although the menu disabled such items, because the knob's state may have
        // changed while the menu was open.
        if (! acceptsModulation || ! canAcceptSource (result))
            return;
        if (publishRoute (result) < 0)
        {
            showPublishFailure();
            return;
        }
        if (manager != nullptr)
            manager->rebuildNow();
        refreshRoutes();
        repaint();
        return;
    }

    // The result may arrive after the routes changed: remove only the route the item named, if it
    // is still there, wherever it now sits in the list.
    const auto item = result - kRemoveRouteItemBase;
    // Result 2001 gives item 1. Results from 1000 to 1999 come out negative and end here, as do
    // ids beyond the routes the menu listed.
    if (item < 0 || item >= (int) menuRoutes.size())
        return;
    const auto& named = menuRoutes[(size_t) item];
    // If the menu listed slots 2 and 4 and slot 2 has since been freed, the item for slot 4 finds
    // its route at index 0. A slot that now holds another source does not match, so nothing is
    // removed.
    for (size_t i = 0; i < routes.size(); ++i)
        if (routes[i].slot == named.slot && routes[i].source == named.source)
        {
            removeRoute ((int) i);
            return;
        }
}
} // namespace OMBRIX::UI

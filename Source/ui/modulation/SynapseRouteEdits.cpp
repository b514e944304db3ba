// The synapse's route edits: target setters, the depth route, swap and copy.
#include "ui/modulation/SynapseComponent.h"

#include "engine/modulation/ModulationDestinationIds.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "processor/forge/RdnaCoordinator.h"
#include "processor/modulation/SlotParameterWrite.h"
#include "engine/parameters/DiverUrorParameters.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/modulation/ModulationRoute.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::Parameters;

namespace OMBRIX::UI
{
namespace
{
// Slot index i has its depth at this value plus i, as the code below counts slots from 0 and
// routeDepth counts them from 1.
constexpr int kFirstRouteDepthDestination = ModulationDestinations::routeDepth (1);
constexpr int kLastRouteDepthDestination = ModulationDestinations::routeDepth (32);

bool isRouteDepthDestination (int destination) noexcept
{
    return destination >= kFirstRouteDepthDestination && destination <= kLastRouteDepthDestination;
}

/** A route edit for the scope's life when there is a processor, so several writes undo as one step. */
class OptionalRouteEdit
{
public:
    OptionalRouteEdit (const std::optional<SynapseServices>& services, const juce::String& label)
    {
        if (services.has_value())
            edit.emplace (services->routeWriter.routes, label);
    }

private:
    // The edit ends when this object is destroyed. Callers therefore put the writes that belong to
    // one undo step in an inner block, and swap and copy rebind lanes only after that block has
    // closed.
    std::optional<ModulationRoutes::RouteEdit> edit;
};

using RouteProperties = std::array<std::optional<juce::var>, 4>;
// Capture and restore match values to suffixes by position, so this order and the size of
// RouteProperties have to change together.
constexpr std::array<const char*, 4> routePropertySuffixes { "_LANE", "_PARAM_ID", "_DISPLAY", "_OEQ_INSTANCE_ID" };

// Slots count from 0 in code and from 1 in keys: slot 0 with "_LANE" gives "MOD1_LANE".
juce::Identifier routePropertyKey (int slot, const char* suffix)
{
    return "MOD" + juce::String (slot + 1) + suffix;
}

RouteProperties captureRouteProperties (const juce::ValueTree& state, int slot)
{
    // An entry stays empty when the state has no such property, which keeps a missing property
    // apart from one that holds an empty text.
    RouteProperties properties;
    for (size_t k = 0; k < routePropertySuffixes.size(); ++k)
        if (const auto key = routePropertyKey (slot, routePropertySuffixes[k]); state.hasProperty (key))
            properties[k] = state.getProperty (key);
    return properties;
}

// A ValueTree is a handle to shared data, so although it is passed by value, the writes reach the
// caller's state.
void restoreRouteProperties (juce::ValueTree state, int slot, const RouteProperties& properties)
{
    for (size_t k = 0; k < routePropertySuffixes.size(); ++k)
    {
        const auto key = routePropertyKey (slot, routePropertySuffixes[k]);
        if (properties[k].has_value())
            state.setProperty (key, *properties[k], nullptr);
        else
            state.removeProperty (key, nullptr);
    }
}

void writeChoice (juce::RangedAudioParameter* parameter, int index)
{
    if (parameter != nullptr)
        writeSlotChoice (*parameter, index);
}
} // namespace

juce::String SynapseComponent::slotKey (const char* suffix) const
{
    return "MOD" + juce::String (slotIndex + 1) + suffix;
}

void SynapseComponent::setSlotProperty (const char* suffix, const juce::var& value)
{
    // No undo manager is passed, so this change does not become an undo step of its own.
    parameters.state.setProperty (slotKey (suffix), value, nullptr);
}

void SynapseComponent::setOrRemoveSlotText (const char* suffix, const juce::String& text)
{
    // An empty text is stored as no property at all, so a reader never finds a blank name.
    if (text.isNotEmpty())
        setSlotProperty (suffix, text);
    else
        parameters.state.removeProperty (slotKey (suffix), nullptr);
}

//==============================================================================
void SynapseComponent::setDestination (int m, int lane, const juce::String& parameterId, const juce::String& display)
{
    // Tries the Note DNA write gesture first and writes the parameters directly only if the
    // gesture declines. With no destination choices there is nothing to write.
    const auto c = choiceCount (own.destination);
    if (c < 1)
        return;
    // An index out of range is pulled to the nearest choice: with 10 choices, 12 becomes 9 and -3
    // becomes 0.
    const auto f = juce::jlimit (0, c - 1, m);

    if (auto* service = noteDna())
    {
        juce::StringArray ids (destinationParamId);
        // Choosing a main destination resets the grain destination. When the grain target of this
        // slot is among the locked ones, its parameter has to be part of the gesture as well, so
        // its id is announced before the gesture begins.
        const auto withGrain = slotIndex >= 0 && own.grainDestination != nullptr
                               && service->getLockedTargets().test (264 + slotIndex);
        if (withGrain)
            ids.add (own.grainDestination->getParameterID());
        // A result of 0 falls through to the direct writes below. With 1 the values go through the
        // gesture, and with any other result nothing is written and the card is only repainted.
        if (const auto result = service->writeGesture.begin (this, ids, "Note DNA Mod Destination Write"); result != 0)
        {
            if (result == 1)
            {
                NoteDnaWriteGesture::DiscreteValues values { { destinationParamId, f } };
                if (withGrain)
                    values.emplace_back (own.grainDestination->getParameterID(), 0);
                service->writeGesture.setDiscreteValues (values);
                // Setting the values may already have ended the gesture or passed it on, so it is
                // finished only while it is active and still belongs to this card.
                if (service->writeGesture.isActive() && service->writeGesture.getComponent() == this)
                    service->writeGesture.finish();
            }
            repaint();
            return;
        }
    }

    {
        // A slot can be aimed through four parameters: destination, grain, EQ and forge live. The
        // other three are cleared before the new destination is written, so that no old target
        // stays beside it, and the edit makes all of it one undo step.
        const OptionalRouteEdit edit (services, "Modulation Destination");
        if (services.has_value() && slotIndex >= 0)
            clearSlotOeqDestination (services->routeWriter, slotIndex);
        if (slotIndex >= 0)
            clearSlotForgeLiveDestination (parameters, slotIndex);
        if (choiceCount (own.grainDestination) > 0)
            writeChoice (own.grainDestination, 0);
        writeChoice (own.destination, f);
    }

    // Comes after the destination write because a card drops its slot's lane texts when the
    // destination changes; set any earlier, they would be lost. Other destinations, or a negative
    // lane, have the texts removed so that none describe a former target.
    if (isFxLaneModulationDestination (f) && lane >= 0)
    {
        setSlotProperty ("_LANE", lane);
        setOrRemoveSlotText ("_PARAM_ID", parameterId);
        setOrRemoveSlotText ("_DISPLAY", display);
    }
    else
    {
        for (auto* suffix : { "_LANE", "_PARAM_ID", "_DISPLAY" })
            parameters.state.removeProperty (slotKey (suffix), nullptr);
    }

    updateDestinationTooltip();
    repaint();
}

void SynapseComponent::setGrainDestination (int g)
{
    // The counterpart of setDestination: the same gesture with the same results, then direct
    // writes, but here the main destination is the one that gives way. Both parameters must have
    // choices before anything is touched.
    const auto c = choiceCount (own.grainDestination);
    if (c < 1 || choiceCount (own.destination) < 1)
        return;
    // With 19 choices, 25 becomes 18. A negative index becomes 0, which stands for no grain
    // destination and skips the live check, so a slot can be cleared whatever the oscillators are
    // set to.
    const auto h = g < 0 ? 0 : juce::jmin (g, c - 1);
    if (h > 0 && ! isGrainDestinationLive (h))
        return;

    if (auto* service = noteDna())
    {
        const auto grainId = own.grainDestination->getParameterID();
        juce::StringArray ids (grainId);
        // The main destination joins the gesture only when a real grain target replaces it and
        // this slot's destination is locked.
        const auto withDestination = h > 0 && slotIndex >= 0 && service->getLockedTargets().test (232 + slotIndex);
        if (withDestination)
            ids.add (destinationParamId);
        if (const auto result = service->writeGesture.begin (this, ids, "Note DNA Mod Grain Destination Write"); result != 0)
        {
            if (result == 1)
            {
                NoteDnaWriteGesture::DiscreteValues values;
                // The old target is reset first, so the list never sets the grain target ahead of
                // the main destination's reset.
                if (withDestination)
                    values.emplace_back (destinationParamId, 0);
                values.emplace_back (grainId, h);
                service->writeGesture.setDiscreteValues (values);
                if (service->writeGesture.isActive() && service->writeGesture.getComponent() == this)
                    service->writeGesture.finish();
            }
            repaint();
            return;
        }
    }

    {
        const OptionalRouteEdit edit (services, "Modulation Grain Destination");
        if (services.has_value() && slotIndex >= 0)
            clearSlotOeqDestination (services->routeWriter, slotIndex);
        if (slotIndex >= 0)
            clearSlotForgeLiveDestination (parameters, slotIndex);
        // The main destination goes to 0 before the grain target is set, so the slot does not
        // drive both in between.
        writeChoice (own.destination, 0);
        writeChoice (own.grainDestination, h);
    }
    for (auto* suffix : { "_LANE", "_PARAM_ID", "_DISPLAY" })
        parameters.state.removeProperty (slotKey (suffix), nullptr);

    updateDestinationTooltip();
    repaint();
}

bool SynapseComponent::isGrainDestinationLive (int g) const
{
    // Indices 1 to 9 belong to oscillator 1 and 10 to 18 to oscillator 2, so 10 looks up
    // "OSC2_ENGINE_TYPE". Zero and anything above 18 are never live.
    if (g < 1 || g > 18)
        return false;
    const auto osc = juce::String (g <= 9 ? 1 : 2);
    // The cast gives null both for a missing parameter and for one that is not a choice, and the
    // test below takes either as not live.
    const auto* engine = dynamic_cast<const juce::AudioParameterChoice*> (parameters.getParameter ("OSC" + osc + "_ENGINE_TYPE"));
    const auto* zerozizoda = parameters.getRawParameterValue ("OSC" + osc + "_ZEROZIZODA_ENABLE");
    return engine != nullptr && engine->getIndex() == 2 && zerozizoda != nullptr && zerozizoda->load() > 0.5f;
}

void SynapseComponent::setOeqDestination (const juce::String& instanceId, int oeqDestination)
{
    if (! services.has_value() || slotIndex < 0)
        return;

    // The target is resolved before the edit is opened, so an unknown instance or destination
    // changes nothing and leaves no empty undo step.
    OeqTarget target;
    if (! resolveOeqTarget (parameters.state, instanceId, oeqDestination, target))
        return;

    // Declared outside the block so that the edit has closed by the time the result decides about
    // the card's own update.
    bool assigned = false;
    {
        const OptionalRouteEdit edit (services, "Modulation EQ Destination");
        assigned = assignOeqTarget (services->routeWriter, slotIndex, oeqDestination, instanceId, target.paramId, target.display);
    }
    if (! assigned)
        return;

    // The selector has no item for this kind of target and goes back to item 0. No notification is
    // sent, or its listeners would take the reset for a new choice.
    destinationSelector.setSelectedItemIndex (0, juce::dontSendNotification);
    updateDestinationTooltip();
    lastOeqDestination = oeqDestination;
    lastOeqInstanceId = instanceId;
    repaint();
}

void SynapseComponent::setForgeLiveDestination (int d)
{
    // Everything written below is checked here, as the direct source writes would dereference a
    // null parameter. Valid destinations are 1 to 48.
    if (! services.has_value() || services->routeWriter.diverUror == nullptr || slotIndex < 0 || choiceCount (own.forgeLive) < 1 || own.source == nullptr
        || own.destination == nullptr || own.grainDestination == nullptr || d < 1 || d > 48)
        return;

    const auto& coordinator = *services->routeWriter.diverUror;
    const auto name = coordinator.forgeLiveDestinationName (parameters.state, d);
    {
        const OptionalRouteEdit edit (services, "Modulation Diver Uror Destination");
        // The source is held at 0 while the target changes, so the route does not drive a
        // half-changed target. The saved value is normalised and is written back last.
        const auto source = own.source->getValue();
        writeSlotParameter (*own.source, 0.0f);
        clearSlotOeqDestination (services->routeWriter, slotIndex);
        writeChoice (own.grainDestination, 0);
        writeChoice (own.destination, 0);
        // The texts follow the two destination writes for the same reason as in setDestination: a
        // destination change drops them. Lane -1 marks a target that is not in an FX lane.
        setSlotProperty ("_LANE", -1);
        // Splits 1 to 48 into two groups of 24 with positions 0 to 23: 24 gives the first group at
        // 23, and 30 gives the second at 5.
        setSlotProperty ("_PARAM_ID", forgeLiveParameterId ((d - 1) / 24 == 1, (d - 1) % 24));
        setSlotProperty ("_DISPLAY", name);
        writeChoice (own.forgeLive, d);
        // A source that was 0 needs no second write, as it already stands at 0.
        if (source > 0.0f)
            writeSlotParameter (*own.source, source);
    }

    destinationSelector.setSelectedItemIndex (0, juce::dontSendNotification);
    updateDestinationTooltip();
    lastForgeLiveDestination = d;
    services->routeWriter.notifier.sendChangeMessage();
    repaint();
}

//==============================================================================
bool SynapseComponent::canHostDepthModulation() const
{
    if (own.source == nullptr || own.destination == nullptr || own.grainDestination == nullptr)
        return false;
    // The route needs a source and a target. A main destination that is itself a route's depth is
    // refused, which keeps depth modulation one level deep instead of letting routes feed each
    // other in chains or loops. Destination and grain both at 0 are refused as well.
    const auto destination = choiceIndex (own.destination);
    return getSourceIndex() != 0
           && (choiceIndex (own.grainDestination) != 0 || (destination != 0 && ! isRouteDepthDestination (destination)));
}

void SynapseComponent::addDepthModulationRoute (int source)
{
    if (! services.has_value() || source <= 0 || ! canHostDepthModulation())
        return;

    // Slot index 4 targets the first depth destination plus 4 and is shown as "Route 5 Depth".
    const auto destination = slotIndex >= 0 && slotIndex < 32 ? slotIndex + kFirstRouteDepthDestination : 0;
    const auto display = "Route " + juce::String (slotIndex + 1) + " Depth";
    // A negative result means that no slot took the route. The -1 passed in is the lane, since a
    // depth lies in none.
    if (services->routeWriter.routes.setModulationRoute (source, destination, -1, depthParamId, display) < 0)
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Modulation Failed!",
                                                "All modulation slots are currently full.");
}

float SynapseComponent::incomingDepthModulation (int& count) const
{
    // Set before the early return, so the caller always gets a valid count along with the sum.
    count = 0;
    if (! canHostDepthModulation() || slotIndex < 0 || slotIndex >= (int) slots.size())
        return 0.0f;

    auto sum = 0.0f;
    for (int k = 0; k < (int) slots.size(); ++k)
    {
        const auto& s = slots[(size_t) k];
        // The slot itself is skipped, and so is any slot that lacks a parameter read below.
        if (k == slotIndex || s.source == nullptr || s.destination == nullptr || s.grainDestination == nullptr
            || s.depth == nullptr)
            continue;
        const auto source = choiceIndex (s.source);
        // A grain destination takes precedence over the main one, so only a slot with grain at 0
        // counts as aimed at this depth.
        if (source != 0 && choiceIndex (s.grainDestination) == 0
            && choiceIndex (s.destination) == slotIndex + kFirstRouteDepthDestination)
        {
            // Counts the route even if it adds nothing right now, so the marker on the depth bar
            // does not flicker as the source passes through 0.
            ++count;
            // getValue is normalised to 0..1, so it is converted to the real depth before use.
            // Depths 0.5 and -0.25 with live sources 1 and 0.8 add up to 0.5 - 0.2 = 0.3.
            const auto depth = snapModulationValue (s.depth->convertFrom0to1 (s.depth->getValue()));
            sum += depth * liveSourceValue (source);
        }
    }
    // One source that is not finite spoils the whole sum, which then counts as 0. The count is
    // kept.
    return std::isfinite (sum) ? juce::jlimit (-1.0f, 1.0f, sum) : 0.0f;
}

//==============================================================================
void SynapseComponent::rebindLaneTarget (int slot)
{
    if (! services.has_value())
        return;
    // Reads the slot as it stands now, so it must run after the parameters and the lane properties
    // are written. Slots without an EQ destination are left alone.
    const auto route = readModulationSlot (parameters, slot);
    if (route.oeqDestination <= 0)
        return;
    // An EQ target that can't be resolved loses its binding, so the slot does not stay tied to the
    // lane of its former route.
    if (route.oeqResolved)
        services->routeWriter.routes.bindModRouteToLaneTarget (slot, route.oeqInstanceId);
    else
        services->routeWriter.routes.clearModRouteLaneBinding (slot);
}

void SynapseComponent::swapRouteWith (int otherSlot)
{
    // Every parameter of both slots is checked before anything is written, so a missing one leaves both
    // routes whole rather than half exchanged.
    if (slotIndex < 0 || slotIndex >= (int) slots.size() || otherSlot < 0 || otherSlot >= (int) slots.size()
        || otherSlot == slotIndex || ! own.complete() || ! slots[(size_t) otherSlot].complete())
        return;

    auto& mine = own;
    auto& theirs = slots[(size_t) otherSlot];
    // The source comes first and the five targets follow in the same order as in the targets
    // lambda below; the k + 1 in the loops relies on that. The values are normalised and move
    // across unconverted, so the slots' parameters need matching ranges.
    const auto read = [] (const SlotParameters& s)
    {
        return std::array<float, 6> { s.source->getValue(), s.destination->getValue(), s.depth->getValue(),
                                      s.grainDestination->getValue(), s.oeqDestination->getValue(), s.forgeLive->getValue() };
    };
    // Both sides are read before the first write, as the first loop overwrites this slot's values
    // and the second still needs them.
    const auto mineBefore = read (mine), theirsBefore = read (theirs);
    const auto targets = [] (const SlotParameters& s)
    {
        return std::array<juce::RangedAudioParameter*, 5> { s.destination, s.depth, s.grainDestination, s.oeqDestination,
                                                            s.forgeLive };
    };

    // The cards follow a destination change by dropping their slot's lane texts, so the texts of both slots
    // are taken before the first write and given back after the last target write.
    const auto mineProperties = captureRouteProperties (parameters.state, slotIndex);
    const auto theirProperties = captureRouteProperties (parameters.state, otherSlot);
    {
        const OptionalRouteEdit edit (services, "Swap Modulation Routes");
        // Both routes fall silent while their targets change and take their new sources last.
        writeSlotParameter (*mine.source, 0.0f);
        writeSlotParameter (*theirs.source, 0.0f);
        const auto mineTargets = targets (mine), theirTargets = targets (theirs);
        // Skips entry 0, the source: target k takes value k + 1 of the other slot, so the
        // destination at 0 takes entry 1.
        for (size_t k = 0; k < mineTargets.size(); ++k)
            writeSlotParameter (*mineTargets[k], theirsBefore[k + 1]);
        for (size_t k = 0; k < theirTargets.size(); ++k)
            writeSlotParameter (*theirTargets[k], mineBefore[k + 1]);
        // Each slot gets the properties captured from the other, after both loops, since either
        // slot's destination write can drop texts.
        restoreRouteProperties (parameters.state, slotIndex, theirProperties);
        restoreRouteProperties (parameters.state, otherSlot, mineProperties);
        writeSlotParameter (*mine.source, theirsBefore[0]);
        writeSlotParameter (*theirs.source, mineBefore[0]);
    }

    // The lane bindings are not among the values exchanged above, so each slot's binding is
    // derived again from the route it now holds.
    rebindLaneTarget (slotIndex);
    rebindLaneTarget (otherSlot);
}

void SynapseComponent::copyRouteFrom (int otherSlot)
{
    // The same conditions as in swapRouteWith: both slots valid, complete and different, all
    // checked before the first write.
    if (slotIndex < 0 || slotIndex >= (int) slots.size() || otherSlot < 0 || otherSlot >= (int) slots.size()
        || otherSlot == slotIndex || ! own.complete() || ! slots[(size_t) otherSlot].complete())
        return;

    const auto& from = slots[(size_t) otherSlot];
    // The order must match the targets array below, which is paired with it by index. The source
    // is kept out because it is written separately at the end.
    const std::array<float, 5> values { from.destination->getValue(), from.depth->getValue(), from.grainDestination->getValue(),
                                        from.oeqDestination->getValue(), from.forgeLive->getValue() };
    const auto source = from.source->getValue();
    // Taken before the writes, like the values. The other slot is only read and keeps its route.
    const auto properties = captureRouteProperties (parameters.state, otherSlot);
    {
        const OptionalRouteEdit edit (services, "Copy Modulation Route");
        // As in the swap, the route is silent while its targets change, and the source goes in
        // after the targets and their texts are complete.
        writeSlotParameter (*own.source, 0.0f);
        const std::array<juce::RangedAudioParameter*, 5> targets { own.destination, own.depth, own.grainDestination,
                                                                   own.oeqDestination, own.forgeLive };
        for (size_t k = 0; k < targets.size(); ++k)
            writeSlotParameter (*targets[k], values[k]);
        restoreRouteProperties (parameters.state, slotIndex, properties);
        writeSlotParameter (*own.source, source);
    }
    // Only this slot changed, so only its lane binding needs to be renewed.
    rebindLaneTarget (slotIndex);
}
} // namespace OMBRIX::UI

// The FX bay's chain edits, its rebuild from the FX engine and the bay state it writes.
#include "processor/fx/OeqLaneState.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzModuleStates.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "processor/fx/FxRack.h"
#include "processor/state/UndoHistory.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/fx/VavavovuzPanel.h"

using namespace OMBRIX::Processor;

namespace Vavavovuz
{
namespace
{
// writeBayState appends one Slot to the chain and one Card to the UI tree per rack slot, so child
// i of one belongs to child i of the other. The names are part of the saved state: a renamed one
// would no longer find what was written before.
const juce::Identifier chainId ("VavavovuzChain"), uiId ("VavavovuzUI"), slotId ("Slot"), cardId ("Card");
const juce::String oeqTypeName ("OmbrixEQ");

/** The saved card of the module. The rack rewrites the chain on every engine edit and the cards only
    follow the page's own writes, so a card is found by its module's id; a tree whose cards carry no
    id was written with its chain, and pairs with it by position. */
juce::ValueTree savedCardOf (const juce::ValueTree& chain, const juce::ValueTree& ui, const juce::String& moduleId)
{
    for (const auto& card : ui)
        if (card.hasType (cardId) && card["id"].toString() == moduleId)
            return card;
    // The fallback by position: a module whose Slot is child 2 takes card 2, but only if that card
    // has no id. A card with an id belongs to the module it names, even when it stands at this
    // position.
    for (int j = 0; j < chain.getNumChildren(); ++j)
        if (const auto s = chain.getChild (j); s.hasType (slotId) && s["id"].toString() == moduleId)
            if (const auto card = ui.getChild (j); card.hasType (cardId) && ! card.hasProperty ("id"))
                return card;
    return {};
}
} // namespace

VavavovuzEngine* VavavovuzPanel::chainTable() const
{
    return sources.rack != nullptr ? sources.rack->getFxEngine() : nullptr;
}

// Gives -1 when there is no engine, no slot table or no such position. Position and lane are
// separate numbers, so the lane is always looked up and not assumed from the order in the rack.
int VavavovuzPanel::engineLaneAt (int position) const
{
    const auto* table = chainTable();
    if (engine == nullptr || table == nullptr || position < 0 || position >= table->getNumModules())
        return -1;
    return table->getSlot (position).lane;
}

void VavavovuzPanel::captureStates()
{
    if (sources.rack != nullptr)
        captureModuleStates (sources.rack->fxModuleStateContext());
}

void VavavovuzPanel::activate (const FXModuleComponent& slot)
{
    if (sources.rack != nullptr)
        activateModuleInstance (sources.rack->fxModuleStateContext(), slot.moduleId, moduleTypeName (slot.uiType));
}

// The slots array owns the new component and rackContent only shows it. The position must be the
// module's place in the engine's chain, since later edits and the saved state address both by the
// same index.
FXModuleComponent* VavavovuzPanel::createSlot (int uiType, int lane, const juce::String& engineTypeName, const juce::String& moduleId, int position)
{
    auto* slot = slots.insert (position, new FXModuleComponent (FxPanelContext { editor, parameterState, chainTable(), sources.displays, activity }, engine, lane, uiType, engineTypeName,
                                                                sources.rack));
    slot->moduleId = moduleId;
    rackContent.addAndMakeVisible (slot);
    if (auto* panel = slot->getPanel())
        panel->applyTheme (currentTheme());

    slot->onFocusRequested = [this] (FXModuleComponent* s)
    { toggleFocus (s); };
    slot->onRemoveRequested = [this] (FXModuleComponent* s)
    {
        // The click that asks for this is still running inside the slot's own button: remove the slot
        // once it has unwound, and only if the page and the slot are both still there.
        juce::MessageManager::callAsync (
            [page = juce::Component::SafePointer<VavavovuzPanel> (this), target = juce::Component::SafePointer<FXModuleComponent> (s)]
            {
                if (page != nullptr && target != nullptr)
                    page->removeModule (target.getComponent());
            });
    };
    slot->onReorderDragRequested = [this] (FXModuleComponent* s)
    { beginReorderDrag (s); };
    slot->onBypassChanged = [this] (FXModuleComponent*)
    { recordBypassEdit ("Vavavovuz Bypass Module"); };
    return slot;
}

// Succeeds only when the lane has an instance and the EQ's analyser is bound to it. On a later
// failure it takes its instance out again, so the caller has just the engine's module left to
// undo.
bool VavavovuzPanel::insertOeqFor (int position, int lane)
{
    if (sources.rack == nullptr || lane < 0)
        return false;
    auto& rack = *sources.rack;
    // The rack has already written the new module's Slot, still without an instance; the instance
    // brings its own Slot for the lane, so the bare one makes way for it.
    auto chain = parameterState.state.getChildWithName (chainId);
    // Runs backwards because a removal shifts the children after it. A Slot without a lane reads
    // as -1 and cannot match, as the lane is known to be 0 or more here.
    for (int i = chain.getNumChildren(); --i >= 0;)
        if (const auto s = chain.getChild (i); s.hasType (slotId) && (int) s.getProperty ("namespaceLane", -1) == lane
                                               && s["oeqInstanceId"].toString().isEmpty())
            chain.removeChild (i, nullptr);
    const auto instanceId = rack.insertOeqInstance (position, lane);
    auto* table = chainTable();
    auto* eq = table != nullptr ? table->findOeqAtLane (oeqTypeName, lane) : nullptr;
    if (instanceId.isNotEmpty() && eq != nullptr && rack.bindOeqAnalyzerForPanel (*eq, instanceId))
    {
        // A new instance starts with its analyser switched off and not bypassed.
        rack.setOeqAnalyzerEnabled (instanceId, false);
        rack.setOeqAnalyzerVisible (instanceId, 0);
        rack.setOeqAnalyzerBypassed (instanceId, false);
        return true;
    }
    if (instanceId.isNotEmpty())
        rack.removeOeqInstance (instanceId);
    return false;
}

// Finds the instance through the slot's lane in the saved state. False means nothing was removed,
// and removeModule then leaves the engine's module and the rack slot in place.
bool VavavovuzPanel::removeOeqFor (const FXModuleComponent& slot)
{
    if (sources.rack == nullptr)
        return false;
    auto& rack = *sources.rack;
    const auto instanceId = findOeqModuleStateForLane (parameterState.state, slot.lane).getProperty ("oeqInstanceId").toString();
    if (instanceId.isEmpty() || ! rack.removeOeqInstance (instanceId))
        return false;
    if (auto* table = chainTable())
        if (auto* eq = table->findOeqAtLane (oeqTypeName, slot.lane))
            eq->clearAnalyserBinding();
    return true;
}

// The engine goes first, because it gives the module its id and its lane; the rack slot and the
// saved state follow from those. The position is clamped: with three slots, -1 becomes 0 and 7
// becomes 3.
FXModuleComponent* VavavovuzPanel::addModule (int uiType, int requested)
{
    if (focusedSlot != nullptr)
        return nullptr;
    const int position = requested < 0 ? 0 : juce::jmin (requested, slots.size());
    ScopedUndoStep step (sources.undo, "Vavavovuz Add Module");

    const auto typeName = moduleTypeName (uiType);
    const auto id = engine != nullptr ? engine->addModule (position, typeName) : juce::String();
    if (id.isEmpty())
        return nullptr;

    const int lane = engineLaneAt (position);
    // An EQ cannot stay without its instance. No rack slot exists yet at this point, so taking the
    // module back out of the engine leaves both sides in step.
    if (uiType == kOmbrixEqModuleType && ! insertOeqFor (position, lane))
    {
        engine->removeModule (id);
        return nullptr;
    }

    auto* slot = createSlot (uiType, lane, typeName, id, position);
    layoutModules (false);
    updateCardCounts();
    updateCardStates();
    // Walks the slots and asks the engine for each lane, so it must come after both have the new
    // module.
    writeBayState();
    activate (*slot);
    return slot;
}

// Ignores a slot that is not in the rack, null included. The order matters: pointers to the slot
// are dropped and the module states captured first, then the EQ instance, the engine's module and
// the slot itself go.
void VavavovuzPanel::removeModule (FXModuleComponent* slot)
{
    const int index = slots.indexOf (slot);
    if (index < 0)
        return;
    ScopedUndoStep step (sources.undo, "Vavavovuz Remove Module");

    const bool wasFocused = slot == focusedSlot;
    // The focused view ends before its slot is deleted, so that no transition or animation still
    // refers to it. The other slots are made visible again for the overview.
    if (wasFocused)
    {
        finishFocusTransition();
        animator.cancelAllAnimations (false);
        focusedSlot = nullptr;
        for (auto* s : slots)
            s->setVisible (true);
        updateCardStates();
    }
    if (slot == reorderSource)
        reorderSource = nullptr;

    // Captured while the module is still in the chain; after the removal its state could no longer
    // be read from it.
    captureStates();
    if (slot->uiType == kOmbrixEqModuleType && ! removeOeqFor (*slot))
        return;
    if (engine != nullptr && slot->moduleId.isNotEmpty())
        engine->removeModule (slot->moduleId);

    // Kept aside because the next line deletes the slot, and the type is still needed at the end.
    const int uiType = slot->uiType;
    slots.remove (index);
    layoutModules (false);
    if (wasFocused && hasSavedViewPosition)
    {
        // Comes after the new layout, since a Viewport limits its position to the size of its
        // content.
        rackViewport.setViewPosition (savedViewPosition);
        hasSavedViewPosition = false;
    }
    updateCardCounts();
    updateCardStates();
    writeBayState();

    // Hands over to the first remaining slot of the removed type, if there is one.
    if (uiType != kUnknownModuleType)
        for (auto* s : slots)
            if (s->uiType == uiType)
            {
                activate (*s);
                break;
            }
}

// Here b is the gap the drop points at, from 0 to n, and g the slot's present index. The rack and
// the engine then make the same move with the same two indices, which relies on both having the
// same order beforehand.
void VavavovuzPanel::completeReorderDrop (juce::Point<int> pagePoint)
{
    if (reorderSource == nullptr)
        return;
    const int x = pagePoint.x - rackViewport.getX() + rackViewport.getViewPositionX();
    const int n = slots.size();
    int b = n;
    for (int i = 0; i < n; ++i)
        if (slots[i]->getX() + slots[i]->getWidth() / 2 > x)
        {
            b = i;
            break;
        }
    const int g = slots.indexOf (reorderSource);
    reorderSource = nullptr;
    if (g < 0)
        return;
    // Taking the slot out shifts those after it down by one. With four slots, dragging slot 0 to
    // the gap before slot 3 gives b = 3 and d = 2; dragging slot 3 to the gap before slot 1 gives
    // d = 1. A drop in the gap on either side of the slot gives d = g, and returns before an undo
    // step is opened.
    const int d = juce::jmin (g < b ? b - 1 : b, n - 1);
    if (d == g)
        return;

    ScopedUndoStep step (sources.undo, "Vavavovuz Reorder Module");
    slots.move (g, d);
    if (engine != nullptr)
        engine->moveModule (g, d);
    layoutModules (false);
    // Also moves the EQ instances whose lanes changed with the order, through
    // resolveOeqInstanceId, so the engine must have made its move already.
    writeBayState();
    captureStates();
}

// While a rebuild has suppressUndo set, the state is written without an undo step of its own.
void VavavovuzPanel::recordBypassEdit (const juce::String& transactionName)
{
    if (suppressUndo)
    {
        writeBayState();
        return;
    }
    ScopedUndoStep step (sources.undo, transactionName);
    writeBayState();
}

// Looks for the module's id in the chain as it was before this write, which also tells the lane
// the instance was on. If that was lane 2 and the engine now says lane 0, the instance is moved to
// lane 0. Without a recorded lane nothing is moved.
juce::String VavavovuzPanel::resolveOeqInstanceId (const FXModuleComponent& slot, int position, int lane, const juce::ValueTree& previousChain)
{
    juce::String id;
    int recordedLane = -1;
    for (const auto& child : previousChain)
        if (child.hasType (slotId) && child["type"].toString() == oeqTypeName && child["id"].toString() == slot.moduleId)
        {
            id = child["oeqInstanceId"].toString();
            recordedLane = child.getProperty ("namespaceLane", -1);
            break;
        }
    // No id in the old chain, so whatever instance the state has on this lane is taken. Its lane
    // counts as recorded, which means no move follows.
    if (id.isEmpty())
        if (const auto moduleState = findOeqModuleStateForLane (parameterState.state, lane); moduleState.isValid())
        {
            id = moduleState["oeqInstanceId"].toString();
            recordedLane = lane;
        }

    // A failed move leaves the instance where it was; its id still names it, and dropping the id would
    // cut the module off from its analyser and its routes, so it stays.
    if (id.isNotEmpty() && recordedLane >= 0 && recordedLane != lane && sources.rack != nullptr
        && ! sources.rack->moveOeqInstance (id, position, lane))
        juce::Logger::writeToLog ("FX bay: the EQ instance " + id + " could not move from lane " + juce::String (recordedLane) + " to lane "
                                  + juce::String (lane) + "; it keeps its id");
    return id;
}

// Builds both trees detached from the slots and the engine's table, then swaps them in for the old
// ones. Slots and engine must agree on the order, because lanes and bypass flags are read by
// position.
void VavavovuzPanel::writeBayState()
{
    auto state = parameterState.state;
    // A deep copy, because moving an EQ instance in the loop may change the live tree while later
    // slots still need their old lanes from it.
    const auto previousChain = state.getChildWithName (chainId).createCopy();
    const auto* table = chainTable();

    juce::ValueTree chain (chainId), ui (uiId);
    chain.setProperty ("version", 1, nullptr);
    ui.setProperty ("version", 1, nullptr);
    for (int i = 0; i < slots.size(); ++i)
    {
        const auto& slot = *slots[i];
        const auto* panel = slot.getPanel();
        const int lane = engineLaneAt (i);
        // A placeholder shows no bypass toggle: the engine's flag is the one to keep.
        const bool engineBypass = table != nullptr && i < table->getNumModules() && table->getSlot (i).bypassed;
        juce::ValueTree s (slotId);
        s.setProperty ("type", slot.uiType == kUnknownModuleType ? slot.engineTypeName : moduleTypeName (slot.uiType), nullptr);
        s.setProperty ("id", slot.moduleId, nullptr);
        s.setProperty ("bypass", panel != nullptr ? slot.isBypassShown() : engineBypass, nullptr);
        s.setProperty ("namespaceLane", lane, nullptr);
        if (slot.uiType == kOmbrixEqModuleType && lane >= 0 && lane < 8)
            if (const auto instanceId = resolveOeqInstanceId (slot, i, lane, previousChain); instanceId.isNotEmpty())
                s.setProperty ("oeqInstanceId", instanceId, nullptr);
        chain.appendChild (s, nullptr);

        juce::ValueTree card (cardId);
        card.setProperty ("id", slot.moduleId, nullptr);
        card.setProperty ("expanded", panel != nullptr && panel->expanded, nullptr);
        if (slot.uiType == kOmbrixEqModuleType)
        {
            card.setProperty ("selectedBand", slot.eqSelectedBand, nullptr);
            card.setProperty ("analyzerEnabled", slot.eqAnalyzerEnabled, nullptr);
        }
        ui.appendChild (card, nullptr);
    }
    // Is -1 when no slot is focused.
    ui.setProperty ("focusedIndex", slots.indexOf (focusedSlot), nullptr);

    // Removes every chain and UI tree, not just the first of each, so exactly one pair remains.
    // Going backwards keeps the remaining indices valid.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (const auto child = state.getChild (i); child.hasType (chainId) || child.hasType (uiId))
            state.removeChild (i, nullptr);
    state.appendChild (chain, nullptr);
    state.appendChild (ui, nullptr);
    // Comes last, so the states are captured with the new trees in place.
    captureStates();
}

// Compares the count, then type and id at each position; bypass and lane are not looked at.
// Without an engine or a table there is nothing to follow, so the rack counts as in step.
bool VavavovuzPanel::isInSyncWithEngine() const
{
    const auto* table = chainTable();
    if (engine == nullptr || table == nullptr)
        return true;
    if (slots.size() != table->getNumModules())
        return false;
    for (int i = 0; i < slots.size(); ++i)
    {
        const auto& engineSlot = table->getSlot (i);
        if (slots[i]->uiType != moduleTypeFromName (engineSlot.type) || slots[i]->moduleId != engineSlot.id)
            return false;
    }
    return true;
}

// Transitions, animations and the two slot pointers are cleared before the slots are deleted, as
// they would otherwise refer to deleted components. New slots are appended in engine order, so
// rack and table indices match again.
void VavavovuzPanel::rebuildFromEngine()
{
    const auto* table = chainTable();
    if (engine == nullptr || table == nullptr)
        return;
    // Puts the earlier value back on leaving the function, whichever way it ends.
    const juce::ScopedValueSetter<bool> rebuilding (suppressUndo, true);
    finishFocusTransition();
    animator.cancelAllAnimations (false);
    focusedSlot = nullptr;
    reorderSource = nullptr;
    slots.clear();
    rackContent.removeAllChildren();

    const auto chain = parameterState.state.getChildWithName (chainId);
    const auto ui = parameterState.state.getChildWithName (uiId);
    for (int i = 0; i < table->getNumModules(); ++i)
    {
        const auto& engineSlot = table->getSlot (i);
        // A type this UI cannot show still gets its slot, so the chain written back keeps it.
        auto* slot = createSlot (moduleTypeFromName (engineSlot.type), engineSlot.lane, engineSlot.type, engineSlot.id, slots.size());
        // The engine knows what is bypassed; the saved tree may be from before the edit that changed it.
        if (auto* panel = slot->getPanel())
            panel->bypassButton.setToggleState (engineSlot.bypassed, juce::dontSendNotification);
        if (slot->uiType != kOmbrixEqModuleType)
            continue;
        if (const auto card = savedCardOf (chain, ui, engineSlot.id); card.isValid())
        {
            // A saved band outside 0 to 5 is pulled into range, so 9 becomes 5. A card without
            // these values gives band 0 with the analyser on.
            slot->restoreEqChoice (juce::jlimit (0, 5, (int) card.getProperty ("selectedBand", 0)), card.getProperty ("analyzerEnabled", true));
        }
    }
    layoutModules (true);
    updateCardCounts();
    updateCardStates();
    // The rack shows the chain it was given (a restore, an undo, the engine's own edit) and writes
    // nothing back: the chain and its cards are written when the player edits them here.
}
} // namespace Vavavovuz

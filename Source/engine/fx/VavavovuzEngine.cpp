/*
 * Edits a chain of effect modules on the message thread and hands the edits to the audio side as
 * commands. An edit updates the message-side slot table first, which the lookups and the latency
 * sum read, then goes through pushCommand into a backlog and from there, in order, into a
 * fixed-size fifo. The audio side owns the modules it has taken in and sends removed ones back
 * through a retire queue that the message thread empties. While the audio side stands still, the
 * message thread applies the commands itself under the host's callback lock. tick repeats this
 * housekeeping until nothing waits.
 */
#include "engine/fx/VavavovuzEngine.h"

#include "engine/fx/modules/Chorus.h"
#include "engine/fx/modules/Delay.h"
#include "engine/fx/modules/Distortion.h"
#include "engine/fx/modules/Dynamics.h"
#include "engine/fx/modules/EQ.h"
#include "engine/fx/modules/Fracture.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "engine/fx/modules/Parallax.h"
#include "engine/fx/modules/OmbrixReverb.h"
#include "engine/fx/modules/Phaser.h"
#include "engine/fx/modules/SpectralPrism.h"

using namespace OMBRIX;

using namespace Vavavovuz;

VavavovuzEngine::VavavovuzEngine()
{
    chainOrder.fill (-1);
    // -1 means that no instance of the type is chosen; getActiveModuleId then falls back to the
    // first one in the chain.
    activeOrdinal.fill (-1);
}

VavavovuzEngine::~VavavovuzEngine()
{
    deleteRetiredModules();
}

//==============================================================================
int VavavovuzEngine::typeIndex (const juce::String& typeName) noexcept
{
    // The result also indexes activeOrdinal, so the order of the name table decides which entry
    // belongs to which type. The match is exact, including case.
    for (int i = 0; i < Vavavovuz::kNumFxModuleTypes; ++i)
        if (typeName == Vavavovuz::kFxModuleTypeNames[(size_t) i])
            return i;

    return -1;
}

// Allocates, so it belongs on the message thread. Its names must agree with the table typeIndex
// searches: changesStructure skips a request by that table, replaceChain by a null result here,
// and both must count the same positions.
std::unique_ptr<FXModule> VavavovuzEngine::createModule (const juce::String& typeName)
{
    if (typeName == "Distortion")
        return std::make_unique<Distortion>();
    if (typeName == "EQ")
        return std::make_unique<EQ>();
    if (typeName == "Delay")
        return std::make_unique<Delay>();
    if (typeName == "Reverb")
        return std::make_unique<OmbrixReverb>();
    if (typeName == "Chorus")
        return std::make_unique<Chorus>();
    if (typeName == "Phaser")
        return std::make_unique<Phaser>();
    if (typeName == "Parallax")
        return std::make_unique<Parallax>();
    if (typeName == "Fracture")
        return std::make_unique<Fracture>();
    if (typeName == "Prism")
        return std::make_unique<SpectralPrism>();
    if (typeName == "OmbrixEQ")
        return std::make_unique<OMBRIX::DSP::OmbrixEQ>();
    if (typeName == "Dynamics")
        return std::make_unique<Dynamics>();

    // An unknown name gives null; addModuleAt then returns an empty id and replaceChain passes
    // over the request.
    return nullptr;
}

//==============================================================================
juce::String VavavovuzEngine::addModule (int position, const juce::String& typeName)
{
    return addModuleAt (position, typeName, -1);
}

// Does everything that can fail (room, lane, type) before it touches the slot table, so an empty
// result means the chain is unchanged. The table and the command then carry the same id, position
// and lane.
juce::String VavavovuzEngine::addModuleAt (int position, const juce::String& typeName, int preferredLane)
{
    if (numSlots >= kMaxModules)
        return {};

    const auto laneIsFree = [this] (int lane)
    {
        for (int i = 0; i < numSlots; ++i)
            if (slots[(size_t) i].lane == lane)
                return false;

        return true;
    };

    auto lane = -1;

    // The unsigned cast turns -1 into a huge value, so one comparison rejects both negative and
    // too large lanes. A rejected or occupied lane falls through to the lowest free one.
    if ((unsigned int) preferredLane < (unsigned int) kNumFxLanes && laneIsFree (preferredLane))
        lane = preferredLane;

    for (int candidate = 0; lane < 0 && candidate < kNumFxLanes; ++candidate)
        if (laneIsFree (candidate))
            lane = candidate;

    if (lane < 0)
        return {};

    auto module = createModule (typeName);

    if (module == nullptr)
        return {};

    // Prepared here, before the audio thread can see it.
    if (prepared)
        module->prepare (spec);

    // fetch_add returns the value before the increment, so a counter at 5 gives "Delay_5" and the
    // next module of whatever type gets 6. Ids therefore stay distinct when a type is removed and
    // added again.
    const auto id = typeName + "_" + juce::String (moduleIdCounter.fetch_add (1));
    position = juce::jlimit (0, numSlots, position);

    // Shifts from the end downwards so that no slot is overwritten before it has been copied. With
    // three modules, a requested position of 9 was clamped to 3 and nothing moves.
    for (int i = numSlots; i > position; --i)
        slots[(size_t) i] = slots[(size_t) (i - 1)];

    // The raw pointer has to be taken before the module moves into the command below, after which
    // the local pointer is null.
    slots[(size_t) position] = { id, typeName, module.get(), false, lane };
    ++numSlots;

    // The first instance of a type becomes its active one; an existing choice keeps its ordinal.
    if (const auto type = typeIndex (typeName); type >= 0 && activeOrdinal[(size_t) type] == -1)
        activeOrdinal[(size_t) type] = 0;

    VavavovuzCommand command;
    command.kind = VavavovuzCommand::insert;
    command.id = id;
    command.type = typeName;
    command.position = position;
    command.lane = lane;
    command.module = std::move (module);
    pushCommand (std::move (command));

    chainChanged();
    return id;
}

// Either keeps every module or builds every module anew, as changesStructure decides. Delay, EQ
// replaced by Delay, EQ, Chorus builds three modules, whereas the same types with other lanes or
// bypass values keep the running ones. The result counts built modules, so 0 can also mean that
// only lanes or bypass changed, or that the chain was emptied.
int VavavovuzEngine::replaceChain (const std::vector<VavavovuzChainRequest>& requests)
{
    std::array<VavavovuzChainSlot, kMaxModules> newSlots;
    std::array<bool, kNumFxLanes> laneTaken {};
    VavavovuzCommand command;
    command.kind = VavavovuzCommand::replace;
    auto count = 0;
    auto built = 0;
    auto changed = false;
    const auto buildsAnew = changesStructure (requests);

    for (const auto& request : requests)
    {
        if (count >= kMaxModules)
            break;

        // Lanes are given out in request order: preferred lanes 2, 2, -1 become 2, 0, 1. A
        // fallback can also take a lane that a later request names, and that request then falls
        // back in turn.
        auto lane = (unsigned int) request.lane < (unsigned int) kNumFxLanes && ! laneTaken[(size_t) request.lane] ? request.lane : -1;

        for (int candidate = 0; lane < 0 && candidate < kNumFxLanes; ++candidate)
            if (! laneTaken[(size_t) candidate])
                lane = candidate;

        auto& plan = command.chain[(size_t) count];
        const auto keeps = ! buildsAnew && count < numSlots && slots[(size_t) count].type == request.type;

        if (keeps)
        {
            const auto& kept = slots[(size_t) count];
            // The plan's module stays null here, which tells the audio side to keep the module
            // with this id instead of taking a new one.
            plan.id = kept.id;
            newSlots[(size_t) count] = { kept.id, kept.type, kept.module, request.bypassed, lane };
            changed = changed || kept.lane != lane || kept.bypassed != request.bypassed;
        }
        else
        {
            plan.module = createModule (request.type);

            // Neither count nor laneTaken has changed yet, so the next request reuses this plan
            // entry and may get the same lane.
            if (plan.module == nullptr)
                continue;

            // Prepared here, before the audio thread can see it.
            if (prepared)
                plan.module->prepare (spec);

            plan.id = request.type + "_" + juce::String (moduleIdCounter.fetch_add (1));
            newSlots[(size_t) count] = { plan.id, request.type, plan.module.get(), request.bypassed, lane };
            ++built;
            changed = true;
        }

        plan.type = request.type;
        plan.lane = lane;
        plan.bypassed = request.bypassed;
        laneTaken[(size_t) lane] = true;
        ++count;
    }

    // Catches a chain that only got shorter, such as an empty request list, where the loop above
    // never sets changed.
    changed = changed || count != numSlots;

    for (int type = 0; type < Vavavovuz::kNumFxModuleTypes; ++type)
    {
        auto present = false;

        for (int i = 0; i < count && ! present; ++i)
            present = newSlots[(size_t) i].type == Vavavovuz::kFxModuleTypeNames[(size_t) type];

        // The choice goes back to the first instance of each type present, even when the chain
        // itself turns out unchanged and the method returns just below.
        activeOrdinal[(size_t) type] = present ? 0 : -1;
    }

    if (! changed)
        return 0;

    // An EQ that leaves the chain or changes lane stops feeding the analyser before the swap.
    for (int i = 0; i < numSlots; ++i)
    {
        // Compares position by position: after a rebuild all ids are new, so every old EQ is
        // unbound. The old pointers are still valid here because the command that retires those
        // modules is queued only further down.
        const auto& old = slots[(size_t) i];
        const auto stays = i < count && newSlots[(size_t) i].id == old.id && newSlots[(size_t) i].lane == old.lane;

        if (auto* eq = dynamic_cast<OMBRIX::DSP::OmbrixEQ*> (old.module); eq != nullptr && ! stays)
            eq->clearAnalyserBinding();
    }

    slots = newSlots;
    numSlots = count;
    command.chainSize = count;
    pushCommand (std::move (command));

    chainChanged();
    return built;
}

// Walks the requests against the slot table and compares only the types and their order. Lanes and
// bypass values do not count, since a kept module can take new ones.
bool VavavovuzEngine::changesStructure (const std::vector<VavavovuzChainRequest>& requests) const noexcept
{
    auto count = 0;

    for (const auto& request : requests)
    {
        // The requests replaceChain passes over, it passes over here too.
        if (count >= kMaxModules)
            break;

        if (typeIndex (request.type) < 0)
            continue;

        if (count >= numSlots || slots[(size_t) count].type != request.type)
            return true;

        ++count;
    }

    // Every counted request matched, so only leftover slots at the end can still make a
    // difference.
    return count != numSlots;
}

void VavavovuzEngine::removeModule (const juce::String& moduleIdToRemove)
{
    // A copy: the caller's id may be the slot's own, which the removal overwrites.
    const auto moduleId = moduleIdToRemove;
    const auto position = indexOfModule (moduleId);

    if (position < 0)
        return;

    const auto typeName = slots[(size_t) position].type;
    // Has to be read before the slots close up, because it counts the instances of the type ahead
    // of this position.
    const auto removedOrdinal = ordinalAmongType (position);

    for (int i = position; i < numSlots - 1; ++i)
        slots[(size_t) i] = slots[(size_t) (i + 1)];

    slots[(size_t) --numSlots] = {};

    if (const auto type = typeIndex (typeName); type >= 0)
    {
        auto remaining = 0;

        for (int i = 0; i < numSlots; ++i)
            if (slots[(size_t) i].type == typeName)
                ++remaining;

        // Removing the active instance makes the next one of the type (or the new last one) active.
        auto& active = activeOrdinal[(size_t) type];

        // Three instances with ordinal 1 active: removing ordinal 0 gives 0, the same module;
        // removing 1 leaves 1, now the next module. With ordinal 2 active and removed, the minimum
        // of 2 and 1 gives 1, the new last one. An ordinal of -1 stays -1 while instances remain.
        if (remaining == 0)
            active = -1;
        else if (active != -1 && removedOrdinal < active)
            --active;
        else if (active != -1)
            active = juce::jmin (active, remaining - 1);
    }

    VavavovuzCommand command;
    command.kind = VavavovuzCommand::remove;
    command.id = moduleId;
    pushCommand (std::move (command));

    chainChanged();
}

void VavavovuzEngine::moveModule (int fromPosition, int toPosition)
{
    if (fromPosition < 0 || fromPosition >= numSlots || toPosition < 0 || toPosition >= numSlots
        || fromPosition == toPosition)
        return;

    auto moved = slots[(size_t) fromPosition];
    const auto step = toPosition > fromPosition ? 1 : -1;

    // Each slot between the two positions moves one place towards the gap. Moving 0 to 2 in A, B,
    // C gives B, C, A; the negative step does the mirror image.
    for (int i = fromPosition; i != toPosition; i += step)
        slots[(size_t) i] = slots[(size_t) (i + step)];

    slots[(size_t) toPosition] = moved;

    VavavovuzCommand command;
    command.kind = VavavovuzCommand::move;
    // This command names positions, not an id, so it is right only if the commands queued before
    // it have been applied first. The queue's order must be kept.
    command.position = fromPosition;
    command.target = toPosition;
    pushCommand (std::move (command));

    chainChanged();
}

void VavavovuzEngine::setModuleBypassed (const juce::String& moduleId, bool shouldBeBypassed)
{
    const auto position = indexOfModule (moduleId);

    if (position < 0)
        return;

    slots[(size_t) position].bypassed = shouldBeBypassed;

    VavavovuzCommand command;
    command.kind = VavavovuzCommand::bypass;
    command.id = moduleId;
    command.flag = shouldBeBypassed;
    pushCommand (std::move (command));

    chainChanged();
}

//==============================================================================
int VavavovuzEngine::indexOfModule (const juce::String& moduleId) const noexcept
{
    for (int i = 0; i < numSlots; ++i)
        if (slots[(size_t) i].id == moduleId)
            return i;

    return -1;
}

// Counts the earlier slots of the same type: in Delay, EQ, Delay the last position has ordinal 1.
// The position must be a used slot.
int VavavovuzEngine::ordinalAmongType (int position) const noexcept
{
    auto ordinal = 0;

    for (int i = 0; i < position; ++i)
        if (slots[(size_t) i].type == slots[(size_t) position].type)
            ++ordinal;

    return ordinal;
}

void VavavovuzEngine::setActiveModule (const juce::String& typeName, const juce::String& moduleId)
{
    const auto type = typeIndex (typeName);

    if (type < 0)
        return;

    if (moduleId.isEmpty())
    {
        activeOrdinal[(size_t) type] = -1;
        return;
    }

    const auto position = indexOfModule (moduleId);

    // An id that is unknown or belongs to another type leaves the present choice alone.
    if (position >= 0 && slots[(size_t) position].type == typeName)
        activeOrdinal[(size_t) type] = ordinalAmongType (position);
}

juce::String VavavovuzEngine::getActiveModuleId (const juce::String& typeName) const
{
    const auto type = typeIndex (typeName);

    if (type < 0)
        return {};

    auto wanted = juce::jmax (0, activeOrdinal[(size_t) type]);

    // The short-circuit matters: wanted drops only on slots of this type. In Delay, EQ, Delay with
    // ordinal 1, the first Delay lowers it to 0, the EQ leaves it, and the second Delay matches.
    for (int i = 0; i < numSlots; ++i)
        if (slots[(size_t) i].type == typeName && wanted-- == 0)
            return slots[(size_t) i].id;

    return {};
}

// The pointer is a view of a module the audio side owns; it must not be kept past an edit that
// removes the module.
FXModule* VavavovuzEngine::findActiveModule (const juce::String& typeName) const
{
    const auto id = getActiveModuleId (typeName);
    const auto position = id.isEmpty() ? -1 : indexOfModule (id);
    return position >= 0 ? slots[(size_t) position].module : nullptr;
}

Chorus* VavavovuzEngine::findFirstChorus() const noexcept
{
    for (int i = 0; i < numSlots; ++i)
        if (auto* chorus = dynamic_cast<Chorus*> (slots[(size_t) i].module))
            return chorus;

    return nullptr;
}

Phaser* VavavovuzEngine::findFirstPhaser() const noexcept
{
    for (int i = 0; i < numSlots; ++i)
        if (auto* phaser = dynamic_cast<Phaser*> (slots[(size_t) i].module))
            return phaser;

    return nullptr;
}

OMBRIX::DSP::OmbrixEQ* VavavovuzEngine::findOeqAtLane (const juce::String& typeName, int lane) const noexcept
{
    for (int i = 0; i < numSlots; ++i)
    {
        const auto& slot = slots[(size_t) i];

        // Both the stored type name and the actual class must match, so a module of another class
        // on that lane is never returned.
        if (slot.type == typeName && slot.lane == lane)
            if (auto* eq = dynamic_cast<OMBRIX::DSP::OmbrixEQ*> (slot.module))
                return eq;
    }

    return nullptr;
}

// Adds up the message-side table, so an edit or a bypass counts at once, even while its command
// still waits. Bypassed modules add nothing.
int VavavovuzEngine::getLatencySamples() const noexcept
{
    auto latency = 0;

    for (int i = 0; i < numSlots; ++i)
        if (const auto& slot = slots[(size_t) i]; slot.module != nullptr && ! slot.bypassed)
            latency += slot.module->getLatencySamples();

    return latency;
}

//==============================================================================
void VavavovuzEngine::prepareToPlay (const juce::dsp::ProcessSpec& newSpec)
{
    // Set before the waiting commands are applied and the cells prepared. Modules added earlier,
    // while prepared was false, get their first prepare in the loop below.
    spec = newSpec;
    prepared = true;

    // Everything waiting, so no module reaches the audio side unprepared.
    applyEveryPendingCommand();

    for (int i = 0; i < audioCount; ++i)
    {
        if (auto* module = getAudioCell (i).module.get())
        {
            // Awake, it runs its quiet time again, so its ramps reach their values before it sleeps.
            module->prepare (spec);
            module->wake();
        }
    }

    for (auto& blocker : inputDcBlockers)
    {
        blocker.setSampleRate (spec.sampleRate);
        blocker.reset();
    }

    inputDcSettled = outputSilent = true;
}

// True asks for further ticks. Retired modules go first, which gives the audio side room to retire
// more when the waiting commands are applied. pushCommand sets the idle count back to 0, so a new
// edit restarts the wait.
bool VavavovuzEngine::tick()
{
    deleteRetiredModules();
    flushCommandBacklog();
    applyCommandsWhileAudioIsIdle();

    // The audio side retires a module while it applies the command that removes it, so once no command
    // waits and nothing is left to delete for a few ticks, the edit is done.
    idleTicks = getNumPendingCommands() == 0 && retireFifo.getNumReady() == 0 ? idleTicks + 1 : 0;
    return idleTicks < kIdleTicksBeforeStop;
}

void VavavovuzEngine::chainChanged()
{
    if (onChainChanged)
        onChainChanged();
}

void VavavovuzEngine::deleteRetiredModules()
{
    // The scope hands the entries back to the fifo only when it is destroyed, after the loop has
    // emptied them all. Each module is deleted as its local copy goes out of scope, on the calling
    // thread.
    const auto scope = retireFifo.read (retireFifo.getNumReady());

    // Moved out, so the slot is empty again before the audio side may write it.
    scope.forEach ([this] (int index)
                   { auto retired = std::move (retireQueue[(size_t) index]); });
}

int VavavovuzEngine::getNumPendingCommands() const noexcept
{
    return commandFifo.getNumReady() + (int) commandBacklog.size();
}

//==============================================================================
void VavavovuzEngine::pushCommand (VavavovuzCommand&& command)
{
    queuedCommands.fetch_add (1, std::memory_order_acq_rel);
    flushCommandBacklog();
    // Goes behind whatever still waits, never straight into the fifo, so commands cannot overtake
    // one another. A full fifo delays a command in the backlog but does not drop it.
    commandBacklog.push_back (std::move (command));
    flushCommandBacklog();
    applyCommandsWhileAudioIsIdle();

    idleTicks = 0;
    if (ticks != nullptr)
        ticks->requestTicks();
}

void VavavovuzEngine::flushCommandBacklog()
{
    while (! commandBacklog.empty() && commandFifo.getFreeSpace() > 0)
    {
        writeCommand (commandBacklog.front());
        // Frees on this thread whatever the swap in writeCommand brought back from the queue
        // entry.
        commandBacklog.pop_front();
    }
}

// Needs a free entry, which flushCommandBacklog checks: with a full fifo the scope yields no index
// and the command would be popped without having been sent.
void VavavovuzEngine::writeCommand (VavavovuzCommand& command)
{
    const auto scope = commandFifo.write (1);

    scope.forEach ([this, &command] (int index)
                   {
        auto& slot = commandQueue[(size_t) index];
        slot.kind = command.kind;
        // Swapping sends the entry's leftover strings back into the command, where this thread
        // frees them. Plain assignment would release or share string storage that the audio side
        // also handles.
        slot.id.swapWith (command.id);
        slot.type.swapWith (command.type);
        slot.position = command.position;
        slot.target = command.target;
        slot.flag = command.flag;
        slot.lane = command.lane;
        slot.chainSize = command.chainSize;

        for (size_t i = 0; i < slot.chain.size(); ++i)
        {
            auto& to = slot.chain[i];
            auto& from = command.chain[i];
            to.id.swapWith (from.id);
            to.type.swapWith (from.type);
            std::swap (to.module, from.module);
            to.lane = from.lane;
            to.bypassed = from.bypassed;
        }

        // A module still in the slot is an insert the audio side could not place; it is freed here.
        std::swap (slot.module, command.module); });
}

void VavavovuzEngine::applyCommandsWhileAudioIsIdle()
{
    // Without a callback lock there is no way to keep the audio callback out, so the commands wait
    // for the audio side or for prepareToPlay.
    if (audioCallbackLock == nullptr || getNumPendingCommands() == 0)
        return;

    if (! audioSideIsIdle())
        return;

    // Holding the lock the host takes around every callback, this thread is the audio side for a moment.
    const juce::ScopedTryLock lock (*audioCallbackLock);

    if (! lock.isLocked())
        return;

    applyEveryPendingCommand();
}

bool VavavovuzEngine::audioSideIsIdle() noexcept
{
    // The audio side is idle once its count of drains has stood still for kAudioIdleMs, as seen
    // from here: a count seen moving restarts the wait.
    const auto now = juce::Time::getMillisecondCounter();
    // Relaxed ordering is enough, as the count only shows movement and guards no data; the
    // callback lock does that. The first look after a drain always answers false, however long ago
    // that drain was, so at least one more call is needed.
    if (const auto drained = drainCount.load (std::memory_order_relaxed); drained != seenDrainCount)
    {
        seenDrainCount = drained;
        seenDrainMs = now;
        return false;
    }
    return now - seenDrainMs >= kAudioIdleMs;
}

// Takes the audio side's place as reader of the command fifo, so no audio callback may run
// meanwhile. Also drains the backlog, which can hold more than the fifo has room for.
void VavavovuzEngine::applyEveryPendingCommand()
{
    flushCommandBacklog();

    // Retired modules are deleted between rounds, so a full retire queue never stops this for good.
    while (getNumPendingCommands() > 0)
    {
        const auto queuedBefore = commandFifo.getNumReady();
        applyQueuedCommands();
        const auto applied = commandFifo.getNumReady() < queuedBefore;
        deleteRetiredModules();
        flushCommandBacklog();

        // A round that took nothing from the fifo would repeat forever, so the rest stays queued
        // for a later call.
        if (! applied)
            break;
    }
}

/*
 * Decides from live parameter values whether a Note DNA target, or one choice of a discrete
 * target, applies in the present sound. The sound-wide and the per-note query both work out which
 * envelopes run as MSEG and which oscillators run granular, then map the target's availability
 * context to a yes or no. The per-note query lays the note's stored locks over the parameters
 * first, asking isDiscreteValueAvailable whether a locked choice counts, and leaves contexts it
 * does not handle to the caller's callback. Routing questions combine slotSnapshot with the note's
 * route locks, so they judge the routes as that note has them.
 */
#include "processor/notedna/NoteDnaAvailabilityRules.h"

#include "processor/notedna/NoteDnaCompiler.h"
#include "engine/notedna/NoteDnaRouteLocks.h"
#include "processor/notedna/NoteDnaTreeEdits.h"

#include <cmath>
#include <memory>

namespace OMBRIX::Processor
{
using namespace OMBRIX::NoteDNA;
using Ctx = NoteDnaAvailability;

namespace
{
// Indexed by envelope 0..3. The per-note code pairs entry e with target id AMP_MODE_SWITCH + e, so
// the order here must match those ids.
const char* const kModeSwitch[] = { "AMP_MODE_SWITCH", "FILTER_MODE_SWITCH", "MOD1_MODE_SWITCH", "MOD2_MODE_SWITCH" };
// The amp envelope has no play mode parameter; its null entry makes playMode (0) return 0.
const char* const kPlayMode[] = { nullptr, "FILTER_MSEG_PLAY_MODE", "MOD1_MSEG_PLAY_MODE", "MOD2_MSEG_PLAY_MODE" };
const char* const kEngine[] = { "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE" };
const char* const kGrainSwitch[] = { "OSC1_ZEROZIZODA_ENABLE", "OSC2_ZEROZIZODA_ENABLE" };
const char* const kDnaFluxSwitch[] = { "OSC1_DNAFLUX_ENABLE", "OSC2_DNAFLUX_ENABLE" };
// The target ids of the switches in kGrainSwitch, in the same oscillator order: locks are found by
// target id, parameters by name.
constexpr int kGrainSwitchTarget[] = { OSC1_ZEROZIZODA_ENABLE, OSC2_ZEROZIZODA_ENABLE };

// Slots count from 0 in code and from 1 in parameter ids: slot 0 with "_SRC" gives "MOD1_SRC".
juce::String slotId (int k, const char* suffix)
{
    return "MOD" + juce::String (k + 1) + suffix;
}

// True for a destination that is another route's depth. The 32 values 191..222 stand for slots
// 0..31, so callers subtract 191 to get the slot: 193 is slot 2.
bool isRouteDepth (int d) noexcept
{
    return d >= 191 && d <= 222;
}

// Covers the depth targets and the block of source, destination and grain destination targets.
// Both tests rely on the ids of each block being contiguous.
bool isRoutingTarget (int t) noexcept
{
    return (t >= MOD1_DEPTH && t < MOD1_DEPTH + kNumRouteSlots) || (t >= MOD1_SRC && t <= MOD32_GRAIN_DST);
}
} // namespace

// Keeps a reference to the state and raw pointers to its parameter values, so the state must
// outlive this object.
NoteDnaAvailabilityRules::NoteDnaAvailabilityRules (juce::AudioProcessorValueTreeState& stateToUse,
                                                    std::function<bool (int)> dnaFluxFlagToUse,
                                                    std::function<bool (int)> msegShapePresentToUse)
    : state (stateToUse),
      dnaFluxFlag (std::move (dnaFluxFlagToUse)),
      msegShapePresent (std::move (msegShapePresentToUse))
{
    // Looking the slots up here spares each routing question building the id strings and searching
    // the state again. The lane is a property of the state tree, not a parameter, so only its
    // identifier is kept.
    for (int k = 0; k < kNumRouteSlots; ++k)
    {
        auto& slot = slotParameters[(size_t) k];
        slot.source = state.getRawParameterValue (slotId (k, "_SRC"));
        slot.destination = state.getRawParameterValue (slotId (k, "_DST"));
        slot.grainDestination = state.getRawParameterValue (slotId (k, "_GRAIN_DST"));
        slot.diverUrorDestination = state.getRawParameterValue (slotId (k, "_FL_DST"));
        slot.lane = juce::Identifier (slotId (k, "_LANE"));
    }
}

float NoteDnaAvailabilityRules::value (const juce::String& parameterId) const
{
    const auto* raw = state.getRawParameterValue (parameterId);
    return raw != nullptr ? raw->load() : 0.0f;
}

// Choices are stored as floats, so the value is rounded rather than cut: 1.9999 reads as choice 2,
// not 1.
int NoteDnaAvailabilityRules::rounded (const juce::String& parameterId) const
{
    return (int) std::nearbyint (value (parameterId));
}

// Without a callback no envelope has a shape, so none counts as running an MSEG.
bool NoteDnaAvailabilityRules::shapePresent (int e) const
{
    return msegShapePresent && msegShapePresent (e);
}

int NoteDnaAvailabilityRules::playMode (int e) const
{
    return kPlayMode[e] != nullptr ? rounded (kPlayMode[e]) : 0;
}

int NoteDnaAvailabilityRules::engine (int o) const
{
    return rounded (kEngine[o]);
}

RouteSlots NoteDnaAvailabilityRules::slotSnapshot() const
{
    RouteSlots slots {};

    // A parameter the state lacks reads 0.
    const auto read = [] (const std::atomic<float>* value)
    { return value != nullptr ? (int) std::nearbyint (value->load()) : 0; };

    for (int k = 0; k < kNumRouteSlots; ++k)
    {
        auto& s = slots[(size_t) k];
        const auto& p = slotParameters[(size_t) k];
        s.src = read (p.source);
        s.dst = read (p.destination);
        s.grainDst = read (p.grainDestination);
        s.flDst = read (p.diverUrorDestination);
        // A slot with no stored lane reads -1, which keeps it apart from lane 0.
        s.lane = (int) state.state.getProperty (p.lane, -1);
    }

    return slots;
}

bool NoteDnaAvailabilityRules::isTargetAvailable (int t) const
{
    std::array<bool, 4> mseg {};

    // An envelope counts as MSEG only with its switch at 1 and a shape present. With the switch on
    // but no shape, its DAHDSR targets stay available.
    for (int e = 0; e < 4; ++e)
        mseg[(size_t) e] = rounded (kModeSwitch[e]) == 1 && shapePresent (e);

    // Play mode 0 offers the time targets and any other mode the synced ones, so for one envelope
    // the two are never both true.
    const auto msegTime = [&] (int e)
    { return mseg[(size_t) e] && playMode (e) == 0; };
    const auto synced = [&] (int e)
    { return mseg[(size_t) e] && playMode (e) != 0; };
    const auto dnaFlux = [&] (int o)
    { return value (kDnaFluxSwitch[o]) > 0.5f && dnaFluxFlag && dnaFluxFlag (o); };
    const auto granular = [&] (int o)
    { return engine (o) == 2 && value (kGrainSwitch[o]) > 0.5f; };

    // The switch has no default: an availability number that matches no case falls through to the
    // test below it.
    switch ((Ctx) getNoteDnaTarget (t).availability)
    {
        case Ctx::Always: return true;
        case Ctx::Osc1DnaFlux: return dnaFlux (0);
        case Ctx::Osc2DnaFlux: return dnaFlux (1);
        case Ctx::AmpDahdsr: return ! mseg[0];
        case Ctx::FilterDahdsr: return ! mseg[1];
        case Ctx::Mod1Dahdsr: return ! mseg[2];
        case Ctx::Mod2Dahdsr: return ! mseg[3];
        case Ctx::AmpMsegTime: return mseg[0];
        case Ctx::FilterMsegTime: return msegTime (1);
        case Ctx::Mod1MsegTime: return msegTime (2);
        case Ctx::Mod2MsegTime: return msegTime (3);
        case Ctx::AnyMsegTime: return mseg[0] || msegTime (1) || msegTime (2) || msegTime (3);
        case Ctx::Osc1SampleEngine: return engine (0) == 2;
        case Ctx::Osc2SampleEngine: return engine (1) == 2;
        // The plain sample playback targets and the granular ones exclude each other; both need
        // engine 2.
        case Ctx::Osc1SamplePlayback: return engine (0) == 2 && ! granular (0);
        case Ctx::Osc2SamplePlayback: return engine (1) == 2 && ! granular (1);
        case Ctx::Osc1Granular: return granular (0);
        case Ctx::Osc2Granular: return granular (1);
        case Ctx::ModRouteActive:
        {
            // Keeps k within the slots before parameter ids are built from it. The route then
            // needs a source and at least one of its three kinds of destination.
            if (t < MOD1_DEPTH || t >= MOD1_DEPTH + kNumRouteSlots)
                return false;

            const auto k = t - MOD1_DEPTH;
            return rounded (slotId (k, "_SRC")) != 0
                   && (rounded (slotId (k, "_DST")) != 0 || rounded (slotId (k, "_GRAIN_DST")) != 0
                       || rounded (slotId (k, "_FL_DST")) != 0);
        }
        case Ctx::Osc1VirtualAnalog: return engine (0) == 0;
        case Ctx::Osc2VirtualAnalog: return engine (1) == 0;
        case Ctx::Osc1Wavetable: return engine (0) != 0 && engine (0) != 2;
        case Ctx::Osc2Wavetable: return engine (1) != 0 && engine (1) != 2;
        case Ctx::AmpMsegActive: return mseg[0];
        case Ctx::FilterMsegActive: return mseg[1];
        case Ctx::Mod1MsegActive: return mseg[2];
        case Ctx::Mod2MsegActive: return mseg[3];
        case Ctx::FilterMsegSynced: return synced (1);
        case Ctx::Mod1MsegSynced: return synced (2);
        case Ctx::Mod2MsegSynced: return synced (3);
    }

    // Contexts 23 and 24 follow the sample engine; any value above 31 is never available.
    const auto c = getNoteDnaTarget (t).availability;
    return c == 23 || c == 24 ? engine (c - 23) == 2 : false;
}

bool NoteDnaAvailabilityRules::isTargetAvailableOnNote (int t, int note, const std::function<bool (int)>& targetAvailable) const
{
    if (note < 0 || note > 127)
        return false;

    // The locks are read from the live tree rather than a copy of the whole state: only the message
    // thread changes the "NoteDNA" child, and copying every parameter for each of the target menu's
    // 296 questions would not fit an editor frame.
    const auto views = readNoteDnaNoteLocks (state.state, (std::uint32_t) note);

    // The choice a discrete target takes on the note: its first stored lock when allowed, else the parameter's.
    const auto effectiveChoice = [&] (int d, int current)
    {
        // The first lock on the target settles the choice. If its index is not allowed, the
        // parameter's value stands and later locks on the same target are not tried.
        for (const auto& view : views)
            if (view.known && view.targetId == d)
                return isDiscreteValueAvailable (d, note, view.nativeIndex) ? view.nativeIndex : current;

        return current;
    };

    std::array<bool, 4> mseg {};

    for (int e = 0; e < 4; ++e)
        mseg[(size_t) e] = effectiveChoice (AMP_MODE_SWITCH + e, rounded (kModeSwitch[e])) == 1 && shapePresent (e);

    std::array<bool, 2> granular {};

    // Only the grain switch can be changed by a lock here; the engine type comes from the
    // parameter.
    for (int o = 0; o < 2; ++o)
        granular[(size_t) o] = engine (o) == 2 && effectiveChoice (kGrainSwitchTarget[o], rounded (kGrainSwitch[o])) != 0;

    if (isRoutingTarget (t))
    {
        // Gathers the note's known locks into the record form applyNoteDnaRouteLocks takes,
        // without compiling the whole tree. The capacity test comes before each write, so the
        // array is never overrun.
        NoteDnaNoteLocks locks;

        for (const auto& view : views)
        {
            if (locks.count >= NoteDnaNoteLocks::kMaxLocks)
                break;

            if (! view.known)
                continue;

            auto& lock = locks.locks[locks.count];
            lock.targetId = view.targetId;
            lock.mode = view.absolute ? 1 : 0;

            if (getNoteDnaTarget (view.targetId).isDiscrete != 0)
                lock.setIndex (view.nativeIndex);
            else
                lock.setFloat (view.value);

            // The map must get the lock's index before count moves on: the first lock is stored as
            // slot 0 and leaves count at 1.
            locks.slotOfTarget[view.targetId] = locks.count;
            ++locks.count;
        }

        const auto slots = applyNoteDnaRouteLocks (slotSnapshot(), locks);
        const auto k = modulationSlotOfNoteDnaTarget (t);

        if (! isVoiceLevelSlot (slots, k))
            return false;

        // Source and destination targets need no more than a voice-level slot. What follows
        // concerns depth targets only.
        if (t >= MOD1_SRC)
            return true;

        const auto& r = slots[(size_t) k];

        if (! isNoteModulationSource (r.src))
            return false;

        // A grain destination takes precedence over the ordinary one. Values 1..9 belong to the
        // first oscillator and higher ones to the second, so 12 needs granular[1].
        if (r.grainDst != 0)
            return r.grainDst >= 1 && granular[r.grainDst <= 9 ? 0 : 1];

        if (isVoiceModulationDestination (r.dst))
            return true;

        // The route drives another route's depth: destination 196 leads to slot 5. A route aimed
        // at its own depth is refused.
        if (isRouteDepth (r.dst) && r.dst - 191 != k)
        {
            const auto& q = slots[(size_t) (r.dst - 191)];

            // Only one such link is followed. If the driven route itself ends at a depth, and has
            // no grain destination, the answer is false.
            if (q.grainDst != 0 || ! isRouteDepth (q.dst))
                return isVoiceLevelRoute (q, granular[0], granular[1]);
        }

        return false;
    }

    const auto msegTime = [&] (int e)
    { return mseg[(size_t) e] && playMode (e) == 0; };

    // Repeats the sound-wide rules with the note's own mseg and granular values for the contexts
    // that locks can change.
    switch ((Ctx) getNoteDnaTarget (t).availability)
    {
        case Ctx::AmpDahdsr: return ! mseg[0];
        case Ctx::FilterDahdsr: return ! mseg[1];
        case Ctx::Mod1Dahdsr: return ! mseg[2];
        case Ctx::Mod2Dahdsr: return ! mseg[3];
        case Ctx::AmpMsegTime:
        case Ctx::AmpMsegActive: return mseg[0];
        case Ctx::FilterMsegTime: return msegTime (1);
        case Ctx::Mod1MsegTime: return msegTime (2);
        case Ctx::Mod2MsegTime: return msegTime (3);
        case Ctx::AnyMsegTime: return mseg[0] || msegTime (1) || msegTime (2) || msegTime (3);
        case Ctx::Osc1SamplePlayback: return engine (0) == 2 && ! granular[0];
        case Ctx::Osc2SamplePlayback: return engine (1) == 2 && ! granular[1];
        case Ctx::Osc1Granular: return granular[0];
        case Ctx::Osc2Granular: return granular[1];
        case Ctx::FilterMsegActive: return mseg[1];
        case Ctx::Mod1MsegActive: return mseg[2];
        case Ctx::Mod2MsegActive: return mseg[3];
        case Ctx::FilterMsegSynced: return mseg[1] && playMode (1) != 0;
        case Ctx::Mod1MsegSynced: return mseg[2] && playMode (2) != 0;
        case Ctx::Mod2MsegSynced: return mseg[3] && playMode (3) != 0;
        default: break;
    }

    // Without a callback, the remaining contexts count as available.
    return targetAvailable ? targetAvailable (t) : true;
}

bool NoteDnaAvailabilityRules::isDiscreteValueAvailable (int t, int note, int index) const
{
    // These choices have fixed ranges, so neither the note nor the state is consulted.
    switch (t)
    {
        case OSC1_UNISON_MODE:
        case OSC2_UNISON_MODE: return index >= 0 && index <= 6;
        case OSC1_WARP_MODE:
        case OSC2_WARP_MODE: return index >= 0 && index <= 7;
        case OSC1_ZEROZIZODA_ENABLE:
        case OSC2_ZEROZIZODA_ENABLE: return index == 0 || index == 1;
        default: break;
    }

    // Choice 0 is always allowed; choice 1 needs a shape to play, in line with how the queries
    // above decide that an envelope runs as MSEG.
    if (t >= AMP_MODE_SWITCH && t < AMP_MODE_SWITCH + 4)
        return index == 0 || (index == 1 && shapePresent (t - AMP_MODE_SWITCH));

    // Other discrete targets get no check here; the rest of the method is about routing choices.
    if (t < MOD1_SRC || t > MOD32_GRAIN_DST)
        return true;

    if (note < 0 || note > 127)
        return false;

    // The table holds a record for every MIDI note, so it is kept off the stack. The locks
    // reference below points into it and is valid until this method returns.
    auto table = std::make_unique<NoteDnaRuntimeTable>();

    // A state whose Note DNA does not compile offers no routing choice.
    if (! compileNoteDna (state.state, *table))
        return false;

    const auto& locks = table->notes[(size_t) note];
    const auto slots = applyNoteDnaRouteLocks (slotSnapshot(), locks);

    std::array<bool, 2> granular {};

    for (int o = 0; o < 2; ++o)
    {
        auto on = rounded (kGrainSwitch[o]);

        // A locked index other than 0 or 1 is ignored and the parameter's value stands.
        if (const auto* lock = locks.find (kGrainSwitchTarget[o]); lock != nullptr && (lock->getIndex() == 0 || lock->getIndex() == 1))
            on = lock->getIndex();

        granular[(size_t) o] = engine (o) == 2 && on != 0;
    }

    const auto k = modulationSlotOfNoteDnaTarget (t);

    // The ids run sources, destinations, grain destinations, so comparing with the first id of a
    // block is enough to tell them apart.
    if (t < MOD1_DST)
        return index >= 0 && index <= 25 && index != 24;

    // 0 is always allowed, so a grain destination can be cleared even when neither oscillator runs
    // granular.
    if (t >= MOD1_GRAIN_DST)
        return index == 0 || (index >= 1 && index <= 9 && granular[0]) || (index >= 10 && index <= 18 && granular[1]);

    if (! isNoteDnaRouteDestination (index))
        return false;

    if (! isRouteDepth (index))
        return true;

    // Index 200, for example, means the depth of slot 9.
    const auto j = index - 191;

    if (j == k)
        return false;

    const auto& q = slots[(size_t) j];

    // Refuses a route whose own destination is a depth, which keeps chains to one link, as in
    // isTargetAvailableOnNote.
    if (q.grainDst == 0 && isRouteDepth (q.dst))
        return false;

    return isVoiceLevelRoute (q, granular[0], granular[1]);
}
} // namespace OMBRIX::Processor

/*
 * Copies one note's record out of a shared table and answers parameter reads from that copy, so
 * refresh has to run before the lookups reflect a note. A lookup passes its gates in order: target
 * range, a non-empty copy, applicability in the caller's context, then the search for the lock,
 * and for choices a check of the value. A gate that fails hands back the base value. Applicability
 * can itself read the copy, because the grain contexts call lockedIndex for the grain switch. The
 * context comes in with each call and is not stored.
 */
#include "engine/notedna/NoteDnaVoiceLocks.h"

#include "engine/notedna/NoteDnaLockModel.h"

namespace OMBRIX::NoteDNA
{
namespace
{
using namespace OMBRIX::NoteDNA;
using Ctx = NoteDnaAvailability;

} // namespace

bool NoteDnaVoiceLocks::refresh (const NoteDnaRuntimeTable* table, int noteNumber, bool force) noexcept
{
    if (table != nullptr)
    {
        // The clamp keeps the index inside the table, so note -3 reads entry 0.
        const auto& entry = table->notes[(size_t) juce::jlimit (0, NoteDnaRuntimeTable::kNumNotes - 1, noteNumber)];

        if (! force && table->sequence == noteLocksSequence && entry.contentHash == noteLocksVersion)
            return false;

        // Compared before the copy overwrites the old state. A new table sequence with the same
        // hash and count still copies the record but returns false unless forced.
        const auto changed = entry.contentHash != noteLocksVersion || entry.count != noteLocks.count;
        noteLocks = entry;
        noteLocksSequence = table->sequence;
        noteLocksVersion = entry.contentHash;
        return changed || force;
    }

    // A copy that is already cleared reports no change, so repeated unforced calls with a null
    // table return true at most once.
    if (! force && noteLocksSequence == 0 && noteLocks.count == 0)
        return false;

    noteLocks = NoteDnaNoteLocks();
    noteLocksSequence = 0;
    noteLocksVersion = 0;
    return true;
}

float NoteDnaVoiceLocks::lockedValue (int target, float base, const NoteDnaVoiceContext& context) const noexcept
{
    if (target < 0 || target >= kNumTargets || noteLocks.count == 0 || ! isLockApplicable (target, context))
        return base;

    // The lock's mode decides how its value combines with base; a target without a lock keeps
    // base.
    const auto* lock = noteLocks.find (target);
    return lock != nullptr ? applyNoteDnaLock (getNoteDnaTarget (target), base, lock->mode, lock->getFloat()) : base;
}

int NoteDnaVoiceLocks::lockedIndex (int target, int base, const NoteDnaVoiceContext& context) const noexcept
{
    // Continuous targets are turned away here, since a choice lock replaces base outright instead
    // of combining with it.
    if (target < 0 || target >= kNumTargets || noteLocks.count == 0 || getNoteDnaTarget (target).isDiscrete == 0
        || ! isLockApplicable (target, context))
        return base;

    const auto* lock = noteLocks.find (target);

    if (lock == nullptr)
        return base;

    return isDiscreteLockAllowed (target, lock->getIndex(), context) ? lock->getIndex() : base;
}

bool NoteDnaVoiceLocks::isDiscreteLockAllowed (int target, int value, const NoteDnaVoiceContext& context) noexcept
{
    // The row's own range is tested first; the switch can then narrow it for particular targets
    // but never widen it.
    const auto& row = getNoteDnaTarget (target);

    if (! row.isDiscreteIndexInRange (value))
        return false;

    switch (target)
    {
        case OSC1_UNISON_MODE:
        case OSC2_UNISON_MODE:
            return value >= 0 && value <= 6;
        case OSC1_WARP_MODE:
        case OSC2_WARP_MODE:
            return value >= 0 && value <= 7;
        case OSC1_ZEROZIZODA_ENABLE:
        case OSC2_ZEROZIZODA_ENABLE:
            return value == 0 || value == 1;
        default:
            break;
    }

    // The four envelope switches are consecutive targets in the order of the context arrays:
    // AMP_MODE_SWITCH + 2 reads msegShapePoints[2], Mod 1. Value 1 passes there with 2 points and
    // fails with 1.
    if (target >= AMP_MODE_SWITCH && target < AMP_MODE_SWITCH + 4)
    {
        // A switch to MSEG is never locked onto an envelope with nothing to play.
        if (value == 0)
            return true;

        return value == 1 && context.msegShapePoints[(size_t) (target - AMP_MODE_SWITCH)] >= 2;
    }

    return true;
}

bool NoteDnaVoiceLocks::isLockApplicable (int target, const NoteDnaVoiceContext& context) const noexcept
{
    const auto c = getNoteDnaTarget (target).availability;
    const auto& s = context;
    const auto sample = [&] (int o)
    { return s.haveSettings && s.engineType[(size_t) o] == 2; };
    const auto grain = [&] (int o)
    {
        if (! sample (o))
            return false;

        // Base 0 stands for grain off, so the result is non-zero only when this note holds an
        // allowed lock that switches grain on.
        const auto switchTarget = o == 0 ? OSC1_ZEROZIZODA_ENABLE : OSC2_ZEROZIZODA_ENABLE;
        // The grain switch's own row is of the sample-engine context, so this does not recurse.
        return lockedIndex (switchTarget, 0, s) != 0;
    };
    const auto msegTime = [&] (int e)
    { return s.haveSettings && s.usesMseg[(size_t) e] && s.msegPlayMode[(size_t) e] == 0; };

    // Without settings, only Always and the two virtual analog contexts can hold; the others need
    // real block values.
    switch ((Ctx) c)
    {
        case Ctx::Always: return true;
        case Ctx::Osc1DnaFlux: return s.haveSettings && s.dnaFluxActive[0];
        case Ctx::Osc2DnaFlux: return s.haveSettings && s.dnaFluxActive[1];
        case Ctx::AmpDahdsr: return s.haveSettings && ! s.usesMseg[0];
        case Ctx::FilterDahdsr: return s.haveSettings && ! s.usesMseg[1];
        case Ctx::Mod1Dahdsr: return s.haveSettings && ! s.usesMseg[2];
        case Ctx::Mod2Dahdsr: return s.haveSettings && ! s.usesMseg[3];
        case Ctx::AmpMsegTime: return msegTime (0);
        case Ctx::FilterMsegTime: return msegTime (1);
        case Ctx::Mod1MsegTime: return msegTime (2);
        case Ctx::Mod2MsegTime: return msegTime (3);
        case Ctx::AnyMsegTime: return msegTime (0) || msegTime (1) || msegTime (2) || msegTime (3);
        case Ctx::Osc1SampleEngine: return sample (0);
        case Ctx::Osc2SampleEngine: return sample (1);
        case Ctx::Osc1SamplePlayback: return sample (0) && ! grain (0);
        case Ctx::Osc2SamplePlayback: return sample (1) && ! grain (1);
        case Ctx::Osc1Granular: return grain (0);
        case Ctx::Osc2Granular: return grain (1);
        // The depth targets map one to one onto routes: MOD1_DEPTH + 5 applies while
        // routeActive[5] is true.
        case Ctx::ModRouteActive:
            return s.haveSettings && target >= MOD1_DEPTH && target < MOD1_DEPTH + 32
                   && s.routeActive[(size_t) (target - MOD1_DEPTH)];
        case Ctx::Osc1VirtualAnalog: return ! s.haveSettings || s.engineType[0] == 0;
        case Ctx::Osc2VirtualAnalog: return ! s.haveSettings || s.engineType[1] == 0;
        // Any engine code other than 0 and 2 counts as wavetable, in step with the context's own
        // coding.
        case Ctx::Osc1Wavetable: return s.haveSettings && s.engineType[0] != 0 && s.engineType[0] != 2;
        case Ctx::Osc2Wavetable: return s.haveSettings && s.engineType[1] != 0 && s.engineType[1] != 2;
        case Ctx::AmpMsegActive: return s.haveSettings && s.usesMseg[0];
        case Ctx::FilterMsegActive: return s.haveSettings && s.usesMseg[1];
        case Ctx::Mod1MsegActive: return s.haveSettings && s.usesMseg[2];
        case Ctx::Mod2MsegActive: return s.haveSettings && s.usesMseg[3];
        case Ctx::FilterMsegSynced: return s.haveSettings && s.usesMseg[1] && s.msegPlayMode[1] != 0;
        case Ctx::Mod1MsegSynced: return s.haveSettings && s.usesMseg[2] && s.msegPlayMode[2] != 0;
        case Ctx::Mod2MsegSynced: return s.haveSettings && s.usesMseg[3] && s.msegPlayMode[3] != 0;
    }

    // Contexts 23 and 24 are the sample engine's; any other value is never applicable.
    if (c == 23 || c == 24)
        return sample (c - 23);

    return false;
}
} // namespace OMBRIX::NoteDNA

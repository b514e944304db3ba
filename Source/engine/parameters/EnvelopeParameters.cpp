/*
    Envelope parameters. The four envelopes share kinds and ranges but not
    their naming: the ids and names grew envelope by envelope ("Filt Attack"
    next to "Filter MSEG Time", "ModEnv1 Attack" next to "Mod1 Delay"), and
    stored patches and host automation know them by these ids, so every id
    and name is spelled out per envelope below. The times are in seconds on a
    range centred on 0.25 s so that short times get most of a knob's travel.
*/
#include "engine/parameters/EnvelopeParameters.h"

#include "engine/EngineSettings.h"

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::Parameters
{
namespace
{
namespace D = OMBRIX::ModulationDestinations;
namespace T = OMBRIX::NoteDNA;
using Kind = NoteDnaValueKind;
using Lock = NoteDnaLockClass;
using Ctx = NoteDnaAvailability;

/** The ids and names of one envelope's eleven settings, in creation order, with the Note DNA rows
    that lock them (-1 where a note locks nothing) and the words the Note DNA page names them by. */
struct EnvelopeNaming
{
    // The three arrays run in parallel, and addEnvelope reads them by fixed position: 0 attack, 1
    // decay, 2 sustain, 3 release, 4 delay, 5 hold, 6 curve, 7 mode, 8 MSEG play mode, 9 MSEG
    // loop, 10 MSEG rate. Moving an entry in one array alone would pair an id with another
    // setting's name or lock.
    const char* ids[11];
    const char* names[11];
    int lockTargets[11];
    // Prefix of the lock's words: "Mod 1" and "Attack" are joined with a space to "Mod 1 Attack".
    // It is separate from the parameter name, which for that setting is "ModEnv1 Attack".
    const char* lockName;
    NoteDnaSection section;
};

/** The defaults that differ between the envelopes. */
struct EnvelopeDefaults
{
    // Attack, decay and release are in seconds; sustain is a level from 0 to 1.
    float attack, decay, sustain, release;
    int mode; ///< 0 DAHDSR, 1 MSEG
};

// The row order amp, filter, mod 1, mod 2 is a rule, not a convenience: the row number selects the
// defaults, the settings fields, the modulation destinations and the availability contexts. A
// reordered row would keep its ids but drive another envelope.
constexpr EnvelopeNaming kEnvelopeNaming[] = {
    { { "ATTACK", "DECAY", "SUSTAIN", "RELEASE", "AMP_DELAY", "AMP_HOLD", "AMP_CURVE",
        "AMP_MODE_SWITCH", "AMP_MSEG_PLAY_MODE", "AMP_MSEG_LOOP_ENABLE", "AMP_MSEG_RATE_SYNC" },
      { "Attack", "Decay", "Sustain", "Release", "Amp Delay", "Amp Hold", "Amp Curve",
        "Amp Mode", "Amp MSEG Mode", "Amp MSEG Loop", "Amp MSEG Rate" },
      { T::ATTACK, T::DECAY, T::SUSTAIN, T::RELEASE, T::AMP_DELAY, T::AMP_HOLD, T::AMP_CURVE, T::AMP_MODE_SWITCH, -1,
        T::AMP_MSEG_LOOP_ENABLE, -1 },
      "Amp",
      NoteDnaSection::AmpEnv },
    { { "FILTER_ATTACK", "FILTER_DECAY", "FILTER_SUSTAIN", "FILTER_RELEASE", "FILTER_DELAY", "FILTER_HOLD", "FILTER_CURVE",
        "FILTER_MODE_SWITCH", "FILTER_MSEG_PLAY_MODE", "FILTER_MSEG_LOOP_ENABLE", "FILTER_MSEG_RATE_SYNC" },
      { "Filt Attack", "Filt Decay", "Filt Sustain", "Filt Release", "Filt Delay", "Filt Hold", "Filt Curve",
        "Filt Mode", "Filt MSEG Mode", "Filt MSEG Loop", "Filt MSEG Rate" },
      { T::FILTER_ATTACK, T::FILTER_DECAY, T::FILTER_SUSTAIN, T::FILTER_RELEASE, T::FILTER_DELAY, T::FILTER_HOLD,
        T::FILTER_CURVE, T::FILTER_MODE_SWITCH, -1, T::FILTER_MSEG_LOOP_ENABLE, T::FILTER_MSEG_RATE_SYNC },
      "Filter",
      NoteDnaSection::FilterEnv },
    { { "MOD1_ATTACK", "MOD1_DECAY", "MOD1_SUSTAIN", "MOD1_RELEASE", "MOD1_DELAY", "MOD1_HOLD", "MOD1_CURVE",
        "MOD1_MODE_SWITCH", "MOD1_MSEG_PLAY_MODE", "MOD1_MSEG_LOOP_ENABLE", "MOD1_MSEG_RATE_SYNC" },
      { "ModEnv1 Attack", "ModEnv1 Decay", "ModEnv1 Sustain", "ModEnv1 Release", "Mod1 Delay", "Mod1 Hold", "Mod1 Curve",
        "ModEnv1 Mode", "ModEnv1 MSEG Mode", "ModEnv1 MSEG Loop", "ModEnv1 MSEG Rate" },
      { T::MOD1_ATTACK, T::MOD1_DECAY, T::MOD1_SUSTAIN, T::MOD1_RELEASE, T::MOD1_DELAY, T::MOD1_HOLD, T::MOD1_CURVE,
        T::MOD1_MODE_SWITCH, -1, T::MOD1_MSEG_LOOP_ENABLE, T::MOD1_MSEG_RATE_SYNC },
      "Mod 1",
      NoteDnaSection::ModEnv1 },
    { { "MOD2_ATTACK", "MOD2_DECAY", "MOD2_SUSTAIN", "MOD2_RELEASE", "MOD2_DELAY", "MOD2_HOLD", "MOD2_CURVE",
        "MOD2_MODE_SWITCH", "MOD2_MSEG_PLAY_MODE", "MOD2_MSEG_LOOP_ENABLE", "MOD2_MSEG_RATE_SYNC" },
      { "ModEnv2 Attack", "ModEnv2 Decay", "ModEnv2 Sustain", "ModEnv2 Release", "Mod2 Delay", "Mod2 Hold", "Mod2 Curve",
        "ModEnv2 Mode", "ModEnv2 MSEG Mode", "ModEnv2 MSEG Loop", "ModEnv2 MSEG Rate" },
      { T::MOD2_ATTACK, T::MOD2_DECAY, T::MOD2_SUSTAIN, T::MOD2_RELEASE, T::MOD2_DELAY, T::MOD2_HOLD, T::MOD2_CURVE,
        T::MOD2_MODE_SWITCH, -1, T::MOD2_MSEG_LOOP_ENABLE, T::MOD2_MSEG_RATE_SYNC },
      "Mod 2",
      NoteDnaSection::ModEnv2 },
};

// The modulation envelopes start at the bottom of the time range (and the
// sustain at the same tiny level), so a fresh route from them is silent.
constexpr EnvelopeDefaults kEnvelopeDefaults[] = {
    { 0.005f, 0.1f, 1.0f, 0.05f, 1 },
    { 0.005f, 0.5f, 0.0f, 0.2f, 1 },
    { 0.05f, 0.0005f, 0.0005f, 0.0005f, 0 },
    { 0.05f, 0.0005f, 0.0005f, 0.0005f, 0 },
};

// Adds the eleven settings of one envelope. Ids, names and lock rows come from its naming row,
// while destinations and contexts are worked out from the envelope number, 0 to 3, by adding an
// offset to the amp envelope's entry.
void addEnvelope (ParameterSpecList& list, const SharedChoiceLists& lists, int envelope,
                  const EnvelopeNaming& naming, const EnvelopeDefaults& defaults)
{
    // Attack, decay and release cannot reach zero; their shortest time is 0.0005 s, or half a
    // millisecond.
    constexpr auto time = RangeSpec::centred (0.0005f, 4.0f, 0.25f);
    // Delay and hold use a range of their own because they must be able to be exactly 0, which is
    // also their default.
    constexpr auto stageTime = RangeSpec::skewed (0.0f, 4.0f, 0.001f, 0.3f);
    const auto e = (size_t) envelope;
    const auto& f = settingsLayout().envelopes[e];
    const auto& ids = naming.ids;
    const auto& names = naming.names;
    // Relies on the four DAHDSR contexts standing next to each other in the enum in envelope
    // order: envelope 2, the first modulation envelope, gets the value two after AmpDahdsr.
    const auto dahdsr = (Ctx) ((int) Ctx::AmpDahdsr + envelope);
    // The envelopes' destinations run in groups of seven from the amp envelope's delay.
    const auto destination = [envelope] (D::Id ampDestination)
    { return (D::Id) (ampDestination + 7 * envelope); };
    // Links a setting to its Note DNA row if the naming table has one. The setting number must be
    // the same position that was used for the id and name, since it picks the lock row.
    const auto lockable = [&] (ParameterSpec& spec, int setting, const char* words, Kind kind, Lock lock, Ctx context)
    {
        // A negative entry leaves the spec without a lock, so callers need not know which
        // envelopes lack one.
        if (naming.lockTargets[setting] >= 0)
            spec.lockable ((T::TargetId) naming.lockTargets[setting], juce::String (naming.lockName) + " " + words, kind,
                           naming.section, lock, context);
    };

    // The destination is the amp one moved by seven per envelope: the filter attack is ampAtk + 7
    // and the second modulation envelope's is ampAtk + 21. Here and below, the returned reference
    // is used for the lock before the next parameter is added, so nothing depends on earlier specs
    // staying in place while the list grows.
    auto& attack = addFloatParameter (list, ids[0], names[0], time, defaults.attack).landsIn (f.attack).movedBy (destination (D::ampAtk));
    lockable (attack, 0, "Attack", Kind::Time, Lock::Live, dahdsr);
    auto& decay = addFloatParameter (list, ids[1], names[1], time, defaults.decay).landsIn (f.decay).movedBy (destination (D::ampDec));
    lockable (decay, 1, "Decay", Kind::Time, Lock::Live, dahdsr);
    auto& sustain = addFloatParameter (list, ids[2], names[2], kUnitRange, defaults.sustain)
                        .landsIn (f.sustain)
                        .movedBy (destination (D::ampSus));
    lockable (sustain, 2, "Sustain", Kind::Unit, Lock::Live, dahdsr);
    auto& release = addFloatParameter (list, ids[3], names[3], time, defaults.release).landsIn (f.release).movedBy (destination (D::ampRel));
    lockable (release, 3, "Release", Kind::Time, Lock::Live, dahdsr);
    auto& delay = addFloatParameter (list, ids[4], names[4], stageTime, 0.0f).landsIn (f.delay).movedBy (destination (D::ampDly));
    lockable (delay, 4, "Delay", Kind::Time, Lock::Live, dahdsr);
    auto& hold = addFloatParameter (list, ids[5], names[5], stageTime, 0.0f).landsIn (f.hold).movedBy (destination (D::ampHld));
    lockable (hold, 5, "Hold", Kind::Time, Lock::Live, dahdsr);
    auto& curve = addFloatParameter (list, ids[6], names[6], RangeSpec::stepped (-1.0f, 1.0f, 0.01f), 0.0f)
                      .landsIn (f.curve)
                      .movedBy (destination (D::ampCrv));
    lockable (curve, 6, "Curve", Kind::Bipolar, Lock::Live, dahdsr);
    // The default differs by envelope: amp and filter start in MSEG mode (1), the modulation
    // envelopes in DAHDSR mode (0).
    auto& mode = addChoiceParameter (list, ids[7], names[7], { "DAHDSR", "MSEG" }, defaults.mode).landsIn (f.modeSwitch);
    // The mode lock is available in every context, unlike the stage locks above, which are tied to
    // the DAHDSR context. Its class is NextNote rather than Live.
    lockable (mode, 7, "Envelope Mode", Kind::Choice, Lock::NextNote, Ctx::Always);
    // No lock call follows, in line with the -1 at position 8 of all four naming rows.
    addChoiceParameter (list, ids[8], names[8], { "Envelope", "LFO Retrigger", "LFO Sync" }, 0).landsIn (f.msegPlayMode);
    auto& loop = addBoolParameter (list, ids[9], names[9], false).landsIn (f.msegLoop);
    lockable (loop, 9, "MSEG Loop", Kind::Choice, Lock::Structural, (Ctx) ((int) Ctx::AmpMsegActive + envelope));
    // The rate lands in an array beside the envelopes rather than inside this envelope's own
    // group, hence the second call to settingsLayout. Default 6 is "1/4" in the shared tempo list.
    auto& rate = addChoiceParameter (list, ids[10], names[10], lists.syncChoices, 6).landsIn (settingsLayout().msegRateSync[e]);
    // These contexts begin with the filter envelope, so the offset is one less: filter (1) gives
    // FilterMsegSynced itself and mod 2 (3) gives the value two after it. For the amp envelope the
    // sum falls before the first of them, but its lock row is -1, so the value is not used.
    lockable (rate, 10, "MSEG Rate Sync", Kind::Choice, Lock::Structural, (Ctx) ((int) Ctx::FilterMsegSynced + envelope - 1));
}

// Adds nine parameters grouped by kind rather than by envelope: the global time scale, the four
// MSEG times, then the four release times.
void addMsegTiming (ParameterSpecList& list)
{
    // A multiplier, not a time: it reaches from a quarter to four times, and the default of 1
    // leaves a time as it is.
    constexpr auto timeScale = RangeSpec::skewed (0.25f, 4.0f, 0.01f, 0.5f);
    // The release is a time in seconds and cannot go below 0.001.
    constexpr auto releaseTime = RangeSpec::skewed (0.001f, 4.0f, 0.001f, 0.3f);
    const auto& f = settingsLayout();
    // All six arrays below must keep the row order of kEnvelopeNaming, because the loops take the
    // lock's name and section from that table with the same index.
    const char* const timeIds[] = { "AMP_MSEG_TIME", "FILTER_MSEG_TIME", "MOD1_MSEG_TIME", "MOD2_MSEG_TIME" };
    const char* const timeNames[] = { "Amp MSEG Time", "Filter MSEG Time", "Mod1 MSEG Time", "Mod2 MSEG Time" };
    const char* const releaseIds[] = { "AMP_MSEG_RELEASE_TIME", "FILTER_MSEG_RELEASE_TIME", "MOD1_MSEG_RELEASE_TIME",
                                       "MOD2_MSEG_RELEASE_TIME" };
    const char* const releaseNames[] = { "Amp MSEG Release", "Filter MSEG Release", "Mod1 MSEG Release", "Mod2 MSEG Release" };
    const T::TargetId timeTargets[] = { T::AMP_MSEG_TIME, T::FILTER_MSEG_TIME, T::MOD1_MSEG_TIME, T::MOD2_MSEG_TIME };
    const T::TargetId releaseTargets[] = { T::AMP_MSEG_RELEASE_TIME, T::FILTER_MSEG_RELEASE_TIME, T::MOD1_MSEG_RELEASE_TIME,
                                           T::MOD2_MSEG_RELEASE_TIME };

    // The global scale has a context of its own, AnyMsegTime, where each envelope's time below has
    // one for that envelope.
    addFloatParameter (list, "MSEG_TIME_SCALE", "MSEG Global Time", timeScale, 1.0f)
        .landsIn (f.msegTimeScale)
        .movedBy (D::msegTime)
        .lockable (T::MSEG_TIME_SCALE, "MSEG Global Time", Kind::Multiplier, NoteDnaSection::MsegGlobal, Lock::Live,
                   Ctx::AnyMsegTime);

    // Destinations and contexts are again reached by offset, here one per envelope: e = 2 gives
    // ampMsegTime + 2 and AmpMsegTime + 2. Both enums must keep the four entries adjacent and in
    // envelope order.
    for (int e = 0; e < 4; ++e)
        addFloatParameter (list, timeIds[e], timeNames[e], timeScale, 1.0f)
            .landsIn (f.msegTime[(size_t) e])
            .movedBy ((D::Id) (D::ampMsegTime + e))
            .lockable (timeTargets[e], juce::String (kEnvelopeNaming[e].lockName) + " MSEG Time", Kind::Multiplier,
                       kEnvelopeNaming[e].section, Lock::Live, (Ctx) ((int) Ctx::AmpMsegTime + e));

    // A second loop, so that the four release times follow all four times in the list. Each
    // release lock shares the availability context of the same envelope's MSEG time.
    for (int e = 0; e < 4; ++e)
        addFloatParameter (list, releaseIds[e], releaseNames[e], releaseTime, 0.05f)
            .landsIn (f.msegReleaseTime[(size_t) e])
            .movedBy ((D::Id) (D::ampMsegRel + e))
            .lockable (releaseTargets[e], juce::String (kEnvelopeNaming[e].lockName) + " MSEG Release Time", Kind::Time,
                       kEnvelopeNaming[e].section, Lock::Live, (Ctx) ((int) Ctx::AmpMsegTime + e));
}
} // namespace

// Reads the ids from the same table the parameters are built from, so the two cannot drift apart.
// The result holds 4 * 11 = 44 ids, envelope by envelope in creation order; the nine MSEG timing
// ids are not among them.
juce::StringArray envelopeSettingIds()
{
    juce::StringArray ids;

    for (const auto& naming : kEnvelopeNaming)
        for (const auto* id : naming.ids)
            ids.add (id);

    return ids;
}

// Appends 53 parameters in all: 44 envelope settings and then 9 for MSEG timing.
void addEnvelopeParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    // The naming table sets the number of rounds and the defaults are read with the same index, so
    // kEnvelopeDefaults needs a row for every naming row.
    for (size_t envelope = 0; envelope < std::size (kEnvelopeNaming); ++envelope)
        addEnvelope (list, lists, (int) envelope, kEnvelopeNaming[envelope], kEnvelopeDefaults[envelope]);

    addMsegTiming (list);
}
} // namespace OMBRIX::Parameters

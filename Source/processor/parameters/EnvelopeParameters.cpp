/*
    Envelope parameters. The four envelopes share kinds and ranges but not
    their naming: the ids and names grew envelope by envelope ("Filt Attack"
    next to "Filter MSEG Time", "ModEnv1 Attack" next to "Mod1 Delay"), and
    stored patches and host automation know them by these ids, so every id
    and name is spelled out per envelope below. The times are in seconds on a
    range centred on 0.25 s so that short times get most of a knob's travel.
*/
#include "processor/parameters/EnvelopeParameters.h"

namespace
{
/** The ids and names of one envelope's eleven settings, in creation order. */
struct EnvelopeNaming
{
    const char* ids[11];
    const char* names[11];
};

/** The defaults that differ between the envelopes. */
struct EnvelopeDefaults
{
    float attack, decay, sustain, release;
    int mode; ///< 0 DAHDSR, 1 MSEG
};

constexpr EnvelopeNaming kEnvelopeNaming[] = {
    { { "ATTACK", "DECAY", "SUSTAIN", "RELEASE", "AMP_DELAY", "AMP_HOLD", "AMP_CURVE",
        "AMP_MODE_SWITCH", "AMP_MSEG_PLAY_MODE", "AMP_MSEG_LOOP_ENABLE", "AMP_MSEG_RATE_SYNC" },
      { "Attack", "Decay", "Sustain", "Release", "Amp Delay", "Amp Hold", "Amp Curve",
        "Amp Mode", "Amp MSEG Mode", "Amp MSEG Loop", "Amp MSEG Rate" } },
    { { "FILTER_ATTACK", "FILTER_DECAY", "FILTER_SUSTAIN", "FILTER_RELEASE", "FILTER_DELAY", "FILTER_HOLD", "FILTER_CURVE",
        "FILTER_MODE_SWITCH", "FILTER_MSEG_PLAY_MODE", "FILTER_MSEG_LOOP_ENABLE", "FILTER_MSEG_RATE_SYNC" },
      { "Filt Attack", "Filt Decay", "Filt Sustain", "Filt Release", "Filt Delay", "Filt Hold", "Filt Curve",
        "Filt Mode", "Filt MSEG Mode", "Filt MSEG Loop", "Filt MSEG Rate" } },
    { { "MOD1_ATTACK", "MOD1_DECAY", "MOD1_SUSTAIN", "MOD1_RELEASE", "MOD1_DELAY", "MOD1_HOLD", "MOD1_CURVE",
        "MOD1_MODE_SWITCH", "MOD1_MSEG_PLAY_MODE", "MOD1_MSEG_LOOP_ENABLE", "MOD1_MSEG_RATE_SYNC" },
      { "ModEnv1 Attack", "ModEnv1 Decay", "ModEnv1 Sustain", "ModEnv1 Release", "Mod1 Delay", "Mod1 Hold", "Mod1 Curve",
        "ModEnv1 Mode", "ModEnv1 MSEG Mode", "ModEnv1 MSEG Loop", "ModEnv1 MSEG Rate" } },
    { { "MOD2_ATTACK", "MOD2_DECAY", "MOD2_SUSTAIN", "MOD2_RELEASE", "MOD2_DELAY", "MOD2_HOLD", "MOD2_CURVE",
        "MOD2_MODE_SWITCH", "MOD2_MSEG_PLAY_MODE", "MOD2_MSEG_LOOP_ENABLE", "MOD2_MSEG_RATE_SYNC" },
      { "ModEnv2 Attack", "ModEnv2 Decay", "ModEnv2 Sustain", "ModEnv2 Release", "Mod2 Delay", "Mod2 Hold", "Mod2 Curve",
        "ModEnv2 Mode", "ModEnv2 MSEG Mode", "ModEnv2 MSEG Loop", "ModEnv2 MSEG Rate" } },
};

// The modulation envelopes start at the bottom of the time range (and the
// sustain at the same tiny level), so a fresh route from them is silent.
constexpr EnvelopeDefaults kEnvelopeDefaults[] = {
    { 0.005f, 0.1f, 1.0f, 0.05f, 1 },
    { 0.005f, 0.5f, 0.0f, 0.2f, 1 },
    { 0.05f, 0.0005f, 0.0005f, 0.0005f, 0 },
    { 0.05f, 0.0005f, 0.0005f, 0.0005f, 0 },
};

void addEnvelope (ParameterSpecList& list, const SharedChoiceLists& lists,
                  const EnvelopeNaming& naming, const EnvelopeDefaults& defaults)
{
    constexpr auto time = RangeSpec::centred (0.0005f, 4.0f, 0.25f);
    constexpr auto stageTime = RangeSpec::skewed (0.0f, 4.0f, 0.001f, 0.3f);

    addFloatParameter (list, naming.ids[0], naming.names[0], time, defaults.attack);
    addFloatParameter (list, naming.ids[1], naming.names[1], time, defaults.decay);
    addFloatParameter (list, naming.ids[2], naming.names[2], RangeSpec::stepped (0.0f, 1.0f, 0.01f), defaults.sustain);
    addFloatParameter (list, naming.ids[3], naming.names[3], time, defaults.release);
    addFloatParameter (list, naming.ids[4], naming.names[4], stageTime, 0.0f);
    addFloatParameter (list, naming.ids[5], naming.names[5], stageTime, 0.0f);
    addFloatParameter (list, naming.ids[6], naming.names[6], RangeSpec::stepped (-1.0f, 1.0f, 0.01f), 0.0f);
    addChoiceParameter (list, naming.ids[7], naming.names[7], { "DAHDSR", "MSEG" }, defaults.mode);
    addChoiceParameter (list, naming.ids[8], naming.names[8], { "Envelope", "LFO Retrigger", "LFO Sync" }, 0);
    addBoolParameter (list, naming.ids[9], naming.names[9], false);
    addChoiceParameter (list, naming.ids[10], naming.names[10], lists.syncChoices, 6);
}

void addMsegTiming (ParameterSpecList& list)
{
    constexpr auto timeScale = RangeSpec::skewed (0.25f, 4.0f, 0.01f, 0.5f);
    constexpr auto releaseTime = RangeSpec::skewed (0.001f, 4.0f, 0.001f, 0.3f);

    addFloatParameter (list, "MSEG_TIME_SCALE", "MSEG Global Time", timeScale, 1.0f);
    addFloatParameter (list, "AMP_MSEG_TIME", "Amp MSEG Time", timeScale, 1.0f);
    addFloatParameter (list, "FILTER_MSEG_TIME", "Filter MSEG Time", timeScale, 1.0f);
    addFloatParameter (list, "MOD1_MSEG_TIME", "Mod1 MSEG Time", timeScale, 1.0f);
    addFloatParameter (list, "MOD2_MSEG_TIME", "Mod2 MSEG Time", timeScale, 1.0f);
    addFloatParameter (list, "AMP_MSEG_RELEASE_TIME", "Amp MSEG Release", releaseTime, 0.05f);
    addFloatParameter (list, "FILTER_MSEG_RELEASE_TIME", "Filter MSEG Release", releaseTime, 0.05f);
    addFloatParameter (list, "MOD1_MSEG_RELEASE_TIME", "Mod1 MSEG Release", releaseTime, 0.05f);
    addFloatParameter (list, "MOD2_MSEG_RELEASE_TIME", "Mod2 MSEG Release", releaseTime, 0.05f);
}
} // namespace

juce::StringArray envelopeSettingIds()
{
    juce::StringArray ids;

    for (const auto& naming : kEnvelopeNaming)
        for (const auto* id : naming.ids)
            ids.add (id);

    return ids;
}

void addEnvelopeParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    for (size_t envelope = 0; envelope < std::size (kEnvelopeNaming); ++envelope)
        addEnvelope (list, lists, kEnvelopeNaming[envelope], kEnvelopeDefaults[envelope]);

    addMsegTiming (list);
}

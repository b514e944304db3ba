/*
    The approved parameter catalogue's entries, in their fixed order: the
    first block of listed parameters, the sixteen modulation routes of the
    intent engine, then the second block.
*/
#include "processor/intent/ApprovedParameterCatalog.h"

#include <cmath>
#include <iterator>

namespace ombrix::intent
{
namespace
{
struct SpecRow
{
    const char* id;
    float minimum, maximum, defaultValue;
    bool discrete, toggle;
    const char* description;
};

// Positions 1 to 92.
const SpecRow kFirstBlock[] = {
    { "ATTACK", 0.0005f, 4.0f, 0.005f, false, false, "Amp envelope attack seconds." },
    { "DECAY", 0.0005f, 4.0f, 0.1f, false, false, "Amp envelope decay seconds." },
    { "SUSTAIN", 0.0f, 1.0f, 1.0f, false, false, "Amp envelope sustain level." },
    { "RELEASE", 0.0005f, 4.0f, 0.05f, false, false, "Amp envelope release seconds." },
    { "FILTER1_CUTOFF", 20.0f, 20000.0f, 20000.0f, false, false, "Primary filter cutoff in Hz." },
    { "FILTER1_RESONANCE", 0.0f, 1.0f, 0.0f, false, false, "Primary filter resonance." },
    { "FILTER1_DRIVE", 0.0f, 1.0f, 0.0f, false, false, "Primary filter drive." },
    { "FILTER1_ENV_AMOUNT", -10000.0f, 10000.0f, 0.0f, false, false, "Primary filter envelope amount." },
    { "FILTER1_TYPE", 0.0f, 12.0f, 1.0f, true, false, "Primary filter type selector." },
    { "FILTER1_CHARACTER", 0.0f, 3.0f, 0.0f, true, false, "Primary filter Character selector." },
    { "FILTER2_TYPE", 0.0f, 12.0f, 1.0f, true, false, "Secondary filter type selector." },
    { "FILTER2_CUTOFF", 20.0f, 20000.0f, 20000.0f, false, false, "Secondary filter cutoff/native linked offset carrier." },
    { "FILTER2_RESONANCE", 0.0f, 1.0f, 0.0f, false, false, "Secondary filter resonance." },
    { "FILTER2_ENV_AMOUNT", -10000.0f, 10000.0f, 0.0f, false, false, "Secondary filter envelope amount." },
    { "FILTER2_DRIVE", 0.0f, 1.0f, 0.0f, false, false, "Secondary filter drive." },
    { "FILTER2_CHARACTER", 0.0f, 3.0f, 0.0f, true, false, "Secondary filter Character selector." },
    { "FILTER_LINK", 0.0f, 1.0f, 0.0f, false, true, "Dual-filter Link switch." },
    { "FILTER_ROUTING", 0.0f, 1.0f, 0.0f, true, false, "Dual-filter routing (0 serial, 1 parallel)." },
    { "FILTER_BALANCE", 0.0f, 1.0f, 0.5f, false, false, "Dual-filter serial amount / parallel branch balance." },
    { "KEYTRACK", 0.0f, 2.0f, 1.0f, false, false, "FILTER CORE keytrack multiplier." },
    { "OSC1_ENGINE_TYPE", 0.0f, 1.0f, 1.0f, true, false, "Oscillator 1 engine (0=Virtual Analog, 1=Wavetable; Sample is not approved)." },
    { "OSC2_ENGINE_TYPE", 0.0f, 1.0f, 1.0f, true, false, "Oscillator 2 engine (0=Virtual Analog, 1=Wavetable; Sample is not approved)." },
    { "OSC1_WAVE", 0.0f, 3.0f, 0.0f, true, false, "Oscillator 1 VA wave (0=Saw, 1=Square, 2=Sine, 3=Triangle)." },
    { "OSC2_WAVE", 0.0f, 3.0f, 0.0f, true, false, "Oscillator 2 VA wave (0=Saw, 1=Square, 2=Sine, 3=Triangle)." },
    { "OSC1_PW", 0.05f, 0.95f, 0.5f, false, false, "Oscillator 1 VA pulse width." },
    { "OSC2_PW", 0.05f, 0.95f, 0.5f, false, false, "Oscillator 2 VA pulse width." },
    { "OSC1_UNISON_BLEND", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 1 unison center/side blend." },
    { "OSC2_UNISON_BLEND", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 2 unison center/side blend." },
    { "OSC1_UNISON_PHASE_RAND", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 1 unison phase randomness." },
    { "OSC2_UNISON_PHASE_RAND", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 2 unison phase randomness." },
    { "OSC1_UNISON_DRIFT", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 1 analog unison drift." },
    { "OSC2_UNISON_DRIFT", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 2 analog unison drift." },
    { "OSC1_WT_POSITION", 0.0f, 1.0f, 0.5f, false, false, "Oscillator 1 wavetable position." },
    { "OSC1_LEVEL", 0.0f, 1.0f, 1.0f, false, false, "Oscillator 1 level." },
    { "OSC1_UNISON_VOICES", 1.0f, 16.0f, 1.0f, true, false, "Oscillator 1 unison voice count." },
    { "OSC1_UNISON_DETUNE", 0.0f, 1.0f, 0.2f, false, false, "Oscillator 1 unison detune." },
    { "OSC1_UNISON_SPREAD", 0.0f, 1.0f, 0.5f, false, false, "Oscillator 1 unison stereo spread." },
    { "OSC1_WARP_AMOUNT", -1.0f, 1.0f, 0.0f, false, false, "Oscillator 1 warp amount." },
    { "OSC1_MUTATE_AMOUNT", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 1 mutation amount." },
    { "VOICES", 1.0f, 16.0f, 8.0f, true, false, "Global voice count." },
    { "GLIDE_TIME", 0.0f, 400.0f, 0.0f, false, false, "Global glide time in ms." },
    { "DIST_DRIVE", 0.0f, 36.0f, 0.0f, false, false, "Distortion drive in dB/native units." },
    { "DIST_MIX", 0.0f, 1.0f, 0.0f, false, false, "Distortion wet mix." },
    { "DELAY_MIX", 0.0f, 1.0f, 0.0f, false, false, "Delay wet mix." },
    { "DELAY_FEEDBACK", 0.0f, 0.99f, 0.25f, false, false, "Delay feedback." },
    { "DELAY_SPREAD", 0.0f, 1.0f, 0.0f, false, false, "Delay stereo spread." },
    { "REVERB_MIX", 0.0f, 1.0f, 0.0f, false, false, "Reverb wet mix." },
    { "REVERB_SIZE", 0.0f, 1.0f, 0.5f, false, false, "Reverb size." },
    { "REVERB_WIDTH", 0.0f, 1.0f, 1.0f, false, false, "Reverb stereo width." },
    { "FM_ALGO", 0.0f, 7.0f, 0.0f, true, false, "FM algorithm selector." },
    { "DIST_ALGO", 0.0f, 6.0f, 0.0f, true, false, "Distortion algorithm selector." },
    { "DIST_TONE", 0.0f, 1.0f, 0.5f, false, false, "Distortion tone." },
    { "DIST_BITDEPTH", 4.0f, 16.0f, 16.0f, false, false, "Distortion bit depth." },
    { "DIST_RATEREDUCE", 0.0f, 1.0f, 0.0f, false, false, "Distortion rate reduction." },
    { "DIST_DOWNSAMPLE", 0.0f, 1.0f, 0.0f, false, false, "Distortion downsample amount." },
    { "DELAY_TIME", 1.0f, 2000.0f, 250.0f, false, false, "Delay time in ms." },
    { "DELAY_RATE_SYNC", 0.0f, 15.0f, 5.0f, true, false, "Delay tempo division selector." },
    { "DELAY_SYNC", 0.0f, 1.0f, 0.0f, false, true, "Delay tempo-sync on/off." },
    { "DELAY_PING_PONG", 0.0f, 1.0f, 0.0f, false, true, "Delay ping-pong on/off." },
    { "DELAY_TONE", 0.0f, 1.0f, 0.5f, false, false, "Delay tone." },
    { "DELAY_MOD_RATE", 0.01f, 10.0f, 0.5f, false, false, "Delay modulation rate." },
    { "DELAY_MOD_DEPTH", 0.0f, 1.0f, 0.0f, false, false, "Delay modulation depth." },
    { "DELAY_RHYTHM", 0.0f, 1.0f, 0.0f, false, false, "Delay rhythm macro." },
    { "DELAY_CHARACTER", 0.0f, 1.0f, 0.0f, false, false, "Delay character macro." },
    { "REVERB_ALGORITHM", 0.0f, 3.0f, 0.0f, true, false, "Reverb algorithm selector." },
    { "REVERB_TONE", 0.0f, 1.0f, 0.5f, false, false, "Reverb tone." },
    { "REVERB_LOW_DECAY", 0.0f, 1.0f, 0.5f, false, false, "Reverb low decay." },
    { "REVERB_CHARACTER", 0.0f, 1.0f, 0.0f, false, false, "Reverb character." },
    { "REVERB_FREEZE", 0.0f, 1.0f, 0.0f, false, true, "Reverb freeze hold." },
    { "REVERB_DUCKING", 0.0f, 1.0f, 0.0f, false, false, "Reverb ducking." },
    { "REVERB_PRE_DELAY", 0.0f, 250.0f, 0.0f, false, false, "Reverb pre-delay in ms." },
    { "REVERB_BYPASS", 0.0f, 1.0f, 0.0f, false, true, "Reverb bypass." },
    { "PHASER_RATE", 0.01f, 20.0f, 1.0f, false, false, "Phaser rate." },
    { "PHASER_DEPTH", 0.0f, 1.0f, 0.5f, false, false, "Phaser depth." },
    { "PHASER_FEEDBACK", 0.0f, 0.95f, 0.0f, false, false, "Phaser feedback." },
    { "PHASER_CENTRE_FREQ", 20.0f, 20000.0f, 1000.0f, false, false, "Phaser centre frequency." },
    { "PHASER_MIX", 0.0f, 1.0f, 0.0f, false, false, "Phaser wet mix." },
    { "LFO1_RATE_SYNC", 0.0f, 15.0f, 6.0f, true, false, "LFO1 tempo division selector." },
    { "LFO2_RATE_SYNC", 0.0f, 15.0f, 6.0f, true, false, "LFO2 tempo division selector." },
    { "LFO2_ENVELOPE", 0.0f, 1.0f, 0.0f, false, true, "LFO2 one-shot envelope mode." },
    { "LFO3_SHAPE", 0.0f, 5.0f, 0.0f, true, false, "LFO3 shape (0=Sine..5)." },
    { "LFO3_RATE", 0.01f, 30.0f, 0.5f, false, false, "LFO3 free-run rate (Hz)." },
    { "LFO3_SYNC", 0.0f, 1.0f, 0.0f, false, true, "LFO3 tempo-sync on/off." },
    { "LFO3_RATE_SYNC", 0.0f, 15.0f, 6.0f, true, false, "LFO3 tempo division selector." },
    { "LFO3_BIPOLAR", 0.0f, 1.0f, 0.0f, false, true, "LFO3 bipolar on/off." },
    { "LFO3_ENVELOPE", 0.0f, 1.0f, 0.0f, false, true, "LFO3 one-shot envelope mode." },
    { "LFO4_SHAPE", 0.0f, 5.0f, 0.0f, true, false, "LFO4 shape (0=Sine..5)." },
    { "LFO4_RATE", 0.01f, 30.0f, 0.5f, false, false, "LFO4 free-run rate (Hz)." },
    { "LFO4_SYNC", 0.0f, 1.0f, 0.0f, false, true, "LFO4 tempo-sync on/off." },
    { "LFO4_RATE_SYNC", 0.0f, 15.0f, 6.0f, true, false, "LFO4 tempo division selector." },
    { "LFO4_BIPOLAR", 0.0f, 1.0f, 0.0f, false, true, "LFO4 bipolar on/off." },
    { "LFO4_ENVELOPE", 0.0f, 1.0f, 0.0f, false, true, "LFO4 one-shot envelope mode." },
};

// Positions 141 to 187.
const SpecRow kSecondBlock[] = {
    { "OSC2_LEVEL", 0.0f, 1.0f, 1.0f, false, false, "Oscillator 2 level." },
    { "OSC2_WT_POSITION", 0.0f, 1.0f, 0.5f, false, false, "Oscillator 2 wavetable position." },
    { "OSC2_WARP_AMOUNT", -1.0f, 1.0f, 0.0f, false, false, "Oscillator 2 warp amount." },
    { "OSC2_MUTATE_AMOUNT", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 2 mutation amount." },
    { "OSC2_UNISON_VOICES", 1.0f, 16.0f, 1.0f, true, false, "Oscillator 2 unison voice count." },
    { "OSC2_UNISON_DETUNE", 0.0f, 1.0f, 0.2f, false, false, "Oscillator 2 unison detune." },
    { "OSC2_UNISON_SPREAD", 0.0f, 1.0f, 0.5f, false, false, "Oscillator 2 unison stereo spread." },
    { "OSC2_SEMITONE", -48.0f, 48.0f, 0.0f, false, false, "Oscillator 2 pitch in semitones." },
    { "OSC2_FINE", -100.0f, 100.0f, 7.0f, false, false, "Oscillator 2 fine tune in cents." },
    { "SUB_LEVEL", 0.0f, 1.0f, 0.0f, false, false, "Sub oscillator level." },
    { "NOISE_LEVEL", 0.0f, 1.0f, 0.0f, false, false, "Noise level." },
    { "CHORUS_MIX", 0.0f, 1.0f, 0.0f, false, false, "Chorus wet mix." },
    { "CHORUS_RATE", 0.01f, 20.0f, 0.5f, false, false, "Chorus rate in Hz." },
    { "CHORUS_DEPTH", 0.0f, 1.0f, 0.35f, false, false, "Chorus depth." },
    { "FM_AMOUNT", -1.0f, 1.0f, 0.0f, false, false, "Legacy FM amount (inert; kept approved)." },
    { "FM_DEPTH_A_B", 0.0f, 4.0f, 0.0f, false, false, "Osc A->B FM/PM depth (the real FM knob)." },
    { "OSC1_WARP_MODE", 0.0f, 7.0f, 0.0f, true, false, "Osc1 warp mode (0=Off..7)." },
    { "OSC2_WARP_MODE", 0.0f, 7.0f, 0.0f, true, false, "Osc2 warp mode (0=Off..7)." },
    { "OSC1_UNISON_MODE", 0.0f, 6.0f, 0.0f, true, false, "Osc1 unison topology (0..6)." },
    { "OSC2_UNISON_MODE", 0.0f, 6.0f, 0.0f, true, false, "Osc2 unison topology (0..6)." },
    { "LFO1_SHAPE", 0.0f, 5.0f, 0.0f, true, false, "LFO1 shape (0=Sine..5)." },
    { "LFO1_RATE", 0.01f, 30.0f, 0.5f, false, false, "LFO1 free-run rate (Hz)." },
    { "LFO1_SYNC", 0.0f, 1.0f, 0.0f, false, true, "LFO1 tempo-sync on/off." },
    { "LFO1_BIPOLAR", 0.0f, 1.0f, 0.0f, false, true, "LFO1 bipolar on/off." },
    { "LFO2_SHAPE", 0.0f, 5.0f, 0.0f, true, false, "LFO2 shape (0=Sine..5)." },
    { "LFO2_RATE", 0.01f, 30.0f, 0.5f, false, false, "LFO2 free-run rate (Hz)." },
    { "LFO2_SYNC", 0.0f, 1.0f, 0.0f, false, true, "LFO2 tempo-sync on/off." },
    { "LFO2_BIPOLAR", 0.0f, 1.0f, 0.0f, false, true, "LFO2 bipolar on/off." },
    { "MOD30_SRC", 0.0f, 25.0f, 0.0f, true, false, "Intent LFO route 1 source." },
    { "MOD30_DST", 0.0f, 12.0f, 0.0f, true, false, "Intent LFO route 1 destination." },
    { "MOD30_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Intent LFO route 1 depth." },
    { "MOD31_SRC", 0.0f, 25.0f, 0.0f, true, false, "Intent LFO route 2 source." },
    { "MOD31_DST", 0.0f, 12.0f, 0.0f, true, false, "Intent LFO route 2 destination." },
    { "MOD31_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Intent LFO route 2 depth." },
    { "MOD32_SRC", 0.0f, 25.0f, 0.0f, true, false, "Intent LFO route 3 source." },
    { "MOD32_DST", 0.0f, 12.0f, 0.0f, true, false, "Intent LFO route 3 destination." },
    { "MOD32_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Intent LFO route 3 depth." },
    { "VISUALIZATION_MODE", 0.0f, 5.0f, 3.0f, true, false, "Oscillator visualizer mode (3=Orrery)." },
    { "LFO1_ENVELOPE", 0.0f, 1.0f, 0.0f, false, true, "LFO1 one-shot envelope mode." },
    { "ARP_ON", 0.0f, 1.0f, 0.0f, false, true, "Arpeggiator on/off." },
    { "ARP_MODE", 0.0f, 3.0f, 0.0f, true, false, "Arp mode (0 Up,1 Down,2 Up/Down,3 Random)." },
    { "ARP_RATE_SYNC", 0.0f, 15.0f, 12.0f, true, false, "Arp rate division (12=1/16)." },
    { "ARP_OCTAVES", 1.0f, 4.0f, 1.0f, true, false, "Arp octave range." },
    { "ARP_GATE", 0.01f, 1.0f, 0.5f, false, false, "Arp gate length." },
    { "OSC1_WT_TABLE", 1.0f, 34.0f, 1.0f, true, false, "Osc1 wavetable slot (1=Basic..34, factory)." },
    { "OSC2_WT_TABLE", 1.0f, 34.0f, 1.0f, true, false, "Osc2 wavetable slot (1=Basic..34, factory)." },
    // The oscillator body pass balances the two oscillators through their levels and this mix.
    { "MIX", 0.0f, 1.0f, 0.5f, false, false, "Oscillator mix (0=OSC1, 1=OSC2)." },
};

// Routes 1 to 8 are the prompt's primary routes, 9 to 16 its performance routes: the same ranges, other words.
constexpr int kNumIntentRoutes = 16;
constexpr int kPrimaryRoutes = 8;
constexpr float kMaxRouteSource = 25.0f;
constexpr float kMaxRouteDestination = 246.0f;
} // namespace

//==============================================================================
float ApprovedParameterSpec::clampValue (float value) const noexcept
{
    if (toggle)
        value = value >= 0.5f ? 1.0f : 0.0f;

    value = value < minimum ? minimum : juce::jmin (value, maximum);

    // Halves to the even neighbour, as the default rounding mode (never changed here) rounds.
    if (discrete)
        value = std::nearbyint (value);

    return value;
}

bool ApprovedParameterSpec::isRouteField() const
{
    return id.startsWith ("MOD") && (id.endsWith ("_SRC") || id.endsWith ("_DST")) && id.length() > 7
           && id.substring (3, id.length() - 4).containsOnly ("0123456789");
}

std::optional<float> ApprovedParameterSpec::normalise (float value) const
{
    if (! std::isfinite (value))
        return std::nullopt;

    if (isRouteField() && (value < minimum || value > maximum))
        return std::nullopt;

    return clampValue (value);
}

//==============================================================================
std::optional<ApprovedParameterSpec> ApprovedParameterCatalog::find (const juce::String& id) const
{
    if (const auto found = indexById.find (id.trim()); found != indexById.end())
        return specs.getReference (found->second);

    return std::nullopt;
}

void ApprovedParameterCatalog::add (const juce::String& id, float minimum, float maximum, float defaultValue, bool discrete,
                                    bool toggle, const juce::String& description)
{
    indexById.emplace (id, specs.size()); // the first entry of an id keeps it
    specs.add ({ id, minimum, maximum, defaultValue, discrete, toggle, description });
}

ApprovedParameterCatalog buildApprovedParameterCatalog()
{
    ApprovedParameterCatalog catalog;

    const auto addRows = [&catalog] (const SpecRow* rows, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            catalog.add (rows[i].id, rows[i].minimum, rows[i].maximum, rows[i].defaultValue, rows[i].discrete,
                         rows[i].toggle, rows[i].description);
    };

    addRows (kFirstBlock, std::size (kFirstBlock));

    for (int route = 1; route <= kNumIntentRoutes; ++route)
    {
        const auto primary = route <= kPrimaryRoutes;
        const auto prefix = "MOD" + juce::String (route);
        catalog.add (prefix + "_SRC", 0.0f, kMaxRouteSource, 0.0f, true, false,
                     primary ? "R3.2 P0 modulation route source." : "Zovodev semantic performance route source.");
        catalog.add (prefix + "_DST", 0.0f, kMaxRouteDestination, 0.0f, true, false,
                     primary ? "R3.2 P0 modulation route destination." : "Zovodev semantic performance route destination.");
        catalog.add (prefix + "_DEPTH", -1.0f, 1.0f, 0.0f, false, false,
                     primary ? "R3.2 P0 modulation route depth." : "Zovodev semantic performance route depth.");
    }

    addRows (kSecondBlock, std::size (kSecondBlock));
    return catalog;
}
} // namespace ombrix::intent

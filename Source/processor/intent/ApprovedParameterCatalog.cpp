/*
    The approved parameter catalogue's entries, in their fixed order: the
    first block of listed parameters, the sixteen modulation routes of the
    intent engine, then the second block.
*/
#include "processor/intent/ApprovedParameterCatalog.h"

#include "engine/parameters/ParameterTable.h"

#include <cmath>
#include <iterator>

using namespace OMBRIX::Parameters;

namespace ombrix::intent
{
namespace
{
/** An approved parameter: its range, default and kind are the parameter table's, unless the row narrows
    what Zovodev may write or gives the default Zovodev starts from. */
struct SpecRow
{
    // Borrowed text, not owned by the row: both pointers must stay valid until addRow has passed
    // them to ApprovedParameterCatalog::add, which takes them as juce::String.
    const char* id;
    const char* description;
    std::optional<float> maximum = {};      ///< below the parameter's own: the values above are not approved
    std::optional<float> defaultValue = {}; ///< where Zovodev's default is not the parameter's
};

// Positions 1 to 92.
const SpecRow kFirstBlock[] = {
    { "ATTACK", "Amp envelope attack seconds." },
    { "DECAY", "Amp envelope decay seconds." },
    { "SUSTAIN", "Amp envelope sustain level." },
    { "RELEASE", "Amp envelope release seconds." },
    { "FILTER1_CUTOFF", "Primary filter cutoff in Hz." },
    { "FILTER1_RESONANCE", "Primary filter resonance." },
    { "FILTER1_DRIVE", "Primary filter drive." },
    { "FILTER1_ENV_AMOUNT", "Primary filter envelope amount." },
    { "FILTER1_TYPE", "Primary filter type selector.", {}, 1.0f },
    { "FILTER1_CHARACTER", "Primary filter Character selector." },
    { "FILTER2_TYPE", "Secondary filter type selector.", {}, 1.0f },
    { "FILTER2_CUTOFF", "Secondary filter cutoff/native linked offset carrier." },
    { "FILTER2_RESONANCE", "Secondary filter resonance." },
    { "FILTER2_ENV_AMOUNT", "Secondary filter envelope amount." },
    { "FILTER2_DRIVE", "Secondary filter drive." },
    { "FILTER2_CHARACTER", "Secondary filter Character selector." },
    { "FILTER_LINK", "Dual-filter Link switch." },
    { "FILTER_ROUTING", "Dual-filter routing (0 serial, 1 parallel)." },
    { "FILTER_BALANCE", "Dual-filter serial amount / parallel branch balance." },
    { "KEYTRACK", "FILTER CORE keytrack multiplier." },
    { "OSC1_ENGINE_TYPE", "Oscillator 1 engine (0=Virtual Analog, 1=Wavetable; Sample is not approved).", 1.0f, {} },
    { "OSC2_ENGINE_TYPE", "Oscillator 2 engine (0=Virtual Analog, 1=Wavetable; Sample is not approved).", 1.0f, {} },
    { "OSC1_WAVE", "Oscillator 1 VA wave (0=Saw, 1=Square, 2=Sine, 3=Triangle)." },
    { "OSC2_WAVE", "Oscillator 2 VA wave (0=Saw, 1=Square, 2=Sine, 3=Triangle)." },
    { "OSC1_PW", "Oscillator 1 VA pulse width." },
    { "OSC2_PW", "Oscillator 2 VA pulse width." },
    { "OSC1_UNISON_BLEND", "Oscillator 1 unison center/side blend." },
    { "OSC2_UNISON_BLEND", "Oscillator 2 unison center/side blend." },
    { "OSC1_UNISON_PHASE_RAND", "Oscillator 1 unison phase randomness." },
    { "OSC2_UNISON_PHASE_RAND", "Oscillator 2 unison phase randomness." },
    { "OSC1_UNISON_DRIFT", "Oscillator 1 analog unison drift." },
    { "OSC2_UNISON_DRIFT", "Oscillator 2 analog unison drift." },
    { "OSC1_WT_POSITION", "Oscillator 1 wavetable position." },
    { "OSC1_LEVEL", "Oscillator 1 level." },
    { "OSC1_UNISON_VOICES", "Oscillator 1 unison voice count." },
    { "OSC1_UNISON_DETUNE", "Oscillator 1 unison detune." },
    { "OSC1_UNISON_SPREAD", "Oscillator 1 unison stereo spread." },
    { "OSC1_WARP_AMOUNT", "Oscillator 1 warp amount." },
    { "OSC1_MUTATE_AMOUNT", "Oscillator 1 mutation amount." },
    { "VOICES", "Global voice count." },
    { "GLIDE_TIME", "Global glide time in ms." },
    { "DIST_DRIVE", "Distortion drive in dB/native units." },
    { "DIST_MIX", "Distortion wet mix." },
    { "DELAY_MIX", "Delay wet mix." },
    { "DELAY_FEEDBACK", "Delay feedback." },
    { "DELAY_SPREAD", "Delay stereo spread." },
    { "REVERB_MIX", "Reverb wet mix." },
    { "REVERB_SIZE", "Reverb size." },
    { "REVERB_WIDTH", "Reverb stereo width." },
    { "FM_ALGO", "FM algorithm selector." },
    { "DIST_ALGO", "Distortion algorithm selector." },
    { "DIST_TONE", "Distortion tone." },
    { "DIST_BITDEPTH", "Distortion bit depth." },
    { "DIST_RATEREDUCE", "Distortion rate reduction." },
    { "DIST_DOWNSAMPLE", "Distortion downsample amount." },
    { "DELAY_TIME", "Delay time in ms." },
    { "DELAY_RATE_SYNC", "Delay tempo division selector." },
    { "DELAY_SYNC", "Delay tempo-sync on/off." },
    { "DELAY_PING_PONG", "Delay ping-pong on/off." },
    { "DELAY_TONE", "Delay tone." },
    { "DELAY_MOD_RATE", "Delay modulation rate." },
    { "DELAY_MOD_DEPTH", "Delay modulation depth." },
    { "DELAY_RHYTHM", "Delay rhythm macro." },
    { "DELAY_CHARACTER", "Delay character macro." },
    { "REVERB_ALGORITHM", "Reverb algorithm selector." },
    { "REVERB_TONE", "Reverb tone." },
    { "REVERB_LOW_DECAY", "Reverb low decay." },
    { "REVERB_CHARACTER", "Reverb character." },
    { "REVERB_FREEZE", "Reverb freeze hold." },
    { "REVERB_DUCKING", "Reverb ducking." },
    { "REVERB_PRE_DELAY", "Reverb pre-delay in ms." },
    { "REVERB_BYPASS", "Reverb bypass." },
    { "PHASER_RATE", "Phaser rate." },
    { "PHASER_DEPTH", "Phaser depth." },
    { "PHASER_FEEDBACK", "Phaser feedback." },
    { "PHASER_CENTRE_FREQ", "Phaser centre frequency." },
    { "PHASER_MIX", "Phaser wet mix." },
    { "LFO1_RATE_SYNC", "LFO1 tempo division selector." },
    { "LFO2_RATE_SYNC", "LFO2 tempo division selector." },
    { "LFO2_ENVELOPE", "LFO2 one-shot envelope mode." },
    { "LFO3_SHAPE", "LFO3 shape (0=Sine..5)." },
    { "LFO3_RATE", "LFO3 free-run rate (Hz)." },
    { "LFO3_SYNC", "LFO3 tempo-sync on/off." },
    { "LFO3_RATE_SYNC", "LFO3 tempo division selector." },
    { "LFO3_BIPOLAR", "LFO3 bipolar on/off." },
    { "LFO3_ENVELOPE", "LFO3 one-shot envelope mode." },
    { "LFO4_SHAPE", "LFO4 shape (0=Sine..5)." },
    { "LFO4_RATE", "LFO4 free-run rate (Hz)." },
    { "LFO4_SYNC", "LFO4 tempo-sync on/off." },
    { "LFO4_RATE_SYNC", "LFO4 tempo division selector." },
    { "LFO4_BIPOLAR", "LFO4 bipolar on/off." },
    { "LFO4_ENVELOPE", "LFO4 one-shot envelope mode." },
};

// Positions 141 to 187.
const SpecRow kSecondBlock[] = {
    { "OSC2_LEVEL", "Oscillator 2 level." },
    { "OSC2_WT_POSITION", "Oscillator 2 wavetable position." },
    { "OSC2_WARP_AMOUNT", "Oscillator 2 warp amount." },
    { "OSC2_MUTATE_AMOUNT", "Oscillator 2 mutation amount." },
    { "OSC2_UNISON_VOICES", "Oscillator 2 unison voice count." },
    { "OSC2_UNISON_DETUNE", "Oscillator 2 unison detune." },
    { "OSC2_UNISON_SPREAD", "Oscillator 2 unison stereo spread." },
    { "OSC2_SEMITONE", "Oscillator 2 pitch in semitones." },
    { "OSC2_FINE", "Oscillator 2 fine tune in cents." },
    { "SUB_LEVEL", "Sub oscillator level." },
    { "NOISE_LEVEL", "Noise level." },
    { "CHORUS_MIX", "Chorus wet mix." },
    { "CHORUS_RATE", "Chorus rate in Hz." },
    { "CHORUS_DEPTH", "Chorus depth." },
    { "FM_AMOUNT", "Legacy FM amount (inert; kept approved)." },
    { "FM_DEPTH_A_B", "Osc A->B FM/PM depth (the real FM knob)." },
    { "OSC1_WARP_MODE", "Osc1 warp mode (0=Off..7)." },
    { "OSC2_WARP_MODE", "Osc2 warp mode (0=Off..7)." },
    { "OSC1_UNISON_MODE", "Osc1 unison topology (0..6)." },
    { "OSC2_UNISON_MODE", "Osc2 unison topology (0..6)." },
    { "LFO1_SHAPE", "LFO1 shape (0=Sine..5)." },
    { "LFO1_RATE", "LFO1 free-run rate (Hz)." },
    { "LFO1_SYNC", "LFO1 tempo-sync on/off." },
    { "LFO1_BIPOLAR", "LFO1 bipolar on/off." },
    { "LFO2_SHAPE", "LFO2 shape (0=Sine..5)." },
    { "LFO2_RATE", "LFO2 free-run rate (Hz)." },
    { "LFO2_SYNC", "LFO2 tempo-sync on/off." },
    { "LFO2_BIPOLAR", "LFO2 bipolar on/off." },
    { "MOD30_SRC", "Intent LFO route 1 source." },
    { "MOD30_DST", "Intent LFO route 1 destination.", 12.0f, {} },
    { "MOD30_DEPTH", "Intent LFO route 1 depth.", {}, 0.0f },
    { "MOD31_SRC", "Intent LFO route 2 source." },
    { "MOD31_DST", "Intent LFO route 2 destination.", 12.0f, {} },
    { "MOD31_DEPTH", "Intent LFO route 2 depth.", {}, 0.0f },
    { "MOD32_SRC", "Intent LFO route 3 source." },
    { "MOD32_DST", "Intent LFO route 3 destination.", 12.0f, {} },
    { "MOD32_DEPTH", "Intent LFO route 3 depth.", {}, 0.0f },
    { "VISUALIZATION_MODE", "Oscillator visualizer mode (3=Orrery)." },
    { "LFO1_ENVELOPE", "LFO1 one-shot envelope mode." },
    { "ARP_ON", "Arpeggiator on/off." },
    { "ARP_MODE", "Arp mode (0 Up,1 Down,2 Up/Down,3 Random)." },
    { "ARP_RATE_SYNC", "Arp rate division (12=1/16)." },
    { "ARP_OCTAVES", "Arp octave range." },
    { "ARP_GATE", "Arp gate length." },
    { "OSC1_WT_TABLE", "Osc1 wavetable slot (1=Basic..34, factory).", 34.0f, {} },
    { "OSC2_WT_TABLE", "Osc2 wavetable slot (1=Basic..34, factory).", 34.0f, {} },
    // The oscillator body pass balances the two oscillators through their levels and this mix.
    { "MIX", "Oscillator mix (0=OSC1, 1=OSC2)." },
};

// Routes 1 to 8 are the prompt's primary routes, 9 to 16 its performance routes: the same ranges, other words.
constexpr int kNumIntentRoutes = 16;
constexpr int kPrimaryRoutes = 8;
} // namespace

//==============================================================================
float ApprovedParameterSpec::clampValue (float value) const noexcept
{
    // A switch is decided at the halfway point before the limits apply: 0.49 gives 0 and 0.5 gives
    // 1. Its range is 0 to 1 and it is not marked discrete, so the steps below leave the result
    // alone.
    if (toggle)
        value = value >= 0.5f ? 1.0f : 0.0f;

    // Clamping comes before rounding. The limits of a discrete entry are whole numbers, so
    // rounding a value between them cannot leave the range: with limits 0 and 12, 12.4 is cut to
    // 12 and 11.6 rounds up to 12.
    value = value < minimum ? minimum : juce::jmin (value, maximum);

    // Halves to the even neighbour, as the default rounding mode (never changed here) rounds.
    if (discrete)
        value = std::nearbyint (value);

    return value;
}

// Recognises the source and destination selectors of a modulation route by the form of the id:
// "MOD", digits, then "_SRC" or "_DST". The fixed parts take 7 characters, so the length must
// exceed that for a digit to be there; containsOnly alone would accept the empty text in
// "MOD_SRC". For "MOD30_DST", 9 characters long, the part from 3 up to 5 is "30". Depth ids do not
// match.
bool ApprovedParameterSpec::isRouteField() const
{
    return id.startsWith ("MOD") && (id.endsWith ("_SRC") || id.endsWith ("_DST")) && id.length() > 7
           && id.substring (3, id.length() - 4).containsOnly ("0123456789");
}

std::optional<float> ApprovedParameterSpec::normalise (float value) const
{
    // This has to come before clampValue, whose comparisons are all false for a NaN, so a NaN
    // would pass through it for an ordinary parameter, and an infinity would silently turn into
    // one of the limits.
    if (! std::isfinite (value))
        return std::nullopt;

    // A route selector outside its range is refused, because clamping would silently pick a
    // different source or destination. With a maximum of 12, a destination of 13 gives no value,
    // while 11.6 is in range and rounds to 12. Other parameters, route depths included, are pulled
    // to the nearest limit instead.
    if (isRouteField() && (value < minimum || value > maximum))
        return std::nullopt;

    return clampValue (value);
}

//==============================================================================
std::optional<ApprovedParameterSpec> ApprovedParameterCatalog::find (const juce::String& id) const
{
    // Blanks around the requested id are ignored. The result is a copy of the entry, so a caller
    // that changes it does not change the catalogue.
    if (const auto found = indexById.find (id.trim()); found != indexById.end())
        return specs.getReference (found->second);

    return std::nullopt;
}

void ApprovedParameterCatalog::add (const juce::String& id, float minimum, float maximum, float defaultValue, bool discrete,
                                    bool toggle, const juce::String& description)
{
    // The index must be taken before the append below: with 92 entries present, size() is 92,
    // which is exactly where the new one lands. emplace leaves an existing key alone, so a
    // repeated id would still be added to specs, but find would keep returning the earlier entry.
    indexById.emplace (id, specs.size()); // the first entry of an id keeps it
    specs.add ({ id, minimum, maximum, defaultValue, discrete, toggle, description });
}

// Builds a new catalogue on each call. The rows supply ids, descriptions and overrides; ranges,
// defaults and kinds are read from the parameter table, so a change there carries through unless a
// row overrides it. The order of the three steps below fixes the position of each entry.
ApprovedParameterCatalog buildApprovedParameterCatalog()
{
    ApprovedParameterCatalog catalog;

    const auto addRow = [&catalog] (const SpecRow& row)
    {
        // Each row's id must exist in the parameter table, since everything below reads through
        // this pointer; the assertion checks that in debug builds.
        const auto* parameter = findParameterSpec (row.id);
        jassert (parameter != nullptr); // only a parameter of the layout can be approved
        // These starting values are also the range of a switch: the boolean case below sets only
        // the default and leaves 0 to 1 in place.
        auto minimum = 0.0f, maximum = 1.0f, defaultValue = 0.0f;

        switch (parameter->kind)
        {
            case ParameterSpec::Kind::floating:
                minimum = parameter->range.start;
                maximum = parameter->range.end;
                defaultValue = parameter->defaultValue;
                break;
            // Integers and choices share one path: their whole-number limits and default are
            // converted to float, the type the catalogue works with.
            case ParameterSpec::Kind::integer:
            case ParameterSpec::Kind::choice:
                minimum = (float) parameter->lowestValue();
                maximum = (float) parameter->highestValue();
                defaultValue = (float) parameter->defaultIndex;
                break;
            case ParameterSpec::Kind::boolean:
                defaultValue = parameter->defaultOn ? 1.0f : 0.0f;
                break;
        }

        // A boolean is passed on as a toggle instead, so an entry is never both, and clampValue
        // applies either the halfway test or the rounding.
        const auto discrete = parameter->kind == ParameterSpec::Kind::integer || parameter->kind == ParameterSpec::Kind::choice;
        // An override counts when it is present, whatever its value, so a default of 0.0f replaces
        // the table's too. A row can lower the maximum but has no way to move the minimum. The
        // default is not clamped here, so a row that narrows the range must leave a default that
        // fits, either the table's or its own.
        catalog.add (row.id, minimum, row.maximum.value_or (maximum), row.defaultValue.value_or (defaultValue), discrete,
                     parameter->kind == ParameterSpec::Kind::boolean, row.description);
    };
    const auto addRows = [&addRow] (const SpecRow* rows, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            addRow (rows[i]);
    };

    addRows (kFirstBlock, std::size (kFirstBlock));

    // Adds three entries per route, in the order source, destination, depth. After the 92 rows of
    // the first block, route 1 takes positions 93 to 95 and route 16 takes 138 to 140, so changing
    // the number of routes shifts the whole second block.
    for (int route = 1; route <= kNumIntentRoutes; ++route)
    {
        const auto primary = route <= kPrimaryRoutes;
        const auto prefix = "MOD" + juce::String (route);
        // These strings own the characters that the rows below point to. They live until the end
        // of the iteration, and addRow finishes with each row before it returns, so no pointer
        // outlasts its text.
        const auto source = prefix + "_SRC", destination = prefix + "_DST", depth = prefix + "_DEPTH";
        addRow ({ source.toRawUTF8(), primary ? "R3.2 P0 modulation route source." : "Zovodev semantic performance route source." });
        addRow ({ destination.toRawUTF8(),
                  primary ? "R3.2 P0 modulation route destination." : "Zovodev semantic performance route destination." });
        // A route Zovodev writes starts from no depth, not from the parameter's -1.
        addRow ({ depth.toRawUTF8(), primary ? "R3.2 P0 modulation route depth." : "Zovodev semantic performance route depth.", {}, 0.0f });
    }

    // Starts at position 141, after the 48 route entries. Routes 30 to 32 are written out as rows
    // in this block; the loop above stops at 16, so the two sets of ids do not meet.
    addRows (kSecondBlock, std::size (kSecondBlock));
    return catalog;
}
} // namespace ombrix::intent

/*
 * Decides from an entry's region and id whether it belongs in the strand at this moment.
 * isEntryActive looks for a route id first, then hands the id to the rule of its region, which may
 * read governing parameters through current(), mixRule() or eqRule(). Nothing is cached, so an
 * answer holds for the parameter values at the time of the call. An id or region that no rule
 * recognises counts as active, so a new parameter appears in the strand until a rule covers it.
 */
#include "ui/performance/genome/GenomeActivityRules.h"

namespace OMBRIX::UI::Genome
{
namespace
{
// The match is exact and case-sensitive; a caller that wants any case lowers the text first, as
// findNoneChoiceIndex does.
bool isIn (const juce::String& id, std::initializer_list<const char*> names)
{
    for (const auto* name : names)
        if (id == name)
            return true;
    return false;
}

/** The decimal number starting at from, and where it ends; nothing when no digit is there. */
std::optional<std::pair<int, int>> digitsAt (const juce::String& text, int from)
{
    int end = from;
    while (end < text.length() && juce::CharacterFunctions::isDigit (text[end]))
        ++end;
    // Ten or more digits are refused so that the number fits an int: the longest accepted run is
    // at most 999999999.
    if (end == from || end - from > 9)
        return std::nullopt;
    return std::make_pair (text.substring (from, end).getIntValue(), end);
}

// One envelope's mode switch and the two sets of controls it chooses between.
struct EnvelopeGroup
{
    const char* modeSwitch;
    std::initializer_list<const char*> dahdsr;
    std::initializer_list<const char*> mseg;
};

// The initializer_list members only refer to their arrays. These live as long as the table because
// they are initialised with it at namespace scope; a list assigned later from a temporary would
// dangle.
const EnvelopeGroup kEnvelopeGroups[] {
    { "AMP_MODE_SWITCH",
      { "ATTACK", "DECAY", "SUSTAIN", "RELEASE", "AMP_DELAY", "AMP_HOLD", "AMP_CURVE" },
      { "AMP_MSEG_PLAY_MODE", "AMP_MSEG_LOOP_ENABLE", "AMP_MSEG_RATE_SYNC", "MSEG_TIME_SCALE", "AMP_MSEG_TIME", "AMP_MSEG_RELEASE_TIME" } },
    { "FILTER_MODE_SWITCH",
      { "FILTER_ATTACK", "FILTER_DECAY", "FILTER_SUSTAIN", "FILTER_RELEASE", "FILTER_DELAY", "FILTER_HOLD", "FILTER_CURVE" },
      { "FILTER_MSEG_PLAY_MODE", "FILTER_MSEG_LOOP_ENABLE", "FILTER_MSEG_RATE_SYNC", "FILTER_MSEG_TIME", "FILTER_MSEG_RELEASE_TIME" } },
    { "MOD1_MODE_SWITCH",
      { "MOD1_ATTACK", "MOD1_DECAY", "MOD1_SUSTAIN", "MOD1_RELEASE", "MOD1_DELAY", "MOD1_HOLD", "MOD1_CURVE" },
      { "MOD1_MSEG_PLAY_MODE", "MOD1_MSEG_LOOP_ENABLE", "MOD1_MSEG_RATE_SYNC", "MOD1_MSEG_TIME", "MOD1_MSEG_RELEASE_TIME" } },
    { "MOD2_MODE_SWITCH",
      { "MOD2_ATTACK", "MOD2_DECAY", "MOD2_SUSTAIN", "MOD2_RELEASE", "MOD2_DELAY", "MOD2_HOLD", "MOD2_CURVE" },
      { "MOD2_MSEG_PLAY_MODE", "MOD2_MSEG_LOOP_ENABLE", "MOD2_MSEG_RATE_SYNC", "MOD2_MSEG_TIME", "MOD2_MSEG_RELEASE_TIME" } },
};
} // namespace

// "MOD12_DST" gives the number 12 ending at index 5, an underscore there and the suffix "DST".
// "MOD1_ATTACK" gets just as far but fails on the suffix, which leaves it to the envelope rules.
std::optional<ModRouteId> parseModRouteId (const juce::String& id)
{
    if (! id.startsWith ("MOD"))
        return std::nullopt;
    const auto number = digitsAt (id, 3);
    if (! number || number->second >= id.length() || id[number->second] != '_')
        return std::nullopt;
    const auto suffix = id.substring (number->second + 1);
    if (! isIn (suffix, { "SRC", "DST", "DEPTH" }) || number->first < 1 || number->first > 32)
        return std::nullopt;
    return ModRouteId { number->first, suffix };
}

int findNoneChoiceIndex (const juce::StringArray& valueStrings)
{
    for (int i = 0; i < valueStrings.size(); ++i)
        if (isIn (valueStrings[i].trim().toLowerCase(), { "none", "off", "no destination", "no dest", "disabled" }))
            return i;
    // Without a recognised name the first choice stands for no destination, so a route at index 0
    // is then inactive.
    return 0;
}

std::optional<float> GenomeActivityRules::normalised (const juce::String& id) const
{
    if (const auto* parameter = parameters.getParameter (id))
        return juce::jlimit (0.0f, 1.0f, parameter->getValue());
    return std::nullopt;
}

std::optional<float> GenomeActivityRules::current (const juce::String& id) const
{
    if (const auto* parameter = parameters.getParameter (id))
    {
        // The rules compare in the parameter's own units: a choice with the range 0..4 at
        // normalised 0.5 gives 2. Snapping removes positions between steps, so callers can round
        // to an index or test a switch against 0.5.
        const auto& range = parameter->getNormalisableRange();
        return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue())));
    }
    return std::nullopt;
}

bool GenomeActivityRules::mixRule (const juce::String& mixId) const
{
    const auto mix = current (mixId);
    // The comparison is strict and in the parameter's own units: a mix of exactly 0.0005 still
    // counts as zero.
    return ! mix || *mix > kMixThreshold;
}

bool GenomeActivityRules::isEntryActive (const juce::String& region, const juce::String& id) const
{
    // This test has to come before the regions: the envelope rule does not know route ids and
    // would report a route's entries as active even with no destination. All three entries of a
    // slot share one answer.
    if (const auto route = parseModRouteId (id))
        return isRouteActive (route->slot);
    if (region == "OSC")
        return isOscEntryActive (id);
    if (region == "ENV_MSEG" || region == "FILTER" || region == "MOD_MATRIX")
        return isEnvelopeEntryActive (id);
    if (region == "FX")
        return isFxEntryActive (id);
    // The id plays no part here: the whole region follows the one mix.
    if (region == "DELAY")
        return mixRule ("DELAY_MIX");
    if (region == "LFO")
        return isLfoEntryActive (id);
    if (region == "ARP")
        return isArpEntryActive (id);
    if (region == "MIXER")
        return isMixerEntryActive (id);
    if (region == "DELTA_FM")
        return isDeltaFmEntryActive (id);
    return true;
}

bool GenomeActivityRules::isRouteActive (int slot) const
{
    const auto* destination = parameters.getParameter ("MOD" + juce::String (slot) + "_DST");
    if (destination == nullptr)
        return false;
    // current() looks up the id that was just found, so there is a value to dereference. With
    // "None" at index 0, a destination of 3 makes the route active.
    const auto value = current ("MOD" + juce::String (slot) + "_DST");
    return juce::roundToInt (*value) != findNoneChoiceIndex (destination->getAllValueStrings());
}

bool GenomeActivityRules::isOscEntryActive (const juce::String& id) const
{
    int oscillator = 0;
    juce::String suffix;
    if (id.startsWithIgnoreCase ("OSC1_") || id.startsWithIgnoreCase ("OSC2_"))
        oscillator = id[3] - '0', suffix = id.substring (5);
    else if (id == "osc1_forge_mode" || id == "osc2_forge_mode")
        oscillator = id[3] - '0', suffix = "FORGE_MODE";
    else
        return true;

    // The governing ids are built with a capital "OSC", whatever the case of the entry's own
    // prefix.
    const auto prefix = "OSC" + juce::String (oscillator);
    const auto engineIs = [&] (int type)
    {
        // Each engine type keeps its own controls: 0 the WAVE and PW pair, 1 the wavetable, warp
        // and mutate set, 2 the SAMPLE_ ids.
        const auto engine = current (prefix + "_ENGINE_TYPE");
        return ! engine || juce::roundToInt (*engine) == type;
    };
    const auto dnaFluxOn = [&]
    {
        const auto enable = current (prefix + "_DNAFLUX_ENABLE");
        return ! enable || *enable >= 0.5f;
    };

    if (suffix == "ENGINE_TYPE")
        return true;
    if (suffix == "WAVE" || suffix == "PW")
        return engineIs (0);
    if (suffix.startsWithIgnoreCase ("SAMPLE_"))
        return engineIs (2);
    if (isIn (suffix, { "WT_TABLE", "WT_POSITION", "WARP_MODE", "WARP_AMOUNT", "MUTATE_MODE", "MUTATE_AMOUNT", "MUTATE_SMF_DENSITY",
                        "MUTATE_SMF_DECAY", "MUTATE_SMF_GAIN", "FORGE_MODE", "DNAFLUX_ENABLE" }))
        return engineIs (1);
    // These need both the wavetable engine and the enable switch. DNAFLUX_ENABLE itself is in the
    // list above, so the switch stays in the strand while it is off and can be turned on again
    // there.
    if (isIn (suffix, { "DNAFLUX_MODE", "DNAFLUX_AMOUNT", "DNAFLUX_SOURCE_FORGE", "DNAFLUX_SMF_DENSITY", "DNAFLUX_SMF_DECAY",
                        "DNAFLUX_SMF_GAIN" }))
        return engineIs (1) && dnaFluxOn();
    return true;
}

bool GenomeActivityRules::isEnvelopeEntryActive (const juce::String& id) const
{
    // The groups are searched by id alone, so the three regions sent here share one table. An id
    // in none of the groups, such as a control without an envelope role, falls through to active.
    for (const auto& group : kEnvelopeGroups)
    {
        if (id == group.modeSwitch)
            return true;
        const auto inMseg = [&]
        {
            // Mode 1 selects the MSEG set and any other value the DAHDSR set. An empty result
            // means the switch does not exist, and then both sets are active.
            const auto mode = current (group.modeSwitch);
            return mode ? std::optional<bool> (juce::roundToInt (*mode) == 1) : std::nullopt;
        };
        if (isIn (id, group.dahdsr))
        {
            const auto mseg = inMseg();
            return ! mseg || ! *mseg;
        }
        if (isIn (id, group.mseg))
        {
            const auto mseg = inMseg();
            return ! mseg || *mseg;
        }
    }
    return true;
}

bool GenomeActivityRules::eqRule() const
{
    // A gain counts as flat at normalised 0.5, the middle of its travel, so this rule reads
    // normalised values instead of units. One gain off the middle activates all EQ entries: 0.5,
    // 0.5 and 0.51 are enough.
    for (const auto* gain : { "EQ_LOW_GAIN", "EQ_MID_GAIN", "EQ_HIGH_GAIN" })
    {
        const auto value = normalised (gain);
        if (! value || std::abs (*value - 0.5f) > kMixThreshold)
            return true;
    }
    return false;
}

bool GenomeActivityRules::isFxEntryActive (const juce::String& id) const
{
    if (id.startsWithIgnoreCase ("DIST_"))
        return mixRule ("DIST_MIX");
    if (id.startsWithIgnoreCase ("EQ_"))
        return eqRule();
    // The underscore keeps a family from claiming a longer name that merely begins the same way.
    // The mix control carries the prefix too, so at zero it leaves the strand with its family.
    for (const auto* family : { "DELAY", "REVERB", "CHORUS", "PHASER", "PARALLAX", "FRACTURE", "PRISM" })
        if (id.startsWithIgnoreCase (juce::String (family) + "_"))
            return mixRule (juce::String (family) + "_MIX");
    return true;
}

bool GenomeActivityRules::isLfoEntryActive (const juce::String& id) const
{
    if (! id.startsWithIgnoreCase ("LFO"))
        return true;
    const auto number = digitsAt (id, 3);
    if (! number || number->second >= id.length() || id[number->second] != '_')
        return true;
    const auto suffix = id.substring (number->second + 1);
    // RATE and RATE_SYNC are alternatives chosen by the same LFO's SYNC switch. For "LFO2_RATE"
    // the switch is "LFO2_SYNC": below 0.5 RATE is active, from 0.5 on RATE_SYNC is.
    if (suffix != "RATE" && suffix != "RATE_SYNC")
        return true;
    const auto sync = current ("LFO" + juce::String (number->first) + "_SYNC");
    if (! sync)
        return true;
    return suffix == "RATE" ? *sync < 0.5f : *sync >= 0.5f;
}

bool GenomeActivityRules::isArpEntryActive (const juce::String& id) const
{
    // An id whose whole text after the first underscore is a number up to 16 is left out, whether
    // the arpeggiator is on or not. The length test keeps the number within an int.
    if (const auto underscore = id.indexOfChar ('_'); underscore >= 0)
    {
        const auto step = id.substring (underscore + 1);
        if (step.isNotEmpty() && step.containsOnly ("0123456789") && step.length() <= 9 && step.getIntValue() <= 16)
            return false;
    }
    if (id == "ARP_ON")
        return true;
    if (isIn (id, { "ARP_MODE", "ARP_OCTAVES", "ARP_RATE_SYNC", "ARP_GATE", "ARP_SWING" }))
    {
        const auto on = current ("ARP_ON");
        return ! on || *on >= 0.5f;
    }
    return true;
}

bool GenomeActivityRules::isMixerEntryActive (const juce::String& id) const
{
    // A wave or colour choice has no audible effect while its source's level is at zero.
    if (id == "SUB_WAVE")
        return mixRule ("SUB_LEVEL");
    if (id == "NOISE_COLOR")
        return mixRule ("NOISE_LEVEL");
    return true;
}

bool GenomeActivityRules::isDeltaFmEntryActive (const juce::String& id) const
{
    if (id == "SYNC_AMOUNT")
    {
        // Sync mode 0 leaves the amount without effect.
        const auto mode = current ("SYNC_MODE");
        return ! mode || juce::roundToInt (*mode) != 0;
    }
    if (isIn (id, { "DELTA_WAVE", "DELTA_RATIO", "DELTA_FEEDBACK" }))
    {
        const auto level = current ("DELTA_LEVEL"), amount = current ("DELTA_AMOUNT");
        const auto depthA = current ("FM_DEPTH_D_A"), depthB = current ("FM_DEPTH_D_B");
        if (! level || ! amount || ! depthA || ! depthB)
            return true;
        // The delta oscillator matters when it is heard directly or when it modulates: level 0
        // with amount 0.3 and one depth at 0.2 is active, but with amount 0 the depths no longer
        // count.
        return *level > kMixThreshold || (*amount > kMixThreshold && (*depthA > kMixThreshold || *depthB > kMixThreshold));
    }
    return true;
}
} // namespace OMBRIX::UI::Genome

/*
    A pair's suffix is its global id without the type prefix, in lower case,
    except for two of the delay tap settings, whose lane names carry words of
    their own (DELAY_TAP_TIME_n gives tap_time_mult_n, DELAY_TAP_FB_n gives
    tap_feedback_n). The tap pairs follow the twelve fixed delay pairs, tap by
    tap. The global id lists share the maps' order except for the reverb,
    whose stored order is older than its map.
*/
#include "engine/fx/FxLaneParamMaps.h"

#include "engine/EngineConstants.h"
#include "engine/fx/FxModuleTypes.h"
#include "engine/OeqParamSpecs.h"

#include <array>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
// One row ties a type name, as the callers pass it, to the words that stand for the type in
// parameter ids.
struct ModuleNaming
{
    // Compared exactly and with case by namingIndex, so "distortion" finds nothing.
    const char* typeName;
    // The word between lane number and suffix in a lane parameter id. It need not resemble the
    // type name: "OmbrixEQ" appears as "oeq".
    const char* shortName;
    const char* prefix;
};

// The row order is a contract with fxModuleParameterMap, which switches on the row index. Moving
// or inserting a row without renumbering the cases there would give a type another type's
// parameters.
constexpr std::array<ModuleNaming, kNumFxModuleTypes> kNamings { {
    { "Distortion", "dist", "DIST_" },
    { "EQ", "eq", "EQ_" },
    { "Delay", "delay", "DELAY_" },
    { "Reverb", "reverb", "REVERB_" },
    { "Chorus", "chorus", "CHORUS_" },
    { "Phaser", "phaser", "PHASER_" },
    { "Parallax", "parallax", "PARALLAX_" },
    { "Fracture", "fracture", "FRACTURE_" },
    { "Prism", "prism", "PRISM_" },
    { "Dynamics", "dyn", "DYN_" },
    { "OmbrixEQ", "oeq", "OEQ_" },
} };

// The order inside each of these lists becomes the order of the type's map, and through it the
// order of listLaneParamIds.
const char* const kDistortionIds[] = { "DIST_ALGO", "DIST_DRIVE", "DIST_TONE", "DIST_MIX",
                                       "DIST_BITDEPTH", "DIST_RATEREDUCE", "DIST_DOWNSAMPLE" };
const char* const kEqIds[] = { "EQ_LOW_GAIN", "EQ_MID_FREQ", "EQ_MID_GAIN", "EQ_MID_Q", "EQ_HIGH_GAIN" };
// Only the settings that exist once per delay; makeDelayMap appends those of the taps.
const char* const kDelayFixedIds[] = { "DELAY_TIME", "DELAY_RATE_SYNC", "DELAY_SYNC", "DELAY_PING_PONG",
                                       "DELAY_FEEDBACK", "DELAY_TONE", "DELAY_MOD_RATE", "DELAY_MOD_DEPTH",
                                       "DELAY_MIX", "DELAY_RHYTHM", "DELAY_SPREAD", "DELAY_CHARACTER" };
const char* const kReverbIds[] = { "REVERB_SIZE", "REVERB_ALGORITHM", "REVERB_TONE", "REVERB_LOW_DECAY",
                                   "REVERB_CHARACTER", "REVERB_FREEZE", "REVERB_DUCKING", "REVERB_PRE_DELAY",
                                   "REVERB_WIDTH", "REVERB_MIX", "REVERB_BYPASS" };
// Holds the same eleven ids as kReverbIds in another order. A new reverb id belongs in both lists:
// kReverbIds gives it a lane parameter, this one makes globalParamIdsOfType report it.
const char* const kReverbStoredIds[] = { "REVERB_SIZE", "REVERB_TONE", "REVERB_PRE_DELAY", "REVERB_WIDTH",
                                         "REVERB_MIX", "REVERB_ALGORITHM", "REVERB_LOW_DECAY", "REVERB_CHARACTER",
                                         "REVERB_FREEZE", "REVERB_DUCKING", "REVERB_BYPASS" };
const char* const kChorusIds[] = { "CHORUS_RATE", "CHORUS_DEPTH", "CHORUS_FEEDBACK", "CHORUS_CENTRE_DELAY", "CHORUS_MIX" };
const char* const kPhaserIds[] = { "PHASER_RATE", "PHASER_DEPTH", "PHASER_FEEDBACK", "PHASER_CENTRE_FREQ", "PHASER_MIX" };
const char* const kParallaxIds[] = { "PARALLAX_WIDTH", "PARALLAX_DEPTH", "PARALLAX_BLOOM",
                                     "PARALLAX_CENTER_LOCK", "PARALLAX_SKEW", "PARALLAX_PRECEDENCE",
                                     "PARALLAX_AIR", "PARALLAX_ANCHOR", "PARALLAX_MIX" };
const char* const kFractureIds[] = { "FRACTURE_RATE", "FRACTURE_SYNC", "FRACTURE_SWING", "FRACTURE_SLICE",
                                     "FRACTURE_REPEAT", "FRACTURE_GATE", "FRACTURE_CHANCE", "FRACTURE_JITTER",
                                     "FRACTURE_REVERSE", "FRACTURE_SPREAD", "FRACTURE_MIX" };
const char* const kPrismIds[] = { "PRISM_FOCUS", "PRISM_SPAN", "PRISM_WARP", "PRISM_DIFFUSE",
                                  "PRISM_MEMORY", "PRISM_TILT", "PRISM_SPLIT", "PRISM_MIX" };
const char* const kDynamicsIds[] = { "DYN_MODE", "DYN_DRIVE", "DYN_THRESHOLD", "DYN_RATIO", "DYN_AMOUNT",
                                     "DYN_ATTACK", "DYN_RELEASE", "DYN_KNEE", "DYN_MAKEUP", "DYN_AUTO_MAKEUP",
                                     "DYN_OUTPUT", "DYN_CEILING", "DYN_MIX", "DYN_SC_HPF", "DYN_DETECTOR",
                                     "DYN_UPDOWN_BALANCE", "DYN_BAND_MODE", "DYN_LOW_XOVER", "DYN_HIGH_XOVER",
                                     "DYN_LOW_TRIM", "DYN_MID_TRIM", "DYN_HIGH_TRIM", "DYN_CLIP", "DYN_QUALITY" };

/** Index of the type in kNamings, or -1. */
int namingIndex (const juce::String& typeName)
{
    for (size_t i = 0; i < kNamings.size(); ++i)
        if (typeName == kNamings[i].typeName)
            return (int) i;

    // Callers rely on the negative value: fxModuleShortName turns it into an empty string, and
    // fxModuleParameterMap lets it fall to its default case.
    return -1;
}

// Taps are numbered from 1 in the ids: "FB" and 3 give "DELAY_TAP_FB_3".
juce::String delayTapGlobalId (const char* setting, int tap)
{
    return "DELAY_TAP_" + juce::String (setting) + "_" + juce::String (tap);
}

juce::String suffixOf (const juce::String& globalId, const char* prefix)
{
    // Cuts by length alone and does not check that the id begins with the prefix, so each list
    // must be paired with its own prefix. "EQ_MID_Q" with "EQ_" gives "mid_q".
    return globalId.substring (juce::String (prefix).length()).toLowerCase();
}

// The list is taken as an array reference so that N comes from its declaration; adding an id to a
// list needs no count changed elsewhere.
template <size_t N>
std::vector<LaneParamPair> mapOf (const char* const (&ids)[N], const char* prefix)
{
    std::vector<LaneParamPair> pairs;
    pairs.reserve (N);

    for (const auto* id : ids)
        pairs.push_back ({ id, suffixOf (id, prefix) });

    return pairs;
}

std::vector<LaneParamPair> makeDelayMap()
{
    // Twelve fixed pairs, then four for each of eight taps, give 12 + 8 * 4 = 44 pairs.
    auto pairs = mapOf (kDelayFixedIds, "DELAY_");

    for (int tap = 1; tap <= 8; ++tap)
    {
        const juce::String n (tap);
        // The suffix is spelled out because suffixOf would turn "DELAY_TAP_TIME_3" into
        // "tap_time_3", which is not the lane name "tap_time_mult_3".
        pairs.push_back ({ delayTapGlobalId ("TIME", tap), "tap_time_mult_" + n });
        pairs.push_back ({ delayTapGlobalId ("LEVEL", tap), "tap_level_" + n });
        pairs.push_back ({ delayTapGlobalId ("PAN", tap), "tap_pan_" + n });
        pairs.push_back ({ delayTapGlobalId ("FB", tap), "tap_feedback_" + n });
    }

    return pairs;
}

// Both halves of a pair come from kOeqParamSpecs as they stand, with no prefix cut or case change,
// so the order and the spelling of this map follow that table.
std::vector<LaneParamPair> makeOeqMap()
{
    std::vector<LaneParamPair> pairs;
    pairs.reserve (kOeqParamSpecs.size());

    for (const auto& spec : kOeqParamSpecs)
        pairs.push_back ({ spec.globalKey, spec.key });

    return pairs;
}

template <size_t N>
juce::StringArray listOf (const char* const (&ids)[N])
{
    return juce::StringArray (ids, (int) N);
}
} // namespace

juce::String fxModuleShortName (const juce::String& typeName)
{
    const auto index = namingIndex (typeName);
    return index >= 0 ? juce::String (kNamings[(size_t) index].shortName) : juce::String();
}

juce::String makeLaneParamId (int lane, const juce::String& typeName, const juce::String& suffix)
{
    // The bounds are checked here once for the functions that build lane ids; they pass their lane
    // on unchecked and hand back the empty result.
    if (lane < 0 || lane >= kNumFxLanes)
        return {};

    const auto shortName = fxModuleShortName (typeName);

    if (shortName.isEmpty() || suffix.isEmpty())
        return {};

    // Lane 2, "Delay" and "tap_pan_4" give "vavavovuz_2_delay_tap_pan_4". The suffix is not
    // checked against the type's map, so an id built from an arbitrary suffix may name no
    // parameter.
    return "vavavovuz_" + juce::String (lane) + "_" + shortName + "_" + suffix;
}

juce::String makeOeqLaneParamId (int lane, const juce::String& suffix)
{
    // The text must match the type name in kNamings; otherwise every id made here would be empty.
    return makeLaneParamId (lane, "OmbrixEQ", suffix);
}

const std::vector<LaneParamPair>& fxModuleParameterMap (const juce::String& typeName)
{
    // One shared empty list, so that an unknown type can also be answered by reference.
    static const std::vector<LaneParamPair> none;

    // The case numbers are row indices of kNamings. Each map is a local static: it is built when
    // its type is first asked for, its initialisation is thread-safe, and the returned reference
    // outlives the call.
    switch (namingIndex (typeName))
    {
        case 0:
        {
            static const auto map = mapOf (kDistortionIds, "DIST_");
            return map;
        }
        case 1:
        {
            static const auto map = mapOf (kEqIds, "EQ_");
            return map;
        }
        case 2:
        {
            static const auto map = makeDelayMap();
            return map;
        }
        case 3:
        {
            static const auto map = mapOf (kReverbIds, "REVERB_");
            return map;
        }
        case 4:
        {
            static const auto map = mapOf (kChorusIds, "CHORUS_");
            return map;
        }
        case 5:
        {
            static const auto map = mapOf (kPhaserIds, "PHASER_");
            return map;
        }
        case 6:
        {
            static const auto map = mapOf (kParallaxIds, "PARALLAX_");
            return map;
        }
        case 7:
        {
            static const auto map = mapOf (kFractureIds, "FRACTURE_");
            return map;
        }
        case 8:
        {
            static const auto map = mapOf (kPrismIds, "PRISM_");
            return map;
        }
        case 9:
        {
            static const auto map = mapOf (kDynamicsIds, "DYN_");
            return map;
        }
        case 10:
        {
            static const auto map = makeOeqMap();
            return map;
        }
        default: return none;
    }
}

// Searches the type's map for an exact match. Lane 0, "Delay" and "DELAY_TAP_TIME_3" give
// "vavavovuz_0_delay_tap_time_mult_3"; an id belonging to another type is not found.
juce::String laneParamIdForGlobal (int lane, const juce::String& typeName, const juce::String& globalId)
{
    for (const auto& pair : fxModuleParameterMap (typeName))
        if (pair.globalId == globalId)
            return makeLaneParamId (lane, typeName, pair.suffix);

    return {};
}

juce::StringArray listLaneParamIds (const juce::String& typeName, int lane)
{
    const auto& map = fxModuleParameterMap (typeName);
    juce::StringArray ids;
    ids.ensureStorageAllocated ((int) map.size());

    for (const auto& pair : map)
    {
        const auto id = makeLaneParamId (lane, typeName, pair.suffix);

        // With a bad lane every id comes back empty; skipping them gives an empty list instead of
        // a list of blank strings.
        if (id.isNotEmpty())
            ids.add (id);
    }

    return ids;
}

juce::StringArray globalParamIdsOfType (const juce::String& typeName)
{
    // The reverb must be answered before the general path below, which would return its ids in map
    // order.
    if (typeName == "Reverb")
        return listOf (kReverbStoredIds);

    // OmbrixEQ keeps its values only in its lanes; its global ids are names, never written from globals.
    if (typeName == "OmbrixEQ")
        return {};

    juce::StringArray ids;

    // For the remaining types map order is also the stored order, so reordering one of their id
    // lists changes the order reported here too. An unknown type has an empty map and gives an
    // empty list.
    for (const auto& pair : fxModuleParameterMap (typeName))
        ids.add (pair.globalId);

    return ids;
}
} // namespace Vavavovuz

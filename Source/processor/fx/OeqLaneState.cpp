/*
 * Repairs the EQ values of a state tree so that each lane row and route destination has a PARAM
 * entry. A lane row is taken from the first legal source: the tree's own property, its entry, the
 * ModuleState saved for that lane, then the row's default. The ModuleState counts only when lane,
 * Slot and instance id pair up without ambiguity. The lists of ids are built on first use and
 * shared by later calls, while the index of entries belongs to a single reconcile and must follow
 * each entry it appends.
 */
#include "processor/fx/OeqLaneState.h"

#include "engine/EngineConstants.h"
#include "engine/fx/FxLaneParamMaps.h"

#include <cmath>
#include <unordered_map>
#include <vector>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
const juce::Identifier kParamType ("PARAM");
const juce::Identifier kIdProperty ("id");
const juce::Identifier kValueProperty ("value");
constexpr int kMaxOeqDestination = 30;

bool isWholeNumber (double value, double& nearest)
{
    // The nearest whole number is handed back even when the test fails, so callers use it only
    // after a true result.
    nearest = std::nearbyint (value);
    return std::abs (value - nearest) <= 1.0e-6;
}

bool isLegalOeqDestination (const juce::var& value)
{
    // A missing value would convert to 0, which is a legal destination, so it has to be refused
    // before the conversion.
    if (value.isVoid() || value.isUndefined())
        return false;

    const auto number = (double) value;
    double nearest = 0.0;
    return std::isfinite (number) && isWholeNumber (number, nearest) && nearest >= 0.0 && nearest <= kMaxOeqDestination;
}

// An id with its Identifier, made once: reconciling runs on every restore, and each Identifier made from a
// string is a look-up in the shared string pool.
struct NamedId
{
    juce::String id;
    juce::Identifier key;
};

NamedId makeNamedId (const juce::String& id) { return { id, juce::Identifier (id) }; }

// Lane by lane, each row of the EQ table.
const std::vector<NamedId>& laneRowIds()
{
    static const std::vector<NamedId> ids = []
    {
        std::vector<NamedId> list;
        list.reserve ((size_t) (kNumFxLanes * kNumOeqParamSpecs));

        // The lane is the outer loop, so a row sits at lane * row count + row;
        // reconcileOeqLaneParams indexes the list by that formula.
        for (int lane = 0; lane < kNumFxLanes; ++lane)
            for (const auto& spec : kOeqParamSpecs)
                list.push_back (makeNamedId (makeOeqLaneParamId (lane, spec.key)));

        return list;
    }();

    return ids;
}

const std::vector<juce::Identifier>& savedRowKeys()
{
    static const std::vector<juce::Identifier> keys = []
    {
        std::vector<juce::Identifier> list;

        // A ModuleState belongs to one lane already, so its keys carry no lane and one list serves
        // all lanes.
        for (const auto& spec : kOeqParamSpecs)
            list.emplace_back (spec.globalKey);

        return list;
    }();

    return keys;
}

const std::vector<NamedId>& routeDestinationIds()
{
    static const std::vector<NamedId> ids = []
    {
        std::vector<NamedId> list;

        for (int route = 1; route <= kNumModulationSlots; ++route)
            list.push_back (makeNamedId ("MOD" + juce::String (route) + "_OEQ_DST"));

        return list;
    }();

    return ids;
}
} // namespace

// Goes from the lane to its EQ Slot, takes the instance id from there and looks for the
// ModuleState with that id and lane. Both steps need exactly one match: two EQ Slots on lane 2,
// for example, give an invalid tree instead of a guess between them.
juce::ValueTree findOeqModuleStateForLane (const juce::ValueTree& state, int lane)
{
    const auto chain = state.getChildWithName ("VavavovuzChain");
    const auto moduleStates = state.getChildWithName ("VavavovuzModuleStates");

    if (! chain.isValid() || ! moduleStates.isValid())
        return {};

    auto slots = 0;
    juce::String instanceId;

    for (const auto& slot : chain)
    {
        // The default of -1 keeps a Slot without a lane property from passing as lane 0.
        if (! slot.hasType ("Slot") || slot.getProperty ("type").toString() != "OmbrixEQ"
            || (int) slot.getProperty ("namespaceLane", -1) != lane)
            continue;

        instanceId = slot.getProperty ("oeqInstanceId").toString();

        // Without an id the search below would match ModuleStates that lack one as well.
        if (instanceId.isEmpty())
            return {};

        ++slots;
    }

    if (slots != 1)
        return {};

    auto matches = 0;
    juce::ValueTree found;

    for (const auto& moduleState : moduleStates)
    {
        if (moduleState.hasType ("ModuleState") && moduleState.getProperty ("type").toString() == "OmbrixEQ"
            && moduleState.getProperty ("oeqInstanceId").toString() == instanceId
            && (int) moduleState.getProperty ("namespaceLane", -1) == lane)
        {
            ++matches;
            found = moduleState;
        }
    }

    return matches == 1 ? found : juce::ValueTree();
}

bool isValidOeqLaneValue (const OeqParamSpec& spec, const juce::var& value, float& out)
{
    if (value.isVoid() || value.isUndefined())
        return false;

    // The output is written before the checks, so after a false result it can hold the refused
    // value.
    out = (float) (double) value;

    if (! std::isfinite (out) || out < spec.min || out > spec.max)
        return false;

    // Choice and switch rows go on to the whole-number test and return the rounded value; other
    // rows accept any number in range.
    if (spec.kind != kOeqKindChoice && spec.kind != kOeqKindBool)
        return true;

    double nearest = 0.0;

    if (! isWholeNumber (out, nearest))
        return false;

    out = (float) nearest;
    return true;
}

juce::ValueTree findParamEntry (const juce::ValueTree& tree, const juce::String& id)
{
    // With duplicate ids the first entry wins, as it does in the index that reconcileOeqLaneParams
    // builds.
    for (const auto& child : tree)
        if (child.hasType (kParamType) && child.getProperty (kIdProperty).toString() == id)
            return child;

    return {};
}

bool readOeqLaneValue (const juce::ValueTree& tree, const juce::String& id, const OeqParamSpec& spec, float& out)
{
    const juce::Identifier key (id);

    // An illegal property does not end the search; the entry still gets its turn.
    if (tree.hasProperty (key) && isValidOeqLaneValue (spec, tree.getProperty (key), out))
        return true;

    const auto entry = findParamEntry (tree, id);
    return entry.isValid() && entry.hasProperty (kValueProperty) && isValidOeqLaneValue (spec, entry.getProperty (kValueProperty), out);
}

void reconcileOeqLaneParams (juce::ValueTree& state)
{
    if (! state.isValid())
        return;

    // A loaded state holds thousands of entries; they are found through one index instead of a walk per id.
    std::unordered_map<juce::String, juce::ValueTree> entries;

    // emplace keeps the first entry of a repeated id and ignores later ones.
    for (const auto& child : state)
        if (child.hasType (kParamType))
            entries.emplace (child.getProperty (kIdProperty).toString(), child);

    const auto entryOf = [&entries] (const juce::String& id)
    {
        const auto found = entries.find (id);
        // The returned ValueTree refers to the same node as the state's child, so setting a
        // property on it edits the state.
        return found != entries.end() ? found->second : juce::ValueTree();
    };

    const auto write = [&state, &entries, &entryOf] (const NamedId& named, float value)
    {
        const auto& [id, key] = named;

        // The property is updated where it exists, since readers look at it before the entry, but
        // it is not created.
        if (state.hasProperty (key))
            state.setProperty (key, (double) value, nullptr);

        auto entry = entryOf (id);

        if (! entry.isValid())
        {
            entry = juce::ValueTree (kParamType);
            entry.setProperty (kIdProperty, id, nullptr);
            state.appendChild (entry, nullptr);
            // The index has to learn of the new entry, or a later write of the same id would
            // append a second one.
            entries.emplace (id, entry);
        }

        entry.setProperty (kValueProperty, (double) value, nullptr);
    };

    const auto& rowIds = laneRowIds();
    const auto& savedKeys = savedRowKeys();

    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        const auto moduleState = findOeqModuleStateForLane (state, lane);

        for (size_t row = 0; row < kOeqParamSpecs.size(); ++row)
        {
            const auto& spec = kOeqParamSpecs[row];
            const auto& named = rowIds[(size_t) lane * kOeqParamSpecs.size() + row];
            const auto& key = named.key;
            const auto entry = entryOf (named.id);
            auto value = 0.0f;

            // The state's own property first, then its entry (as readOeqLaneValue reads them).
            const auto legal = (state.hasProperty (key) && isValidOeqLaneValue (spec, state.getProperty (key), value))
                               || (entry.isValid() && entry.hasProperty (kValueProperty)
                                   && isValidOeqLaneValue (spec, entry.getProperty (kValueProperty), value));

            if (legal)
            {
                // A legal value that stood only as a property gains its entry; an existing entry is left alone.
                if (! entry.isValid())
                    write (named, value);

                continue;
            }

            const auto& savedKey = savedKeys[row];

            // At this point value may still hold a number refused above. Either the saved value
            // passes and replaces it, or the default does, so nothing illegal reaches the write.
            if (! (moduleState.isValid() && moduleState.hasProperty (savedKey)
                   && isValidOeqLaneValue (spec, moduleState.getProperty (savedKey), value)))
                value = spec.defaultValue;

            write (named, value);
        }
    }

    for (const auto& named : routeDestinationIds())
    {
        const auto entry = entryOf (named.id);

        // Here the entry comes before the property, the reverse of the lane rows. A legal entry
        // stays untouched.
        if (entry.isValid() && isLegalOeqDestination (entry.getProperty (kValueProperty)))
            continue;

        const auto property = state.getProperty (named.key);
        // A property of 12.0000001 is written as 12; one of 31 lies above the limit and becomes 0,
        // as does a missing one.
        write (named, isLegalOeqDestination (property) ? (float) std::nearbyint ((double) property) : 0.0f);
    }
}
} // namespace Vavavovuz

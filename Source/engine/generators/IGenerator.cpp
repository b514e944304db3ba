// The interface's shared bodies: by-name access through the descriptions, the plain
// snapshot apply, and the graph form with its two diagnostic log lines.
#include "engine/generators/IGenerator.h"

#include <map>

namespace OMBRIX::Generators
{
// Resolves parameter names to ids and replays stored values through the virtual setParameter. Name
// access scans the list getParameters() rebuilds on each call, so a name costs a full description
// build; an unknown name drops a write and reads as 0. The plain apply writes straight through by
// id, ignoring names and kinds. The graph apply works in two passes: it first turns the list into
// entries and gathers counts, then logs and writes, so no value changes until the whole list has
// been examined.
void IGenerator::setParameter (const juce::String& name, float value)
{
    const auto id = findParameterId (name);

    if (id >= 0)
        setParameter (id, value);
}

float IGenerator::getParameter (const juce::String& name) const
{
    const auto id = findParameterId (name);
    return id >= 0 ? getParameter (id) : 0.0f;
}

int IGenerator::findParameterId (const juce::String& name) const
{
    // Leaf generators describe their parameters with empty keys, so without this test an empty
    // name would match the first of them.
    if (name.isEmpty())
        return -1;

    for (const auto& info : getParameters())
        if (info.key == name)
            return info.id;

    return -1;
}

void IGenerator::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    for (const auto& snapshot : snapshots)
        setParameter (snapshot.id, snapshot.value);
}

void IGenerator::applySnapshotsAsGraph (const std::vector<ParameterSnapshot>& snapshots)
{
    struct ApplyEntry
    {
        bool byName;
        int id;
        juce::String namePath;
        float value;
    };

    // Counts how many descriptions share an id; above one, a write by id alone is ambiguous.
    std::map<int, int> topologyCounts;
    for (const auto& info : getParameters())
        if (info.id >= 0)
            ++topologyCounts[info.id];

    std::map<int, int> unnamedIdCounts;
    std::map<juce::String, int> nameCounts;
    std::map<int, int> migrationCounts;
    std::map<int, size_t> legacyEntryIndex;
    std::vector<ApplyEntry> entries;
    entries.reserve (snapshots.size());

    for (const auto& snapshot : snapshots)
    {
        if (snapshot.namePath.isNotEmpty())
            ++nameCounts[snapshot.namePath];
        else
            ++unnamedIdCounts[snapshot.id];

        // Current snapshots keep one entry each, repeats included, so for a repeated target the
        // last write comes last.
        if (snapshot.kind > 1)
        {
            entries.push_back ({ snapshot.namePath.isNotEmpty(), snapshot.id, snapshot.namePath, snapshot.value });
            continue;
        }

        // Legacy snapshots addressed parameters by id alone: one write per id, at the
        // place of its first snapshot, with the last value.
        const auto found = legacyEntryIndex.find (snapshot.id);
        // For example, legacy writes 3=0.2, 5=0.1, 3=0.7 become 3=0.7, 5=0.1.
        if (found == legacyEntryIndex.end())
        {
            legacyEntryIndex[snapshot.id] = entries.size();
            entries.push_back ({ false, snapshot.id, {}, snapshot.value });
        }
        else
        {
            entries[found->second].value = snapshot.value;
        }

        const auto topology = topologyCounts.find (snapshot.id);
        if (topology != topologyCounts.end() && topology->second > 1)
            ++migrationCounts[snapshot.id];
    }

    juce::StringArray collisions;
    for (const auto& [id, count] : unnamedIdCounts)
        if (count > 1)
            collisions.add ("id=" + juce::String (id) + " x" + juce::String (count));
    for (const auto& [name, count] : nameCounts)
        if (count > 1)
            collisions.add ("key=" + name + " x" + juce::String (count));

    if (! collisions.isEmpty())
        juce::Logger::writeToLog ("IGenerator::setParametersFromSnapshots collision-detected | recipe="
                                  + getName() + " | collisions=" + collisions.joinIntoString (", "));

    if (! migrationCounts.empty())
    {
        juce::StringArray migrated;
        // Ids reach migrationCounts only after being found in topologyCounts, so this operator[]
        // inserts nothing.
        for (const auto& [id, count] : migrationCounts)
            migrated.add ("id=" + juce::String (id) + " snapshots=" + juce::String (count)
                          + " topologyMatches=" + juce::String (topologyCounts[id]));

        juce::Logger::writeToLog ("IGenerator::setParametersFromSnapshots legacy-broadcast-migration | recipe="
                                  + getName() + " | migrated=" + migrated.joinIntoString (", "));
    }

    for (const auto& entry : entries)
    {
        // A named entry has no fallback to its id when the name is unknown.
        if (entry.byName && entry.namePath.isNotEmpty())
            setParameter (entry.namePath, entry.value);
        else
            setParameter (entry.id, entry.value);
    }
}
} // namespace OMBRIX::Generators

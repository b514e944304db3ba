/*
 * Turns the live parameters and an addressing map into a strand of active entries, with a window
 * of rungs and sampled values over it. A build collects the mapped entries once; later refreshes
 * derive the strand from them again and compare a text signature to see whether the structure
 * changed. Window, segments and samples refer to entries by identifier and are looked up through
 * one index. A failed build is not tried again until invalidate() clears its flags, and
 * refreshStructure() does nothing before a successful build.
 */
#include "ui/performance/genome/GenomeModel.h"

#include "engine/fx/FxLaneParamMaps.h"

namespace OMBRIX::UI::Genome
{
namespace
{
// The order here is the order of the regions along the strand, and regionMembers uses the same
// positions, so the two must stay in step.
const char* const kStrandRegions[] { "OSC", "FILTER", "ENV_MSEG", "LFO", "ARP", "MOD_MATRIX", "FX", "DELAY", "MIXER", "DELTA_FM", "GLOBAL", "MACRO" };
constexpr int kRouteSlots = 32;
constexpr int kMaxChainModules = 8;
constexpr int kDisplayNameLimit = 128;
const juce::String kHeaderPrefix { "__vavavovuz_header_" };

// JUCE pools identifier strings, so equal names share one address, and the address can serve as a
// lookup key without comparing text.
const void* poolKey (const juce::Identifier& id) noexcept
{
    return id.getCharPointer().getAddress();
}
} // namespace

// Names are trimmed and then compared with case, so " eq " becomes "EQ", while an unlisted
// spelling such as "DELAY" comes back as it is.
juce::String canonicalModuleType (const juce::String& typeName)
{
    const auto type = typeName.trim();
    const auto is = [&type] (std::initializer_list<const char*> names)
    {
        for (const auto* name : names)
            if (type == name)
                return true;
        return false;
    };
    if (is ({ "Distortion", "dist" }))
        return "Distortion";
    if (is ({ "EQ", "equalizer", "eq" }))
        return "EQ";
    if (is ({ "Delay", "delay" }))
        return "Delay";
    if (is ({ "Reverb", "reverb" }))
        return "Reverb";
    if (is ({ "Chorus", "chorus" }))
        return "Chorus";
    if (is ({ "Phaser", "phaser" }))
        return "Phaser";
    if (is ({ "Parallax", "parallax" }))
        return "Parallax";
    if (is ({ "Fracture", "fracture" }))
        return "Fracture";
    if (is ({ "Prism", "prism" }))
        return "Prism";
    if (is ({ "Dynamics", "dyn", "dynamics" }))
        return "Dynamics";
    return type;
}

// Characters other than ASCII letters, digits and underscores become underscores: position 2 with
// module "a-b" ends in "2_a_b". The position keeps two modules apart even if their cleaned names
// are equal.
juce::String vavavovuzHeaderId (int position, const juce::String& moduleId)
{
    juce::String safe;
    for (auto c : moduleId)
        safe << ((c < 128 && juce::CharacterFunctions::isLetterOrDigit (c)) || c == '_' ? juce::String::charToString (c) : juce::String ("_"));
    return kHeaderPrefix + juce::String (position) + "_" + (safe.isEmpty() ? juce::String ("unknown") : safe);
}

GenomeModel::GenomeModel (juce::AudioProcessorValueTreeState& state, GenomeChainReader chainReader, bool honourOverrides)
    : parameterState (state), readChain (std::move (chainReader)), developerOverrides (honourOverrides), rules (state)
{
}

//==============================================================================
bool GenomeModel::fail (const juce::String& message)
{
    // The constant false lets a build step record its message and leave in one statement.
    lastError = message;
    built = false;
    failed = true;
    return false;
}

bool GenomeModel::loadAddressingMap()
{
    auto load = Genome::loadAddressingMap (resolveAddressingMapPath (developerOverrides));
    // The table and the source details are taken over before the error is tested, so they describe
    // a failed load too.
    addressTable = std::move (load.table);
    mapFile = load.mapFile;
    mapSource = load.mapSource;
    if (load.error.isNotEmpty())
        return fail (load.error);
    return true;
}

bool GenomeModel::ensureBuilt()
{
    if (built)
        return true;
    if (failed || buildAttempted)
        return false;
    // Set before the first step that can fail, so repeated prime() or centreWindowOn() calls do
    // not load the map again after a failure.
    buildAttempted = true;
    if (! loadAddressingMap())
        return false;

    // The first build has at least generation 1; invalidate() raises the counter for later ones.
    if (generationCounter == 0)
        generationCounter = 1;
    snapshot = {};
    snapshot.version = 1;
    snapshot.generation = snapshot.structureRevision = generationCounter;
    entryIndex.clear();

    int ranged = 0;
    for (auto* base : parameterState.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        if (parameter == nullptr)
            continue;
        // Counted before the map lookup, so an ordinal is the position among the ranged
        // parameters, not among the entries. If the second of three parameters is unmapped, the
        // entries carry ordinals 0 and 2.
        const auto ordinal = ranged++;
        const auto record = addressTable.find (parameter->paramID);
        if (record == addressTable.end())
            continue;
        auto& mapEntry = record->second;
        // Marked before the region test, so a UI record counts as used although it gives no entry.
        mapEntry.used = true;
        if (mapEntry.region == "UI")
            continue;

        const auto& range = parameter->getNormalisableRange();
        GenomeParameterEntry entry;
        entry.id = juce::Identifier (parameter->paramID);
        entry.paramId = parameter->paramID;
        entry.display = mapEntry.display.isNotEmpty() ? mapEntry.display : parameter->getName (kDisplayNameLimit);
        entry.region = mapEntry.region;
        entry.controlType = mapEntry.controlType;
        entry.rangeOrChoices = mapEntry.rangeOrChoices;
        entry.defaultText = mapEntry.defaultText;
        entry.ordinal = ordinal;
        entry.choiceCount = parameter->getAllValueStrings().size();
        entry.rangeStart = range.start;
        entry.rangeEnd = range.end;
        entry.defaultNormalised = parameter->getDefaultValue();
        // Converted to the parameter's range and then snapped to its step: on a linear range 0..10
        // with step 1, a default of 0.26 gives 2.6 and is stored as 3.
        entry.defaultValue = range.snapToLegalValue (range.convertFrom0to1 (entry.defaultNormalised));
        snapshot.entries.push_back (std::move (entry));
        indexEntry (snapshot.entries.size() - 1);
    }

    // This separates a processor without ranged parameters from one whose parameters give no
    // active strand, which fails further down.
    if (ranged == 0)
        return fail ("live APVTS enumeration produced zero RangedAudioParameter entries");

    // A refresh then visits each region's entries without comparing every entry's region again.
    regionMembers.assign (std::size (kStrandRegions), {});
    // An entry whose region is not listed joins no group; it can still reach the strand when a
    // module's lane names it.
    for (size_t i = 0; i < snapshot.entries.size(); ++i)
        for (size_t r = 0; r < std::size (kStrandRegions); ++r)
            if (snapshot.entries[i].region == kStrandRegions[r])
                regionMembers[r].push_back (i);

    // Needs the index and the region groups filled above, and may itself append header entries to
    // the snapshot.
    auto strand = buildStrand();
    snapshot.strand = std::move (strand.ids);
    strandSignature = std::move (strand.signature);
    rebuildSegments();
    if (snapshot.strand.empty())
        return fail ("sparse-region genome strand produced zero live mapped entries");

    const auto size = (int) snapshot.strand.size();
    snapshot.windowStart = juce::jlimit (0, size - 1, snapshot.windowStart);
    // A window size below 1 means the largest window; either way it is cut to the strand's length,
    // which is known to be above zero here.
    snapshot.windowSize = juce::jmin (snapshot.windowSize < 1 ? kMaxWindowRungs : snapshot.windowSize, size, kMaxWindowRungs);
    rebuildVisibleRungs();

    built = true;
    failed = false;
    lastError.clear();
    return true;
}

// Stores a position, not a pointer, because the entry vector can relocate when a header entry is
// added later.
void GenomeModel::indexEntry (size_t index)
{
    entryIndex.emplace (poolKey (snapshot.entries[index].id), index);
}

void GenomeModel::setEnabled (bool shouldBeEnabled)
{
    if (enabled == shouldBeEnabled)
        return;
    enabled = shouldBeEnabled;
    if (! enabled)
    {
        primed = false;
        // With an empty signature, the next refresh of a non-empty strand counts as a change and
        // rebuilds segments and rungs.
        strandSignature.clear();
        values.samples.clear();
    }
}

// Drops the built data without rebuilding it; the next prime() or centreWindowOn() does that, if
// the model is enabled.
void GenomeModel::invalidate()
{
    ++generationCounter;
    built = failed = buildAttempted = primed = false;
    strandSignature.clear();
    snapshot = {};
    entryIndex.clear();
    regionMembers.clear();
    values = {};
}

bool GenomeModel::prime()
{
    if (! enabled || ! ensureBuilt())
        return false;
    sampleValues();
    primed = true;
    return true;
}

bool GenomeModel::refreshStructure()
{
    if (! enabled || ! built)
        return false;
    // The strand comes first, since a change replaces the visible ids that the sampling walks.
    refreshStrand();
    sampleValues();
    return true;
}

//==============================================================================
bool GenomeModel::isEntryActive (const GenomeParameterEntry& entry) const
{
    return rules.isEntryActive (entry.region, entry.paramId);
}

void GenomeModel::appendStrandId (Strand& strand, const juce::Identifier& id) const
{
    strand.ids.push_back (id);
    // The signature grows with the id list, so adding, removing or reordering an id shows up in
    // the comparison in refreshStrand().
    strand.signature << "H:" << id.toString() << ";";
}

// Builds the ids and their signature together without touching the current strand, so the caller
// can compare before it replaces anything. It is not const because a module without lane
// parameters may need a new header entry.
GenomeModel::Strand GenomeModel::buildStrand()
{
    Strand strand;
    for (size_t r = 0; r < regionMembers.size(); ++r)
    {
        const bool modMatrix = juce::String (kStrandRegions[r]) == "MOD_MATRIX";
        for (const auto index : regionMembers[r])
        {
            const auto& entry = snapshot.entries[index];
            // Route parameters are left out of this pass and added slot by slot below, which keeps
            // the parts of one route side by side.
            if (modMatrix && parseModRouteId (entry.paramId))
                continue;
            if (isEntryActive (entry))
                appendStrandId (strand, entry.id);
        }
        if (! modMatrix)
            continue;
        for (int slot = 1; slot <= kRouteSlots; ++slot)
        {
            if (! rules.isRouteActive (slot))
                continue;
            strand.signature << "MODROUTE:" << slot << ";";
            // Slot 3 asks for MOD3_SRC, MOD3_DST and MOD3_DEPTH in that order; a name without an
            // entry is passed over.
            for (const auto* suffix : { "_SRC", "_DST", "_DEPTH" })
                if (const auto id = juce::Identifier ("MOD" + juce::String (slot) + suffix); findEntry (id) != nullptr)
                    appendStrandId (strand, id);
        }
    }
    // Runs after the loops above because it can append entries, which would invalidate the entry
    // references they hold.
    appendVavavovuzLanes (strand);
    return strand;
}

void GenomeModel::appendVavavovuzLanes (Strand& strand)
{
    if (readChain == nullptr)
        return;
    const auto chain = readChain();
    if (chain.empty())
        return;
    // Modules past the eighth add neither ids nor signature text, so a change among them alone
    // causes no rebuild.
    const auto count = juce::jmin ((int) chain.size(), kMaxChainModules);
    strand.signature << "|VAVAVOVUZ:" << count << ":";
    for (int position = 0; position < count; ++position)
    {
        const auto& module = chain[(size_t) position];
        const auto type = canonicalModuleType (module.typeName);
        // Position, type, lane and module id are all part of the signature, so swapping two
        // modules is noticed even where the strand ids would stay the same.
        strand.signature << "M:" << position << ":" << module.typeName << ":" << type << ":" << module.lane << ":" << module.moduleId << ";";
        // Lanes outside 0..7 are not looked up; their module falls through to the header case,
        // like a type that lists no lane parameters.
        const auto laneIds = module.lane >= 0 && module.lane < kMaxChainModules ? Vavavovuz::listLaneParamIds (type, module.lane) : juce::StringArray();
        if (laneIds.isEmpty())
        {
            const auto headerId = vavavovuzHeaderId (position, module.moduleId);
            // The strand is rebuilt on each refresh, so an existing header entry is used again
            // instead of being appended once more.
            if (findEntry (juce::Identifier (headerId)) == nullptr)
                addVavavovuzHeaderEntry (headerId, type, module.moduleId);
            appendStrandId (strand, juce::Identifier (headerId));
            continue;
        }
        for (const auto& laneId : laneIds)
            if (const auto id = juce::Identifier (laneId); findEntry (id) != nullptr)
                appendStrandId (strand, id);
    }
}

// Makes a stand-alone entry with no live parameter behind it, hence ordinal -1. sampleValues()
// shows its fixed 0.5 as the rung's level and the module id as its text. Appending may move the
// entries, so pointers from findEntry() must not be kept across this call.
void GenomeModel::addVavavovuzHeaderEntry (const juce::String& headerId, const juce::String& canonicalType, const juce::String& moduleId)
{
    GenomeParameterEntry entry;
    entry.id = juce::Identifier (headerId);
    entry.paramId = headerId;
    entry.display = juce::String (juce::CharPointer_UTF8 ("Vavavovuz \xc2\xb7 ")) + (canonicalType.isEmpty() ? juce::String ("Unknown") : canonicalType);
    entry.region = "VAVAVOVUZ";
    entry.controlType = "header";
    entry.rangeOrChoices = "active module";
    entry.defaultText = moduleId;
    entry.ordinal = -1;
    entry.choiceCount = 0;
    entry.rangeStart = 0.0f;
    entry.rangeEnd = 1.0f;
    entry.defaultNormalised = 0.5f;
    entry.defaultValue = 0.0f;
    snapshot.entries.push_back (std::move (entry));
    indexEntry (snapshot.entries.size() - 1);
}

void GenomeModel::refreshStrand()
{
    auto strand = buildStrand();
    // An equal signature leaves the snapshot and its structure revision as they are.
    if (strand.signature == strandSignature)
        return;
    snapshot.strand = std::move (strand.ids);
    strandSignature = std::move (strand.signature);
    rebuildSegments();
    // The generation stays the same here: after a first build with 1 and 1, a changed strand gives
    // generation 1 with structure revision 2.
    ++snapshot.structureRevision;
    rebuildVisibleRungs();
    primed = false;
}

// Groups neighbouring ids of one region. Regions OSC, OSC, LFO give a segment with first 0 and
// count 2, then one with first 2 and count 1; a region that returns later starts a new segment.
void GenomeModel::rebuildSegments()
{
    snapshot.segments.clear();
    for (int i = 0; i < (int) snapshot.strand.size(); ++i)
    {
        const auto* entry = findEntry (snapshot.strand[(size_t) i]);
        const auto region = entry != nullptr && entry->region.isNotEmpty() ? entry->region : juce::String ("UNKNOWN");
        if (! snapshot.segments.empty() && snapshot.segments.back().region == region)
        {
            auto& segment = snapshot.segments.back();
            segment.memberCount = ++segment.count;
            continue;
        }
        GenomeRegionSegment segment;
        segment.region = region;
        segment.first = i;
        segment.count = segment.memberCount = 1;
        segment.colour = regionColour (region);
        segment.variableMembership = region == "VAVAVOVUZ" || region == "MOD_MATRIX";
        segment.slotted = region == "ARP" || region == "MOD_MATRIX" || region == "VAVAVOVUZ";
        snapshot.segments.push_back (segment);
    }
}

void GenomeModel::rebuildVisibleRungs()
{
    snapshot.visibleIds.clear();
    snapshot.rungs.clear();
    const auto n = (int) snapshot.strand.size();
    if (n == 0)
        return;
    auto size = snapshot.windowSize <= 0 ? juce::jmin (n, kMaxWindowRungs) : snapshot.windowSize;
    size = juce::jlimit (1, n, size);
    snapshot.windowSize = size;
    // The start is pulled back so the window stays full: with 30 ids, size 10 and start 25 it
    // becomes 20, showing 20 to 29.
    snapshot.windowStart = snapshot.windowStart < 0 ? 0 : juce::jmax (0, juce::jmin (snapshot.windowStart, n - size));

    for (int i = snapshot.windowStart; i < juce::jmin (n, snapshot.windowStart + size); ++i)
    {
        const auto& id = snapshot.strand[(size_t) i];
        const auto* entry = findEntry (id);
        // Skipping before either list grows keeps visibleIds and rungs the same length, and
        // sampleValues() relies on their shared index.
        if (entry == nullptr)
            continue;
        auto rung = makeRung (*entry);
        // The live value replaces the last sample or default that makeRung() chose; a header has
        // no live parameter and keeps that choice.
        if (const auto* parameter = liveParameter (*entry))
            rung.value = juce::jlimit (0.0f, 1.0f, parameter->getValue());
        snapshot.visibleIds.push_back (id);
        snapshot.rungs.push_back (std::move (rung));
    }
}

GenomeRung GenomeModel::makeRung (const GenomeParameterEntry& entry) const
{
    GenomeRung rung;
    rung.id = entry.id;
    rung.paramId = entry.paramId;
    rung.display = entry.display;
    rung.region = entry.region;
    rung.controlType = entry.controlType;
    rung.kind = rungKindFor (entry.controlType);
    const auto* sample = findSample (entry.id);
    rung.value = sample != nullptr ? sample->normalised : entry.defaultNormalised;
    rung.colour = regionColour (entry.region);
    return rung;
}

// Returns true only if the window moved. With 30 ids and size 10, index 3 gives start 0 and index
// 28 gives 20, so near the ends the chosen rung is off centre.
bool GenomeModel::centreWindowOn (int strandIndex)
{
    if (! enabled || ! ensureBuilt())
        return false;
    const auto n = (int) snapshot.strand.size();
    if (n == 0 || strandIndex < 0 || strandIndex >= n || ! built)
        return false;
    auto start = strandIndex - snapshot.windowSize / 2;
    if (start < 0)
        start = 0;
    else
        start = juce::jmin (start, juce::jmax (0, n - snapshot.windowSize));
    if (start == snapshot.windowStart)
        return false;
    snapshot.windowStart = start;
    rebuildVisibleRungs();
    sampleValues();
    return true;
}

// Replaces the samples with fresh ones for the visible ids and copies each level into its rung.
// The sequence number rises on each call, even if no value changed.
void GenomeModel::sampleValues()
{
    values.version = 1;
    values.sampledGeneration = snapshot.generation;
    ++values.sampleSequence;
    values.samples.clear();
    for (size_t i = 0; i < snapshot.visibleIds.size(); ++i)
    {
        const auto* entry = findEntry (snapshot.visibleIds[i]);
        if (entry == nullptr)
            continue;
        GenomeValueSample sample;
        sample.id = entry->id;
        if (const auto* parameter = liveParameter (*entry))
        {
            const auto& range = parameter->getNormalisableRange();
            sample.normalised = juce::jlimit (0.0f, 1.0f, parameter->getValue());
            sample.value = range.snapToLegalValue (range.convertFrom0to1 (sample.normalised));
            sample.text = genomeSampleText (entry->paramId, sample.normalised, sample.value, parameter, valueTextProvider);
        }
        else if (entry->paramId.startsWithIgnoreCase (kHeaderPrefix))
        {
            sample.normalised = entry->defaultNormalised;
            sample.value = entry->defaultValue;
            sample.text = entry->defaultText.isNotEmpty() ? entry->defaultText : juce::String ("Loaded");
        }
        else
        {
            // Neither a live parameter nor a header: no sample is stored, so samples can be fewer
            // than rungs and must be found by id, not by position.
            continue;
        }
        if (i < snapshot.rungs.size())
            snapshot.rungs[i].value = sample.normalised;
        values.samples.push_back (std::move (sample));
    }
}

//==============================================================================
int GenomeModel::indexOfStrandId (const juce::Identifier& id) const
{
    for (size_t i = 0; i < snapshot.strand.size(); ++i)
        if (snapshot.strand[i] == id)
            return (int) i;
    return -1;
}

const GenomeParameterEntry* GenomeModel::findEntry (const juce::Identifier& id) const
{
    const auto found = entryIndex.find (poolKey (id));
    // The pointer is valid until the entries are appended to or cleared.
    return found != entryIndex.end() ? &snapshot.entries[found->second] : nullptr;
}

const GenomeValueSample* GenomeModel::findSample (const juce::Identifier& id) const
{
    for (const auto& sample : values.samples)
        if (sample.id == id)
            return &sample;
    return nullptr;
}

juce::RangedAudioParameter* GenomeModel::liveParameter (const GenomeParameterEntry& entry) const
{
    // Header entries give null here, since their ids name no parameter; callers use that to tell
    // them from live ones.
    return parameterState.getParameter (entry.paramId);
}
} // namespace OMBRIX::UI::Genome

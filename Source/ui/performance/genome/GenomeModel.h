/*
    GenomeModel: the performance page's parameter genome. It joins every
    live ranged parameter with its address-map record, keeps the ones that
    currently shape the sound (GenomeActivityRules) in a fixed region order,
    appends the parameters of the FX chain's lanes and exposes a window of
    at most 48 of them as rungs with a value sample. Built lazily the first
    time the page needs it and only again after invalidate(); a refresh
    re-runs the activity tests and compares one signature text, so an
    unchanged patch rebuilds nothing. Every build takes a new generation, so
    gestures and pick data of an older genome are recognised as stale.
    Message thread only; the renderer receives copies.
*/
#pragma once

#include "processor/StartupConstants.h"
#include "ui/performance/genome/AddressingMap.h"
#include "ui/performance/genome/GenomeActivityRules.h"
#include "ui/performance/genome/GenomeTypes.h"
#include "ui/performance/genome/GenomeValueTexts.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <unordered_map>
#include <vector>

namespace OMBRIX::UI::Genome
{
/** One module of the FX chain as the genome sees it. */
struct GenomeChainModule
{
    juce::String moduleId;
    juce::String typeName;
    int lane = -1; ///< 0..7, -1 without a lane
};

/** Reads the FX chain's modules in chain order (at most 8 are used); empty for no chain. */
using GenomeChainReader = std::function<std::vector<GenomeChainModule>()>;

/** The canonical name of an FX module type ("dist" -> "Distortion"); other names are returned trimmed. */
juce::String canonicalModuleType (const juce::String& typeName);

/** "__vavavovuz_header_<position>_<module id with other characters than A-Z, a-z, 0-9, _ made _>". */
juce::String vavavovuzHeaderId (int position, const juce::String& moduleId);

class GenomeModel
{
public:
    /** developerOverrides: whether the address-map override variables are honoured; only a developer build
        honours them. */
    GenomeModel (juce::AudioProcessorValueTreeState& parameterState, GenomeChainReader readChain,
                 bool developerOverrides = OMBRIX::Build::developerShortcuts);

    //==============================================================================
    /** Builds the genome once; true when built. A failure stands until invalidate(). */
    bool ensureBuilt();

    /** The page's activity; disabling forgets the value sample. */
    void setEnabled (bool shouldBeEnabled);
    bool isEnabled() const noexcept { return enabled; }

    /** Drops the genome; the next build takes a new generation. */
    void invalidate();

    /** Builds when needed and samples the window's values; false unless enabled and built. */
    bool prime();

    /** Follows a change of the strand's membership and samples the values; false unless enabled and built. */
    bool refreshStructure();

    /** Moves the window so that the strand index is central; false when nothing moved. */
    bool centreWindowOn (int strandIndex);

    /** Strand index of the id, or -1. */
    int indexOfStrandId (const juce::Identifier& id) const;

    /** The first entry with the id, or null. */
    const GenomeParameterEntry* findEntry (const juce::Identifier& id) const;

    /** The sample of the id, or null. */
    const GenomeValueSample* findSample (const juce::Identifier& id) const;

    /** Sets the provider of the wavetable-slot parameters' sample texts. */
    void setValueTextProvider (GenomeValueTextProvider provider) { valueTextProvider = std::move (provider); }

    //==============================================================================
    const GenomeSnapshot& getSnapshot() const noexcept { return snapshot; }
    const GenomeValueSnapshot& getValues() const noexcept { return values; }
    /** Why the last build failed; kept until the next successful build, for the statistics overlay. */
    const juce::String& getLastError() const noexcept { return lastError; }
    const AddressingMapTable& getAddressTable() const noexcept { return addressTable; }
    const juce::File& getMapFile() const noexcept { return mapFile; }
    const juce::String& getMapSource() const noexcept { return mapSource; }
    bool isBuilt() const noexcept { return built; }
    bool hasFailed() const noexcept { return failed; }
    bool isPrimed() const noexcept { return primed; }
    const juce::String& getStrandSignature() const noexcept { return strandSignature; }

    /** Whether the entry is in the strand now. */
    bool isEntryActive (const GenomeParameterEntry& entry) const;

private:
    struct Strand
    {
        std::vector<juce::Identifier> ids;
        juce::String signature;
    };

    bool loadAddressingMap();
    bool fail (const juce::String& message);
    Strand buildStrand();
    void appendStrandId (Strand& strand, const juce::Identifier& id) const;
    void appendVavavovuzLanes (Strand& strand);
    void addVavavovuzHeaderEntry (const juce::String& headerId, const juce::String& canonicalType, const juce::String& moduleId);
    void refreshStrand();
    void rebuildSegments();
    void rebuildVisibleRungs();
    GenomeRung makeRung (const GenomeParameterEntry& entry) const;
    void sampleValues();
    void indexEntry (size_t index);
    juce::RangedAudioParameter* liveParameter (const GenomeParameterEntry& entry) const;

    juce::AudioProcessorValueTreeState& parameterState;
    GenomeChainReader readChain;
    const bool developerOverrides;
    GenomeActivityRules rules;

    AddressingMapTable addressTable;
    juce::File mapFile;
    juce::String mapSource;
    GenomeValueTextProvider valueTextProvider;
    GenomeSnapshot snapshot;
    GenomeValueSnapshot values;
    /** Per region of the strand's order, its entries' indices in entry order; made at build. */
    std::vector<std::vector<size_t>> regionMembers;
    /** Entry index by pooled id (the identifier's character pointer). */
    std::unordered_map<const void*, size_t> entryIndex;
    juce::String lastError;
    juce::int64 generationCounter = 0;
    bool enabled = false, built = false, failed = false, buildAttempted = false, primed = false;
    juce::String strandSignature;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenomeModel)
};
} // namespace OMBRIX::UI::Genome

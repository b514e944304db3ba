/*
 * Turns an oscillator's sample record into a value tree for the saved sound and back again. The
 * writer and the reader share one set of property names, and both leave the tempo settings to
 * helpers that work on the same tree. The reader gives a default for each property it finds
 * absent, so an incomplete tree still yields a whole record.
 */
#include "processor/samples/OscSampleState.h"
#include "processor/samples/SampleTempoState.h"

namespace OMBRIX::Sampling
{
namespace
{
// These names are what a saved sound holds; with one changed, sounds saved before would read back
// that property's default.
const juce::Identifier osc { "osc" }, assetId { "assetId" }, displayName { "displayName" },
    cachedRelativePath { "cachedRelativePath" }, originalPath { "originalPath" }, contentHash { "contentHash" },
    detectedRootNote { "detectedRootNote" }, rootDetected { "rootDetected" }, sourceSampleRate { "sourceSampleRate" },
    numChannels { "numChannels" }, lengthSamples { "lengthSamples" }, missing { "missing" },
    generatorProvenance { "generatorProvenance" };
} // namespace

juce::ValueTree makeOscSampleTree (int oscillator, const OscSampleRecord& r)
{
    // The null undo manager in the calls below keeps these writes out of any undo history.
    juce::ValueTree tree (kOscSampleType);
    tree.setProperty (osc, oscillator, nullptr);
    tree.setProperty (assetId, r.assetId, nullptr);
    tree.setProperty (displayName, r.displayName, nullptr);
    tree.setProperty (cachedRelativePath, r.cachedRelativePath, nullptr);
    tree.setProperty (originalPath, r.originalPath, nullptr);
    tree.setProperty (contentHash, r.contentHash, nullptr);
    tree.setProperty (detectedRootNote, r.detectedRootNote, nullptr);
    tree.setProperty (rootDetected, r.rootDetected, nullptr);
    tree.setProperty (sourceSampleRate, r.sourceSampleRate, nullptr);
    tree.setProperty (numChannels, r.numChannels, nullptr);
    // The cast selects the 64-bit integer type that juce::var stores, so a long sample's length is
    // not cut.
    tree.setProperty (lengthSamples, (juce::int64) r.lengthSamples, nullptr);
    tree.setProperty (missing, r.missing, nullptr);

    // Left out when empty; the reader gets an empty string for an absent property, so the record
    // comes back the same.
    if (r.generatorProvenance.isNotEmpty())
        tree.setProperty (generatorProvenance, r.generatorProvenance, nullptr);

    writeSampleTempoSettings (r.tempo, tree);
    return tree;
}

OscSampleRecord readOscSampleTree (const juce::ValueTree& tree)
{
    OscSampleRecord r;
    r.oscIndex = (int) tree.getProperty (osc, 0);
    r.assetId = tree.getProperty (assetId).toString();
    r.displayName = tree.getProperty (displayName).toString();
    r.cachedRelativePath = tree.getProperty (cachedRelativePath).toString();
    r.originalPath = tree.getProperty (originalPath).toString();
    // Only an absent hash falls back to the asset id; one saved as an empty string stays empty.
    r.contentHash = tree.hasProperty (contentHash) ? tree.getProperty (contentHash).toString() : r.assetId;
    r.detectedRootNote = (int) tree.getProperty (detectedRootNote, 60);
    r.rootDetected = (bool) tree.getProperty (rootDetected, false);
    r.sourceSampleRate = (double) tree.getProperty (sourceSampleRate, 44100.0);
    r.numChannels = (int) tree.getProperty (numChannels, 0);
    r.lengthSamples = (juce::int64) tree.getProperty (lengthSamples, (juce::int64) 0);
    r.missing = (bool) tree.getProperty (missing, false);
    r.generatorProvenance = tree.getProperty (generatorProvenance).toString();
    r.tempo = readSampleTempoSettings (tree);
    return r;
}
} // namespace OMBRIX::Sampling

// The host state blob through the processor: what a blob holds, that a
// restore gives every parameter exactly its stored value, that bad blobs and
// failed restores leave the sound whole, supersession, the migrations of older
// states, the MIDI learn map, and host threads that are not the message thread.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/state/HostStateBlob.h"
#include "processor/state/StateAuthority.h"
#include "processor/state/StateTestHelpers.h"

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

// A state with the given PARAM values changed.
juce::MemoryBlock withValues (const juce::MemoryBlock& blob, std::initializer_list<std::pair<const char*, double>> values)
{
    // Values are written into the PARAM entries already there. An id without an entry is passed
    // over silently, so a misspelt id gives back a state with the old values. If an id occurs more
    // than once, each of its entries gets the new value.
    return editedBlob (blob, [&values] (juce::XmlElement& xml)
                       {
                           for (const auto& [id, value] : values)
                               for (auto* child : xml.getChildWithTagNameIterator ("PARAM"))
                                   if (child->getStringAttribute ("id") == id)
                                       child->setAttribute ("value", value); });
}

// A state without the given PARAM entries and attributes.
juce::MemoryBlock without (const juce::MemoryBlock& blob, const juce::StringArray& ids)
{
    // An id is removed in both places a state can hold it: as an attribute of the root and as a
    // direct child whose "id" attribute matches, whatever that child's tag is. An id found in
    // neither place is no error.
    return editedBlob (blob, [&ids] (juce::XmlElement& xml)
                       {
                           for (const auto& id : ids)
                           {
                               xml.removeAttribute (id);
                               for (auto* child = xml.getFirstChildElement(); child != nullptr;)
                               {
                                   // The next sibling has to be read before the removal, because
                                   // passing true to removeChildElement deletes the child and its
                                   // link to the rest of the list with it.
                                   auto* next = child->getNextElement();
                                   if (child->getStringAttribute ("id") == id)
                                       xml.removeChildElement (child, true);
                                   child = next;
                               }
                           } });
}

// Discards the log lines of the tests that feed the processor thousands of bad blobs.
struct QuietLog : juce::Logger
{
    // The current logger is one pointer for the whole process and JUCE does not own the object
    // behind it. Declaring a QuietLog silences logging from that line to the end of its scope.
    QuietLog() { juce::Logger::setCurrentLogger (this); }
    // The pointer must be cleared before the object goes, or the next log line would call a
    // destroyed logger. It is set to null and not to the logger that was current before, so two of
    // these must not be nested.
    ~QuietLog() override { juce::Logger::setCurrentLogger (nullptr); }
    void logMessage (const juce::String&) override {}
};
} // namespace

//==============================================================================
TEST (HostState, TheFullBlobEndsWithTheSessionChildrenAndTheReducedOneHasNeither)
{
    TarnwickAudioProcessor processor;
    const auto full = xmlOf (saveState (processor));
    ASSERT_NE (full, nullptr);
    EXPECT_TRUE (full->hasTagName ("PARAMS_V2"));
    EXPECT_EQ (full->getIntAttribute ("cutoffEnvLawVersion"), 2);

    // The two session children are found by position from the end, so there must be at least two
    // children before count - 2 is used as an index. With 300 children, for example, the map is
    // child 298 and the Korrin session child 299.
    const auto count = full->getNumChildElements();
    ASSERT_GE (count, 2);
    EXPECT_TRUE (full->getChildElement (count - 2)->hasTagName ("MidiLearnMap"));
    EXPECT_TRUE (full->getChildElement (count - 1)->hasTagName ("KorrinSession"));
    EXPECT_EQ (full->getChildElement (count - 1)->getIntAttribute ("version"), 4);

    // Looking at the last two positions alone would miss a second map further up in the tree, so
    // the maps are counted over all the children.
    int maps = 0;
    for (const auto* child : full->getChildIterator())
        maps += child->hasTagName ("MidiLearnMap") ? 1 : 0;
    EXPECT_EQ (maps, 1);

    for (const auto* key : { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" })
        EXPECT_TRUE (full->hasAttribute (key)) << key << ": a new sound carries its envelope shapes";

    // The reduced form comes from the sound state and not from the processor. Its child count must
    // be exactly two lower, which shows that leaving out the session children did not take a
    // parameter entry along.
    juce::MemoryBlock reducedBlob;
    processor.getSoundState().captureStateBinary (reducedBlob);
    const auto reduced = xmlOf (reducedBlob);
    ASSERT_NE (reduced, nullptr);
    EXPECT_EQ (reduced->getChildByName ("MidiLearnMap"), nullptr);
    EXPECT_EQ (reduced->getChildByName ("KorrinSession"), nullptr);
    EXPECT_EQ (reduced->getNumChildElements(), count - 2);
    // The copied state tree has no map either, although the full blob just written from the same
    // processor has one.
    EXPECT_EQ (processor.getSoundState().copyCurrentState().getChildWithName ("MidiLearnMap").isValid(), false);
}

// The saved XML is the reference here: each parameter of the restored processor is compared with
// the number in the blob, and not with the source processor, so an error made while saving cannot
// hide one made while restoring.
TEST (HostState, EveryParameterReadsExactlyItsStoredValueWhateverItHeldBefore)
{
    TarnwickAudioProcessor source;
    setEveryParameterAwayFromItsDefault (source);
    const auto saved = saveState (source);
    const auto savedXml = xmlOf (saved);

    // A host or automation left raw values between the legal ones (a toggle at 0.3, say); JUCE's tree
    // replacement skips a value that rounds to the one a parameter already holds.
    TarnwickAudioProcessor restored;
    setEveryParameterToARawInBetweenValue (restored);
    restore (restored, saved);

    int onAGrid = 0;

    for (auto* base : restored.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        ASSERT_NE (parameter, nullptr);
        // The stored number is narrowed to float before the comparison, since the plain values it
        // is compared with are floats. A decimal such as 0.1 would otherwise differ in its last
        // digits. NaN is ruled out first because it equals nothing, so the failure names the
        // parameter that has no usable value.
        const auto stored = (float) storedValue (*savedXml, parameter->paramID);
        ASSERT_FALSE (std::isnan (stored)) << parameter->paramID;

        EXPECT_EQ (plainValue (restored, parameter->paramID), stored) << parameter->paramID;

        if (isOnAGrid (*parameter))
        {
            ++onAGrid;
            // On a grid the normalised value must match to the last bit. A toggle left at 0.3
            // rounds to the same legal value as 0, so comparing only the rounded plain value could
            // pass while the raw 0.3 was still there.
            EXPECT_EQ (parameter->getValue(), parameter->convertTo0to1 (stored)) << parameter->paramID;
        }
        else
        {
            // Off a grid the normalised value may be off by a rounding error, because converting
            // between the plain and the 0 to 1 range is float arithmetic. The plain value above
            // still has to match exactly.
            EXPECT_NEAR (parameter->getValue(), parameter->convertTo0to1 (stored), 1.0e-6f) << parameter->paramID;
        }
    }

    // Without this count the exact comparison could be skipped for nearly the whole parameter
    // list, should isOnAGrid start to answer false, and the test would still pass.
    EXPECT_GT (onAGrid, 216) << "the toggles and choices were all checked";
    EXPECT_EQ (saveState (restored), saved) << "a second save equals the first";
}

TEST (HostState, AStateWithoutAParameterGivesItItsDefault)
{
    TarnwickAudioProcessor source;
    const auto saved = without (saveState (source), { "MASTER_LEVEL" });

    TarnwickAudioProcessor processor;
    // The parameter is moved to -20 before the restore, so that finding the default afterwards
    // shows the restore put it there and not the construction of the processor.
    setPlain (processor, "MASTER_LEVEL", -20.0f);
    restore (processor, saved);

    auto* master = processor.parameters.getParameter ("MASTER_LEVEL");
    EXPECT_EQ (master->getValue(), master->getDefaultValue());
}

//==============================================================================
TEST (HostState, BadBlobsChangeNothingAndSayWhy)
{
    TarnwickAudioProcessor processor;
    setPlain (processor, "FILTER1_CUTOFF", 1234.0f);
    // Both the saved bytes and the restore count are kept. The bytes show that no value changed,
    // and the count shows that a refused blob was not counted as a restore.
    const auto before = saveState (processor);
    const auto restoresBefore = processor.getSoundState().getStateRestoreCount();

    const auto valid = saveState (processor);
    auto xml = xmlOf (valid);

    // This writes the layout the reader expects: a 32-bit magic number, a 32-bit length, the UTF-8
    // text and a closing zero byte. The length is a parameter of its own and is not taken from the
    // text, so that a case can declare a length that does not fit.
    const auto withHeader = [] (juce::uint32 magic, juce::int32 length, const juce::String& text)
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        out.writeInt (length);
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
        return out.getMemoryBlock();
    };

    const auto text = xml->toString (juce::XmlElement::TextFormat().singleLine());
    juce::XmlElement otherRoot ("SOMETHING_ELSE");
    otherRoot.setAttribute ("a", 1);

    // The reason is a part of the message the restore has to record, so a blob that is refused for
    // some other cause than the intended one fails its case.
    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
        const char* reason;
    };

    // A length that is too large is no reason for refusal by itself. The half blob still declares
    // the length of the whole text and the document type cases declare 1000 bytes for much shorter
    // texts, yet the expected reasons come from the XML: text that breaks off, or a document type.
    const Case cases[] = {
        { "8 bytes", juce::MemoryBlock (valid.getData(), 8), "shorter than its header" },
        { "wrong magic", withHeader (0x12345678, (juce::int32) text.getNumBytesAsUTF8(), text), "magic" },
        { "zero length", withHeader (ombrix::kHostStateMagic, 0, text), "not positive" },
        { "negative length", withHeader (ombrix::kHostStateMagic, -5, text), "not positive" },
        { "a length past the end of cut text", juce::MemoryBlock (valid.getData(), valid.getSize() / 2), "not well-formed" },
        { "another root", blobOf (otherRoot), "root is 'SOMETHING_ELSE'" },
        { "a document type", withHeader (ombrix::kHostStateMagic, 1000, "<?xml version=\"1.0\"?><!DOCTYPE PARAMS_V2 [<!ENTITY a \"aaaa\">]><PARAMS_V2 x=\"&a;\"/>"), "document type" },
        { "an external entity", withHeader (ombrix::kHostStateMagic, 1000, "<!DOCTYPE PARAMS_V2 SYSTEM \"file:///etc/passwd\"><PARAMS_V2/>"), "document type" },
        { "random bytes", withHeader (ombrix::kHostStateMagic, 40, "\x01\x02<<\xff\xfe PARAMS_V2 >>"), "not well-formed" },
    };

    const QuietLog quiet;

    for (const auto& c : cases)
    {
        // The cases run one after another on the same processor and are compared with the same
        // first save, so a change made by one case would also show in those after it.
        restore (processor, c.blob);
        EXPECT_EQ (saveState (processor), before) << c.name;
        EXPECT_EQ (processor.getSoundState().getStateRestoreCount(), restoresBefore) << c.name;
        const auto record = processor.getSoundState().getRestoreStage();
        EXPECT_EQ (record.stage, RestoreStage::binaryStateConversion) << c.name;
        EXPECT_TRUE (record.message.contains (c.reason)) << c.name << ": " << record.message;
    }

    // A length field larger than the bytes present reads the bytes present.
    auto inflated = valid;
    // Index 1 of the 32-bit words is the length field, bytes 4 to 7, right after the magic number.
    // For a blob of 5000 bytes it now claims 6000, which is more than the whole block with its
    // header.
    static_cast<juce::uint32*> (inflated.getData())[1] = (juce::uint32) inflated.getSize() + 1000;
    // The cutoff is moved away from the blob's 1234 first. If the blob were refused, the last
    // check would find 500.
    setPlain (processor, "FILTER1_CUTOFF", 500.0f);
    restore (processor, inflated);
    EXPECT_FLOAT_EQ (plainValue (processor, "FILTER1_CUTOFF"), 1234.0f);
}

TEST (HostState, AFuzzOfMutatedBlobsNeverHarmsTheProcessor)
{
    // A small state keeps each case cheap; the mutations hit the header and the text alike.
    juce::XmlElement small ("PARAMS_V2");
    // The two ids alternate, so each occurs four times: the cutoff with 100, 102, 104 and 106, the
    // master level with 101, 103, 105 and 107. The seed therefore has duplicate entries before
    // anything is mutated.
    for (int i = 0; i < 8; ++i)
    {
        auto* param = small.createNewChildElement ("PARAM");
        param->setAttribute ("id", i % 2 == 0 ? "FILTER1_CUTOFF" : "MASTER_LEVEL");
        param->setAttribute ("value", 100 + i);
    }
    small.createNewChildElement ("MidiLearnMap")->createNewChildElement ("Binding")->setAttribute ("parameterId", "FILTER1_CUTOFF");
    const auto seed = blobOf (small);

    TarnwickAudioProcessor processor;
    const QuietLog quiet;
    // The seed is fixed and the C++ standard defines the sequence of mt19937, so a failing round
    // number can be reproduced by running the test again.
    std::mt19937 random (20240611);
    int accepted = 0;

    for (int round = 0; round < 3000; ++round)
    {
        auto blob = seed;
        auto* bytes = static_cast<juce::uint8*> (blob.getData());

        for (int m = 0, mutations = 1 + (int) (random() % 4); m < mutations; ++m)
        {
            // The position is taken from the current size, which an earlier mutation of the same
            // round may have reduced. The modulo needs that size to be above zero.
            const auto position = random() % blob.getSize();

            switch (random() % 3)
            {
                case 0: bytes[position] = (juce::uint8) random(); break;
                case 1: bytes[position] ^= (juce::uint8) (1u << (random() % 8)); break;
                // A cut keeps at least one byte. With position 0 the size becomes 1 and not 0, so
                // the modulo in the next mutation of this round does not divide by zero.
                default: blob.setSize (juce::jmax ((size_t) 1, position)); break;
            }
        }

        const auto restoresBefore = processor.getSoundState().getStateRestoreCount();
        restore (processor, blob);

        // The blob is read again outside the processor to decide whether it counted as a state: it
        // has to parse and have the right root. Many mutations only change a digit or a letter in
        // an attribute and leave a valid state, so a changed restore count is a failure only for
        // the others.
        const auto parsed = ombrix::readHostStateXml (blob.getData(), blob.getSize());
        const auto valid = parsed != nullptr && parsed->hasTagName ("PARAMS_V2");
        accepted += valid ? 1 : 0;

        if (! valid)
        {
            ASSERT_EQ (processor.getSoundState().getStateRestoreCount(), restoresBefore) << "round " << round << " changed the sound";
        }
    }

    // Both bounds are needed. With no accepted blob the loop would have tested only refusals, and
    // with 3000 accepted ones the check on refused blobs would never have run.
    EXPECT_GT (accepted, 0);
    EXPECT_LT (accepted, 3000);
    EXPECT_NE (xmlOf (saveState (processor)), nullptr) << "the processor still saves a readable state";
}

TEST (HostState, AFailedRestoreLeavesThePreviousSoundWholeAndNamesItsStage)
{
    TarnwickAudioProcessor source;
    const auto base = saveState (source);

    TarnwickAudioProcessor processor;
    // 777 differs from the 200 in the refused state, so the comparison at the end would reveal a
    // cutoff that was written before the refusal.
    setPlain (processor, "FILTER1_CUTOFF", 777.0f);
    const auto before = saveState (processor);
    const auto lawBefore = processor.getCutoffEnvLawVersion();
    // The edit below uses the pointers to these two children without a null check, so the test has
    // to stop here if the base state lacks one of them.
    ASSERT_TRUE (hasChild (*xmlOf (base), "KorrinSession"));
    ASSERT_TRUE (hasChild (*xmlOf (base), "MidiLearnMap"));

    // Note DNA locks cannot be compiled yet: a state that carries them is refused whole, together with
    // the session children and the law it carries.
    const auto refused = editedBlob (withValues (base, { { "FILTER1_CUTOFF", 200.0 } }), [] (juce::XmlElement& xml)
                                     {
                                         xml.removeAttribute ("cutoffEnvLawVersion");
                                         auto* dna = xml.createNewChildElement ("NoteDNA");
                                         dna->setAttribute ("version", 1);
                                         dna->createNewChildElement ("Note")->setAttribute ("note", 60);
                                         auto* korrin = xml.getChildByName ("KorrinSession");
                                         korrin->setAttribute ("variants", 3);
                                         auto* binding = xml.getChildByName ("MidiLearnMap")->createNewChildElement ("Binding");
                                         binding->setAttribute ("parameterId", "FILTER1_CUTOFF");
                                         binding->setAttribute ("channel", 1);
                                         binding->setAttribute ("cc", 74); });

    const QuietLog quiet;
    restore (processor, refused);

    const auto record = processor.getSoundState().getRestoreStage();
    EXPECT_EQ (restoreStageName (record.stage), "NOTEDNA_PREPARE_SYNC");
    EXPECT_TRUE (record.message.startsWith ("Note DNA compile: ")) << record.message;
    EXPECT_EQ (processor.getCutoffEnvLawVersion(), lawBefore);
    // Comparing the full blobs covers the parameters, the map and the Korrin session in one step.
    // A new binding for controller 74 or a variants value of 3 would change the saved bytes.
    EXPECT_EQ (saveState (processor), before) << "parameters, bindings and the Korrin session are as they were";
}

//==============================================================================
TEST (HostState, ANewerHostRestoreSupersedesTheRunningOneAndASaveInsideSeesTheStateBefore)
{
    TarnwickAudioProcessor source;
    // The three blobs come from one base and differ only in two parameters, so the final values
    // tell which one won: a cutoff of 300 is the preset, 400 the first host blob and 500 the
    // second. 100 would mean that nothing was applied.
    const auto base = saveState (source);
    const auto presetBlob = withValues (base, { { "MASTER_LEVEL", -3.0 }, { "FILTER1_CUTOFF", 300.0 } });
    const auto hostBlob1 = withValues (base, { { "MASTER_LEVEL", -12.0 }, { "FILTER1_CUTOFF", 400.0 } });
    const auto hostBlob2 = withValues (base, { { "MASTER_LEVEL", -18.0 }, { "FILTER1_CUTOFF", 500.0 } });

    TarnwickAudioProcessor processor;
    setPlain (processor, "FILTER1_CUTOFF", 100.0f);
    const auto before = saveState (processor);

    // The host reacts to the load's parameter changes from the same thread: it saves, then restores twice.
    struct HostReaction : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override
        {
            // The flag is set before anything else happens, because the restores below change
            // MASTER_LEVEL again and call this listener from within itself. Without it each nested
            // call would start two more restores.
            if (std::exchange (fired, true))
                return;

            // By now the running load has changed at least MASTER_LEVEL, as that change is what
            // calls this listener. The save must still give the state from before the load and not
            // the half-applied one.
            processor->getStateInformation (savedInside);
            processor->setStateInformation (blobs[0]->getData(), (int) blobs[0]->getSize());
            processor->setStateInformation (blobs[1]->getData(), (int) blobs[1]->getSize());
        }
        void parameterGestureChanged (int, bool) override {}

        TarnwickAudioProcessor* processor = nullptr;
        const juce::MemoryBlock* blobs[2] {};
        juce::MemoryBlock savedInside;
        bool fired = false;
    } reaction;

    reaction.processor = &processor;
    reaction.blobs[0] = &hostBlob1;
    reaction.blobs[1] = &hostBlob2;
    auto* master = processor.parameters.getParameter ("MASTER_LEVEL");
    master->addListener (&reaction);

    // The preset load runs under a token that is taken here and given back by endStateTransaction.
    // The checks on the superseded token come before that call, while the transaction is still
    // open.
    const auto token = processor.getSoundState().beginStateTransaction (StateAuthority::OperationKind::presetLoad);
    ASSERT_TRUE (token.isGranted());
    // False is the expected result: the host's restores arrive while this call is still on the
    // stack, and the preset load has to give way to them and not write its remaining values over
    // theirs.
    EXPECT_FALSE (processor.getSoundState().restoreStateWithAuthority (presetBlob.getData(), presetBlob.getSize(), token));
    EXPECT_EQ (restoreStageName (processor.getSoundState().getRestoreStage().stage), "STATE_AUTHORITY_SUPERSEDED");
    EXPECT_EQ (processor.getSoundState().getRestoreStage().message, "Preset load was superseded by newer session state.");
    EXPECT_TRUE (processor.getSoundState().isStateTokenSuperseded (token));
    EXPECT_FALSE (processor.getSoundState().isStateTokenCurrent (token));
    processor.getSoundState().endStateTransaction (token);
    // The processor outlives the reaction, which is declared after it and destroyed first, so the
    // listener has to be taken off before the scope ends.
    master->removeListener (&reaction);

    ASSERT_TRUE (reaction.fired);
    EXPECT_EQ (reaction.savedInside, before) << "a save inside the operation gets the state from before it";
    EXPECT_FLOAT_EQ (plainValue (processor, "MASTER_LEVEL"), -18.0f) << "the newest host blob won";
    EXPECT_FLOAT_EQ (plainValue (processor, "FILTER1_CUTOFF"), 500.0f);
    EXPECT_FALSE (processor.parameters.state.hasProperty ("__r22_loaded_had_lane_params"));
    // Neither the preset load nor the restores made inside it may leave the authority busy.
    EXPECT_FALSE (processor.getSoundState().getStateAuthority()->isBusy());
}

//==============================================================================
TEST (HostState, OlderStatesAreMigrated)
{
    TarnwickAudioProcessor source;
    const auto base = saveState (source);

    // The grain engine's parameters, absent from older states, get their fixed values.
    {
        // The parameters are first set to values other than the expected ones, 300 against 90 for
        // instance, so values left over from before the restore would fail the checks.
        juce::StringArray grainIds { "OSC1_GRAIN_SIZE_MS", "OSC2_GRAIN_DENSITY", "OSC1_GRAIN_SPRAY", "MOD7_GRAIN_DST" };
        TarnwickAudioProcessor processor;
        setPlain (processor, "OSC1_GRAIN_SIZE_MS", 300.0f);
        setPlain (processor, "OSC2_GRAIN_DENSITY", 30.0f);
        setPlain (processor, "OSC1_GRAIN_SPRAY", 0.5f);
        restore (processor, without (base, grainIds));
        EXPECT_FLOAT_EQ (plainValue (processor, "OSC1_GRAIN_SIZE_MS"), 90.0f);
        EXPECT_FLOAT_EQ (plainValue (processor, "OSC2_GRAIN_DENSITY"), 12.0f);
        EXPECT_FLOAT_EQ (plainValue (processor, "OSC1_GRAIN_SPRAY"), 0.08f);
    }

    // The sync switch of a state from before the sync modes.
    struct SyncCase
    {
        // The two flags say whether the state has an entry for the parameter at all. Where a flag
        // is false, the number beside it has no effect, because that entry is removed before the
        // restore.
        const char* name;
        bool hasSyncMode;
        double syncMode;
        bool hasOscSync;
        double oscSync;
        float expectedMode;
        float expectedSync;
    };

    // With no SYNC_MODE, an OSC_SYNC of 1 becomes mode 1. With both present the mode decides: mode
    // 2 stays 2 and turns OSC_SYNC on although 0 was stored. Mode 0 without OSC_SYNC leaves both
    // at 0.
    const SyncCase syncCases[] = {
        { "before SYNC_MODE, OSC_SYNC on", false, 0, true, 1, 1.0f, 1.0f },
        { "SYNC_MODE 2, OSC_SYNC off", true, 2, true, 0, 2.0f, 1.0f },
        { "SYNC_MODE 0, no OSC_SYNC", true, 0, false, 0, 0.0f, 0.0f },
    };

    for (const auto& c : syncCases)
    {
        // Both values are written first and the entries that should be missing are removed
        // afterwards. The other way round, withValues would find no entry to write to, which is
        // harmless here but hides which step decides.
        auto blob = withValues (base, { { "SYNC_MODE", c.syncMode }, { "OSC_SYNC", c.oscSync } });
        juce::StringArray removed;
        if (! c.hasSyncMode)
            removed.add ("SYNC_MODE");
        if (! c.hasOscSync)
            removed.add ("OSC_SYNC");
        blob = without (blob, removed);

        TarnwickAudioProcessor processor;
        restore (processor, blob);
        EXPECT_FLOAT_EQ (plainValue (processor, "SYNC_MODE"), c.expectedMode) << c.name;
        EXPECT_FLOAT_EQ (plainValue (processor, "OSC_SYNC"), c.expectedSync) << c.name;
    }

    // A route to a destination that moved into the FX lanes keeps it while the chain has no target for it.
    {
        TarnwickAudioProcessor processor;
        auto* destination = processor.parameters.getParameter ("MOD3_DST");
        const auto moved = withValues (base, { { "MOD3_DST", 48.0 } });
        restore (processor, moved);
        EXPECT_EQ (juce::roundToInt (destination->convertFrom0to1 (destination->getValue())), 48);
        EXPECT_FALSE (processor.parameters.state.hasProperty ("MOD3_LANE"));
    }
}

TEST (HostState, TheMidiLearnMapReplacesTheBindingsOnlyWhenTheStateCarriesOne)
{
    TarnwickAudioProcessor source;
    const auto base = saveState (source);
    ASSERT_TRUE (hasChild (*xmlOf (base), "MidiLearnMap"));

    // The second binding names a parameter that does not exist. It must be skipped without making
    // the restore fail or disturbing the binding before it.
    const auto withBinding = editedBlob (base, [] (juce::XmlElement& xml)
                                         {
                                             auto* map = xml.getChildByName ("MidiLearnMap");
                                             auto* binding = map->createNewChildElement ("Binding");
                                             binding->setAttribute ("parameterId", "FILTER1_CUTOFF");
                                             binding->setAttribute ("channel", 2);
                                             binding->setAttribute ("cc", 74);
                                             auto* ignored = map->createNewChildElement ("Binding");
                                             ignored->setAttribute ("parameterId", "NO_SUCH_PARAMETER");
                                             ignored->setAttribute ("channel", 1);
                                             ignored->setAttribute ("cc", 1); });

    TarnwickAudioProcessor processor;
    auto& learn = processor.getMidiLearnManager();
    // The index belongs to the parameter and not to a binding, so it is found before the parameter
    // is bound and stays usable through the restores below.
    const auto cutoff = learn.findBindingIndex ("FILTER1_CUTOFF");
    ASSERT_GE (cutoff, 0);

    restore (processor, withBinding);
    // Channel 2 and controller 74 give the key 194, which fits 120 keys for each channel: (2 - 1)
    // * 120 + 74.
    EXPECT_EQ (learn.getBindingKey (cutoff), 120 + 74);
    // The generation is read after the first restore, so the comparison below sees only what the
    // restore without a map did. The key stays the same there while the generation has to change.
    const auto generation = learn.getBindingGeneration (cutoff);

    // No map: the bindings stay, only the values in flight are dropped (a new generation).
    restore (processor, editedBlob (base, [] (juce::XmlElement& xml)
                                    { xml.deleteAllChildElementsWithTagName ("MidiLearnMap"); }));
    EXPECT_EQ (learn.getBindingKey (cutoff), 120 + 74);
    EXPECT_NE (learn.getBindingGeneration (cutoff), generation);

    const auto saved = xmlOf (saveState (processor));
    ASSERT_TRUE (hasChild (*saved, "MidiLearnMap"));
    const auto* binding = saved->getChildByName ("MidiLearnMap")->getChildByName ("Binding");
    ASSERT_NE (binding, nullptr);
    EXPECT_EQ (binding->getStringAttribute ("parameterId"), "FILTER1_CUTOFF");
    // The channel comes back as the 2 that was put in, so the conversion to a key and back keeps
    // the numbering of the XML.
    EXPECT_EQ (binding->getIntAttribute ("channel"), 2);
    EXPECT_EQ (binding->getIntAttribute ("cc"), 74);

    // An empty map unbinds everything.
    restore (processor, base);
    EXPECT_EQ (learn.getBindingKey (cutoff), MidiLearnManager::kUnboundKey);
}

//==============================================================================
TEST (HostState, HostThreadsSaveAndRestoreThroughTheMessageThread)
{
    TarnwickAudioProcessor source;
    setPlain (source, "FILTER1_CUTOFF", 2500.0f);
    const auto blob = saveState (source);

    TarnwickAudioProcessor processor;
    std::atomic<bool> done { false };
    juce::MemoryBlock savedOnHostThread;

    std::thread host ([&]
                      {
                          processor.setStateInformation (blob.getData(), (int) blob.getSize());
                          processor.getStateInformation (savedOnHostThread);
                          done = true; });

    // The host thread never writes the live state: its calls run here, on the message thread.
    for (int i = 0; i < 500 && ! done; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    // The join comes before the assertion, because leaving the test with a thread that is still
    // joinable would end the whole program. It also makes savedOnHostThread, a plain variable
    // written by the other thread, ready to be read here.
    host.join();
    ASSERT_TRUE (done.load());
    EXPECT_FLOAT_EQ (plainValue (processor, "FILTER1_CUTOFF"), 2500.0f);
    EXPECT_EQ (savedOnHostThread, saveState (processor));
}

TEST (HostState, ForgeSnapshotsComeFromTheStateAndAreWrittenBackNormalised)
{
    TarnwickAudioProcessor source;
    const auto base = saveState (source);

    TarnwickAudioProcessor processor;
    restore (processor, editedBlob (base, [] (juce::XmlElement& xml)
                                    {
                                        xml.setAttribute ("OSC1_FORGE_JSON", "this is not JSON");
                                        // The start lies above the end on purpose, 0.9 against
                                        // 0.1, and there is no finishMode. The checks below expect
                                        // the two ends in ascending order and the missing field
                                        // filled in.
                                        xml.setAttribute ("OSC2_FORGE_JSON", R"({"OmbrixForgePreset":{"presetName":"Bells","zStart":0.9,"zEnd":0.1,"corners":[{"recipe":"Metallic Bell"}]}})"); }));

    EXPECT_EQ (processor.getForgeHandover().getStoredForgeSnapshot (1).presetName, "Untitled") << "text that is not JSON leaves the snapshot as it was";
    // The text that could not be parsed stays in the state as it is, and is not replaced by the
    // JSON of the unchanged snapshot.
    EXPECT_EQ (processor.parameters.state.getProperty ("OSC1_FORGE_JSON").toString(), "this is not JSON");

    const auto snapshot = processor.getForgeHandover().getStoredForgeSnapshot (2);
    EXPECT_EQ (snapshot.presetName, "Bells");
    EXPECT_EQ (snapshot.corners[0].recipe, "Metallic Bell");
    EXPECT_EQ (snapshot.zStart, 0.1f);
    const auto written = juce::JSON::parse (processor.parameters.state.getProperty ("OSC2_FORGE_JSON").toString());
    EXPECT_EQ (written.getProperty ("OmbrixForgePreset", {}).getProperty ("finishMode", {}).toString(), "standard");
    // The expected number is 0.9f widened to double, about 0.89999998, because the value passed
    // through a float on its way. Compared with a plain 0.9 the check would fail.
    EXPECT_DOUBLE_EQ ((double) written.getProperty ("OmbrixForgePreset", {}).getProperty ("zEnd", {}), (double) 0.9f);
}

// The layout as a whole: its size, the place of every block, and what all
// 2219 parameters share (unique ids, version hint 0, JUCE's default
// attributes and text conversions), and the processor exposing it in order,
// as the shared tables' id lookup places it.
#include "processor/parameters/ParameterLayoutExpectations.h"

#include "processor/TarnwickAudioProcessor.h"
#include "engine/parameters/ArpeggiatorParameters.h"
#include "engine/parameters/DeltaParameters.h"
#include "engine/parameters/DiverUrorParameters.h"
#include "engine/parameters/EnvelopeParameters.h"
#include "engine/parameters/FilterParameters.h"
#include "engine/parameters/FxLaneParameters.h"
#include "engine/parameters/FxParameters.h"
#include "engine/parameters/GlobalParameters.h"
#include "engine/parameters/GrainParameters.h"
#include "engine/parameters/LfoParameters.h"
#include "engine/parameters/MixerParameters.h"
#include "engine/parameters/ModulationSlotParameters.h"
#include "engine/parameters/OeqLaneParameters.h"
#include "engine/parameters/OscillatorParameters.h"
#include "engine/parameters/ParameterConstants.h"
#include "processor/parameters/ParameterLayoutTables.h"

#include <functional>

#include <set>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Parameters;

using namespace OMBRIX;

using namespace ParameterLayoutExpectations;

namespace
{
// Both ends are inclusive, so a block holds lastPosition - firstPosition + 1 parameters: the mixer
// at 60 to 67 holds 8. Only the two end ids are stated; ids between them are not checked through
// this table.
struct BlockBounds
{
    const char* block;
    int firstPosition;
    const char* firstId;
    int lastPosition;
    const char* lastId;
};

// Rows stand in layout order, each starting one past the end of the row before. A parameter added
// inside a block moves every later row, so its bounds and all those below must change together.
// The destination selectors of the 32 modulation slots are not next to the slots: MOD1_SRC is at
// 319, while MOD1_GRAIN_DST is at 1627, MOD1_OEQ_DST at 2107 and MOD1_FL_DST at 2187.
const BlockBounds kBlocks[] = {
    { "oscillators", 0, "OSC1_ENGINE_TYPE", 59, "OSC2_DNAFLUX_SMF_GAIN" },
    { "mixer", 60, "SUB_WAVE", 67, "FM_AMOUNT" },
    { "envelopes", 68, "ATTACK", 120, "MOD2_MSEG_RELEASE_TIME" },
    { "filters", 121, "FILTER1_TYPE", 136, "KEYTRACK" },
    { "LFOs", 137, "LFO1_SHAPE", 184, "LFO8_ENVELOPE" },
    { "arpeggiator", 185, "ARP_ON", 318, "arpStepHVel_15" },
    { "modulation slots", 319, "MOD1_SRC", 414, "MOD32_DEPTH" },
    { "FX", 415, "DIST_ALGO", 519, "PRISM_MIX" },
    { "FX lanes", 520, "vavavovuz_0_dist_algo", 1551, "vavavovuz_7_dyn_quality" },
    { "voice settings", 1552, "VOICES", 1556, "GLOBAL_WT_QUALITY" },
    { "display", 1557, "ADVANCED_VISUALIZATION", 1558, "VISUALIZATION_MODE" },
    { "macros", 1559, "MACRO1", 1566, "MACRO8" },
    { "Delta", 1567, "DELTA_WAVE", 1578, "SYNC_AMOUNT" },
    { "sample playback", 1579, "OSC1_SAMPLE_MODE", 1598, "OSC2_SAMPLE_GAIN" },
    { "grain", 1599, "OSC1_ZEROZIZODA_ENABLE", 1626, "OSC2_GRAIN_FREEZE" },
    { "grain selectors", 1627, "MOD1_GRAIN_DST", 1658, "MOD32_GRAIN_DST" },
    { "EQ lanes", 1659, "vavavovuz_0_oeq_b1_type", 2106, "vavavovuz_7_oeq_output" },
    { "EQ selectors", 2107, "MOD1_OEQ_DST", 2138, "MOD32_OEQ_DST" },
    { "Diver Uror", 2139, "FL_A_P01", 2186, "FL_B_P24" },
    { "Diver Uror selectors", 2187, "MOD1_FL_DST", 2218, "MOD32_FL_DST" },
};

/** A parameter of the same kind and range with no attributes, to compare texts against. */
std::unique_ptr<juce::RangedAudioParameter> makeDefaultTextReference (const juce::RangedAudioParameter& parameter)
{
    // The id and name never reach the compared texts, so one fixed pair serves every reference.
    // The defaults given below play no part either, as the caller passes in the value or the text
    // to convert.
    const juce::ParameterID id { "reference", 0 };

    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
        return std::make_unique<juce::AudioParameterChoice> (id, "reference", choice->choices, 0);

    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
        return std::make_unique<juce::AudioParameterBool> (id, "reference", false);

    if (auto* integer = dynamic_cast<const juce::AudioParameterInt*> (&parameter))
        return std::make_unique<juce::AudioParameterInt> (id, "reference", integer->getRange().getStart(),
                                                          integer->getRange().getEnd(), 0);

    // Whatever is none of the three kinds above is taken as a float. The whole range is copied,
    // not just its ends, because JUCE derives the number of decimals in a float's text from the
    // range's interval.
    return std::make_unique<juce::AudioParameterFloat> (id, "reference", parameter.getNormalisableRange(),
                                                        parameter.getNormalisableRange().start);
}
} // namespace

TEST (ParameterLayout, HoldsTheFixedNumberOfParametersAndPrefixes)
{
    EXPECT_EQ ((int) layout().size(), kNumLayoutParameters);
    // The prefix counts are checked by the ids on either side of the cut. OSC2_SAMPLE_GAIN is at
    // 1598 in kBlocks, so the base count has to be 1599, the position of the first grain
    // parameter. In the same way the grain prefix ends at 1659 and the EQ prefix at 2139.
    EXPECT_EQ (idAt (kBaseBlockParameterCount - 1), "OSC2_SAMPLE_GAIN");
    EXPECT_EQ (idAt (kBaseBlockParameterCount), "OSC1_ZEROZIZODA_ENABLE");
    EXPECT_EQ (idAt (kGrainPrefixParameterCount - 1), "MOD32_GRAIN_DST");
    EXPECT_EQ (idAt (kOeqPrefixParameterCount - 1), "MOD32_OEQ_DST");
    EXPECT_EQ (idAt (kNumLayoutParameters - 1), "MOD32_FL_DST");
}

TEST (ParameterLayout, PlacesEveryBlockAtItsFixedPositions)
{
    int expectedNextPosition = 0;

    for (const auto& block : kBlocks)
    {
        SCOPED_TRACE (block.block);
        // A gap or an overlap fails here. After the oscillators, which end at 59, the next
        // expected position is 60, where the mixer must start.
        EXPECT_EQ (block.firstPosition, expectedNextPosition) << "blocks must be contiguous";
        EXPECT_EQ (idAt (block.firstPosition), block.firstId);
        EXPECT_EQ (idAt (block.lastPosition), block.lastId);
        expectedNextPosition = block.lastPosition + 1;
    }

    // The last row ends at 2218, which leaves 2219 here. Together with the contiguity check this
    // shows that the rows cover the layout to its end.
    EXPECT_EQ (expectedNextPosition, kNumLayoutParameters);
}

TEST (ParameterLayout, EachFamilyBuildsItsCount)
{
    const auto lists = makeSharedChoiceLists();
    // The lambdas give builders with and without the shared lists one signature. They hold the
    // lists by reference, so the lists must outlive the table. The entries must stay in layout
    // order, because the running position below is the sum of the sizes before it.
    const std::pair<const char*, std::function<void (ParameterSpecList&)>> families[] = {
        { "oscillators", [&] (ParameterSpecList& l)
          { addOscillatorParameters (l, lists); } },
        { "mixer", [&] (ParameterSpecList& l)
          { addMixerParameters (l); } },
        { "envelopes", [&] (ParameterSpecList& l)
          { addEnvelopeParameters (l, lists); } },
        { "filters", [&] (ParameterSpecList& l)
          { addFilterParameters (l, lists); } },
        { "LFOs", [&] (ParameterSpecList& l)
          { addLfoParameters (l, lists); } },
        { "arpeggiator", [&] (ParameterSpecList& l)
          { addArpeggiatorParameters (l, lists); } },
        { "modulation slots", [&] (ParameterSpecList& l)
          { addModulationSlotParameters (l, lists); } },
        { "FX", [&] (ParameterSpecList& l)
          { addFxParameters (l, lists); } },
        { "FX lanes", [&] (ParameterSpecList& l)
          { addFxLaneParameters (l, lists); } },
        { "voice settings", [&] (ParameterSpecList& l)
          { addGlobalVoiceParameters (l, lists); } },
        { "display", [&] (ParameterSpecList& l)
          { addDisplayParameters (l); } },
        { "macros", [&] (ParameterSpecList& l)
          { addMacroParameters (l); } },
        { "Delta", [&] (ParameterSpecList& l)
          { addDeltaParameters (l); } },
        { "sample playback", [&] (ParameterSpecList& l)
          { addSamplePlaybackParameters (l, lists); } },
        { "grain", [&] (ParameterSpecList& l)
          { addGrainParameters (l); } },
        { "EQ lanes", [&] (ParameterSpecList& l)
          { addOeqLaneParameters (l); } },
        { "Diver Uror", [&] (ParameterSpecList& l)
          { addForgeLiveParameters (l); } },
    };
    // Matched to the families by index, so both arrays change together. There are fewer entries
    // than rows in kBlocks because the last three builders also add their 32 selectors: grain 28 +
    // 32 = 60, EQ lanes 448 + 32 = 480, Diver Uror 48 + 32 = 80.
    const int expectedCounts[] = { 60, 8, 53, 16, 48, 134, 96, 105, 1032, 5, 2, 8, 12, 20, 60, 480, 80 };

    int position = 0;

    for (size_t i = 0; i < std::size (families); ++i)
    {
        SCOPED_TRACE (families[i].first);
        // A fresh list for each family makes front() and back() the family's own ends.
        ParameterSpecList family;
        families[i].second (family);
        // A wrong count stops the test, since every later position would be off by the same
        // amount. No expected count is zero, so front() and back() below always have an element.
        ASSERT_EQ ((int) family.size(), expectedCounts[i]);

        // the family builds the same parameters the layout holds at its place
        EXPECT_EQ (family.front().id, idAt (position));
        // For the mixer, position is 60 and the size 8, so its last id is compared with the one at
        // 67, FM_AMOUNT.
        EXPECT_EQ (family.back().id, idAt (position + (int) family.size() - 1));
        position += (int) family.size();
    }

    EXPECT_EQ (position, kNumLayoutParameters);
}

TEST (ParameterLayout, NumbersInIdsHaveNoLeadingZerosExceptDiverUrorControls)
{
    for (const auto& parameter : layout())
    {
        const auto id = parameter->getParameterID();

        // These ids pad their numbers to two digits, as in FL_A_P01. The selectors such as
        // MOD1_FL_DST do not begin with the prefix and are still checked.
        if (id.startsWith ("FL_"))
            continue;

        for (int i = 0; i + 1 < id.length(); ++i)
        {
            // Only the first digit of a run counts. The 0 in MOD10_SRC follows a digit and passes,
            // the 0 in vavavovuz_0_dist_algo starts a number but no digit follows it, and an
            // ending like _05 would fail. Testing i == 0 first keeps id[i - 1] in range.
            const bool startsNumber = i == 0 || ! juce::CharacterFunctions::isDigit (id[i - 1]);
            EXPECT_FALSE (startsNumber && id[i] == '0' && juce::CharacterFunctions::isDigit (id[i + 1])) << id;
        }
    }
}

TEST (ParameterLayout, IdsAreUniqueAndCaseSensitive)
{
    std::set<juce::String> ids;

    // insert() reports false for an id already in the set. Strings are ordered with case, so two
    // ids that differ only in case count as distinct here.
    for (const auto& parameter : layout())
        EXPECT_TRUE (ids.insert (parameter->getParameterID()).second) << parameter->getParameterID();

    // This id is lower case in the layout, unlike its neighbours, and must be looked up exactly
    // so.
    EXPECT_NE (find ("osc1_forge_mode"), nullptr);
    EXPECT_EQ (find ("OSC1_FORGE_MODE"), nullptr);
    EXPECT_EQ (find ("OSC1_engine_type"), nullptr);
}

TEST (ParameterLayout, EveryParameterHasVersionHintZeroAndDefaultAttributes)
{
    for (const auto& parameter : layout())
    {
        SCOPED_TRACE (parameter->getParameterID());
        EXPECT_EQ (parameter->getVersionHint(), 0);
        // From here on these are the values a JUCE parameter has when it is created without
        // attributes.
        EXPECT_TRUE (parameter->getLabel().isEmpty());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_FALSE (parameter->isOrientationInverted());
    }
}

TEST (ParameterLayout, EveryParameterUsesJucesDefaultTextConversions)
{
    for (const auto& parameter : layout())
    {
        SCOPED_TRACE (parameter->getParameterID());
        const auto reference = makeDefaultTextReference (*parameter);

        // Both ends and a point between them, where a step or a skew in the range can show in the
        // text.
        for (const float normalised : { 0.0f, 0.37f, 1.0f })
        {
            const auto text = parameter->getText (normalised, 1024);
            EXPECT_EQ (text, reference->getText (normalised, 1024));
            // Both sides parse the same text, so this compares the parsing alone. The value need
            // not equal the normalised one, as the text may be rounded.
            EXPECT_FLOAT_EQ (parameter->getValueForText (text), reference->getValueForText (text));
        }
    }
}

TEST (ParameterLayout, ProcessorExposesTheLayoutInCreationOrder)
{
    TarnwickAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    const auto tables = ParameterLayoutTables::acquire();

    ASSERT_EQ (parameters.size(), kNumLayoutParameters);
    EXPECT_EQ (processor.parameters.state.getType().toString(), "PARAMS_V2");
    // Without an undo manager, the value tree state records no parameter changes for undo.
    EXPECT_EQ (processor.parameters.undoManager, nullptr);
    // No groups means the host gets one flat list.
    EXPECT_EQ (processor.getParameterTree().getSubgroups (false).size(), 0);

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), idAt (i)) << "position " << i;
        EXPECT_EQ (parameter->getParameterIndex(), i);
        // The tables' lookup must agree with the processor's own index, or a value found by id
        // would belong to another parameter.
        EXPECT_EQ (tables->indexOf (parameter->paramID), i) << parameter->paramID;
    }

    // This differs only in case from the id at position 0, so -1 shows that the lookup respects
    // case.
    EXPECT_EQ (tables->indexOf ("osc1_engine_type"), -1);
    EXPECT_EQ (tables->indexOf ({}), -1);
}

TEST (ParameterLayout, TheTablesMarkTheListenedPlacesAndNameTheEqLaneParameters)
{
    const auto tables = ParameterLayoutTables::acquire();
    // The two are parallel arrays, and the loop indexes both with i, so unequal sizes stop the
    // test.
    ASSERT_EQ (tables->listened.size(), tables->specs.size());

    int listened = 0;

    for (size_t i = 0; i < tables->specs.size(); ++i)
    {
        EXPECT_EQ (tables->listened[i], tables->listenedIds.contains (tables->specs[i].id)) << tables->specs[i].id;
        listened += tables->listened[i] ? 1 : 0;
    }

    // The loop would also pass if nothing were marked, or if a listened id matched no spec. The
    // total catches both.
    EXPECT_EQ (listened, kNumListenedParameterIds);

    ASSERT_EQ (tables->oeqLaneIds.size(), kNumFxLanes * kNumOeqParamSpecs);

    for (int lane = 0; lane < kNumFxLanes; ++lane)
        for (int row = 0; row < kNumOeqParamSpecs; ++row)
        {
            // The ids are stored lane by lane: lane 0 fills the first kNumOeqParamSpecs places and
            // lane 1 the next, with the rows in the order of kOeqParamSpecs.
            const auto& id = tables->oeqLaneIds[lane * kNumOeqParamSpecs + row];
            EXPECT_EQ (id, oeqLaneParameterId (lane, kOeqParamSpecs[(size_t) row].key));
            // A correctly formed name is not enough; the layout must hold a parameter with it.
            EXPECT_GE (tables->indexOf (id), 0) << id;
        }
}

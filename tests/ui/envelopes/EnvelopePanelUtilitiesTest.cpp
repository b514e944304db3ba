// The envelope panel's helpers: the sync-rate and play-mode lists, the rule
// that keeps the Amp envelope from looping as an MSEG, and the MSEG control
// row that shrinks towards its minimum widths.
#include "ui/envelopes/EnvelopePanelUtilities.h"

#include "engine/modulation/GlobalLfoBank.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/envelopes/EnvelopeControlRow.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::UI;

TEST (EnvelopePanelUtilities, SyncRatesAndPlayModes)
{
    const auto names = makeMsegSyncRateNames();
    ASSERT_EQ ((size_t) names.size(), GlobalLfoBank::kLfoSyncBeats.size()) << "one name per division the engine plays";
    EXPECT_EQ (names[6], "1/4");
    EXPECT_EQ (GlobalLfoBank::kLfoSyncBeats[6], 1.0);
    EXPECT_EQ (names[0], "4 Bars");
    EXPECT_EQ (GlobalLfoBank::kLfoSyncBeats[0], 16.0);

    EXPECT_EQ (makePlayModeItems (0, true), juce::StringArray { "Env" });
    EXPECT_EQ (makePlayModeItems (0, false), juce::StringArray { "Env" });
    EXPECT_EQ (makePlayModeItems (2, false), (juce::StringArray { "Env", "LFO Retrig", "LFO Sync" }));
    EXPECT_EQ (makePlayModeItems (3, true), (juce::StringArray { "Env", "Retrig", "Sync" }));

    juce::ComboBox box;
    box.addItem ("stale", 7);
    setPlayModeItems (box, 1, false);
    EXPECT_EQ (box.getNumItems(), 3);
    EXPECT_EQ (box.getItemId (0), 1);
}

TEST (EnvelopePanelUtilities, OnlyTheAmpEnvelopeIsKeptFromLoopingAsAnMseg)
{
    TarnwickAudioProcessor processor;
    auto& state = processor.parameters;
    const auto set = [&] (const char* id, float plain)
    {
        auto* parameter = state.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    };
    // As the panel calls it: the switches' values found once, switch B named by its id.
    const auto enforce = [&] (int envelopeIndex, const char* idA, const char* idB)
    { return enforceExclusiveSwitches (state, envelopeIndex, state.getRawParameterValue (idA), state.getRawParameterValue (idB), idB); };

    set ("MOD1_MODE_SWITCH", 1.0f);
    set ("MOD1_MSEG_PLAY_MODE", 2.0f);
    EXPECT_FALSE (enforce (2, "MOD1_MODE_SWITCH", "MOD1_MSEG_PLAY_MODE"));
    EXPECT_EQ (state.getRawParameterValue ("MOD1_MSEG_PLAY_MODE")->load(), 2.0f);

    set ("AMP_MODE_SWITCH", 1.0f);
    set ("AMP_MSEG_PLAY_MODE", 1.0f);
    EXPECT_TRUE (enforce (0, "AMP_MODE_SWITCH", "AMP_MSEG_PLAY_MODE"));
    EXPECT_EQ (state.getRawParameterValue ("AMP_MSEG_PLAY_MODE")->load(), 0.0f);
    EXPECT_FALSE (enforce (0, "AMP_MODE_SWITCH", "AMP_MSEG_PLAY_MODE"));
    EXPECT_FALSE (enforce (0, "AMP_MODE_SWITCH", "NO_SUCH_ID"));
}

TEST (EnvelopeControlRow, EntriesShrinkInProportionTowardsTheirMinimum)
{
    const std::vector<RowEntry> row { { 82, 76 }, { 90, 84 }, { 112, 104 }, { 112, 104 }, { 78, 70 }, { 58, 52 } };
    const auto preferred = 82 + 90 + 112 + 112 + 78 + 58 + 5 * 8;
    const auto minimum = 76 + 84 + 104 + 104 + 70 + 52 + 5 * 8;

    struct Case
    {
        int available;
        std::vector<int> widths;
    };

    for (const auto& c : { Case { preferred + 50, { 82, 90, 112, 112, 78, 58 } },
                           Case { minimum, { 76, 84, 104, 104, 70, 52 } },
                           // Past the minimum the row is cut at its end.
                           Case { minimum - 100, { 76, 84, 104, 104, 30, 0 } },
                           // Half the slack of 42 px: each gives up about half of its own.
                           Case { preferred - 21, { 79, 87, 108, 108, 74, 55 } } })
    {
        EXPECT_EQ (fitRowWidths (row, c.available, 8), c.widths) << c.available;
    }

    EXPECT_TRUE (fitRowWidths ({}, 100, 8).empty());
}

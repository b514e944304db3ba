// The oscillators' tables as the processor owns them: the table each
// oscillator previews and plays follows its Forge mode and selected slot,
// and a Forge table installs for one oscillator or, shared, for both.
#include "engine/wavetable/WavetableSet.h"
#include "processor/wavetables/OscillatorTables.h"
#include "support/ProcessorFixture.h"

using namespace OMBRIX::Wavetable;

namespace
{
using OscillatorTablesInProcessor = ProcessorFixture;

std::shared_ptr<WavetableSet> namedTable (const juce::String& name)
{
    // A constant 0.25 is enough content here, because the tests compare tables by pointer and do
    // not look at their samples.
    auto table = std::make_shared<WavetableSet>();
    table->assignFrames (std::vector<float> (2048, 0.25f), name.toStdString());
    return table;
}
} // namespace

TEST_F (OscillatorTablesInProcessor, ThePreviewAndThePlayedTableFollowForgeModeAndTheSelectedSlot)
{
    auto& tables = processor->getOscillatorTables();

    struct Case
    {
        float forgeMode;
        float slot;
        const char* description;
    };

    // The Forge case keeps slot 5 selected, so the slot must still read 5 while the Forge table
    // plays. The last case switches Forge mode off again and so covers the way back to the
    // library.
    for (const auto& c : { Case { 0.0f, 5.0f, "library slot 5" }, Case { 1.0f, 5.0f, "Forge mode" }, Case { 0.0f, 1.0f, "Basic Shapes" } })
    {
        setParameter ("osc1_forge_mode", c.forgeMode);
        setParameter ("OSC1_WT_TABLE", c.slot);
        ASSERT_EQ (tables.getSelectedSlot (0), (int) c.slot) << c.description;

        // Numbering differs between the calls: getOscillatorForgeTable and
        // getCurrentOscillatorTable count oscillators from 1, getSelectedSlot and findPreviewTable
        // from 0. Slots count from 1 but are looked up from 0, so slot 5 is read at index 4.
        const auto expected = c.forgeMode > 0.5f ? tables.getOscillatorForgeTable (1) : tables.getWavetableForSlot ((int) c.slot - 1);
        ASSERT_NE (expected, nullptr) << c.description;
        EXPECT_EQ (tables.getCurrentOscillatorTable (1), expected) << c.description;

        // The preview lookup runs under the tables' lock and is compared as a raw pointer, while
        // expected keeps the set alive.
        const juce::ScopedLock sl (tables.getLock());
        EXPECT_EQ (tables.findPreviewTable (0), expected.get()) << c.description;
    }
}

TEST_F (OscillatorTablesInProcessor, AForgeTableInstallsForItsTargetOnly)
{
    auto& tables = processor->getOscillatorTables();
    // Both tables are held from before the calls, so a pointer comparison shows whether anything
    // was replaced.
    const auto first = tables.getOscillatorForgeTable (1);
    const auto second = tables.getOscillatorForgeTable (2);

    for (const auto target : { 0, 4 })
        tables.installLiveForgeWavetables (namedTable ("ignored"), target);

    EXPECT_EQ (tables.getOscillatorForgeTable (1), first) << "targets outside 1..3 install nothing";
    EXPECT_EQ (tables.getOscillatorForgeTable (2), second);

    const auto shared = namedTable ("shared");
    tables.installLiveForgeWavetables (shared, 3);
    EXPECT_EQ (tables.getOscillatorForgeTable (1), shared) << "target 3 gives both oscillators one set";
    EXPECT_EQ (tables.getOscillatorForgeTable (2), shared);

    const auto own = namedTable ("own");
    tables.installLiveForgeWavetables (own, 2);
    EXPECT_EQ (tables.getOscillatorForgeTable (1), shared);
    EXPECT_EQ (tables.getOscillatorForgeTable (2), own);
    // 3 is a valid install target but not an oscillator number, so asking for its table gives
    // null.
    EXPECT_EQ (tables.getOscillatorForgeTable (3), nullptr);
}

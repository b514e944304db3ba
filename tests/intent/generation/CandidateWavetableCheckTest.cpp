// The wavetable check reads the engine and slot of each oscillator from the
// compiled state and judges the slot against the generation's catalogue
// view by the catalogue's own rule: a table that was never played (not
// loaded) still passes, an entry gone missing since the view's allowed
// list was taken does not.
#include <gtest/gtest.h>

#include "intent/generation/CandidateWavetableCheck.h"

using namespace OMBRIX::Wavetable;

using namespace ombrix::intent;

namespace
{
WavetableCatalogEntry entry (int slot, bool loaded = false, bool missing = false)
{
    WavetableCatalogEntry e;
    e.slot = slot;
    e.loaded = loaded;
    e.missing = missing;
    e.stableId = "table-" + juce::String (slot);
    return e;
}

juce::ValueTree state (std::initializer_list<std::pair<const char*, double>> values)
{
    juce::ValueTree tree ("PARAMS_V2");

    for (const auto& [id, value] : values)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", value, nullptr);
        tree.appendChild (param, nullptr);
    }

    return tree;
}
} // namespace

TEST (CandidateWavetableCheck, CodesTable)
{
    WavetableDataView view;
    view.entries = { entry (1), entry (4, true), entry (17, false, true) };
    view.usableSlots = { 1, 4, 17 }; // 17 was usable when the list was taken; its entry has since gone missing

    struct Case
    {
        juce::ValueTree tree;
        const WavetableDataView* authority;
        const char* expected; ///< empty: passes
    };

    const Case cases[] = {
        { state ({ { "OSC1_ENGINE_TYPE", 0 }, { "OSC2_ENGINE_TYPE", 2 } }), nullptr, "" },
        { state ({}), nullptr, "GENESIS_WAVETABLE_CATALOG_AUTHORITY_MISSING:OSC1" },
        { state ({}), &view, "" }, // both oscillators read as wavetable slot 1: a built-in table nobody has played
        { state ({ { "OSC1_WT_TABLE", 3.6 } }), &view, "" },
        { state ({ { "OSC1_WT_TABLE", 0 }, { "OSC2_WT_TABLE", 9 } }), &view, "GENESIS_WAVETABLE_SLOT_NOT_ALLOWED:OSC1:slot=0" },
        { state ({ { "OSC2_WT_TABLE", 9 } }), &view, "GENESIS_WAVETABLE_SLOT_NOT_ALLOWED:OSC2:slot=9" },
        { state ({ { "OSC2_WT_TABLE", 17 } }), &view, "GENESIS_WAVETABLE_SLOT_UNAVAILABLE:OSC2:slot=17" },
        { state ({ { "OSC1_ENGINE_TYPE", 0 }, { "OSC2_WT_TABLE", 17 } }), &view, "GENESIS_WAVETABLE_SLOT_UNAVAILABLE:OSC2:slot=17" },
    };

    for (const auto& c : cases)
    {
        const auto check = checkCandidateWavetableSlots (c.tree, c.authority);
        EXPECT_EQ (check.ok, juce::String (c.expected).isEmpty()) << c.tree.toXmlString();
        EXPECT_EQ (check.message, juce::String (c.expected)) << c.tree.toXmlString();
    }
}

TEST (CandidateWavetableCheck, ChoiceContextStartsAtItsInitialPicture)
{
    auto view = std::make_shared<WavetableDataView>();
    const auto context = makeWavetableChoiceContext (view);
    EXPECT_EQ (context.wavetableData.get(), view.get());
    EXPECT_FALSE (context.intent.has_value());
    EXPECT_EQ (context.osc1TableSlot, 1);
    EXPECT_EQ (context.osc2TableSlot, 1);
    EXPECT_FLOAT_EQ (context.osc1Position, 0.5f);
    EXPECT_FLOAT_EQ (context.osc2Level, 1.0f);
    EXPECT_FALSE (context.perceptionGuardAdjusted);
}

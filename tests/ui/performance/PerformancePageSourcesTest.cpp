// What the page's sources give the genome: the wavetable-slot parameters' values named by the catalogue,
// and the factory's filling of the sources from a real processor.
#include "ui/performance/PerformancePageSources.h"

#include "engine/fx/VavavovuzEngine.h"
#include "engine/wavetable/WavetableCatalogEntry.h"
#include "processor/fx/FxRack.h"
#include "processor/wavetables/WavetableAtlasSource.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/ProcessorFixture.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/EditorChildFactory.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Wavetable;

namespace
{
using namespace OMBRIX::UI;

// Checks the text shown for a wavetable-slot value, using a small catalogue function built from
// these entries, and then the set of sources the editor's factory makes from a real processor. The
// first part needs no processor, as the catalogue is passed in as a function. The second compares
// addresses and calls the functions the factory supplied.
WavetableCatalogEntry entry (int slot, const juce::String& name, bool missing = false)
{
    WavetableCatalogEntry e;
    e.slot = slot;
    e.displayName = name;
    e.missing = missing;
    return e;
}

TEST (PerformancePageSources, WavetableSlotValuesAreNamedByTheCatalogue)
{
    // Only slots 3, 4 and 5 have entries; another slot, such as 80, gets a default-constructed
    // one.
    const std::function<WavetableCatalogEntry (int)> catalogue = [] (int slot)
    {
        switch (slot)
        {
            // The part before the slash is dropped for display, so this reads "Glass Bells".
            case 3: return entry (3, "Factory/Glass Bells");
            case 4: return entry (4, "User/Gone", true);
            case 5: return entry (5, "");
            default: return WavetableCatalogEntry {};
        }
    };
    // A value is rounded before the lookup: 2.6 finds slot 3. OSC1_WT_POSITION gets no name even
    // at 3.0, because only the table parameters hold a slot. NaN has to be caught before the
    // conversion, as turning it into an int is undefined.
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { "OSC1_WT_TABLE", 3.0f, "Glass Bells" },
        { "OSC2_WT_TABLE", 2.6f, "Glass Bells" }, // the nearest whole slot
        { "OSC1_WT_TABLE", 4.0f, "Missing: Gone" },
        { "OSC1_WT_TABLE", 0.4f, "" },  // below slot 1
        { "OSC1_WT_TABLE", 5.0f, "" },  // an entry without a name
        { "OSC1_WT_TABLE", 80.0f, "" }, // a slot the catalogue does not hold
        { "OSC1_WT_POSITION", 3.0f, "" },
        { "OSC1_WT_TABLE", std::numeric_limits<float>::quiet_NaN(), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (wavetableSlotValueText (catalogue, c.id, c.value), c.text) << c.id << " " << c.value;
    // Calling an empty std::function throws, so the catalogue must be tested before use.
    EXPECT_EQ (wavetableSlotValueText ({}, "OSC1_WT_TABLE", 3.0f), "");
}

class PerformancePageSourcesOfTheProcessor : public ProcessorFixture
{
};

TEST_F (PerformancePageSourcesOfTheProcessor, TheFactoryFillsEverySourceFromTheProcessor)
{
    OMBRIX::Testing::SteppedActivityClock clock;
    const auto sources = performancePageSourcesOf (*processor, clock.clock);
    // Equal addresses show that the sources refer to the processor's own objects, so the processor
    // must outlive them.
    EXPECT_EQ (&sources.parameters, &processor->parameters);
    EXPECT_EQ (&sources.presets, &processor->getPresetManager());
    EXPECT_EQ (sources.noteDna, nullptr);
    // An assertion rather than an expectation, because the lines below call two of these
    // functions.
    ASSERT_TRUE (sources.readChain != nullptr && sources.catalogueEntryForSlot != nullptr && sources.makeAtlasSource != nullptr);
    EXPECT_NE (sources.makeAtlasSource(), nullptr);
    // The chain reading has one element for each module of the effects engine.
    EXPECT_EQ (sources.readChain().size(), (size_t) processor->getFxRack().getFxEngine()->getNumModules());
}
} // namespace

// The normal form every settings edit ends in, as one table, and the make
// kind's saved text.
#include "services/korrin/KorrinGenerationSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace ombrix::korrin;

// Each row applies one edit to default settings, normalises them and asks a predicate about the
// result.
TEST (KorrinGenerationSettings, EveryEditEndsInTheNormalForm)
{
    // NaN compares false with every number, so a plain minimum and maximum clamp can let it
    // through. It needs a rule of its own, and so do the rows that use it.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();
    struct Row
    {
        const char* what;
        std::function<void (GenerationSettings&)> edit;
        std::function<bool (const GenerationSettings&)> holds;
    };
    // Out-of-range numbers move to the nearest limit: length 0.5 to 120, bars 1 to 32, variants 1
    // to 4. Some values are replaced instead. A NaN length becomes 4. A tempo of -5 or NaN becomes
    // 0, while 20 rises to 40 and 500 drops to 300; infinity gives 120, not the upper limit. A
    // locked seed of -1 loses its lock. The class "kick" is cleared when make is 3, and "Kick" is
    // cleared because classes compare exactly. An unknown make such as 7 is left alone.
    const Row rows[] = {
        { "length NaN", [=] (auto& s)
          { s.lengthSec = nan; },
          [] (auto& s)
          { return s.lengthSec == 4.0; } },
        { "length 0.1", [] (auto& s)
          { s.lengthSec = 0.1; },
          [] (auto& s)
          { return s.lengthSec == 0.5; } },
        { "length 500", [] (auto& s)
          { s.lengthSec = 500.0; },
          [] (auto& s)
          { return s.lengthSec == 120.0; } },
        { "bars 0", [] (auto& s)
          { s.bars = 0; },
          [] (auto& s)
          { return s.bars == 1; } },
        { "bars 40", [] (auto& s)
          { s.bars = 40; },
          [] (auto& s)
          { return s.bars == 32; } },
        { "variants 0", [] (auto& s)
          { s.variants = 0; },
          [] (auto& s)
          { return s.variants == 1; } },
        { "variants 9", [] (auto& s)
          { s.variants = 9; },
          [] (auto& s)
          { return s.variants == 4; } },
        { "bpm -5", [] (auto& s)
          { s.bpmOverride = -5.0; },
          [] (auto& s)
          { return s.bpmOverride == 0.0; } },
        { "bpm NaN", [=] (auto& s)
          { s.bpmOverride = nan; },
          [] (auto& s)
          { return s.bpmOverride == 0.0; } },
        { "bpm 20", [] (auto& s)
          { s.bpmOverride = 20.0; },
          [] (auto& s)
          { return s.bpmOverride == 40.0; } },
        { "bpm +inf", [=] (auto& s)
          { s.bpmOverride = inf; },
          [] (auto& s)
          { return s.bpmOverride == 120.0; } },
        { "bpm 500", [] (auto& s)
          { s.bpmOverride = 500.0; },
          [] (auto& s)
          { return s.bpmOverride == 300.0; } },
        { "seed -1 while locked", [] (auto& s)
          { s.seedLocked = true; s.seed = -1; },
          [] (auto& s)
          { return ! s.seedLocked; } },
        { "seed 5 locked", [] (auto& s)
          { s.seedLocked = true; s.seed = 5; },
          [] (auto& s)
          { return s.seedLocked; } },
        { "make Music clears kick", [] (auto& s)
          { s.sampleClass = "kick"; s.make = 3; },
          [] (auto& s)
          { return s.sampleClass.isEmpty(); } },
        { "Instrument keeps kick", [] (auto& s)
          { s.sampleClass = "kick"; },
          [] (auto& s)
          { return s.sampleClass == "kick"; } },
        { "Auto clears an unknown class", [] (auto& s)
          { s.sampleClass = "Kick"; s.make = 0; },
          [] (auto& s)
          { return s.sampleClass.isEmpty(); } },
        { "make 7 is kept", [] (auto& s)
          { s.make = 7; },
          [] (auto& s)
          { return s.make == 7; } },
    };
    for (const auto& row : rows)
    {
        // New settings for each row keep one edit from affecting the next, and fields the edit
        // leaves alone have their defaults. The "Instrument keeps kick" row depends on that, as it
        // never sets make.
        GenerationSettings settings;
        row.edit (settings);
        normaliseGenerationSettings (settings);
        EXPECT_TRUE (row.holds (settings)) << row.what;
    }
}

// Kinds 1 to 3 must survive being saved and read back.
TEST (KorrinGenerationSettings, MakeKindsSaveAsTheirTexts)
{
    for (int make = 1; make <= 3; ++make)
        EXPECT_EQ (makeKindFromStateText (makeKindStateText (make)), make);
    // Kind 0 and unknown kinds share one text, so the way back is not exact for them: 9 is saved
    // as "legacy" and read as 0.
    EXPECT_EQ (makeKindStateText (0), "legacy");
    EXPECT_EQ (makeKindStateText (9), "legacy");
    EXPECT_EQ (makeKindFromStateText ("legacy"), 0);
    EXPECT_EQ (makeKindFromStateText ("Music"), 0) << "compared exactly";
}

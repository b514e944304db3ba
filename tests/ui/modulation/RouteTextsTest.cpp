// The words shown for a route: amount and travel, base and reached value,
// a target value in its units, and the unit texts, the same whatever the
// process's locale (a German one would turn a locale-following decimal
// point into a comma).
#include <gtest/gtest.h>

#include "support/DecimalCommaLocale.h"
#include "ui/modulation/RouteTexts.h"

#include <locale>
#include <stdexcept>

using namespace OMBRIX::UI;
using OMBRIX::Testing::ScopedGlobalLocale;
using OMBRIX::Testing::systemLocale;

namespace
{
// Builds a spec from the values a table row needs; any other member keeps its default. The unit is
// an empty text unless given, and only the seconds row gives one.
RouteDisplaySpec specOf (RouteDisplayKind kind, float scale, const char* unit = "")
{
    RouteDisplaySpec spec;
    spec.kind = kind;
    spec.scale = scale;
    spec.unit = unit;
    return spec;
}

// Builds and checks the table under whatever global locale is set at the call. The texts are made
// inside this function, so the table must not become static: it would then keep the first run's
// texts, and the later runs would test nothing new.
void expectRouteTexts()
{
    const juce::NormalisableRange<float> unit (0.0f, 1.0f);
    const juce::NormalisableRange<float> seconds (0.0f, 30.0f);
    const juce::NormalisableRange<float> cutoff (20.0f, 20000.0f);

    // The expected numbers follow from amount, scale and base. LfoRate: 0.25 * 20 = 5.00 Hz. Plain
    // with scale 2: 1.00 + 0.25 * 2 = 1.50 s. Travel moves by a share of the room left: 0.40 + 0.5
    // * (1 - 0.40) = 0.70. FmDepth would reach 0.5 + 0.5 * 4 = 2.5, but the text stops at the
    // range's end, 1.00. A Travel value is shown as its position in the range, so 15 in 0 to 30
    // reads 50%.
    const std::pair<juce::String, const char*> cases[] = {
        { modulationTravelText (specOf (RouteDisplayKind::Travel, 1.0f), 0.985f), "+100% / travel +100%" },
        { modulationTravelText (specOf (RouteDisplayKind::Travel, 1.0f), -0.0004f), "0% / travel 0%" },
        { modulationTravelText (specOf (RouteDisplayKind::SemitoneTravel, 1.0f), 0.5f), "+50% / +24 st travel" },
        { modulationTravelText (specOf (RouteDisplayKind::CutoffTravel, 1.0f), -0.5f), "-50% / cutoff travel -50%" },
        { modulationTravelText (specOf (RouteDisplayKind::LfoRate, 20.0f), 0.25f), "+25% / +5.00 Hz" },
        { modulationTravelText (specOf (RouteDisplayKind::Decibels, 1.0f), -0.5f), "-50% / -0.5 dB" },
        { modulationTravelText (specOf (RouteDisplayKind::Percent, 1.0f), 0.333333f), "+33.3333%" },
        { modulationTravelText (specOf (RouteDisplayKind::None, 0.0f), 0.5f), "-" },
        { modulationRangeText (specOf (RouteDisplayKind::Travel, 1.0f), 0.5f, 0.4f, unit), "+50% / 0.40->0.70" },
        { modulationRangeText (specOf (RouteDisplayKind::Plain, 1.0f), 0.25f, 0.5f, unit), "+25% / 0.50->0.75" },
        { modulationRangeText (specOf (RouteDisplayKind::Plain, 2.0f, "s"), 0.25f, 1.0f, seconds), "+25% / 1.00->1.50 s" },
        { modulationRangeText (specOf (RouteDisplayKind::Decibels, 1.0f), -0.5f, 0.0f, unit), "-50% / -0.5 dB" },
        { modulationRangeText (specOf (RouteDisplayKind::FmDepth, 4.0f), 0.5f, 0.5f, unit), "+50% / FM 0.50->1.00" },
        { modulationValueText (RouteDisplayKind::CutoffTravel, 12500.0f, cutoff, false), "12.5 kHz" },
        { modulationValueText (RouteDisplayKind::CutoffTravel, 1250.0f, cutoff, false), "1.25 kHz" },
        { modulationValueText (RouteDisplayKind::CutoffTravel, 440.0f, cutoff, false), "440 Hz" },
        { modulationValueText (RouteDisplayKind::CutoffTravel, 55.5f, cutoff, false), "55.5 Hz" },
        { modulationValueText (RouteDisplayKind::Seconds, 0.25f, seconds, false), "250 ms" },
        { modulationValueText (RouteDisplayKind::Seconds, 2.5f, seconds, false), "2.5 s" },
        { modulationValueText (RouteDisplayKind::Seconds, 12.0f, seconds, false), "12 s" },
        { modulationValueText (RouteDisplayKind::RatioTravel, 2.0f, unit, false), "2:1" },
        { modulationValueText (RouteDisplayKind::RatioTravel, 1.5f, unit, false), "1.50:1" },
        { modulationValueText (RouteDisplayKind::Travel, 15.0f, seconds, false), "50%" },
        { modulationValueText (RouteDisplayKind::Percent, -0.25f, unit, true), "-25%" },
        { decibelText (-3.0f, false), "-3 dB" },
        { decibelText (-3.004f, false), "-3.004 dB" },
        { decibelText (6.0f, true), "+6 dB" },
        { decibelText (0.5f, true), "+0.5 dB" },
        { semitoneText (12.001f, false), "12.001 st" },
        { centsText (-7.26f, true), "-7.3 ct" },
        { millisecondsText (15000.0f), "15 s" },
        { millisecondsText (15500.0f), "15.5 s" },
        { millisecondsText (2500.0f), "2.5 s" },
        { millisecondsText (99.5f), "99.5 ms" },
        { percentText (1.2f), "120%" },
    };

    // An EXPECT lets the loop go on, so one wrong text does not hide the rows after it. The
    // literal is wrapped in a juce::String so that both sides compare as text and not as pointers.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (text, juce::String (expected));
}
} // namespace

// Runs the same table two or three times. Each locale object sits in a block of its own, so no two
// of them are alive at once.
TEST (RouteTexts, OneTableOfRouteTexts)
{
    {
        // The trace puts the locale's name into a failure message. The failing line is the same in
        // each run and would not tell them apart.
        SCOPED_TRACE ("C");
        const ScopedGlobalLocale c (std::locale::classic());
        expectRouteTexts();
    }

    {
        SCOPED_TRACE ("decimal comma");
        const ScopedGlobalLocale comma (OMBRIX::Testing::decimalCommaLocale());
        expectRouteTexts();
    }

    // Again under the system's German locale (its C side too), where the system has one.
    if (const auto german = systemLocale ("de_DE.UTF-8"))
    {
        SCOPED_TRACE ("de_DE.UTF-8");
        const ScopedGlobalLocale scoped (*german);
        expectRouteTexts();
    }
}

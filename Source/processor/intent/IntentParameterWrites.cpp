/*
 * Reads and writes live parameters in plain units, proves each write by reading it back, and turns
 * the outcome into report text. Reads and checks share one conversion, so the values before and
 * after a write and the expected one can be compared directly. A caller passes the same
 * IntentApplyReport through a series of writes, where counts, changes and failures gather, and
 * formats it once at the end.
 */
#include "processor/intent/IntentParameterWrites.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
constexpr int kListedChanges = 10;

juce::String missingParameterText (const juce::String& parameterId)
{
    return "APVTS parameter is missing or is not a RangedAudioParameter: " + parameterId;
}

juce::RangedAudioParameter* findRanged (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId)
{
    // Gives null both for an unknown id and for a parameter of another kind, which is why the two
    // share one error text.
    return dynamic_cast<juce::RangedAudioParameter*> (parameters.getParameter (parameterId));
}

float plainValueOf (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    // Snapped after conversion, so rounding in the stored 0..1 value does not show up as a
    // fraction on a stepped parameter.
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.getValue())));
}

// Whether two plain values differ by more than the rounding of a stored value.
bool differs (float a, float b)
{
    return std::abs (a - b) > juce::jmax (0.00001f * juce::jmax (std::abs (a), std::abs (b)), 0.0001f);
}
} // namespace

void IntentApplyReport::recordFailure (const juce::String& id, const juce::String& message)
{
    failedIds.addIfNotAlreadyThere (id);

    // Later failures add their id but not their text, so the report explains the earliest one.
    if (firstFailure.isEmpty())
        firstFailure = message;
}

juce::String formatReportNumber (double value)
{
    return juce::String (value, 6);
}

bool readLiveParameterValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, float& value,
                             juce::String& error)
{
    const auto* parameter = findRanged (parameters, parameterId);

    if (parameter == nullptr)
    {
        error = missingParameterText (parameterId);
        return false;
    }

    value = plainValueOf (*parameter);
    return true;
}

bool writeAndVerifyParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, float value,
                              IntentApplyReport& report)
{
    // Counted before the lookup, so a missing parameter leaves attempted above verified.
    ++report.attempted;
    auto* parameter = findRanged (parameters, parameterId);

    if (parameter == nullptr)
    {
        report.recordFailure (parameterId, missingParameterText (parameterId));
        return false;
    }

    const auto& range = parameter->getNormalisableRange();
    const auto before = plainValueOf (*parameter);
    const auto target = juce::jlimit (range.start, range.end, value);
    const auto normalised = juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (range.snapToLegalValue (target)));
    // Computed from the value actually sent, not the one requested. On a range of 0 to 4 in steps
    // of 1, a request for 2.4 expects 2 and one for 9 expects 4; both verify.
    const auto expected = range.snapToLegalValue (range.convertFrom0to1 (normalised));

    // The gesture pair must enclose the write, so that the host sees one complete edit.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();

    const auto after = plainValueOf (*parameter);
    auto tolerance = juce::jmax (0.0001f, 0.0001f * juce::jmax (std::abs (range.end - range.start), 1.0e-9f));

    // Half a step is allowed on a stepped range. With 0 to 4 in steps of 1 the tolerance is 0.5,
    // so a neighbouring choice still fails; a continuous range of 0 to 20000 allows 2.
    if (range.interval > 0.0f)
        tolerance = juce::jmax (tolerance, 0.5f * range.interval);

    if (std::abs (after - expected) > tolerance)
    {
        report.recordFailure (parameterId, parameterId + " expected " + formatReportNumber (expected) + ", actual "
                                               + formatReportNumber (after));
        return false;
    }

    ++report.verified;

    // A verified write that moved nothing still counts as verified but stays out of changedIds.
    if (differs (after, before))
    {
        report.verifiedChanges.add (parameterId + ": " + formatReportNumber (before) + " -> " + formatReportNumber (after));
        report.changedIds.addIfNotAlreadyThere (parameterId);
    }
    else
    {
        report.verifiedChanges.add (parameterId + ": already " + formatReportNumber (after));
    }

    return true;
}

void formatIntentApplyReport (juce::String& text, const juce::String& header, const IntentApplyReport& report)
{
    text << header << "\n";
    text << "attempted parameter writes: " << report.attempted << "\n";
    text << "verified parameter writes: " << report.verified << "\n";

    if (! report.verifiedChanges.isEmpty())
    {
        text << "first verified changes:\n";

        for (int i = 0; i < juce::jmin (kListedChanges, report.verifiedChanges.size()); ++i)
            text << "  " << report.verifiedChanges[i] << "\n";
    }

    if (report.firstFailure.isNotEmpty())
        text << "first failed parameter: " << report.firstFailure << "\n";

    if (! report.failedIds.isEmpty())
        text << "failed parameter ids: " << report.failedIds.joinIntoString (", ") << "\n";

    if (report.projectionApplied)
        text << "vavavovuz projection applied: true; delayCleared=" << (report.delayCleared ? "true" : "false")
             << "; reverbCleared=" << (report.reverbCleared ? "true" : "false") << "\n";

    if (! report.skipped.isEmpty())
        text << "skipped: " << report.skipped.joinIntoString (" | ") << "\n";
}
} // namespace ombrix::intent

/*
 * Turns the drag offsets of one gesture into parameter values and sends them either to the host or
 * into a Note DNA write. begin() picks the route and records the start, applyDelta() computes each
 * value from that start, and end() closes whichever route is open. A failing delta closes the
 * gesture itself, so a later end() finds nothing to do.
 */
#include "ui/performance/genome/GenomeEditGesture.h"

#include "ui/controls/NoteDnaInteractionService.h"

#include <cmath>

namespace OMBRIX::UI::Genome
{
namespace
{
/** A drag within this distance of a bipolar parameter's centre lands on it. */
constexpr float kCentreDetent = 0.025f;

float clamped (float value) noexcept
{
    return juce::jlimit (0.0f, 1.0f, value);
}
} // namespace

// The offset is the whole distance from the start, not a step since the last delta, so repeated
// calls do not accumulate rounding.
float computeGestureValue (const juce::RangedAudioParameter& parameter, const GenomeGestureStart& start, float offset)
{
    const auto& range = parameter.getNormalisableRange();
    const auto d = clamped (start.startValue + offset);
    // The flip is taken from the start value and ignores the offset, so further deltas in one drag
    // do not flip it back.
    if (start.controlType == "toggle")
        return start.startValue >= 0.5f ? 0.0f : 1.0f;
    if (start.controlType == "stepped_enum")
    {
        // The larger of the two counts sets the limit. With five choices over 0..4, a start of
        // 0.25 and an offset of 0.3 give 0.55, then 2.2, index 2 and the result 0.5.
        const auto count = juce::jmax (1, start.choiceCount, parameter.getAllValueStrings().size());
        if (count <= 1)
            return 0.0f;
        const auto index = juce::jlimit (0, count - 1, juce::roundToInt (range.convertFrom0to1 (d)));
        return clamped (range.convertTo0to1 ((float) index));
    }
    auto value = range.snapToLegalValue (range.convertFrom0to1 (d));
    if (start.controlType == "bipolar")
    {
        const auto centre = range.convertTo0to1 (range.snapToLegalValue (0.0f));
        const auto smallest = juce::jmax (0.01f * (range.end - range.start), 0.0005f);
        // Two tests catch the centre: one by drag distance, one by size in units. For -24..24 the
        // first takes 0.475 to 0.525 and the second anything within 0.48 units; the second gains
        // weight on skewed ranges.
        if (std::abs (d - centre) <= kCentreDetent || std::abs (value) <= smallest)
            value = 0.0f;
    }
    return clamped (range.convertTo0to1 (value));
}

GenomeEditGesture::GenomeEditGesture (juce::AudioProcessorValueTreeState& state, NoteDnaInteractionService* service)
    : parameterState (state), noteDna (service)
{
}

GenomeEditGesture::~GenomeEditGesture()
{
    end (true);
}

juce::RangedAudioParameter* GenomeEditGesture::parameter() const
{
    return parameterState.getParameter (paramId);
}

bool GenomeEditGesture::begin (const GenomeSnapshot& snapshot, const juce::Identifier& entryId, juce::int64 snapshotToken, juce::Component* page)
{
    // A gesture still running is closed first, while paramId still names its parameter; otherwise
    // its host gesture would never get its end.
    end (true);
    refusedByNoteDna = false;

    const auto entry = std::find_if (snapshot.entries.begin(), snapshot.entries.end(), [&entryId] (const auto& e)
                                     { return e.id == entryId; });
    if (entry == snapshot.entries.end() || snapshotToken != snapshot.generation)
        return false;
    auto* live = parameterState.getParameter (entry->paramId);
    if (live == nullptr)
        return false;

    id = entry->id;
    paramId = entry->paramId;
    token = snapshotToken;
    start = { entry->controlType, clamped (live->getValue()), entry->choiceCount };
    lastValue = start.startValue;

    // A result other than writing or refused falls through to the host gesture below.
    if (noteDna != nullptr && ! noteDna->isIdle())
    {
        const auto result = noteDna->writeGesture.begin (page, { paramId }, noteDnaGestureName);
        if (result == NoteDnaWriteGesture::writing)
        {
            const auto* target = noteDna->writeGesture.findTarget (paramId);
            // The drag starts from the selected note's value, which is in the parameter's units,
            // not from the live parameter.
            start.startValue = lastValue = clamped (target != nullptr ? live->convertTo0to1 (target->currentValue) : 0.0f);
            noteDnaMode = true;
            active = true;
            return true;
        }
        if (result == NoteDnaWriteGesture::refused)
        {
            refusedByNoteDna = true;
            return false;
        }
    }

    // From here on the host waits for one endChangeGesture; active is what makes end() or a
    // failing delta send it.
    live->beginChangeGesture();
    noteDnaMode = false;
    active = true;
    return true;
}

bool GenomeEditGesture::applyDelta (juce::int64 deltaToken, float offset)
{
    if (! active)
        return false;
    auto* live = parameter();
    if (deltaToken == token && live != nullptr && std::isfinite (offset))
    {
        const auto value = computeGestureValue (*live, start, offset);
        if (! noteDnaMode)
        {
            live->setValueNotifyingHost (value);
            lastValue = value;
            return true;
        }
        if (noteDna != nullptr && noteDna->writeGesture.isActive()
            && noteDna->writeGesture.setContinuousValue (paramId, live->convertFrom0to1 (value)))
        {
            lastValue = value;
            return true;
        }
        // A value the write took no part of (not finite, or no continuous target) leaves the write
        // running; nothing would end it, so it is put back here.
        revertRunningWrite();
    }
    else if (noteDnaMode)
    {
        // A vanished parameter finishes the write and keeps what it has; a stale token or an
        // offset that is not finite reverts it.
        if (deltaToken == token && live == nullptr)
        {
            if (noteDna != nullptr && noteDna->writeGesture.isActive())
                noteDna->writeGesture.finish();
        }
        else
        {
            revertRunningWrite();
        }
    }
    else if (live != nullptr)
    {
        // Values already sent to the host stay; only the gesture is closed. With the parameter
        // gone there is nothing left to call.
        live->endChangeGesture();
    }
    drop();
    return false;
}

void GenomeEditGesture::revertRunningWrite()
{
    if (noteDna != nullptr && noteDna->writeGesture.isActive())
        noteDna->writeGesture.revert();
}

void GenomeEditGesture::end (bool commit)
{
    juce::ignoreUnused (commit);
    if (! active)
        return;
    if (noteDnaMode)
    {
        // Both ends keep the note's locks: finish also cancels a write whose store was replaced.
        if (noteDna != nullptr && noteDna->writeGesture.isActive())
            noteDna->writeGesture.finish();
    }
    else if (auto* live = parameter())
    {
        live->endChangeGesture();
    }
    drop();
}
} // namespace OMBRIX::UI::Genome

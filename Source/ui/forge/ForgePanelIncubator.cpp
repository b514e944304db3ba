// The Z rail's preview scrub and LINK WT: the preview position carried to the
// target oscillators' wavetable position, as a host gesture, or as note-local
// Note DNA locks while Note DNA WRITE is armed.
#include "ui/forge/ForgePanel.h"

#include "engine/OscillatorNumbering.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/notedna/NoteDnaWriteGesture.h"

namespace OMBRIX::UI
{
namespace
{
const char* const kWtPositionIds[] = { "OSC1_WT_POSITION", "OSC2_WT_POSITION" };
constexpr const char* kWtPreviewGestureName = "Note DNA Forge WT Preview Gesture";
// Normalised positions this close count as equal.
constexpr float kChangeEpsilon = 1.0e-6f;
} // namespace

// Opens no host gesture itself; handleZPreviewChange and handleZLinkChange open one around it
// through setWtPositionGestures.
void ForgePanel::applyZToWavetablePosition (float value)
{
    value = juce::jlimit (0.0f, 1.0f, value);
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        if (! getTargetToggle (oscillator).getToggleState())
            continue;
        auto* parameter = sources.parameters.getParameter (kWtPositionIds[indexOfOscillator (oscillator)]);
        // Both sides are on the host's normalised 0..1 scale. With OSC 1 at 0.5 and OSC 2 at 0.2,
        // a value of 0.5 notifies the host for OSC 2 alone.
        if (parameter != nullptr && std::abs (parameter->getValue() - value) > kChangeEpsilon)
            parameter->setValueNotifyingHost (value);
    }
}

// Compares the wanted state with wtPositionGestureOpen, so a repeated call does nothing. Closing
// ignores the target toggles: an oscillator untargeted during the scrub still gets its
// endChangeGesture.
void ForgePanel::setWtPositionGestures (bool open)
{
    // A scrub is one host gesture per position it moves, closed on exactly the ones it opened.
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        auto& isOpen = wtPositionGestureOpen[indexOfOscillator (oscillator)];
        const auto wanted = open && getTargetToggle (oscillator).getToggleState();
        if (isOpen == wanted)
            continue;
        if (auto* parameter = sources.parameters.getParameter (kWtPositionIds[indexOfOscillator (oscillator)]))
        {
            if (wanted)
                parameter->beginChangeGesture();
            else
                parameter->endChangeGesture();
            // Set only once the parameter was found, so a flag never stands for a gesture that was
            // not begun.
            isOpen = wanted;
        }
    }
}

void ForgePanel::handleZPreviewChange (float position, ForgeZDomainRail::ChangeGesture gesture)
{
    using Gesture = ForgeZDomainRail::ChangeGesture;
    zPreview = juce::jlimit (0.0f, 1.0f, position);
    // Comes before the link check because the blend preview follows the scrub even with LINK WT
    // off.
    requestPreviewRefresh();
    if (! zRail.isLinkEnabled())
        return;

    auto* noteDna = sources.noteDna;
    const auto armed = noteDna != nullptr && ! noteDna->isIdle();

    switch (gesture)
    {
        case Gesture::begin:
        {
            // "Started" means Note DNA took the scrub, "active" that it is also writing. Writing
            // sets both and notHandled neither; any other result sets only "started", and the drag
            // then moves nothing, neither lock nor parameter.
            wtPreviewGestureActive = wtPreviewGestureStarted = false;
            juce::StringArray ids;
            for (int oscillator = 1; oscillator <= 2; ++oscillator)
                if (getTargetToggle (oscillator).getToggleState())
                    ids.add (kWtPositionIds[indexOfOscillator (oscillator)]);
            if (armed && ! ids.isEmpty())
            {
                const auto r = noteDna->writeGesture.begin (&zRail, ids, kWtPreviewGestureName);
                wtPreviewGestureActive = r == NoteDnaWriteGesture::writing;
                wtPreviewGestureStarted = r != NoteDnaWriteGesture::notHandled;
            }
            // Also reached when Note DNA is absent, idle or has no targeted oscillator.
            if (! wtPreviewGestureStarted)
                setWtPositionGestures (true);
            break;
        }
        case Gesture::drag:
            if (wtPreviewGestureActive && noteDna != nullptr)
            {
                NoteDnaWriteGesture::ContinuousValues values;
                // Each drag step hands over every targeted position, all at the same clamped
                // value.
                for (int oscillator = 1; oscillator <= 2; ++oscillator)
                    if (getTargetToggle (oscillator).getToggleState())
                        values.emplace_back (kWtPositionIds[indexOfOscillator (oscillator)], zPreview);
                noteDna->writeGesture.setContinuousValues (values);
            }
            else if (! wtPreviewGestureStarted)
            {
                applyZToWavetablePosition (zPreview);
            }
            break;
        case Gesture::end:
            if (wtPreviewGestureActive && noteDna != nullptr)
                noteDna->writeGesture.finish();
            wtPreviewGestureActive = wtPreviewGestureStarted = false;
            // After a scrub that Note DNA took, no flag was set here, so this ends nothing.
            setWtPositionGestures (false);
            break;
        case Gesture::rangeDrag:
        case Gesture::commit:
            break;
    }
}

void ForgePanel::handleZLinkChange (bool enabled)
{
    // No direct write while Note DNA WRITE is armed: the position would bypass the note's lock.
    if (! enabled || (sources.noteDna != nullptr && ! sources.noteDna->isIdle()))
        return;
    // The single write gets its own begin and end, so the host sees the jump to the rail's
    // position as one complete gesture.
    setWtPositionGestures (true);
    applyZToWavetablePosition (zRail.getPreviewPosition());
    setWtPositionGestures (false);
}
} // namespace OMBRIX::UI

/*
 * Maps each send status to fixed wording and colours, a translucent background behind brighter
 * text of the same hue; it keeps no state, so the caller asks again after a status change.
 */
#include "ui/forge/ForgeSendStatus.h"

namespace OMBRIX::UI
{
namespace
{
/** A faint wash of the state's colour behind its brighter text. */
constexpr juce::uint8 kWashAlpha = 46;
// Fainter than the other washes, about 12 % opacity (31 / 255) against 18 % (46 / 255), which sets
// a reset apart from a send although both are orange.
constexpr juce::uint8 kResetWashAlpha = 31;
} // namespace

ForgeSendStatusLook forgeSendStatusLook (ForgeSendStatus status)
{
    const juce::Colour orange { 0xffffa500 }, lime { 0xff32cd32 }, red { 0xffff0000 };

    switch (status)
    {
        case ForgeSendStatus::sending:
            return { "Sending...", "Committing the current Forge state to the selected live oscillator.", orange.withAlpha (kWashAlpha),
                     orange.brighter (0.2f) };
        case ForgeSendStatus::applied:
            return { "Applied", "Committed Forge state has been applied to the selected live oscillator.", lime.withAlpha (kWashAlpha),
                     lime.brighter (0.2f) };
        case ForgeSendStatus::failed:
            return { "Send failed", "Forge send failed. The committed oscillator state was not updated.", red.withAlpha (kWashAlpha),
                     red.brighter (0.2f) };
        case ForgeSendStatus::resetting:
            return { "Resetting...", "Resetting committed Forge state.", orange.withAlpha (kResetWashAlpha), orange.brighter (0.1f) };
        // Idle leaves the switch for the return below, which also serves a value outside the enum.
        case ForgeSendStatus::idle:
            break;
    }

    // The cast selects withAlpha's 0 to 255 overload; 166 is about 65 % opacity.
    return { "Idle", "Forge send status. AutoSend commits are reflected here when enabled.", juce::Colours::transparentBlack,
             juce::Colours::white.withAlpha ((juce::uint8) 166) };
}
} // namespace OMBRIX::UI

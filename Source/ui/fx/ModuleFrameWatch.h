/*
    ModuleFrameWatch: whether what an FX module last published still tells
    what it plays. A module publishes as it runs; asleep in the silence after
    a note, bypassed or with no audio coming it publishes nothing, and the
    last frame it left may predate an edit made since (a drag, a knob, an
    undo, the host's automation, a preset). A panel draws the module's
    frames while they keep coming, and its lane's own settings otherwise,
    which are what the module plays when it runs again. Timed on the wall
    clock of the editor's activity clock. Message thread only.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Vavavovuz
{
class ModuleFrameWatch
{
public:
    /** How long a module's frames count as what it plays after the last one came, in ms; a running module
        publishes many times as often. */
    static constexpr double kLiveMs = 500.0;

    explicit ModuleFrameWatch (const OMBRIX::UI::ActivityClock& activity) noexcept : clock (activity) {}

    /** A frame (or a publication that moved) came now. */
    void frameArrived() { lastFrameMs = clock.getWallMs(); }
    /** Whether one came within kLiveMs. */
    bool isLive() const { return clock.getWallMs() - lastFrameMs <= kLiveMs; }
    /** As if none had come: a new module to watch. */
    void forget() noexcept { lastFrameMs = kNeverMs; }

private:
    static constexpr double kNeverMs = -1.0e12;
    const OMBRIX::UI::ActivityClock& clock;
    double lastFrameMs = kNeverMs;
};

/** The plain value of a lane parameter, what its module plays of it; the fallback without the parameter. */
float lanePlainValue (const juce::RangedAudioParameter* parameter, float fallback);
} // namespace Vavavovuz

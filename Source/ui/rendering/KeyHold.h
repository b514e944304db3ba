/*
    KeyHold: how long the key of a cached drawing (a trace, a path, its
    colours and size) has held, counted in paints, and how long the key
    before it held. A view that renders a drawing into an image pays once
    and gains on each later paint; a key that follows one held for two
    paints or more is likely to hold as well (an audio feed that comes
    every other frame), so it is worth rendering at its first paint. A key
    that changes at every paint is not. Message thread only.
*/
#pragma once

#include <utility>

namespace OMBRIX::UI
{
class KeyHold
{
public:
    /** Counts a paint, of the same key as the last paint or of a new one. */
    void paint (bool sameKey) noexcept
    {
        if (! sameKey)
            previousPaints = std::exchange (paints, 0);
        ++paints;
    }

    /** The paints of the current key, this one included. */
    int paintsOfKey() const noexcept { return paints; }

    /** Whether the key before the current one held for two paints or more. */
    bool previousKeyHeld() const noexcept { return previousPaints >= 2; }

private:
    int paints = 0, previousPaints = 0;
};
} // namespace OMBRIX::UI

/*
    The atlas's paint cost guard: a running average of the paint cost, and
    a count of consecutive paints at 60 Hz whose average stayed above 14 ms.
    Four in a row ask the view to drop to 30 Hz for good; at 30 Hz nothing
    counts, and only the owner returns the view to 60 Hz.
*/
#pragma once

namespace ombrix::ui
{
class AtlasPaintGuard
{
public:
    /** One paint of ms at the current cadence. */
    void recordPaint (double ms, bool lowCadence) noexcept
    {
        lastMs = ms;
        averageMs = 0.9 * averageMs + 0.1 * ms;
        slowPaints = (! lowCadence && averageMs > 14.0) ? slowPaints + 1 : 0;
    }

    /** The next tick should switch to 30 Hz instead of doing its work. */
    bool wantsLowCadence (bool lowCadence) const noexcept { return ! lowCadence && slowPaints >= 4; }

    void resetCount() noexcept { slowPaints = 0; }

    double lastPaintMs() const noexcept { return lastMs; }
    double averagePaintMs() const noexcept { return averageMs; }
    int slowPaintCount() const noexcept { return slowPaints; }

private:
    double lastMs = 0.0, averageMs = 0.0;
    int slowPaints = 0;
};
} // namespace ombrix::ui

/*
    SideBalance: makes a stereo reverb add the same power to both sides.

    JUCE's reverb, behind the Legacy algorithm, runs a right comb and
    all-pass bank 23 samples longer per stage than its left. That
    decorrelates the sides but colours each differently: over white noise
    the right side comes out 0.3 dB louder, a single partial lands up to
    12 dB louder on either side (more often the right), and a held tone
    mixed with its own dry signal adds on one side and cancels on the other.
    Bells and drones lean, mostly to the right.

    The balance follows, over about 25 ms, the power of each side of the
    mixed output and of the dry part in it, and gives each side the gain
    that brings it to its dry power plus half of what the reverb added to
    the pair (within 6 dB either way). A centred sound stays centred and its
    tail decays centred; a panned dry signal keeps its side, with the
    reverb spread evenly around it; the total power is unchanged, and with
    nothing added (mix 0) the gains return to exactly 1.

    The gains are worked out every 32 samples on a grid of their own and
    ramp linearly between, so the result does not depend on how the host
    cuts its blocks. Audio thread only after prepare; nothing allocates.
*/
#pragma once

namespace Vavavovuz
{
class SideBalance
{
public:
    /** The rate in Hz the power followers run at. */
    void prepare (double sampleRate) noexcept;

    /** Forgets the followed powers; the gains return to 1. */
    void reset() noexcept;

    /** Balances one mixed stereo sample in place, given the dry part each side of it holds. */
    void apply (float& left, float& right, float dryLeft, float dryRight) noexcept
    {
        releaseRemaining = 0;

        if (untilUpdate == 0)
        {
            updateGains();
            untilUpdate = kUpdateInterval;
        }

        follow (outputLeft, left);
        follow (outputRight, right);
        follow (dryPowerLeft, dryLeft);
        follow (dryPowerRight, dryRight);
        gainLeft += stepLeft;
        gainRight += stepRight;
        left *= gainLeft;
        right *= gainRight;
        --untilUpdate;
    }

    /** While the reverb adds nothing (mix 0, or another algorithm plays): the gains glide back to 1 over
        kReleaseSamples and the powers are forgotten, so the dry signal comes out untouched and a change of
        algorithm neither steps the level nor starts the balance from stale powers. */
    void release (float& left, float& right) noexcept
    {
        if (gainLeft == 1.0f && gainRight == 1.0f)
            return;

        if (releaseRemaining == 0)
        {
            outputLeft = outputRight = dryPowerLeft = dryPowerRight = 0.0;
            releaseRemaining = kReleaseSamples;
            stepLeft = (1.0f - gainLeft) / kReleaseSamples;
            stepRight = (1.0f - gainRight) / kReleaseSamples;
        }

        const auto done = --releaseRemaining == 0;
        gainLeft = done ? 1.0f : gainLeft + stepLeft;
        gainRight = done ? 1.0f : gainRight + stepRight;
        untilUpdate = 0;
        left *= gainLeft;
        right *= gainRight;
    }

    /** The time constant of the power followers, in seconds. */
    static constexpr double kFollowSeconds = 0.025;

    /** Samples between two gain updates. */
    static constexpr int kUpdateInterval = 32;

    /** Samples over which release() returns the gains to 1. */
    static constexpr int kReleaseSamples = 2048;

private:
    void follow (double& power, float x) const noexcept { power += ((double) x * (double) x - power) * coefficient; }
    void updateGains() noexcept;

    double coefficient = 0.0; ///< one-pole coefficient of the power followers
    double outputLeft = 0.0, outputRight = 0.0, dryPowerLeft = 0.0, dryPowerRight = 0.0;
    float gainLeft = 1.0f, gainRight = 1.0f, stepLeft = 0.0f, stepRight = 0.0f;
    int untilUpdate = 0, releaseRemaining = 0;
};
} // namespace Vavavovuz

// The per-frame advance of GenomeSceneState: channel smoothing, ripples and
// the energy field's splats, decay and diffusion.
#include "ui/performance/genome/GenomeSceneState.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIX::UI::Genome
{
namespace
{
// Ceiling that splat applies. Diffusion cannot lift a cell above it, since an interior cell
// becomes a weighted mean with weights summing to 1.
constexpr float kMaxCell = 2.2f;
constexpr float kPeriodicRippleSeconds = 0.46875f;
constexpr float kEchoThreshold = 0.003f;
constexpr float kChannelMotionThreshold = 0.005f;
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;
} // namespace

// The amount falls off as (1 - d)^2, where d is the squared distance in radii, so a blob fades
// smoothly to zero at its rim. The radius is scaled by gridWidth on both axes, which keeps blobs
// round in cells: 0.14 on the 80-wide grid is 11.2 cells. The floor of one cell keeps the division
// valid and lets a tiny blob still reach a cell.
void GenomeSceneState::splat (float x, float y, float amount, float radius) noexcept
{
    const auto cx = (float) (gridWidth - 1) * juce::jlimit (0.0f, 1.0f, x);
    const auto cy = (float) (gridHeight - 1) * juce::jlimit (0.0f, 1.0f, y);
    const auto r = juce::jmax ((float) gridWidth * radius, 1.0f);
    const auto a = juce::jlimit (0.0f, 1.2f, amount);
    // The box is cut to the grid, so a blob near an edge is cropped and does not wrap round.
    const auto firstColumn = juce::jmax (0, (int) std::floor (cx - r)), lastColumn = juce::jmin (gridWidth - 1, (int) std::ceil (cx + r));
    const auto firstRow = juce::jmax (0, (int) std::floor (cy - r)), lastRow = juce::jmin (gridHeight - 1, (int) std::ceil (cy + r));
    for (int i = firstRow; i <= lastRow; ++i)
        for (int j = firstColumn; j <= lastColumn; ++j)
        {
            const auto dx = ((float) j - cx) / r, dy = ((float) i - cy) / r;
            const auto d = dx * dx + dy * dy;
            if (d < 1.0f)
            {
                auto& cell = energyField[(size_t) (i * gridWidth + j)];
                cell = juce::jmin (cell + (1.0f - d) * (1.0f - d) * a, kMaxCell);
            }
        }
}

void GenomeSceneState::spawnRipple (float position, float amplitude, float speed)
{
    // Dropping the front entry first keeps the vector within the capacity reserved in the
    // constructor, so push_back does not reallocate on the render thread.
    if (ripples.size() >= kMaxRipples)
        ripples.erase (ripples.begin());
    GenomeRipple ripple;
    // The fmod folds a position of exactly 1 back to 0.
    ripple.position = std::fmod (juce::jlimit (0.0f, 1.0f, position), 1.0f);
    ripple.amplitude = juce::jlimit (0.0f, 0.8f, amplitude);
    ripple.speed = juce::jlimit (0.0f, 0.65f, speed);
    // Takes one draw from the generator. The result is at least 1.1, so advance can divide by it.
    ripple.lifetime = 1.1f + 0.4f * nextRandom();
    ripples.push_back (ripple);
}

void GenomeSceneState::smoothChannels (float dt) noexcept
{
    // The exponential makes the glide independent of frame rate: two steps of dt / 2 towards a
    // fixed target land where one step of dt does. A dt of 0.05 closes about 24% of the gap.
    const auto k = juce::jlimit (0.0f, 1.0f, 1.0f - std::exp (-5.6f * dt));
    for (size_t i = 0; i < (size_t) kChannels; ++i)
    {
        const auto previous = channelValue[i];
        channelValue[i] += (channelTarget[i] - channelValue[i]) * k;
        // Measured from the actual movement, in units per second. With dt at 0 the value has not
        // moved, so the floor yields a velocity of 0 and no division by zero.
        channelVelocity[i] = (channelValue[i] - previous) / juce::jmax (dt, 0.0001f);
    }
}

void GenomeSceneState::decayAndDiffuse (float dt) noexcept
{
    // Heat halves in about 0.51 seconds, whatever the frame rate.
    const auto decay = std::exp (-1.35f * dt);
    for (auto& cell : energyField)
        cell *= decay;

    const auto at = [this] (int column, int row)
    { return energyField[(size_t) (row * gridWidth + column)]; };
    for (int row = 0; row < gridHeight; ++row)
        for (int column = 0; column < gridWidth; ++column)
        {
            const bool border = row == 0 || column == 0 || row == gridHeight - 1 || column == gridWidth - 1;
            // Results go into the second buffer so that neighbours are read before any of them
            // changes. The interior weights add up to 4 * 0.045 + 0.82 = 1: a lone cell of 1.0
            // keeps 0.82 and hands 0.045 to each of its four neighbours. Border cells lack a full
            // set of neighbours and take the decay a second time instead.
            energyFieldNext[(size_t) (row * gridWidth + column)] =
                border ? decay * at (column, row)
                       : (at (column, row - 1) + at (column, row + 1) + at (column - 1, row) + at (column + 1, row)) * 0.045f + at (column, row) * 0.82f;
        }
    std::swap (energyField, energyFieldNext);

    const auto t = (float) time;
    // A faint blob wandering round the middle. It is added after the swap, so it lands in the
    // buffer that is now current.
    splat (std::sin (0.11f * t) * 0.36f + 0.5f, std::sin (0.17f * t + 1.7f) * 0.2f + 0.5f, 0.007f, 0.14f);
}

// Order matters: the channels move first because later steps read their values and velocities.
// Ripple blobs are laid down before the decay and fade with the old heat, while the blobs added
// after it show at full strength this frame.
void GenomeSceneState::advance (double seconds)
{
    // After a stall of two seconds the scene moves on by 0.05 and does not jump; a negative step
    // counts as 0.
    const auto dt = juce::jlimit (0.0f, 0.05f, (float) seconds);
    time += dt;
    smoothChannels (dt);

    for (auto& ripple : ripples)
    {
        ripple.age += dt;
        ripple.position = std::fmod (ripple.position + ripple.speed * dt, 1.0f);
        const auto life = juce::jlimit (0.0f, 1.0f, 1.0f - ripple.age / ripple.lifetime);
        splat (ripple.position, std::sin ((ripple.position * 1.65f + 0.18f) * kTwoPi) * 0.22f + 0.52f, life * ripple.amplitude * 0.12f,
               life * 0.018f + 0.04f);
    }
    // Erased after the loop so its iteration stays valid. The survivors keep their order, which
    // spawnRipple relies on to find the oldest at the front.
    ripples.erase (std::remove_if (ripples.begin(), ripples.end(), [] (const auto& r)
                                   { return r.age >= r.lifetime; }),
                   ripples.end());

    decayAndDiffuse (dt);

    rippleClock += dt;
    // One test per frame is enough because dt is at most 0.05, far below the period.
    if (rippleClock >= kPeriodicRippleSeconds)
    {
        const auto u = nextRandom();
        // Subtracting the period carries the remainder over, so the average rate holds: a clock of
        // 0.48 goes on from 0.01125.
        rippleClock -= kPeriodicRippleSeconds;
        const auto x = std::fmod (u * 0.08f + 0.21f * (float) time, 1.0f);
        spawnRipple (x, channelValue[5] * 0.35f + 0.75f, channelValue[2] * 0.25f + 0.38f);
        splat (x, std::sin (kTwoPi * x) * 0.16f + 0.52f, 1.2f, 0.065f);
    }

    if (levelEcho > kEchoThreshold || modWheelEcho > kEchoThreshold || activity > kEchoThreshold)
    {
        splat (pitchEcho * 0.22f + 0.5f, (brightnessEcho - 0.5f) * 0.26f + 0.48f, (modWheelEcho * 0.8f + 1.0f) * levelEcho * 0.08f,
               stereoActivity * 0.025f + 0.06f);
        splat (fractureActivity * 0.42f + 0.28f, std::sin (1.2f * (float) time) * 0.2f + 0.58f, activity * 0.1f, fractureActivity * 0.02f + 0.045f);
    }

    for (size_t i = 0; i < (size_t) kChannels; ++i)
    {
        const auto v = std::abs (channelVelocity[i]);
        // The threshold is the one isSettled uses, so channels that count as resting leave no
        // blobs.
        if (v <= kChannelMotionThreshold)
            continue;
        // Channels 0 to 3 mark the left side and 4 to 7 the right, each at its own height: channel
        // 0 at 0.0625, channel 7 at 0.9375. A speed of 0.1 already reaches splat's amount limit of
        // 1.2.
        splat (i < 4 ? 0.18f : 0.82f, ((float) i + 0.5f) * 0.125f, v * 12.0f, channelValue[i] * 0.04f + 0.075f);
        splat (channelValue[i] * 0.7f + 0.15f, std::sin ((float) time + channelPhase[i]) * 0.2f + 0.5f, v * 7.0f, 0.08f);
    }

    refreshDisplayCounts();
}

bool GenomeSceneState::isSettled() const noexcept
{
    // The distance is tested as well as the velocity because a freshly set target has no velocity
    // until smoothChannels has run.
    for (size_t i = 0; i < (size_t) kChannels; ++i)
        if (std::abs (channelVelocity[i]) > kChannelMotionThreshold || std::abs (channelTarget[i] - channelValue[i]) > 0.001f)
            return false;
    // attack and glow fade in applyTelemetry, not in advance, so after an onset telemetry must
    // keep arriving before this turns true.
    return levelEcho <= kEchoThreshold && modWheelEcho <= kEchoThreshold && activity <= kEchoThreshold && attack < 0.001f
           && glow < 0.001f && capturePulse <= 0.0f;
}
} // namespace OMBRIX::UI::Genome

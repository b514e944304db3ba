// Forge oscillator; see ForgeOscillator.h.
#include "engine/oscillators/ForgeOscillator.h"

#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>

namespace OMBRIX::Oscillators
{
bool ForgeOscillator::advanceDrift (double sampleRate) noexcept
{
    auto& unison = core.getUnison();
    unison.advanceDrift (sampleRate);
    return unison.getSettings().drift > kAmountEpsilon && sampleRate > 0.0;
}

int ForgeOscillator::renderFrequencies (float frequency, double sampleRate, float* out) noexcept
{
    // Settings are refreshed before the drift moves, so the step uses the current ones;
    // unisonFrequencies then reads the drift just advanced.
    core.getUnison().refreshIfNeeded();
    advanceDrift (sampleRate);
    return unisonFrequencies (frequency, out);
}

int ForgeOscillator::unisonFrequencies (float frequency, float* out) noexcept
{
    auto& unison = core.getUnison();
    unison.refreshIfNeeded();
    unison.computeFrequencies (finiteOr (frequency, 0.0f), lanes.data());
    // The frequencies are computed in the aligned member array and only the active voices are
    // copied, so out needs room for getVoiceCount() floats.
    const auto count = core.getVoiceCount();
    std::copy (lanes.begin(), lanes.begin() + count, out);
    return count;
}
} // namespace OMBRIX::Oscillators

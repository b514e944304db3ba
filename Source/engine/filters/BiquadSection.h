// One second-order IIR section with fixed storage (transposed direct form II,
// the same form as JUCE's IIR filter), so models can change coefficients on the
// audio thread without touching reference-counted coefficient objects.
#pragma once

#include <array>

namespace OMBRIXFilters
{

class BiquadSection
{
public:
    /** Takes JUCE array coefficients {b0, b1, b2, a0, a1, a2}, normalised by a0;
        the memories are kept. */
    void setCoefficients (const std::array<float, 6>& coefficients) noexcept;

    /** Sets the pass-through coefficients that a new section starts with. */
    void setIdentity() noexcept;

    /** Clears the two memories. */
    void reset() noexcept;

    /** Filters one sample. */
    float processSample (float input) noexcept
    {
        const auto output = b0 * input + z1;
        z1 = b1 * input - a1 * output + z2;
        z2 = b2 * input - a2 * output;
        return output;
    }

    /** True when both memories are finite. */
    bool hasFiniteState() const noexcept;

private:
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;
};

} // namespace OMBRIXFilters

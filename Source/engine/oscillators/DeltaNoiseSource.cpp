// White and pink noise of the Delta oscillator; see DeltaNoiseSource.h.
#include "engine/oscillators/DeltaNoiseSource.h"

namespace OMBRIX::Oscillators
{
float DeltaNoiseSource::next (bool pink) noexcept
{
    const auto white = 2.0f * random.nextFloat() - 1.0f;

    if (! pink)
        return white;

    // Six leaky sums with different decay rates add up to the pink slope. They advance only on
    // pink calls, so white output leaves them frozen.
    b0 = 0.99886f * b0 + 0.0555179f * white;
    b1 = 0.99332f * b1 + 0.0750759f * white;
    b2 = 0.969f * b2 + 0.153852f * white;
    b3 = 0.8665f * b3 + 0.3104856f * white;
    b4 = 0.55f * b4 + 0.5329522f * white;
    b5 = 0.7616f * b5 - 0.016898f * white;
    const auto sum = b0 + b1 + b2 + b3 + b4 + b5 + 0.5362f * white;
    const auto out = (sum - dc) * 0.11f;
    // The two weights add up to almost 1, so dc settles on the slow average of sum.
    dc = sum * 0.00029999018f + dc * 0.9997f;
    return out;
}
} // namespace OMBRIX::Oscillators

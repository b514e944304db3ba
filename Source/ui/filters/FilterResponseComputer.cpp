/*
 * Turns one request into three dB curves and two marker frequencies. compute() brings the core to
 * the working rate, sets both filter types, then runs measureCurve() three times and
 * computeMarkers() once. The passes share the core, the buffers and the magnitude arrays, so they
 * must run one after another, and each starts by resetting the core and clearing the buffers. The
 * transform coefficients belong to the prepared rate and are rebuilt with it in prepareFor().
 */
#include "ui/filters/FilterResponseComputer.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
constexpr double kLowestWorkingRate = 8000.0;
constexpr double kSettlingSeconds = 0.05;
constexpr int kMinSettling = 512;
constexpr int kMaxSettling = 4096;
constexpr float kImpulseHeight = 0.01f;
/** A response whose whole block stays below this part of the impulse has died away. */
constexpr float kDiedAway = 1.0e-8f;
constexpr float kMiddleC = 60.0f;
constexpr float kMinCutoff = 20.0f;
constexpr float kMaxCutoff = 20000.0f;

using Points = std::array<double, FilterResponseResult::kNumPoints>;

/** |X(f)| of samples at every curve point, by Goertzel's recursion: one resonator a point, all
    stepped together sample by sample, which keeps the processor's vector lanes full where one
    point's recursion at a time waits on itself. In double: at low frequencies a coefficient sits
    so close to 2 that a float recursion over many thousand samples drowns the answer. */
void transformAtPoints (const float* samples, int count, const Points& coefficients, Points& magnitudes) noexcept
{
    // The last two outputs of each point's resonator; they start at zero for every transform.
    Points s1 {}, s2 {};
    for (int i = 0; i < count; ++i)
    {
        const auto x = (double) samples[i];
        for (size_t k = 0; k < s1.size(); ++k)
        {
            const auto s0 = x + coefficients[k] * s1[k] - s2[k];
            s2[k] = s1[k];
            s1[k] = s0;
        }
    }
    // The squared magnitude comes straight from the two final states, without a complex value.
    // Rounding can push a value near zero slightly negative, which the square root would turn into
    // NaN, hence the floor at 0.
    for (size_t k = 0; k < s1.size(); ++k)
        magnitudes[k] = std::sqrt (juce::jmax (0.0, s1[k] * s1[k] + s2[k] * s2[k] - coefficients[k] * s1[k] * s2[k]));
}

float clampCutoff (float hz) noexcept
{
    // A NaN would pass through jlimit unchanged, so any non-finite cutoff is first replaced by
    // 20000 Hz.
    return juce::jlimit (kMinCutoff, kMaxCutoff, std::isfinite (hz) ? hz : kMaxCutoff);
}
} // namespace

FilterResponseComputer::FilterResponseComputer() = default;

FilterResponseComputer::~FilterResponseComputer() = default;

double FilterResponseComputer::getWorkingRate (double sampleRate) noexcept
{
    return std::isfinite (sampleRate) ? juce::jmax (sampleRate, kLowestWorkingRate) : kLowestWorkingRate;
}

int FilterResponseComputer::getSettlingLength (double sampleRate) noexcept
{
    // At 44100 Hz this gives 2205 samples; 8000 Hz would give 400 and is raised to 512, 96000 Hz
    // would give 4800 and is cut to 4096.
    return juce::jlimit (kMinSettling, kMaxSettling, juce::roundToInt (getWorkingRate (sampleRate) * kSettlingSeconds));
}

double FilterResponseComputer::getTopFrequency (double sampleRate) noexcept
{
    // At 48000 Hz the 20 kHz limit applies; at 8000 Hz the top is 3980 Hz.
    return juce::jmax (juce::jmin (0.995 * getWorkingRate (sampleRate) * 0.5, 20000.0), 20.1);
}

double FilterResponseComputer::getPointFrequency (int k, double sampleRate) noexcept
{
    // Neighbouring points keep a constant ratio. With a 20 kHz top, point 0 is 20 Hz, point 85, a
    // third of the way, is 200 Hz and point 255 is 20 kHz.
    return 20.0 * std::pow (getTopFrequency (sampleRate) / 20.0, (double) k / (FilterResponseResult::kNumPoints - 1));
}

std::pair<float, float> FilterResponseComputer::computeMarkers (const FilterResponseRequest& request) noexcept
{
    auto marker1 = clampCutoff (request.cutoff1);
    auto marker2 = clampCutoff (request.cutoff2);

    if (request.link)
    {
        const auto c = marker1;
        // While linked, cutoff 2 is read as a position on the log scale from 20 Hz to 20 kHz, not
        // as a frequency: 20 Hz gives 0, about 632 Hz gives 0.5, 20 kHz gives 1.
        const auto e = std::log10 (juce::jmax (std::isfinite (request.cutoff2) ? request.cutoff2 : kMaxCutoff, kMinCutoff) / kMinCutoff) / 3.0f;
        const auto bandForm = (request.type1 == 0 || request.type1 == 1) && request.type2 == 2;

        if (bandForm)
        {
            // The two markers spread evenly around cutoff 1, up to 60 semitones each way. With c
            // at 1000 Hz and e at 0.5 they move 30 semitones, to about 5657 Hz and 177 Hz.
            marker1 = c * std::exp2 (60.0f * e / 12.0f);
            marker2 = c * std::exp2 (-60.0f * e / 12.0f);
        }
        else
        {
            marker1 = c;
            // Filter 2 follows filter 1 at an offset of -48 to +48 semitones; e at 0.5 puts both
            // on the same frequency.
            marker2 = c * std::exp2 ((96.0f * e - 48.0f) / 12.0f);
        }

        // The offsets can leave the range: 10000 Hz raised by 48 semitones would be 160000 Hz.
        marker1 = clampCutoff (marker1);
        marker2 = clampCutoff (marker2);
    }

    return { marker1, marker2 };
}

void FilterResponseComputer::prepareFor (double workingRate, int settlingLength)
{
    core.prepare ({ workingRate, (juce::uint32) kBlockLength, 2 });
    settling.setSize (2, settlingLength);
    impulse.setSize (2, kMaxResponseLength);
    // compute() compares against this pair. The rate starts at 0, below every working rate, so the
    // first request always prepares.
    preparedRate = workingRate;
    preparedSettlingLength = settlingLength;
    for (int k = 0; k < FilterResponseResult::kNumPoints; ++k)
        coefficients[(size_t) k] = 2.0 * std::cos (juce::MathConstants<double>::twoPi * getPointFrequency (k, workingRate) / workingRate);
}

void FilterResponseComputer::compute (const FilterResponseRequest& request, FilterResponseResult& result)
{
    result = {};
    for (auto& curve : result.curves)
        curve.fill (0.0f);

    const auto workingRate = getWorkingRate (request.sampleRate);
    const auto settlingLength = getSettlingLength (request.sampleRate);

    if (workingRate != preparedRate || settlingLength != preparedSettlingLength)
        prepareFor (workingRate, settlingLength);

    core.setFilterType (0, request.type1);
    core.setFilterType (1, request.type2);

    const auto balance = juce::jlimit (0.0f, 1.0f, std::isfinite (request.balance) ? request.balance : 0.5f);
    measureCurve (request, request.routing, 0.0f, result.curves[0]);
    // Filter 2 is measured in parallel whatever the request's routing, since in series filter 1
    // would feed it and shape its curve.
    measureCurve (request, 1, 1.0f, result.curves[1]);
    measureCurve (request, request.routing, balance, result.curves[2]);

    const auto [marker1, marker2] = computeMarkers (request);
    result.marker1 = marker1;
    result.marker2 = marker2;
    result.serial = request.serial;
}

void FilterResponseComputer::measureCurve (const FilterResponseRequest& request, int routing, float balance,
                                           std::array<float, FilterResponseResult::kNumPoints>& curve)
{
    core.reset();
    core.routing = routing == 1 ? 1 : 0;
    core.updateParameters (request.cutoff1, request.resonance1, request.drive1, juce::jlimit (0, 3, (int) request.character1),
                           request.cutoff2, request.resonance2, request.drive2, juce::jlimit (0, 3, (int) request.character2),
                           balance, request.link, kMiddleC, request.keyTrack, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false);

    // The core processes in place, so this buffer still holds the previous pass's output and must
    // be silenced again.
    settling.clear();
    core.process (settling, OMBRIXFilters::kDisplayKeyFrequencyHz);

    impulse.clear();
    impulse.setSample (0, 0, kImpulseHeight);
    impulse.setSample (1, 0, kImpulseHeight);
    float* const channels[] = { impulse.getWritePointer (0), impulse.getWritePointer (1) };
    int length = 0;
    while (length < kMaxResponseLength)
    {
        // The block refers to the impulse buffer's own memory from length onwards, so the output
        // builds up there as one continuous response without a copy.
        juce::AudioBuffer<float> block (channels, 2, length, kBlockLength);
        core.process (block, OMBRIXFilters::kDisplayKeyFrequencyHz);
        // Counted before the check, so the quiet block that ends the loop is still part of the
        // transform.
        length += kBlockLength;
        if (block.getMagnitude (0, kBlockLength) < kDiedAway * kImpulseHeight)
            break;
    }

    const auto* left = impulse.getReadPointer (0);
    const auto* right = impulse.getReadPointer (1);
    transformAtPoints (left, length, coefficients, magnitudesLeft);
    // Identical channels have identical spectra, so the second transform, as costly as the first,
    // is skipped.
    if (std::equal (left, left + length, right))
        magnitudesRight = magnitudesLeft;
    else
        transformAtPoints (right, length, coefficients, magnitudesRight);

    for (size_t k = 0; k < curve.size(); ++k)
    {
        const auto leftGain = magnitudesLeft[k] / kImpulseHeight, rightGain = magnitudesRight[k] / kImpulseHeight;
        // Both channels are averaged by power: gains of 1 and 0 give 0.707, about -3 dB.
        const auto gain = std::sqrt ((leftGain * leftGain + rightGain * rightGain) * 0.5);
        // The floor keeps a gain of zero out of the logarithm; it stands for -180 dB, which the
        // limit below raises to kMinDb.
        const auto db = 20.0 * std::log10 (gain > 1.0e-9 ? gain : 1.0e-9);
        curve[k] = juce::jlimit (FilterResponseResult::kMinDb, FilterResponseResult::kMaxDb, (float) db);
    }
}
} // namespace OMBRIX::UI

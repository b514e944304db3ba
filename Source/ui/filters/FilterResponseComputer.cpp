#include "ui/filters/FilterResponseComputer.h"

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
constexpr float kMiddleCHz = 261.62558f;
constexpr float kMiddleC = 60.0f;
constexpr float kMinCutoff = 20.0f;
constexpr float kMaxCutoff = 20000.0f;

float clampCutoff (float hz) noexcept
{
    return juce::jlimit (kMinCutoff, kMaxCutoff, std::isfinite (hz) ? hz : kMaxCutoff);
}
} // namespace

FilterResponseComputer::FilterResponseComputer()
    : magnitudesLeft ((size_t) kFftSize / 2 + 1, 0.0f),
      magnitudesRight ((size_t) kFftSize / 2 + 1, 0.0f)
{
}

FilterResponseComputer::~FilterResponseComputer() = default;

double FilterResponseComputer::getWorkingRate (double sampleRate) noexcept
{
    return std::isfinite (sampleRate) ? juce::jmax (sampleRate, kLowestWorkingRate) : kLowestWorkingRate;
}

int FilterResponseComputer::getSettlingLength (double sampleRate) noexcept
{
    return juce::jlimit (kMinSettling, kMaxSettling, juce::roundToInt (getWorkingRate (sampleRate) * kSettlingSeconds));
}

double FilterResponseComputer::getTopFrequency (double sampleRate) noexcept
{
    return juce::jmax (juce::jmin (0.995 * getWorkingRate (sampleRate) * 0.5, 20000.0), 20.1);
}

double FilterResponseComputer::getPointFrequency (int k, double sampleRate) noexcept
{
    return 20.0 * std::pow (getTopFrequency (sampleRate) / 20.0, (double) k / (FilterResponseResult::kNumPoints - 1));
}

std::pair<float, float> FilterResponseComputer::computeMarkers (const FilterResponseRequest& request) noexcept
{
    auto marker1 = clampCutoff (request.cutoff1);
    auto marker2 = clampCutoff (request.cutoff2);

    if (request.link)
    {
        const auto c = marker1;
        const auto e = std::log10 (juce::jmax (std::isfinite (request.cutoff2) ? request.cutoff2 : kMaxCutoff, kMinCutoff) / kMinCutoff) / 3.0f;
        const auto bandForm = (request.type1 == 0 || request.type1 == 1) && request.type2 == 2;

        if (bandForm)
        {
            marker1 = c * std::exp2 (60.0f * e / 12.0f);
            marker2 = c * std::exp2 (-60.0f * e / 12.0f);
        }
        else
        {
            marker1 = c;
            marker2 = c * std::exp2 ((96.0f * e - 48.0f) / 12.0f);
        }

        marker1 = clampCutoff (marker1);
        marker2 = clampCutoff (marker2);
    }

    return { marker1, marker2 };
}

void FilterResponseComputer::prepareFor (double workingRate, int settlingLength)
{
    core.prepare ({ workingRate, (juce::uint32) kFftSize, 2 });
    settling.setSize (2, settlingLength);
    impulse.setSize (2, kFftSize);
    preparedRate = workingRate;
    preparedSettlingLength = settlingLength;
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

    settling.clear();
    core.process (settling, kMiddleCHz);

    impulse.clear();
    impulse.setSample (0, 0, kImpulseHeight);
    impulse.setSample (1, 0, kImpulseHeight);
    core.process (impulse, kMiddleCHz);

    auto transform = [this] (const float* samples, std::vector<float>& magnitudes)
    {
        std::copy (samples, samples + kFftSize, fft.getSamples());
        fft.forward();
        const auto* bins = fft.getBins();
        for (size_t k = 0; k < magnitudes.size(); ++k)
            magnitudes[k] = std::hypot (bins[2 * k], bins[2 * k + 1]);
    };

    transform (impulse.getReadPointer (0), magnitudesLeft);
    transform (impulse.getReadPointer (1), magnitudesRight);

    const auto binWidth = preparedRate / kFftSize;

    for (int k = 0; k < FilterResponseResult::kNumPoints; ++k)
    {
        const auto position = getPointFrequency (k, preparedRate) / binWidth;
        const auto i = juce::jlimit (0, kFftSize / 2 - 1, (int) std::floor (position));
        const auto j = juce::jmin (i + 1, kFftSize / 2);
        const auto fraction = (float) (position - i);
        auto gainAt = [&] (const std::vector<float>& bins)
        { return (bins[(size_t) i] + fraction * (bins[(size_t) j] - bins[(size_t) i])) / kImpulseHeight; };

        const auto left = gainAt (magnitudesLeft);
        const auto right = gainAt (magnitudesRight);
        const auto gain = std::sqrt ((left * left + right * right) * 0.5f);
        const auto db = 20.0f * std::log10 (gain > 1.0e-9f ? gain : 1.0e-9f);
        curve[(size_t) k] = juce::jlimit (FilterResponseResult::kMinDb, FilterResponseResult::kMaxDb, db);
    }
}
} // namespace OMBRIX::UI

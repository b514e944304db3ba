/*
 * Condenses an atlas preview and its structure profile into a behavior model: overall scores, a
 * per-frame curve and the calm and danger positions along the table. buildBehaviorModel takes
 * regions such as deriveBehaviorRegions returns, and they have to come from the same preview,
 * since their positions are fractions of its frames. A missing or unusable preview is not an
 * error: the curve stays at its defaults and brightness is estimated from the profile. Loading the
 * embedded behavior data is separate and shares no state with the builders.
 */
#include "processor/wavetables/WavetableBehaviorBuilders.h"

#include "platform/NumericHelpers.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::Wavetable
{
namespace
{
using OMBRIX::Math::clampUnit;

bool hasUnitFrameValues (const std::vector<float>& values, const WavetablePreview& preview)
{
    return isUnitVector (values, preview.frameCount);
}
} // namespace

// Blends each frame's change and centroid into one value, smooths it, then takes the longest low
// run as the calm region and the first high frame after it as the danger onset. Both thresholds
// are ranks within this table, so the regions are relative to it and not absolute levels.
BehaviorRegions deriveBehaviorRegions (const WavetablePreview& preview)
{
    const auto n = preview.frameCount;

    // validate() accepts empty per-frame lists, so both sizes are checked before the loop below
    // indexes them.
    if (! preview.validate() || preview.sourceKind != 1 || n <= 1 || preview.samplesPerFrame <= 0 || ! preview.frameStackValid
        || preview.frameStackIncomplete || preview.frameCentroids.size() != (size_t) n || preview.frameDeltas.size() != (size_t) n)
        return {};

    std::vector<float> v ((size_t) n);

    for (size_t i = 0; i < v.size(); ++i)
        v[i] = clampUnit (0.45f * preview.frameDeltas[i] + 0.55f * preview.frameCentroids[i]);

    // A [1 2 1] / 4 smoothing; the two ends keep their own values.
    auto w = v;

    // Reads v and writes w, so a smoothed value never feeds the next one. With v = 0, 0.4, 0 the
    // middle becomes 0.2.
    for (size_t i = 2; i < v.size(); ++i)
        w[i - 1] = (v[i - 2] + 2.0f * v[i - 1] + v[i]) * 0.25f;

    auto sorted = w;
    std::sort (sorted.begin(), sorted.end());
    // Nearest rank, without interpolation: with n = 5, 0.35 * 4 = 1.4 picks sorted[1] and 0.75 * 4
    // = 3 picks sorted[3].
    const auto percentile = [&sorted, n] (double fraction)
    { return sorted[(size_t) juce::jlimit (0, n - 1, (int) std::nearbyint (fraction * (n - 1)))]; };
    const auto p35 = percentile (0.35), p75 = percentile (0.75);

    int calmStart = 0, calmEnd = 0, runStart = -1;

    for (int i = 0; i < n; ++i)
    {
        if (w[(size_t) i] <= p35 + 1.0e-6f)
        {
            runStart = runStart < 0 ? i : runStart;

            // Strictly longer, so the earliest of equal runs wins and a lone frame never replaces
            // the initial 0..0.
            if (i - runStart > calmEnd - calmStart)
            {
                calmStart = runStart;
                calmEnd = i;
            }
        }
        else
        {
            runStart = -1;
        }
    }

    // Stays at the last frame when nothing after the calm run reaches p75.
    auto danger = n - 1;

    for (int k = calmEnd + 1; k < n; ++k)
    {
        if (w[(size_t) k] >= p75 - 1.0e-6f)
        {
            danger = k;
            break;
        }
    }

    // Frame numbers become fractions of the last index: with n = 5, a calm run 1..2 and danger at
    // 4 give 0.25, 0.5 and 1.
    const auto d = (float) juce::jmax (n - 1, 1);
    return { (float) calmStart / d, (float) calmEnd / d, (float) danger / d, 0.85f, true };
}

// Stricter than deriveBehaviorRegions: the preview must also be fresh, have a valid context and a
// confidence above 0, so valid regions can still end up without a curve.
bool isBehaviorPreviewUsable (const WavetablePreview& preview)
{
    return preview.validate() && preview.sourceKind == 1 && preview.frameCount > 1 && preview.samplesPerFrame > 0
           && preview.frameStackValid && preview.contextValid && preview.fresh && ! preview.frameStackIncomplete
           && std::isfinite (preview.sourceConfidence) && preview.sourceConfidence > 0.0f && preview.sourceConfidence <= 1.0f;
}

WavetableBehaviorAggregate buildBehaviorAggregate (const AtlasStructureProfile& profile, const WavetablePreview* preview)
{
    WavetableBehaviorAggregate a;
    a.roughness01 = clampUnit (profile.roughness);
    a.flatness01 = clampUnit (profile.flatness);
    a.volatility01 = clampUnit (profile.volatility);
    a.crestFactor01 = clampUnit (profile.crestFactor);
    a.entropy01 = clampUnit (profile.entropy);
    a.centroidJitter01 = clampUnit (profile.centroidJitter);
    a.frameDeltaEnergy01 = clampUnit (profile.frameDelta);
    a.continuity01 = clampUnit (profile.continuity);
    a.correlationMean01 = clampUnit (profile.correlationMean);
    a.correlationMin01 = clampUnit (profile.correlationMin);
    a.zeroCrossDensity01 = clampUnit (profile.zeroCrossDensity);
    a.derivativeEnergy01 = clampUnit (profile.derivativeEnergy);
    a.outlierEnergy01 = clampUnit (profile.outlierEnergy);
    a.resolutionAdequacy01 = clampUnit (profile.resolutionAdequacy);
    a.classMargin01 = clampUnit (profile.classMargin);
    a.shellWorthiness01 = clampUnit (profile.shellWorthiness);
    a.displayClass = profile.structureClass;
    a.confidence01 = clampUnit (profile.confidence);
    // The scores above are filled in even from an unusable profile; this flag tells the two cases
    // apart.
    a.available = profile.isUsable();

    if (preview != nullptr && isBehaviorPreviewUsable (*preview) && hasUnitFrameValues (preview->frameCentroids, *preview))
    {
        double sum = 0.0;

        for (const auto c : preview->frameCentroids)
            sum += clampUnit (c);

        a.brightnessProxy01 = clampUnit ((float) (sum / (double) preview->frameCentroids.size()));
        a.brightnessConfidence01 = 1.0f;
    }
    else
    {
        // Without per-frame centroids: few zero crossings, a peaked spectrum and roughness read as bright,
        // and the estimate is trusted less than half.
        a.brightnessProxy01 = clampUnit (0.3f * (1.0f - a.zeroCrossDensity01) + 0.4f * (1.0f - a.flatness01) + 0.3f * a.roughness01);
        // An available profile with confidence 0.8 gives 0.36.
        a.brightnessConfidence01 = a.available ? std::min (a.confidence01 * 0.45f, 0.49f) : 0.0f;
    }

    return a;
}

WavetableBehaviorCurve buildBehaviorCurve (const WavetablePreview& preview, const BehaviorRegions& regions)
{
    WavetableBehaviorCurve curve;

    // All or nothing: one bad list or region returns the default curve with neither list copied.
    if (! isBehaviorPreviewUsable (preview) || ! hasUnitFrameValues (preview.frameCentroids, preview)
        || ! hasUnitFrameValues (preview.frameDeltas, preview) || ! regions.valid || ! isUnitInterval (regions.calmStart01)
        || ! isUnitInterval (regions.calmEnd01) || ! isUnitInterval (regions.dangerOnset01)
        || ! isUnitInterval (regions.confidence01) || ! (regions.confidence01 > 0.0f) || regions.calmStart01 > regions.calmEnd01)
        return curve;

    curve.points = preview.frameCount;
    curve.brightness01 = preview.frameCentroids;
    curve.roughness01 = preview.frameDeltas;
    curve.calmRegionStart01 = regions.calmStart01;
    curve.calmRegionEnd01 = regions.calmEnd01;
    curve.dangerOnset01 = regions.dangerOnset01;
    // A product, so doubt on either side lowers it: a source confidence of 0.9 and a region
    // confidence of 0.85 give 0.765.
    curve.curveConfidence01 = clampUnit (preview.sourceConfidence * regions.confidence01);
    curve.authoritative = curve.curveConfidence01 > 0.0f;
    return curve;
}

WavetableBehaviorModel buildBehaviorModel (const WavetableCatalogEntry& entry, const AtlasStructureProfile& profile,
                                           const WavetablePreview* preview, const BehaviorRegions& regions,
                                           const juce::String& analysisVersion)
{
    WavetableBehaviorModel model;
    model.slot = entry.slot;
    model.stableId = entry.stableId;
    model.origin = entry.kind;
    model.aggregate = buildBehaviorAggregate (profile, preview);

    if (preview != nullptr)
        model.curve = buildBehaviorCurve (*preview, regions);

    model.analysisVersion = analysisVersion;
    return model;
}

bool loadEmbeddedWavetableBehaviorData (WavetableBehaviorData& store, juce::String* error)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("WAVETABLE_BEHAVIOR_MODELS_json", size);

    // This path leaves store untouched, and error may be null.
    if (data == nullptr || size <= 0)
    {
        if (error != nullptr)
            *error = "The embedded wavetable behavior data is missing.";

        return false;
    }

    return parseWavetableBehaviorData (store, juce::String::fromUTF8 (data, size), error);
}
} // namespace OMBRIX::Wavetable

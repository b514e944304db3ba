/*
    AtlasPresentationPolicy: how much of its stage the atlas may show for the
    data it has. A fresh real preview with a confident structure class earns
    a shell, a depth stage and a premium camera; stale, estimated or missing
    data gets reduced, flat presentations; low cadence overrides everything
    with a minimal one. The decision is a pure function of a snapshot of
    inputs, re-resolved only when the inputs' key changes, and it carries a
    revision every cached layer keys itself on.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

#include <array>
#include <cstdint>

namespace ombrix::ui
{
enum class AtlasPresentationFamily : std::int32_t
{
    LegacyHeroPreserving = 0,
    RealReduced = 1,
    StructuredBalanced = 2,
    DensePrepared = 3,
    TurbulentPrepared = 4,
    FallbackPrepared = 5,
    EmptyState = 6,
    GuardMinimal = 7
};

/** The display budgets of the hosts and of low cadence. */
struct AtlasBudgetTuning
{
    int standardFrames = 24, standardSamples = 128;
    int highFrames = 48, highSamples = 192; ///< the Prism host
    int guardFrames = 16, guardSamples = 96;
};

/** The view's side of the decision: its host, cadence, frame and settings. */
struct AtlasPolicyContext
{
    int hostKind = 0; ///< 1 the Prism host
    bool lowCadence = false;
    int frameShape = 0; ///< 1 hexagonal
    int projectionMode = 1;
    int framingProfile = 2;
    AtlasBudgetTuning budgets;
};

struct AtlasPolicyInputs
{
    int truthKind = 0;
    bool sourceValid = false;
    bool fresh = false;
    int frameSelectionState = 0;
    bool structureKnown = false;
    int structureClass = 1;
    float confidence = 0.0f;
    float shellWorthiness = 0.0f;
    int hostKind = 0;
    bool lowCadence = false;
    int prismFrame = 0;
    std::array<float, 6> hostScales { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    std::array<bool, 3> hostAccents { false, false, false };
    int projectionMode = 1;
    int framingProfile = 2;
    bool showcaseCandidate = false;
    std::int64_t previewRevision = 0;
    int hostFrames = 24, hostSamples = 128;
    int guardFrames = 16, guardSamples = 96;
};

struct AtlasPresentationPolicy
{
    std::int32_t family = 0;
    bool shell = false;
    bool partialShell = false;
    bool premiumCamera = false;
    bool depthStage = false;
    bool showcaseLegal = false;
    bool analyticGuard = false;
    bool realDetail = true;
    bool waveformLed = false;
    bool waveformEchoes = false;
    bool densityAllowed = false;
    bool ribbonAllowed = false;
    bool microAllowed = false;
    bool occupancy = true;
    std::int32_t emphasisLevel = 2; ///< 0 Minimal, 1 Guarded, 2 Strong, 3 Hero
    std::int32_t cameraLevel = 2;   ///< 0 None, 1 Reduced, 2 Balanced, 3 Premium
    std::int32_t projection = 1;    ///< 0 analytic flat, 1 balanced, 2 premium
    std::int32_t profile = 0;       ///< 0 front-readable, else the depth showcase
    std::int32_t frameBudget = 24;
    std::int32_t sampleBudget = 128;
    std::int32_t renderMode = 0; ///< 0 performance, 1 high-DPI, 2 and 3 their guarded forms
    std::int32_t presentationHost = 0;
    std::array<float, 6> hostScales { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    std::array<bool, 3> hostAccents { false, false, false };
    std::int64_t previewRevision = 0;
    std::uint64_t policyRevision = 0; ///< 0 until a decision is made

    bool isFamily (AtlasPresentationFamily f) const noexcept { return family == (std::int32_t) f; }

    /** The hash of the decision the caches compare. */
    std::uint64_t computeRevision() const noexcept;
};

/** The decision for inputs. */
AtlasPresentationPolicy resolveAtlasPresentationPolicy (const AtlasPolicyInputs& inputs) noexcept;

/** The inputs of preview as seen by a view in context. */
AtlasPolicyInputs collectAtlasPolicyInputs (const OMBRIX::Processor::WavetablePreview& preview, const AtlasPolicyContext& context) noexcept;

/** The key of those inputs: a preview or setting that would change the decision changes it. */
std::uint64_t atlasPolicyInputsKey (const OMBRIX::Processor::WavetablePreview& preview, const AtlasPolicyContext& context) noexcept;
} // namespace ombrix::ui

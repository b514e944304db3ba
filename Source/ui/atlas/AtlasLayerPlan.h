/*
    The atlas's per-paint switches: the layer plan says which 2D aid layers
    (active-frame pane, frame ribbon, density field, micro spectrum) are on
    and how strong emphasis, depth, density and micro are; the showcase says
    whether the stage is shown as a showcase (full hero, restrained, or not
    at all), which shell, atmosphere, LED and camera extras it turns on and
    their gains. An active showcase switches the aid layers off again. Both
    are made from scratch on every paint from the policy and the settings.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"
#include "ui/atlas/AtlasPresentationPolicy.h"

namespace ombrix::ui
{
struct AtlasLayerPlan
{
    bool analyzerLayer = true;
    bool paneLayer = true;
    bool ribbonLayer = true;
    bool densityLayer = false;
    bool microLayer = false;
    bool aidsCaption = true;
    bool flatStage = true;
    bool depthFocus = false;
    bool ledSuppressed = true;
    bool echoesSuppressed = true;
    float emphasis = 1.0f;
    float depthAmount = 0.5f;
    float densityGain = 0.0f;
    float microGain = 0.0f;
    int prismFrame = 0;
};

enum class AtlasShowcaseTier : int
{
    Disabled = 0,
    Restrained = 1,
    FullHero = 2
};

struct AtlasShowcaseState
{
    bool active = false;
    int tier = 0;
    bool shellOn = false;
    bool shellSolid = false;
    bool shellSpecular = false;
    bool sliceAccent = true;
    bool ledOn = false;
    bool atmosphere = false;
    bool cameraBreath = false;
    bool ledEchoesOn = false;
    float shellOpacity = 0.0f;
    float shellLight = 0.0f;
    float shellEdgeGain = 0.0f;
    float stackGain = 1.0f;
    float activeGlow = 0.0f;
    float atmosphereGain = 0.0f;
    float motionAmount = 0.0f;
    float cameraZoom = 1.0f;
    int profile = 0;
    int projection = 1;
};

/** What the plan and the showcase read besides the policy. */
struct AtlasLayerInputs
{
    const OMBRIX::Processor::WavetablePreview* source = nullptr; ///< the received preview
    const OMBRIX::Processor::WavetablePreview* shown = nullptr;  ///< the display preview when it validates, else the source
    int truthKind = 0;
    bool analyzerAids = false;
    int frameShape = 0;     ///< 1 the hexagonal Prism frame
    int cameraOverride = 0; ///< 1 the true-isometric view
    bool lowCadence = false;
};

/** The layer plan of policy for inputs. */
AtlasLayerPlan planAtlasLayers (const AtlasPresentationPolicy& policy, const AtlasLayerInputs& inputs) noexcept;

/** The showcase of policy for inputs; plan loses its aid layers when one is active. */
AtlasShowcaseState resolveAtlasShowcase (const AtlasPresentationPolicy& policy, const AtlasLayerInputs& inputs,
                                         AtlasLayerPlan& plan) noexcept;
} // namespace ombrix::ui

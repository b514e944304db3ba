/*
    AtlasMaterialState: keeps the atlas's material current and blends the
    per-paint gains of the layer plan and the showcase towards its targets.
    The material is resolved again only when what it depends on changes (a
    key of a few dozen integer operations); the blend and the low-cadence
    limits apply on every call, because the plan and the showcase are made
    afresh on every paint and would otherwise reach the passes unblended.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"
#include "ui/atlas/AtlasLayerPlan.h"
#include "ui/atlas/AtlasMaterial.h"

#include <cstdint>

namespace ombrix::ui
{
/** The view's side of the material: its colours, truth, shown preview and cadence. */
struct AtlasMaterialContext
{
    juce::Colour primaryColour, secondaryColour, backgroundColour;
    int truthKind = 0;
    const OMBRIX::Processor::WavetablePreview* shown = nullptr; ///< the display preview when it validates, else the source
    bool lowCadence = false;
};

class AtlasMaterialState
{
public:
    /** Resolves the material when its key changed, then blends plan and showcase; true when it resolved. */
    bool update (const AtlasMaterialContext& context, const AtlasPresentationPolicy& policy, AtlasLayerPlan& plan,
                 AtlasShowcaseState& showcase);

    const AtlasMaterial& get() const noexcept { return material; }

private:
    AtlasMaterial material;
    std::uint64_t materialKey = 0;
};
} // namespace ombrix::ui

/*
    The atlas's stage behind everything: in the Prism host a hexagon of
    nested outlines with a soft inner light, elsewhere a tinted panel with a
    frame. A live Prism backdrop adds the showcase's atmosphere.
*/
#pragma once

#include "ui/atlas/AtlasCamera.h"
#include "ui/atlas/AtlasLayerPlan.h"
#include "ui/atlas/AtlasMaterial.h"
#include "ui/atlas/AtlasPassContext.h"

namespace ombrix::ui
{
struct AtlasStageInputs
{
    int frameShape = 0;
    bool lowCadence = false;
    bool roundedStage = true;
    juce::Colour roundedFrameColour; ///< the frame of a rounded stage (the skin's visualiser frame)
    juce::Colour squareFrameColour { 0xff555555u };
};

/** The backdrop live flag, atmosphere B and accent A of the stage. */
struct AtlasStageTerms
{
    bool live = false;
    float atmosphere = 0.0f, accent = 0.0f;
};

AtlasStageTerms atlasStageTerms (const AtlasPassContext& context, const AtlasStageInputs& inputs) noexcept;

void drawAtlasStageBackdrop (juce::Graphics& g, const AtlasLayout& layout, const AtlasPassContext& context,
                             const AtlasStageInputs& inputs);
} // namespace ombrix::ui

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

#include <cstdint>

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

/** The colours of the rectangular stage: everything its drawing reads besides the layout. */
struct AtlasRectStageLook
{
    juce::Colour stage, panelLeft, panelMiddle, panelRight, frame;
    bool rounded = true;
};

AtlasRectStageLook atlasRectStageLook (const AtlasPassContext& context, const AtlasStageInputs& inputs) noexcept;

/** The rectangular stage of look over layout: the stage, its tinted panel round the plot, and its frame. */
void drawAtlasRectStage (juce::Graphics& g, const AtlasLayout& layout, const AtlasRectStageLook& look);

/** The frame of drawAtlasRectStage alone: a line on the stage's edge, half of it outside. */
void drawAtlasRectStageFrame (juce::Graphics& g, const AtlasLayout& layout, const AtlasRectStageLook& look);

/** One number for a look: equal looks, equal keys. */
std::uint64_t atlasRectStageKey (const AtlasRectStageLook& look) noexcept;
} // namespace ombrix::ui

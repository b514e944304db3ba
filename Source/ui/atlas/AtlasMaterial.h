/*
    AtlasMaterial: the atlas's palette and target strengths for the data it
    shows. Traces, accents, text, stage, estimated and empty data take their
    colours from the view's three colours; the showcase, density,
    atmosphere, glow, edge and motion layers are smoothed towards its
    targets; the Prism host gets its own camera scales and caption sizes.
    Estimated data reads grey, heavy classes are toned down, an empty view
    reads as no data at all.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace ombrix::ui
{
struct AtlasMaterialInputs
{
    juce::Colour primaryColour, secondaryColour, backgroundColour;
    int truthKind = 0;
    int frameSelectionState = 0;
    int structureClass = 1; ///< of the shown preview when its profile is current, else 1
    int family = 0;
    int profile = 0;
    int showcaseTier = 0;
    int presentationHost = 0;
    std::array<float, 6> hostScales { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    std::array<bool, 3> hostAccents { false, false, false };
    bool sourceValid = false, fresh = false;
    bool analyticGuard = false;
    bool analyzerLayer = false;
    bool showcaseActive = false;
    bool densityLayer = false;
    bool lowCadence = false;
};

struct AtlasMaterial
{
    juce::Colour traceColour { 0u }, accentColour { 0u }, inkColour { 0u }, stageColour { 0u };
    juce::Colour denseTraceColour { 0u }, denseAccentColour { 0u }, estimateColour { 0u }, emptyColour { 0u };
    float activeSliceLift = 1.0f;
    float stackStrokeScale = 1.0f;
    float shellOpacityTarget = 0.0f;
    float densityTarget = 0.0f;
    float atmosphereTarget = 0.0f;
    float captionAlpha = 1.0f;
    float emphasisTarget = 1.0f;
    float depthTarget = 0.5f;
    float glowTarget = 1.0f;
    float edgeTarget = 0.5f;
    bool prismBackdrop = false;
    float motionTarget = 0.0f;
    float cameraFitScale = 1.0f;
    bool showcaseOn = false;
    float captionFontSize = 9.0f;
    float underlineAlpha = 0.2f;
    float awaitingFontSize = 10.0f;
    float cameraFramingScale = 1.0f, cameraMotionScale = 1.0f, cameraSwayScale = 1.0f;
    float atmosphereScale = 1.0f;
    float shellOpacityScale = 1.0f;
    float glowScale = 1.0f;
    juce::String badgeWord;
};

/** The material of inputs. */
AtlasMaterial resolveAtlasMaterial (const AtlasMaterialInputs& inputs);
} // namespace ombrix::ui

/*
    WavetableAtlasVisualizer: the wavetable atlas view as the Prism hybrid
    hosts it. Until the atlas draws, it keeps the settings its host and the
    hybrid hand it (host kind, frame shape and insets, projection, camera,
    analyser aids, presentation level, colours, skin, animation) and paints
    nothing, so the hybrid can already place it, show it and route around
    it.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::ui
{
/** The presentation switches of a level 0..8 that the hybrid reads. */
struct AtlasPresentationFlags
{
    bool runtimeOwnership = false; ///< the atlas owns the oscillator's view (levels 7 and 8)
};

inline AtlasPresentationFlags atlasPresentationFlags (int level) noexcept
{
    AtlasPresentationFlags f;
    f.runtimeOwnership = level >= 7;
    return f;
}

class WavetableAtlasVisualizer : public juce::Component
{
public:
    WavetableAtlasVisualizer() = default;

    struct Settings
    {
        int hostKind = 0;
        int frameShape = 0;
        float frameInset = 0.0f, frameRadiusScale = 1.0f, frameContentScale = 1.0f;
        int projectionMode = 0;
        int cameraOverride = 0;
        bool analyzerAids = false;
        int presentationLevel = 4;
        bool animationEnabled = false;
    };

    void setHostKind (int kind) noexcept { settings.hostKind = kind; }
    void setFrameShape (int shape) noexcept { settings.frameShape = shape; }
    void setFrameInsets (float inset, float radiusScale, float contentScale) noexcept
    {
        settings.frameInset = inset;
        settings.frameRadiusScale = radiusScale;
        settings.frameContentScale = contentScale;
    }
    void setProjectionMode (int mode) noexcept { settings.projectionMode = mode; }
    void setCameraOverride (int mode) noexcept { settings.cameraOverride = mode; }
    void setAnalyzerAidsEnabled (bool enabled) noexcept { settings.analyzerAids = enabled; }
    void setPresentationLevel (int level) noexcept { settings.presentationLevel = juce::jlimit (0, 8, level); }
    void setAnimationEnabled (bool enabled) noexcept { settings.animationEnabled = enabled; }
    void setColours (juce::Colour first, juce::Colour second) noexcept
    {
        firstColour = first;
        secondColour = second;
    }
    void applySkinPalette (const OMBRIX::UI::SkinPalette&) noexcept {}

    const Settings& getSettings() const noexcept { return settings; }

private:
    Settings settings;
    juce::Colour firstColour, secondColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableAtlasVisualizer)
};
} // namespace ombrix::ui

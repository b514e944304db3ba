/*
    VisualiserSkin: the skin palette's fields as the oscillator visualisers
    name them. The palette keeps its own names for its sections; this is
    the one place that says which of them a visualiser reads.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

namespace OMBRIX::UI::VisualiserSkin
{
/** The visualisers take the skin's colours instead of their built-in ones. */
inline bool themesVisualisers (const SurfaceColours& s) noexcept { return s.tone == 1; }
inline bool themesVisualisers (const SkinPalette& p) noexcept { return themesVisualisers (p.surface); }

inline juce::Colour backdropBase (const VisualizerPalette& v) noexcept { return v.backgroundDeepest; }
inline juce::Colour backdropTop (const VisualizerPalette& v) noexcept { return v.fillTop; }
inline juce::Colour backdropBottom (const VisualizerPalette& v) noexcept { return v.fillBottom; }
inline juce::Colour rimColour (const VisualizerPalette& v) noexcept { return v.gridMinor; }
inline juce::Colour traceAccent (const VisualizerPalette& v) noexcept { return v.trace; }

struct ColourPair
{
    juce::Colour first, second;
};

inline ColourPair vaOrreryColours (const SkinPalette& p) noexcept { return { p.wave[0], p.wave[1] }; }
inline ColourPair hybridWavetableColours (const SkinPalette& p) noexcept { return { p.wave[2], p.wave[3] }; }
inline ColourPair hybridVfoColours (const SkinPalette& p) noexcept { return { p.wave[4], p.wave[5] }; }
inline ColourPair hybridIdleColours (const SkinPalette& p) noexcept { return { p.wave[6], p.wave[7] }; }

inline juce::Colour prismFrameTop (const SkinPalette& p) noexcept { return p.visualizer.background; }
inline juce::Colour prismFrameBottom (const SkinPalette& p) noexcept { return p.visualizer.backgroundDeep; }
inline juce::Colour prismInnerFill (const SkinPalette& p) noexcept { return p.visualizer.backgroundDeepest; }

inline juce::Colour compassPrimary (const SkinPalette& p) noexcept { return p.compass.primary; }
inline juce::Colour compassSecondary (const SkinPalette& p) noexcept { return p.compass.primaryLight; }

inline juce::Colour warmAccentA (const SkinPalette& p) noexcept { return p.accents.primary; }
inline juce::Colour coolAccent (const SkinPalette& p) noexcept { return p.accents.secondary; }
} // namespace OMBRIX::UI::VisualiserSkin

#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "ui/lookandfeel/PaletteLookup.h"

namespace ombrix
{
PresetBrowserOverlay::PresetBrowserOverlay (PresetManager& presets) : presetManager (presets)
{
    setWantsKeyboardFocus (true);
}

PresetBrowserOverlay::~PresetBrowserOverlay() = default;

void PresetBrowserOverlay::setCardArea (juce::Rectangle<int> area)
{
    if (area == cardArea)
        return;
    cardArea = area;
    resized();
    repaint();
}

void PresetBrowserOverlay::show()
{
    applyThemeColours();
    if (isVisible() && fadeTarget >= 1.0f)
    {
        toFront (true);
        grabKeyboardFocus();
        return;
    }
    fadeTarget = 1.0f;
    setVisible (true);
}

void PresetBrowserOverlay::close()
{
    if (! isVisible())
        return;
    fadeTarget = 0.0f;
    setVisible (false);
    if (onClosed)
        onClosed();
}

void PresetBrowserOverlay::applyThemeColours()
{
    palette = OMBRIX::UI::skinPaletteFor (this);
    repaint();
}

void PresetBrowserOverlay::paint (juce::Graphics& g)
{
    if (performanceBackdrop)
    {
        const auto bounds = getLocalBounds().toFloat();
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.55f), bounds.getCentre(),
                                                 juce::Colours::black.withAlpha (0.9f), bounds.getTopLeft(), true));
        g.fillRect (bounds);
    }
    if (! cardArea.isEmpty())
    {
        g.setColour (palette.surface.panel);
        g.fillRect (cardArea);
    }
}
} // namespace ombrix

#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"

namespace ombrix
{
namespace
{
constexpr int kCloseButtonSize = 24;
constexpr int kCloseButtonInset = 8;
} // namespace

PresetBrowserOverlay::PresetBrowserOverlay (PresetManager& presets)
    : presetManager (presets),
      closeButton (juce::LookAndFeel::getDefaultLookAndFeel().createDocumentWindowButton (juce::DocumentWindow::closeButton))
{
    setLookAndFeel (&browserLook);
    setWantsKeyboardFocus (true);
    closeButton->setName ("Close");
    closeButton->setTooltip ("Close the preset browser");
    closeButton->onClick = [this]
    { close(); };
    addAndMakeVisible (*closeButton);
}

PresetBrowserOverlay::~PresetBrowserOverlay()
{
    setLookAndFeel (nullptr);
}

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
    // The overlay's own look is the browser's, so the search starts at its parent.
    const OMBRIX::UI::SkinPalette* skin = &defaultBrowserSkinPalette();
    for (auto* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* custom = dynamic_cast<const OMBRIX::UI::CustomLookAndFeel*> (&c->getLookAndFeel()))
        {
            skin = &custom->getSkinPalette();
            break;
        }
    browserLook.applySkin (*skin);
    applyBrowserColours (*this);
    repaint();
}

void PresetBrowserOverlay::resized()
{
    closeButton->setVisible (! cardArea.isEmpty());
    closeButton->setBounds (cardArea.getRight() - kCloseButtonInset - kCloseButtonSize, cardArea.getY() + kCloseButtonInset,
                            kCloseButtonSize, kCloseButtonSize);
}

bool PresetBrowserOverlay::hitTest (int x, int y)
{
    return cardArea.contains (x, y);
}

bool PresetBrowserOverlay::keyPressed (const juce::KeyPress& key)
{
    if (! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;
    close();
    return true;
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
        drawBrowserCard (g, browserLook.getPalette(), cardArea.toFloat(), &cardShadow);
    }
}
} // namespace ombrix

#include "ui/controls/OmbrixNativeReadoutOverlay.h"

#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/EmbeddedFonts.h"

namespace OMBRIX::UI
{
ReadoutMode OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;

namespace
{
constexpr int kCardWidth = 164;
constexpr int kCardGap = 8;
} // namespace

OmbrixNativeReadoutOverlay::OmbrixNativeReadoutOverlay()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

OmbrixNativeReadoutOverlay::~OmbrixNativeReadoutOverlay()
{
    stopTimer();
}

void OmbrixNativeReadoutOverlay::show (juce::Component* sourceComponent, juce::Component* host, juce::Point<int>,
                                       juce::Rectangle<int> area, const juce::String& newTitle, const juce::String& newValue,
                                       const juce::String& newBase, const juce::String& newDetail, juce::uint32 newAccent,
                                       bool isSubdued, int, bool)
{
    if (readoutMode != ReadoutMode::Native || sourceComponent == nullptr || host == nullptr)
    {
        hideNow();
        return;
    }

    stopTimer();
    source = sourceComponent;
    title = newTitle;
    value = newValue;
    base = newBase;
    detail = newDetail;
    accent = (newAccent >> 24) == 0 ? juce::Colours::white : juce::Colour (newAccent);
    subdued = isSubdued;

    if (getParentComponent() != host)
        host->addChildComponent (this);

    const auto height = base.isNotEmpty() ? 58 : 44;
    const auto inHost = host->getLocalArea (sourceComponent, area);
    auto x = inHost.getRight() + kCardGap;
    if (x + kCardWidth > host->getWidth())
        x = inHost.getX() - kCardGap - kCardWidth;
    const auto y = juce::jlimit (0, juce::jmax (0, host->getHeight() - height), inHost.getCentreY() - height / 2);
    setBounds (juce::jmax (0, x), y, kCardWidth, height);
    setVisible (true);
    toFront (false);
    repaint();
}

void OmbrixNativeReadoutOverlay::hideNow()
{
    stopTimer();
    setVisible (false);
}

void OmbrixNativeReadoutOverlay::hideFor (juce::Component* sourceComponent)
{
    if (isVisible() && source.getComponent() == sourceComponent)
        startTimer (kReleaseGraceMs);
}

void OmbrixNativeReadoutOverlay::timerCallback()
{
    hideNow();
}

void OmbrixNativeReadoutOverlay::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat().reduced (0.5f);
    const auto card = makeChamferedRectPath (bounds, 7.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xee081017), 0.0f, 0.0f, juce::Colour (0xf313171d), 0.0f, bounds.getBottom(), false));
    g.fillPath (card);
    g.setColour (accent.withAlpha (subdued ? 0.4f : 0.78f));
    g.strokePath (card, juce::PathStrokeType (1.0f));

    auto text = getLocalBounds().reduced (10, 5);
    g.setFont (juce::Font (EmbeddedFonts::rajdhani, 11.0f, juce::Font::bold));
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawText (title, text.removeFromTop (12), juce::Justification::centredLeft, true);
    g.setFont (juce::Font (EmbeddedFonts::rajdhani, 16.0f, juce::Font::bold));
    g.setColour (accent);
    g.drawText (value, text.removeFromTop (18), juce::Justification::centredLeft, true);
    g.setFont (juce::Font (EmbeddedFonts::rajdhani, 10.0f, juce::Font::plain));
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    if (base.isNotEmpty())
        g.drawText ("BASE " + base, text.removeFromTop (14), juce::Justification::centredLeft, true);
    g.drawText (detail, text, juce::Justification::centredLeft, true);
}
} // namespace OMBRIX::UI

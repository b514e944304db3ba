/*
 * Builds the strip once in its constructor, which takes the row from the orb factory, adopts each
 * orb as a child and hands the button the caller's handler; from then on the code here lays out,
 * paints and looks up orbs. resized and paint work out the caption width with the same expression,
 * so the two must change together. Dock colours are looked up at each paint and not kept in
 * members. The bar and its button only point at their look-and-feel objects, which the bar owns,
 * so the destructor detaches them first.
 */
#include "ui/modulation/SourceBar.h"

#include "ui/common/ColourHelpers.h"

#include "ui/common/Fonts.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinPaletteNames.h"
#include "ui/modulation/SourceOrbFactory.h"

namespace OMBRIX::UI
{
namespace
{
juce::Font dockFont()
{
    return ombrix::makeRajdhaniFont (11.0f, juce::Font::bold);
}

/** The "+ ROUTE" button's look: a rounded plate lit in the dock accent. */
class FilterDockButtonLookAndFeel : public ForgeLookAndFeel
{
public:
    // The background colour JUCE passes in is ignored; the fill comes from the dock palette.
    // Pressed wins over lit, and keyboard focus counts as lit, so tabbing to the button shows like
    // hovering over it.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                               bool down) override
    {
        const SourceDockColours dock (governingSkinPalette (&button));
        const auto lit = highlighted || button.hasKeyboardFocus (true);
        const auto w = (float) button.getWidth();
        const auto h = (float) button.getHeight();

        const auto fill = down  ? dock.dockAccent.withAlpha ((juce::uint8) 61)
                          : lit ? dock.dockAccent.withAlpha ((juce::uint8) 41)
                                : dock.dockIdleFill;
        g.setColour (fill);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 5.0f);

        // The half pixel inset puts the 1 px outline on pixel centres, which keeps it sharp and
        // inside the bounds; jmax stops a collapsed button from giving a negative size.
        g.setColour (dock.dockAccent.withAlpha (down ? 1.0f : (lit ? 0.9f : 0.58f)));
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 5.0f, 1.0f);
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override
    {
        const SourceDockColours dock (governingSkinPalette (&button));
        const auto lit = highlighted || down || button.hasKeyboardFocus (true);
        g.setFont (dockFont());
        // The dock's accent, or the nearest shade of it that reads on the plate over the dock.
        const auto ground = dock.dockGradientTop.interpolatedWith (dock.dockGradientBottom, 0.5f)
                                .withAlpha ((juce::uint8) 255)
                                .overlaidWith (dock.dockIdleFill);
        g.setColour (readableOn (dock.dockAccent.withAlpha (lit ? 1.0f : 0.88f), ground));
        g.drawFittedText (button.getButtonText(),
                          juce::Rectangle<int> (2, 2, juce::jmax (button.getWidth() - 4, 0), juce::jmax (button.getHeight() - 4, 0)),
                          juce::Justification::centred, 1);
    }
};
} // namespace

SourceBar::SourceBar (NoteDnaInteractionService* noteDna, juce::AudioProcessorValueTreeState& parameterState,
                      std::function<void()> onAddRoute)
{
    setLookAndFeel (&lookAndFeel);

    buildSourceOrbs (orbs, parameterState, noteDna);
    // The array owns the orbs; this only links them as children, so getOrbs and the child list
    // name the same objects.
    for (auto* orb : orbs)
        addAndMakeVisible (orb);

    addAndMakeVisible (addRouteButton);
    addRouteButton.onClick = std::move (onAddRoute);
    addRouteButton.setButtonText ("+ ROUTE");
    addRouteButton.setTooltip ("Add a new modulation route");
    buttonLookAndFeel = std::make_unique<FilterDockButtonLookAndFeel>();
    addRouteButton.setLookAndFeel (buttonLookAndFeel.get());
    addRouteButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SourceBar::~SourceBar()
{
    // Members die in reverse order, so buttonLookAndFeel goes before the button that uses it, and
    // lookAndFeel before the Component base.
    addRouteButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

SourceOrb* SourceBar::findOrb (int sourceIndex) const
{
    for (auto* orb : orbs)
        if (orb->getSourceIndex() == sourceIndex)
            return orb;

    return nullptr;
}

void SourceBar::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Each size is a share of the width with a ceiling. At 900 x 48 the caption gets 116, the
    // button 92, the margin 12 and the gap 8, which leaves 672 for the orbs.
    const auto labelWidth = juce::jmin (w / 5, 116);
    const auto buttonWidth = juce::jmin (w / 6, 92);
    const auto margin = juce::jmin (w / 30, 12);
    const auto gap = juce::jmin (w / 45, 8);
    const auto space = juce::jmax (w - gap - margin - buttonWidth - labelWidth, 0);

    const auto buttonHeight = juce::jmin (juce::jmax (h - 8, 0), 40);
    addRouteButton.setBounds (w - margin - buttonWidth, h / 2 - buttonHeight / 2, buttonWidth, buttonHeight);

    // The orbs spread evenly between the caption and the button, square and centred.
    const auto n = orbs.size();
    for (int i = 0; i < n; ++i)
    {
        // Both edges come from the running product, not from adding a rounded width, so leftover
        // pixels spread along the row and the last edge lands exactly on space. With 672 px each
        // of the 16 cells is 42 wide, and at height 48 the side is min (38, 36, 44) = 36.
        const auto a = i * space / n;
        const auto b = (i + 1) * space / n;
        const auto side = juce::jmax (juce::jmin (b - a - 4, h - 12, 44), 0);
        orbs[i]->setBounds ((a + b + 2 * labelWidth) / 2 - side / 2, h / 2 - side / 2, side, side);
    }
}

void SourceBar::paint (juce::Graphics& g)
{
    const SourceDockColours dock (governingSkinPalette (this));
    const auto w = getWidth();
    const auto h = getHeight();

    g.setGradientFill (juce::ColourGradient::vertical (dock.dockGradientTop, 0.0f, dock.dockGradientBottom, (float) h));
    g.fillAll();

    if (w > 0)
    {
        g.setColour (dock.dockEdge);
        g.fillRect (0, 0, w, 1);
    }

    // Must equal labelWidth in resized, or the caption and the first orb drift apart. At 116 the
    // text starts at 16 and is 95 wide, so it ends 5 px before the orbs' area.
    const auto labelWidth = juce::jmin (w / 5, 116);
    g.setFont (dockFont());
    g.setColour (dock.dockLabel);
    g.drawFittedText ("MODULATION\nSOURCES",
                      juce::Rectangle<int> (juce::jmin (labelWidth / 7, 17), (h - 42) / 2, juce::jmax (labelWidth - 21, 0), 42),
                      juce::Justification::centredLeft, 2);
}
} // namespace OMBRIX::UI

#include "ui/forge/ForgeLivePanel.h"

#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"

namespace OMBRIX::UI
{
namespace
{
/** A card: a rounded fill with a hairline just inside its edge. */
void drawCard (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (kForgeLiveCardFill);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (kForgeLiveHairline);
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f), juce::jmax (0.0f, r.getHeight() - 1.0f),
                            4.0f, 1.0f);
}
} // namespace

ForgeLivePanel::ForgeLivePanel()
{
    openMatrixButton.setTooltip ("Open the OMBRIX modulation matrix");
    openMatrixButton.onClick = [this]
    {
        if (onOpenMatrix != nullptr)
            onOpenMatrix();
    };
    addAndMakeVisible (openMatrixButton);
}

ForgeLivePanel::~ForgeLivePanel() = default;

void ForgeLivePanel::paint (juce::Graphics& g)
{
    g.fillAll (kForgeLiveBackground);
    const auto scale = layout.uiScale;
    for (int i = 0; i < 2; ++i)
    {
        const auto column = layout.columns[(size_t) i].toFloat();
        drawCard (g, column);
        // The accent bar on the column's outer edge.
        g.setColour (forgeLiveSlotColour (i));
        const auto barX = i == 0 ? column.getX() : column.getRight() - 3.0f;
        g.fillRect (barX, column.getY() + 8.0f, 3.0f, juce::jmax (0.0f, column.getHeight() - 16.0f));
        if (column.getRight() - 10.0f > column.getX() + 10.0f)
        {
            g.setColour (kForgeLiveHairline);
            g.fillRect (column.getX() + 10.0f, (float) layout.shapingRuleY[(size_t) i], column.getWidth() - 20.0f, 1.0f);
        }
    }

    drawCard (g, layout.strip.toFloat());
    g.setColour (kForgeLiveDimText);
    g.setFont (ombrix::makeRajdhaniFont (12.5f * scale, juce::Font::bold));
    g.drawText ("MODULATION", layout.stripCaption, juce::Justification::centredLeft, true);
}

void ForgeLivePanel::resized()
{
    layout = layOutForgeLivePanel (getWidth(), getHeight(), 0);
    openMatrixButton.setBounds (layout.openMatrix);
}
} // namespace OMBRIX::UI

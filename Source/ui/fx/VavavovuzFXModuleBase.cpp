#include "ui/fx/VavavovuzFXModuleBase.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "ui/fx/FxPanelSkin.h"
#include "ui/lookandfeel/PaletteLookup.h"

namespace Vavavovuz
{
VavavovuzFXModuleBase::VavavovuzFXModuleBase (TarnwickAudioProcessorEditor& e, const juce::String& title, juce::String typeName, int l)
    : editor (e), moduleType (std::move (typeName)), lane (l)
{
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    addAndMakeVisible (titleLabel);

    focusButton.setTooltip ("Focus on this module");
    bypassButton.setTooltip ("Bypass this module");
    bypassButton.setClickingTogglesState (true);
    removeButton.setTooltip ("Remove this module from the chain");
    for (auto* b : { &focusButton, &bypassButton, &removeButton })
        addAndMakeVisible (*b);

    focusButton.onClick = [this]
    {
        if (onFocus)
            onFocus (this);
    };
    bypassButton.onClick = [this]
    {
        if (onBypass)
            onBypass (bypassButton.getToggleState());
    };
    removeButton.onClick = [this]
    {
        if (onRemove)
            onRemove (this);
    };
}

VavavovuzFXModuleBase::~VavavovuzFXModuleBase() = default;

void VavavovuzFXModuleBase::setExpanded (bool shouldBeExpanded)
{
    if (expanded == shouldBeExpanded)
        return;
    expanded = shouldBeExpanded;
    removeButton.setVisible (! expanded);
    layoutContent();
    resized();
    repaint();
}

const OMBRIX::UI::SkinPalette& VavavovuzFXModuleBase::skinPalette() const
{
    return OMBRIX::UI::skinPaletteFor (this);
}

void VavavovuzFXModuleBase::drawThemedContentWell (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent) const
{
    if (area.isEmpty())
        return;
    const FxPanelSkin skin (skinPalette());
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.fillRoundedRectangle (area.translated (0.0f, 2.0f), 7.0f);
    g.setGradientFill (juce::ColourGradient (skin.modulePanelTop, area.getTopLeft(), skin.modulePanelBase, area.getBottomLeft(), false));
    g.fillRoundedRectangle (area, 7.0f);
    g.setColour (accent.withAlpha (0.45f));
    g.drawRoundedRectangle (area.reduced (0.5f), 7.0f, 1.0f);
    const auto inner = area.reduced (3.0f);
    g.setColour (skin.modulePanelBase.withAlpha (0.9f));
    g.fillRoundedRectangle (inner, 6.0f);
    g.setColour (accent.withAlpha (0.4f));
    g.fillRect (inner.withTop (inner.getBottom() - 2.0f).reduced (6.0f, 0.0f));
}

juce::String VavavovuzFXModuleBase::laneParamId (const juce::String& globalId) const
{
    if (globalId.isEmpty())
        return {};
    if (lane >= 0 && lane < 8 && moduleType.isNotEmpty())
        if (auto id = laneParamIdForGlobal (lane, moduleType, globalId); id.isNotEmpty())
            return id;
    return globalId;
}

juce::Rectangle<int> VavavovuzFXModuleBase::dragHandleArea() const
{
    return { 0, 0, juce::jmax (getWidth() - 3 * (kButtonSize + 4) - 8, 0), kHeaderHeight };
}

juce::Rectangle<int> VavavovuzFXModuleBase::contentArea() const
{
    return getLocalBounds().withTrimmedTop (kHeaderHeight).reduced (6);
}

bool VavavovuzFXModuleBase::isOverDragHandle (juce::Point<int> point) const
{
    return ! expanded && dragHandleArea().contains (point);
}

void VavavovuzFXModuleBase::setDragHandleHover (bool shouldHover)
{
    if (dragHandleHover == shouldHover)
        return;
    dragHandleHover = shouldHover;
    repaint (dragHandleArea());
}

void VavavovuzFXModuleBase::resized()
{
    int x = getWidth() - 4;
    for (auto* b : { &removeButton, &bypassButton, &focusButton })
    {
        x -= kButtonSize;
        b->setBounds (x, (kHeaderHeight - kButtonSize) / 2, kButtonSize, kButtonSize);
        x -= 4;
    }
    titleLabel.setBounds (6, 4, juce::jmax (x - 6, 0), kHeaderHeight - 8);
    layoutContent();
}

void VavavovuzFXModuleBase::paint (juce::Graphics& g)
{
    auto& lf = getLookAndFeel();
    const auto background = lf.findColour (juce::ResizableWindow::backgroundColourId);
    const auto text = lf.findColour (juce::Label::textColourId);
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (background.brighter (0.08f));
    g.fillRoundedRectangle (bounds, 6.0f);
    g.setColour (background.brighter (dragHandleHover ? 0.3f : 0.16f));
    g.fillRoundedRectangle (getLocalBounds().removeFromTop (kHeaderHeight).toFloat(), 6.0f);
    g.setColour (background.brighter (0.4f).withAlpha (0.8f));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 6.0f, 1.0f);
    if (bypassButton.getToggleState())
    {
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRoundedRectangle (contentArea().toFloat(), 4.0f);
    }
    if (! showsTypeName)
        return;
    g.setColour (text.withAlpha (0.5f));
    g.setFont (juce::Font (13.0f));
    g.drawText (moduleType, contentArea(), juce::Justification::centred, true);
}
} // namespace Vavavovuz

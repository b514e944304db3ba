#include "ui/forge/ForgePanel.h"

#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/forge/ForgePageDefaultPalette.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

namespace OMBRIX::UI
{
namespace
{
const juce::Identifier kLiveViewProperty { "uiForgeLiveView" };

/** The Forge mark: a hexagon, point up, round a dot, centred at (27, 20). */
void drawHeaderMark (juce::Graphics& g)
{
    const juce::Colour mark { 0xd92fc8e2 };
    juce::Path hexagon;
    for (int i = 0; i < 6; ++i)
    {
        const auto angle = (float) i * juce::MathConstants<float>::twoPi / 6.0f - juce::MathConstants<float>::halfPi;
        const juce::Point<float> vertex { 27.0f + 11.5f * std::cos (angle), 20.0f + 11.5f * std::sin (angle) };
        if (i == 0)
            hexagon.startNewSubPath (vertex);
        else
            hexagon.lineTo (vertex);
    }
    hexagon.closeSubPath();
    g.setColour (mark);
    g.strokePath (hexagon, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.fillEllipse (25.0f, 18.0f, 4.0f, 4.0f);
}
} // namespace

ForgeLivePanel::ForgeLivePanel() = default;

ForgeLivePanel::~ForgeLivePanel() = default;

ForgePanel::ForgePanel (ForgePageSources pageSources) : sources (pageSources), palette (makeForgePagePalette())
{
    forgeLookAndFeel.applyPalette (palette);
    setLookAndFeel (&forgeLookAndFeel);

    addAndMakeVisible (bankGroup);
    addAndMakeVisible (incubatorGroup);
    xyPad.setCornerColours (palette.parents[0].primary, palette.parents[1].primary, palette.parents[2].primary,
                            palette.parents[3].primary);
    addAndMakeVisible (xyPad);
    addChildComponent (helpHotspot);
    addAndMakeVisible (inspectorGroup);

    addChildComponent (forgeLivePanel);
    viewSwitch.onViewChanged = [this] (bool live)
    { setForgeLiveView (live); };
    addAndMakeVisible (viewSwitch);

    setForgeLiveView ((bool) sources.parameters.state.getProperty (kLiveViewProperty, false));
}

ForgePanel::~ForgePanel()
{
    forgeLivePanel.setLookAndFeel (nullptr);
    viewSwitch.onViewChanged = nullptr;
    setLookAndFeel (nullptr);
}

void ForgePanel::setEditorLookAndFeel (CustomLookAndFeel* look)
{
    forgeLivePanel.setLookAndFeel (look);
}

void ForgePanel::applyThemePalette (const SkinPalette& skin)
{
    themePalette = skin;
    repaint();
}

void ForgePanel::setHelpHotspotVisible (bool on)
{
    helpHotspotShown = on;
    helpHotspot.setVisible (on);
    if (on)
        helpHotspot.toFront (false);
}

void ForgePanel::setForgeLiveView (bool on)
{
    forgeLiveView = on;
    auto& state = sources.parameters.state;
    // A write of the same value would still reach the host as a state change.
    if ((bool) state.getProperty (kLiveViewProperty, false) != on)
        state.setProperty (kLiveViewProperty, on, nullptr);

    forgeLivePanel.setVisible (on);
    if (on)
        forgeLivePanel.toFront (false);
    viewSwitch.setLiveSelected (on);
    viewSwitch.toFront (false);
    repaint (0, 0, getWidth(), kForgeHeaderHeight);
}

//==============================================================================
void ForgePanel::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    g.fillAll (palette.surface.background);

    const auto textWidth = juce::jmax (0, width - 28);
    if (width - 12 > 12)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x12));
        g.fillRect (12.0f, 39.0f, (float) (width - 24), 1.0f);
    }
    drawHeaderMark (g);

    g.setColour (kForgeLiveText);
    g.setFont (ombrix::makeRajdhaniFont (21.0f, juce::Font::bold));
    g.drawText ("FORGE", 48, 2, juce::jmax (0, textWidth - 34), 24, juce::Justification::centredLeft, true);
    g.setColour (kForgeLiveDimText);
    g.setFont (ombrix::makeRajdhaniFont (8.5f, juce::Font::bold));
    g.drawText (forgeLiveView ? "REALTIME MATERIAL SYNTHESIS" : "GENERATED WAVETABLE DESIGN", 49, 25, juce::jmax (0, textWidth - 35), 11,
                juce::Justification::centredLeft, true);

    if (! forgeLiveView)
        return;
    g.setColour (kForgeLiveText);
    g.setFont (ombrix::makeRajdhaniFont (13.0f, juce::Font::bold));
    g.drawText ("OSC A  /  OSC B", 14, 5, textWidth, 17, juce::Justification::centredRight, true);
    g.setColour (kForgeLiveDimText);
    g.setFont (ombrix::makeRajdhaniFont (8.5f, juce::Font::bold));
    g.drawText ("INDEPENDENT LIVE SOURCES", 14, 23, textWidth, 11, juce::Justification::centredRight, true);
}

void ForgePanel::resized()
{
    layout = layOutForgePage (getWidth(), getHeight(), false);

    forgeLivePanel.setBounds (layout.livePanel);
    viewSwitch.setBounds (layout.viewSwitch);
    viewSwitch.toFront (false);

    bankGroup.setBounds (layout.bankGroup);
    incubatorGroup.setBounds (layout.incubatorGroup);
    inspectorGroup.setBounds (layout.inspectorGroup);
    helpHotspot.setBounds (layout.helpHotspot);
    if (helpHotspotShown)
        helpHotspot.toFront (false);

    xyPad.setBounds (layout.xyPad);
}
} // namespace OMBRIX::UI

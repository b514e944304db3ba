/*
 * Places four modulation depth knobs over and around an upside-down emblem, connects them to their
 * parameters and keeps the emblem's colours in step with the editor's theme. One table supplies
 * each knob's parameter, destination, tooltip and painted label. The theme is applied once during
 * construction and then checked by a subscription, which repaints only when the theme's key has
 * changed. resized computes the knob positions and the emblem's bounds that paint relies on.
 */
#include "ui/oscillators/DeltaRoutingComponent.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/editor/EditorServices.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

namespace OMBRIX::UI
{
namespace
{
// A row's index is its Knob value: the constructor, getKnobLabel and paint all look rows up that
// way, so the table and the enum must be reordered together.
struct RouteRow
{
    const char* parameterId;
    int destination;
    const char* tooltip;
    const char* label;
};

// In construction order (Knob).
constexpr RouteRow routeRows[] = { { "FM_DEPTH_A_B", ModulationDestinations::fmAToB, "FM A->B: Main FM/PM Depth", "A-B" },
                                   { "FM_DEPTH_B_A", ModulationDestinations::fmBToA, "FM B->A: Cross-Feedback Depth", "B-A" },
                                   { "FM_DEPTH_D_A", ModulationDestinations::fmDeltaToA, "Delta->A: Modulator Injection to A", "D-A" },
                                   { "FM_DEPTH_D_B", ModulationDestinations::fmDeltaToB, "Delta->B: Modulator Injection to B", "D-B" } };
} // namespace

DeltaRoutingComponent::DeltaRoutingComponent (EditorServices& e, juce::AudioProcessorValueTreeState& state,
                                              SliderAttachmentList& sliders, ActivityClock& activity)
    : editor (e), deltaLookAndFeel (std::make_unique<DeltaLookAndFeel>())
{
    setLookAndFeel (deltaLookAndFeel.get());

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& row = routeRows[i];
        knobs[i] = std::make_unique<ModulatableKnob> (state, row.destination, -1, juce::String(), juce::String(), 0);
        auto& knob = *knobs[i];
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.setTooltip (row.tooltip);
        knob.setParameterId (row.parameterId, row.tooltip);
        // A look set on the knob itself wins over the one inherited from the panel, so the knobs
        // draw with the editor's look and not the Delta one.
        knob.setLookAndFeel (&editor.getEditorLookAndFeel());
        addAndMakeVisible (knob);
        // Without its parameter a knob stays visible but unattached. The attachments refer to the
        // knobs yet live in the caller's list, so the list must drop them before this panel is
        // destroyed.
        if (state.getParameter (row.parameterId) != nullptr)
            sliders.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, row.parameterId, knob));
    }

    setTooltip ("Flux Router: FM Matrix Controls");
    // Called directly so that the palette is ready before the first paint instead of after the
    // first tick.
    applyTheme();
    themeWatch = activity.subscribe (*this, 200, [this]
                                     { applyTheme(); });
}

DeltaRoutingComponent::~DeltaRoutingComponent()
{
    // The subscription goes first because its callback uses this panel. The look is detached
    // before it is destroyed, since the component holds only a pointer to it.
    themeWatch.reset();
    setLookAndFeel (nullptr);
    for (auto& knob : knobs)
        knob.reset();
    deltaLookAndFeel.reset();
}

juce::String DeltaRoutingComponent::getKnobLabel (Knob knob)
{
    return routeRows[(size_t) knob].label;
}

void DeltaRoutingComponent::applyTheme()
{
    const auto* entry = &editor.getActiveTheme();
    if (entry->key == themeKey)
        return;
    themeKey = entry->key;
    deltaLookAndFeel->applyTheme (*entry); // the menus the panel opens take the theme too
    deltaLookAndFeel->setPalette (deriveDeltaPalette (buildSkinPalette (*entry)));
    // The pulse is frozen at this moment, so later repaints, partial ones included, show the same
    // glow until the theme changes again.
    glowClockMs = juce::Time::getMillisecondCounter();
    repaint();
}

// Offsets are measured from the panel's middle to each knob's centre. At 200 by 200 the knobs are
// 56 wide and f is 72, which puts B-A at (100, 92), the Delta knobs at (28, 60) and (172, 60), and
// A-B at (100, 160).
void DeltaRoutingComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto c = (float) std::min (w, h);
    const auto d = (int) (0.28f * c);
    const auto e = (int) (0.5f * c);
    const auto f = (int) (0.72f * (float) e);
    const auto cx = (int) (0.5f * (float) w), cy = (int) (0.5f * (float) h);
    const auto place = [cx, cy, d] (ModulatableKnob& knob, int dx, int dy)
    { knob.setBounds (cx + dx - d / 2, cy + dy - d / 2, d, d); };

    place (getKnob (bIntoA), 0, -8);
    place (getKnob (deltaIntoA), -f, -40);
    place (getKnob (deltaIntoB), f, -40);
    place (getKnob (aIntoB), 0, f - 12);

    // The emblem takes the centred 80 percent of the shorter side: at 200 by 200 a square of 160
    // at (20, 20).
    const auto side = std::max (0.8f * c, 0.0f);
    frameBounds = { ((float) w - c) / 2.0f + 0.1f * c, ((float) h - c) / 2.0f + 0.1f * c, side, side };
}

void DeltaRoutingComponent::paint (juce::Graphics& g)
{
    {
        // Upside down: the emblem's wide edge lies at the bottom, under the A-B knob.
        juce::Graphics::ScopedSaveState saved (g);
        // The emblem is centred vertically, so the flip maps its bounds onto themselves. The scope
        // ends before the labels, which would otherwise be mirrored.
        g.addTransform (juce::AffineTransform::verticalFlip ((float) getHeight()));
        // An activity of 0.5 gives exactly the secondary accent as the glow's colour.
        deltaLookAndFeel->drawDeltaFrame (g, frameBounds, 0.5f, glowClockMs);
    }

    // A label reads on what lies under it: the emblem's display, or the page around it.
    const auto& palette = deltaLookAndFeel->getPalette();
    const auto text = palette.labelText.withAlpha (0.9f);
    const auto page = governingSkinPalette (this).surface.background;
    g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold));
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto b = knobs[i]->getBounds();
        // A box of the knob's size, moved down by half its height plus 4, centres the text 4 below
        // the knob's lower edge.
        const juce::Rectangle<int> area (b.getX(), b.getY() + b.getHeight() / 2 + 4, b.getWidth(), b.getHeight());
        // B-A sits in the middle of the emblem; the other three lie around its edges, on the page.
        const auto onEmblem = (Knob) i == bIntoA;
        g.setColour (readableOn (text, onEmblem ? palette.insetBottom : page));
        g.drawText (routeRows[i].label, area, juce::Justification::centred, false);
    }
}
} // namespace OMBRIX::UI

/*
 * Frames from the activity clock drive the master strip. Each tick pulls the published levels into
 * local display values, eases the shield towards its target and compares a snapshot of what is
 * drawn with the previous one, so that repaints follow visible change. Mouse handlers and buttons
 * mostly set flags such as shieldClosed and clipLatched, which the next tick or paint picks up. A
 * mode change closes the shield first and swaps the content from a delayed call, and setVisualMode
 * then opens the shield again. The child components' bounds and the areas used for drawing and hit
 * tests come from resized.
 */
#include "ui/editor/masterstrip/MasterReactorPanel.h"

#include "engine/EngineSettings.h"
#include "processor/telemetry/DisplayTelemetry.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/oscillators/HyperUnisonViz.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kFrameIntervalMs = 16;
// About 18 frames fit into this delay. At the closing rate of 0.18 per frame a shield that starts
// open is then about 97% shut, so the swap happens out of sight.
constexpr int kModeSwitchDelayMs = 300;
// At 16 ms per frame, a fall from 0 to -60 dB takes 30 frames, about half a second.
constexpr float kMeterFallDbPerTick = 2.0f;
constexpr float kMeterFloorDb = -60.0f;

float gainOf (float db)
{
    // Levels at or below -100 dB, the value the meter uses for silence, give exactly 0 rather than
    // a tiny gain; -20 dB gives 0.1.
    return db > -100.0f ? std::pow (10.0f, db / 20.0f) : 0.0f;
}
} // namespace

MasterReactorPanel::MasterReactorPanel (const MasterReactorSources& s, ActivityClock& clock, juce::AudioProcessorValueTreeState& state,
                                        SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes,
                                        ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons), sources (s), activity (clock)
{
    addAndMakeVisible (masterKnob);
    masterKnob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    masterKnob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    masterKnob.setLookAndFeel (&knobLook);
    // The attachment refers to masterKnob, so the list must drop it while the knob still exists.
    sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameterState, "MASTER_LEVEL", masterKnob));

    masterLabel.setText ("MASTER", juce::dontSendNotification);
    masterLabel.setJustificationType (juce::Justification::centred);
    masterLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha ((juce::uint8) 178));
    masterLabel.setFont (ombrix::makeRajdhaniFontKerned (10.0f, juce::Font::bold, 0.18f));
    // Clicks on the caption fall through to the panel, so a right click there still opens the
    // menu.
    masterLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (masterLabel);

    for (auto* button : { &macroButton, &shieldButton })
    {
        addAndMakeVisible (*button);
        button->setButtonText ({});
        button->setLookAndFeel (&stealthLook);
    }
    macroButton.setTooltip ("Expand Macro Matrix");
    macroButton.onClick = [this]
    {
        if (onToggleMacroPanel)
            onToggleMacroPanel();
    };
    shieldButton.setTooltip ("Toggle Shield");
    shieldButton.onClick = [this]
    { shieldClicked(); };

    // The readout follows the pointer over the knob and the buttons too.
    for (juce::Component* child : { (juce::Component*) &masterKnob, (juce::Component*) &macroButton, (juce::Component*) &shieldButton })
        child->addMouseListener (this, false);

    refreshMenuTheme();
    frames = activity.subscribe (*this, kFrameIntervalMs, [this]
                                 { tick(); });
}

MasterReactorPanel::~MasterReactorPanel()
{
    for (juce::Component* child : { (juce::Component*) &masterKnob, (juce::Component*) &macroButton, (juce::Component*) &shieldButton })
        child->removeMouseListener (this);
    // The looks are members of this panel, so the children let go of them before any member is
    // destroyed.
    masterKnob.setLookAndFeel (nullptr);
    macroButton.setLookAndFeel (nullptr);
    shieldButton.setLookAndFeel (nullptr);
    // The frame callback captures this, so it is ended before the members it reads go away.
    frames.reset();
}

//==============================================================================
void MasterReactorPanel::setThemeKey (const juce::String& key)
{
    themeKey = key;
    refreshMenuTheme();
    repaint();
}

void MasterReactorPanel::refreshMenuTheme()
{
    // An unknown key falls back to the first registry entry, so the registry must not be empty.
    const auto* entry = findThemeByKey (themeKey);
    menuLook.applyTheme (entry != nullptr ? *entry : getThemeRegistry().front());
}

// Only reports the choice; themeKey stays as it is until setThemeKey is called.
void MasterReactorPanel::selectTheme (const juce::String& key)
{
    const auto* entry = findThemeByKey (key);
    if (entry == nullptr || entry->overlayOnly)
        return;
    if (onThemeKeyChosen)
        onThemeKeyChosen (entry->key);
    else if (onThemeIdChosen)
        onThemeIdChosen (entry->id);
}

void MasterReactorPanel::toggleEtchedSkin()
{
    etchedSkin = ! etchedSkin;
    resized();
    repaint();
}

//==============================================================================
void MasterReactorPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    fullArea = { 0, 0, W, H };
    if (visualiser != nullptr)
    {
        visualiser->setBounds (0, 0, W, H);
        visualiser->toBack();
    }

    // Height is handed out from the bottom up: the MACROS strip first, then the knob, the header
    // and last the meter. For 100 x 400, e is 88 and c is 388; the strip starts at y 376, the knob
    // area at 312, and the meter runs from 40 to 310. The jmax and jmin calls keep sizes from
    // going negative in a tiny panel.
    const auto e = juce::jmax (0, W - 12);
    const auto c = juce::jmax (0, H - 12);
    const auto stripHeight = juce::jmin (18, c);
    bottomStrip = { 6, 6 + c - stripHeight, e, stripHeight };
    macroButton.setBounds (10, bottomStrip.getY(), juce::jmax (0, e - 8), stripHeight);

    const auto d = c - stripHeight;
    const auto t = juce::jmin (64, d);
    knobArea = { 6, 6 + d - t, e, t };
    const auto header = juce::jmin (30, juce::jmax (0, d - t));
    meterArea = { 6, 6 + header + 4, e, juce::jmax (0, (d - t - header - 4) - 2) };

    // For a width of 100 both cases give x = 38, so the etched skin only lowers the glyph by one
    // pixel.
    shieldButtonArea = etchedSkin ? juce::Rectangle<int> (e / 2 - 6, 6, 24, 24) : juce::Rectangle<int> (W / 2 - 12, 5, 24, 24);
    shieldButton.setBounds (shieldButtonArea);

    auto knob = knobArea.reduced (6, 4);
    knob.setWidth (juce::jmax (0, knob.getWidth()));
    knob.setHeight (juce::jmax (0, knob.getHeight()));
    masterLabel.setBounds (knob.removeFromBottom (juce::jmin (16, knob.getHeight())));
    // The knob is the largest centred square that fits above its caption, at most 52 pixels. A 64
    // pixel knob area leaves 56 after the inset and 40 after the caption, so the side is 40 if the
    // width allows.
    const auto side = juce::jmin (knob.getWidth(), knob.getHeight(), 52);
    masterKnob.setBounds (knob.getX() + (knob.getWidth() / 2 - side / 2), knob.getY() + (knob.getHeight() / 2 - side / 2), side, side);
}

//==============================================================================
void MasterReactorPanel::tick()
{
    if (visualMode == HyperFluxCore && visualiser != nullptr)
        feedVisualiser();

    const auto& settings = sources.settings;
    // The latch is only ever set here, so a short clip stays visible until the user clicks the
    // meter.
    if (settings.clipped.load (std::memory_order_relaxed))
        clipLatched = true;

    const std::array<float, 2> rms { settings.rmsLevelLeftDb.load (std::memory_order_relaxed), settings.rmsLevelRightDb.load (std::memory_order_relaxed) };
    for (size_t side = 0; side < 2; ++side)
    {
        const auto shown = displayedLevelDb[side];
        // A rise shows at once, a fall is limited per frame: shown -10 with a new level of -30
        // gives -12. Anything that ends below -60 snaps to -100, so no segment is lit by it.
        auto level = rms[side] >= shown ? rms[side] : juce::jmax (shown - kMeterFallDbPerTick, rms[side]);
        displayedLevelDb[side] = level < kMeterFloorDb ? -100.0f : level;
    }
    peakHoldDb = { settings.peakLevelLeftDb.load (std::memory_order_relaxed), settings.peakLevelRightDb.load (std::memory_order_relaxed) };

    float target = 0.0f;
    // The closed shield aims at 1. Over the visualiser it breathes between 0.04 and 0.06,
    // otherwise it opens fully. Each frame covers a fixed share of the remaining distance, more
    // when closing than when opening.
    if (shieldClosed)
        target = 1.0f;
    else if (visualMode == HyperFluxCore)
        target = 0.05f + 0.01f * (float) std::sin (0.85 * activity.getAnimationSeconds());
    shieldAmount += (target - shieldAmount) * (target > shieldAmount ? 0.18f : 0.1f);

    const auto now = currentDrawnState();
    if (! (now == drawnState))
    {
        // A meter that moves repaints the segments that changed, not the strip round them.
        if (now.differsBeyondTheMeter (drawnState))
            repaint();
        else
            repaint (changedSegmentRows (drawnState, now));
        drawnState = now;
        ++repaintCount;
    }
}

MasterReactorPanel::DrawnState MasterReactorPanel::currentDrawnState() const
{
    DrawnState s;
    // With the visualiser showing, the bits stay 0, so level changes cause no repaint of the
    // panel.
    if (visualMode == PlasmaMeter)
        for (int side = 0; side < 2; ++side)
            for (int g = 0; g < 64; ++g)
                if (isSegmentLit (side, g))
                    s.litSegments[(size_t) side] |= std::uint64_t { 1 } << g;
    s.clip = clipLatched;
    // Shield steps too small to move a pixel are not redrawn.
    s.shield = std::round (shieldAmount * 1000.0f) / 1000.0f;
    // The pointer position is part of the string, so the readout is redrawn when it has to move
    // even if its text is the same.
    if (floatingHud && hovering && ! shieldClosed && shieldAmount < 0.01f)
        s.hud = floatingHudText() + ":" + juce::String (mouseX) + "," + juce::String (mouseY);
    return s;
}

// The columns are 10 pixels wide with a 4 pixel gap around the centre line. Segments count up from
// the bottom and fill 70% of their row: an inner height of 256 gives rows of 4 and segments of
// 2.8.
juce::Rectangle<float> MasterReactorPanel::segmentBounds (int side, int g) const
{
    const auto area = meterArea.toFloat().reduced (2.0f);
    const auto f = area.getHeight() / 64.0f;
    const auto x = area.getX() + area.getWidth() * 0.5f + (side == 0 ? -12.0f : 2.0f);
    return { x, area.getBottom() - (float) (g + 1) * f, 10.0f, juce::jmax (0.7f * f, 0.5f) };
}

juce::Rectangle<int> MasterReactorPanel::changedSegmentRows (const DrawnState& from, const DrawnState& to) const
{
    // XOR leaves the bits that differ on either side. If only segments 20 to 22 of the left column
    // changed, rows 20 to 22 of both columns are repainted. The zero check also guards the loops
    // below, which need at least one set bit to stop.
    const auto changed = (from.litSegments[0] ^ to.litSegments[0]) | (from.litSegments[1] ^ to.litSegments[1]);
    if (changed == 0)
        return {};
    int lowest = 0, highest = 63;
    while (((changed >> lowest) & 1u) == 0)
        ++lowest;
    while (((changed >> highest) & 1u) == 0)
        --highest;
    // Each segment's glow reaches a pixel to either side of its column.
    return segmentBounds (0, highest).getUnion (segmentBounds (1, lowest)).expanded (1.0f).getSmallestIntegerContainer();
}

void MasterReactorPanel::feedVisualiser()
{
    const auto& settings = sources.settings;
    const auto& osc1 = sources.telemetry.getOscillatorVisualTelemetry (0);
    const auto& osc2 = sources.telemetry.getOscillatorVisualTelemetry (1);

    OscillatorVisualState state;
    // Both sides at -20 dB give 0.75 * 0.2 = 0.15; both at 0 dB would give 1.5 and are held at 1.
    state.level = juce::jmin (1.0f, 0.75f * (gainOf (settings.rmsLevelLeftDb.load()) + gainOf (settings.rmsLevelRightDb.load())));
    state.cutoffHz = 20000.0f;
    state.fmAmount = osc1.fmDepth.load (std::memory_order_relaxed);
    state.warpAmount = osc1.warpAmount.load (std::memory_order_relaxed);
    state.unisonVoices = osc1.unisonVoices.load (std::memory_order_relaxed);
    // The wider spread of the two oscillators is shown, while the other values come from the first
    // one alone.
    state.unisonSpread = juce::jmax (osc1.unisonSpread.load (std::memory_order_relaxed), osc2.unisonSpread.load (std::memory_order_relaxed));
    visualiser->setUnisonState (state);
}

bool MasterReactorPanel::isSegmentLit (int side, int g) const noexcept
{
    const auto level = displayedLevelDb[(size_t) side];
    const auto peak = peakHoldDb[(size_t) side];
    const auto L = segmentLevelDb (g);
    // The top segment is left out because the level alone never lights it; it takes the clip latch
    // or a peak.
    if (g < 63 && level >= L)
        return true;
    if (g == 63 && clipLatched)
        return true;
    // Segments are about 0.95 dB apart and the peak window is about 1.43 dB, so a peak marker
    // covers one or two segments. A peak of -20 dB lights 42 and 41, one of -20.2 dB only 41.
    return L <= peak && peak < L + 10.0f / 7.0f;
}

//==============================================================================
void MasterReactorPanel::mouseMove (const juce::MouseEvent& event)
{
    // Events forwarded from the knob and the buttons carry that child's coordinates, so they are
    // converted to the panel's.
    const auto e = event.getEventRelativeTo (this);
    mouseX = e.x;
    mouseY = e.y;
    hovering = true;
    repaint();
}

void MasterReactorPanel::mouseExit (const juce::MouseEvent&)
{
    // Moving onto the knob or a button also ends up here; the next move over that child turns
    // hovering on again.
    hovering = false;
    repaint();
}

void MasterReactorPanel::mouseDown (const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo (this);
    if (e.mods.isRightButtonDown())
    {
        showSettingsMenu();
        return;
    }
    if (meterArea.contains (e.getPosition()) && visualMode == PlasmaMeter && clipLatched)
    {
        clipLatched = false;
        // The published flag has to be reset as well, or the next tick would latch the clip again.
        if (sources.clearOutputClip != nullptr)
            sources.clearOutputClip();
        repaint();
    }
}

//==============================================================================
void MasterReactorPanel::setVisualMode (int mode)
{
    visualMode = mode;
    visualiser.reset();

    if (mode == HyperFluxCore)
    {
        // The colours are picked once, when the visualiser is created.
        const auto& skin = skinPaletteFor (this);
        visualiser = std::make_unique<HyperUnisonViz> (activity);
        if (skin.isLight())
            visualiser->setOverrideColours (skin.strip[7].getARGB(), skin.strip[8].getARGB());
        else
            visualiser->setOverrideColours (0xffff8c00, 0xff1ca3f7);
        visualiser->setFrameless (true);
        visualiser->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*visualiser);
        // No resize follows a mode change, so the new child gets its bounds here, and it goes
        // behind the knob and buttons.
        visualiser->setBounds (0, 0, getWidth(), getHeight());
        visualiser->toBack();
    }

    shieldClosed = false;
    repaint();
}

void MasterReactorPanel::shieldClicked()
{
    if (visualMode == HyperFluxCore)
    {
        // The visualiser cannot be shut behind the shield: closing returns the strip to the meter.
        shieldClosed = true;
        juce::Timer::callAfterDelay (kModeSwitchDelayMs, [safe = juce::Component::SafePointer<MasterReactorPanel> (this)]
                                     {
                                         if (safe != nullptr)
                                             safe->setVisualMode (PlasmaMeter); });
        return;
    }
    shieldClosed = ! shieldClosed;
}

void MasterReactorPanel::requestVisualMode (int mode)
{
    // Without this, choosing the current mode would shut and reopen the shield and rebuild a
    // running visualiser.
    if (visualMode == mode)
        return;
    shieldClosed = true;
    juce::Timer::callAfterDelay (kModeSwitchDelayMs, [safe = juce::Component::SafePointer<MasterReactorPanel> (this), mode]
                                 {
                                     if (safe != nullptr)
                                         safe->setVisualMode (mode); });
}
} // namespace OMBRIX::UI

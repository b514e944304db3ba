/*
 * Wires the sampler page together and keeps the bays, the dock and the toggles in agreement.
 * Button clicks, keys, bay activation and dock requests that pick an oscillator all end in
 * showOscillator, which pushes the choice outwards; the snap state travels the same way from
 * buttonClicked. A subscription on the activity clock drives timerCallback, so it has to end
 * before the bays and the dock are destroyed. resized and paintSurface compute the same header
 * geometry separately, sharing only titleZoneFor, so their constants have to change together.
 */
#include "ui/sampleeditor/SampleEditorPanel.h"

#include "ui/common/Fonts.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/PitchTimeControls.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/sampleeditor/SampleDockSlot.h"
#include "ui/sampleeditor/SampleEditorBay.h"

namespace OMBRIX::UI
{
namespace
{
// The title zone of the header: it starts right of SAMPLER and gives up to 432 px of the rest
// to the right-hand buttons.
struct TitleZone
{
    int a = 0, r = 0;
    // Right edge of the title zone in panel coordinates. While r is 432 or less the title gets no
    // width and the zone ends at a + 32.
    int end() const noexcept { return a + 32 + (r - juce::jmin (r, 432)); }
};

// Takes the width inside the margins, not the panel's full width. For w = 1000, t is 972, a is 122
// and r is 850, so end() gives 122 + 32 + 418 = 572.
TitleZone titleZoneFor (int w)
{
    const auto t = juce::jmax (w - 28, 0);
    const auto a = juce::jmin (t, 122);
    return { a, t - a };
}
} // namespace

SampleEditorPanel::SampleEditorPanel (const SampleEditorSources& sources, juce::AudioProcessorValueTreeState& state,
                                      ActivityClock& clock, std::unique_ptr<SampleDockSlot> dockSlot)
    : parameterState (state), activity (clock), dock (std::move (dockSlot))
{
    setWantsKeyboardFocus (true);

    // The destructor walks the same list to undo the listener and the look, so a button added here
    // belongs there too.
    for (auto* b : std::initializer_list<juce::Button*> { &samplerButton, &closeButton, &oscAButton, &oscBButton, &snapButton, &fitButton })
    {
        addAndMakeVisible (*b);
        b->addListener (this);
        styleChromeButton (look, *b, b == &oscAButton || b == &oscBButton);
    }
    closeButton.setTooltip ("Close the sample editor");
    snapButton.setTooltip ("Snap the markers you drag to the nearest zero crossing, so edits do not click");
    fitButton.setTooltip ("Fit the whole sample in view");
    snapButton.setClickingTogglesState (true);
    // Matches the initial value of snap; without a notification, buttonClicked does not run while
    // the bays are still null.
    snapButton.setToggleState (true, juce::dontSendNotification);

    for (int i = 0; i < 2; ++i)
    {
        // Bays are indexed from 0 but oscillators count from 1: bay 0 edits oscillator 1.
        bays[i] = std::make_unique<SampleEditorBay> (sources, parameterState, i + 1, activity);
        addAndMakeVisible (*bays[i]);
        bays[i]->onActivated = [this] (int oscillator)
        { showOscillator (oscillator); };
    }

    // The dock is optional, so each use of it in this class is guarded by a null check.
    if (dock != nullptr)
    {
        addAndMakeVisible (*dock);
        dock->onCollapsedChanged = [this] (bool)
        {
            // The dock's width depends on its collapsed state, and the bays take what it leaves,
            // so a full layout is needed.
            resized();
            repaint();
        };
        dock->onOscillatorRequested = [this] (int oscillator)
        { showOscillator (oscillator); };
    }
    syncDockSnap();

    helpHotspot = std::make_unique<FeatureHelpHotspot> ("help.sample", juce::String());
    // Added hidden; it appears only through setHelpHotspotVisible.
    addChildComponent (*helpHotspot);

    // Has to come after the bays are built, because showOscillator dereferences both without a
    // check.
    showOscillator (1);
}

SampleEditorPanel::~SampleEditorPanel()
{
    // The teardown order matters. Gestures end while the bays and the parameter state are still
    // there, then the subscription goes so that no tick can reach a destroyed bay. Hiding the
    // panel next runs visibilityChanged with live bays, letting them update their grain interest,
    // and only then are the children released.
    for (auto& bay : bays)
        bay->cancelActiveGesture();
    refresh.reset();
    setVisible (false);
    for (auto* b : std::initializer_list<juce::Button*> { &samplerButton, &closeButton, &oscAButton, &oscBButton, &snapButton, &fitButton })
    {
        b->removeListener (this);
        b->setLookAndFeel (nullptr);
    }
    helpHotspot.reset();
    dock.reset();
    for (auto& bay : bays)
        bay.reset();
}

void SampleEditorPanel::setHelpHotspotVisible (bool on)
{
    // Stored apart from the component's own visibility because resized reads it to bring the
    // hotspot to the front again.
    helpHotspotShown = on;
    if (helpHotspot == nullptr)
        return;
    helpHotspot->setVisible (on);
    if (on)
        helpHotspot->toFront (false);
}

void SampleEditorPanel::closePanel()
{
    for (auto& bay : bays)
        bay->cancelActiveGesture();
    refresh.reset();
    setVisible (false);
}

// Unlike closePanel, this leaves the panel's visibility alone and the bays alive.
void SampleEditorPanel::prepareForDestruction()
{
    refresh.reset();
    for (auto& bay : bays)
        bay->getPitchTimeControls().prepareForDestruction();
}

void SampleEditorPanel::visibilityChanged()
{
    // The bays hear nothing of their parent's visibility: the voices' grain frames are wanted only
    // while a bay shows.
    for (auto& bay : bays)
        if (bay != nullptr)
            bay->updateGrainInterest();
}

// The callback captures this, so the subscription must not outlive the panel. The interval is kept
// only for getRefreshInterval to report.
void SampleEditorPanel::startRefresh (int intervalMs)
{
    refreshIntervalMs = intervalMs;
    refresh = activity.subscribe (
        *this, intervalMs, [this]
        { timerCallback(); },
        kRestRefreshMs);
}

void SampleEditorPanel::showOscillator (int oscillator)
{
    shownOscillator = juce::jlimit (1, 2, oscillator);
    bays[0]->setSelected (shownOscillator == 1);
    bays[1]->setSelected (shownOscillator == 2);
    // The dock is touched only on a real change. Its snapshot is synced at once, so it does not
    // show the previous oscillator's sample until the next tick.
    if (dock != nullptr && dock->getShownOscillator() != shownOscillator)
    {
        dock->setShownOscillator (shownOscillator);
        dock->syncSampleSnapshot();
        dock->repaint();
    }
    // A click flips the clicked button's own toggle before buttonClicked runs. Setting both states
    // here restores the pair: clicking OSC A while it is selected turns it off, and this turns it
    // on again. Notifications stay off, as they would call back into this method.
    oscAButton.setClickingTogglesState (true);
    oscBButton.setClickingTogglesState (true);
    oscAButton.setToggleState (shownOscillator == 1, juce::dontSendNotification);
    oscBButton.setToggleState (shownOscillator == 2, juce::dontSendNotification);
    repaint();
}

void SampleEditorPanel::timerCallback()
{
    for (auto& bay : bays)
        bay->syncSampleSnapshot();
    if (dock != nullptr)
        dock->syncSampleSnapshot();
}

void SampleEditorPanel::syncDockSnap()
{
    if (dock != nullptr && dock->getSnapToZero() != snap)
    {
        dock->setSnapToZero (snap);
        dock->repaint();
    }
}

void SampleEditorPanel::requestClose()
{
    if (onClose)
        onClose();
    else
        closePanel();
}

bool SampleEditorPanel::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        requestClose();
        return true;
    }
    // Falls back to the key code when the press carries no character. Lower-casing makes both
    // forms match: key code 65 ('A') becomes 'a'. Unhandled keys return false, so JUCE can offer
    // them to other components.
    const auto typed = key.getTextCharacter() != 0 ? key.getTextCharacter() : (juce::juce_wchar) key.getKeyCode();
    switch (juce::CharacterFunctions::toLowerCase (typed))
    {
        case 'a': showOscillator (1); return true;
        case 'b': showOscillator (2); return true;
        case 'f': fitButton.triggerClick(); return true;
        default: return false;
    }
}

void SampleEditorPanel::buttonClicked (juce::Button* b)
{
    if (b == &samplerButton || b == &closeButton)
        requestClose();
    else if (b == &oscAButton)
        showOscillator (1);
    else if (b == &oscBButton)
        showOscillator (2);
    else if (b == &fitButton)
    {
        // Fits both bays, not just the selected one.
        for (auto& bay : bays)
            bay->fitView();
    }
    else if (b == &snapButton)
    {
        // The button has already toggled itself by now, so its state is read rather than inverted.
        snap = snapButton.getToggleState();
        for (auto& bay : bays)
            bay->getWaveformEditor().setSnapToZero (snap);
        syncDockSnap();
    }
}

void SampleEditorPanel::resized()
{
    // Every size below is clamped at zero, so a tiny or not yet sized panel gives empty bounds
    // instead of negative ones.
    const auto W = juce::jmax (getWidth() - 36, 0);
    const auto H = juce::jmax (getHeight() - 24, 0);
    const auto headerH = juce::jmin (H, 46);
    const auto buttonH = juce::jmax (headerH - 16, 0);

    // Each button is 4 px narrower than its cell, which leaves the gap to its neighbour.
    const auto place = [buttonH] (juce::Component& c, int x, int cell)
    { c.setBounds (x, 20, juce::jmax (cell - 4, 0), buttonH); };

    const auto samplerCell = juce::jmin (W, 112);
    place (samplerButton, 20, samplerCell);

    // The right-hand group is cut from the right end leftwards, each cell or gap taking what is left.
    auto left = W - samplerCell;
    auto x = 20 + W;
    const auto take = [&left, &x] (int size)
    {
        // Once left runs out, later cells get zero width. OSC A comes last in the list, so it is
        // the first to shrink.
        const auto got = juce::jmin (size, left);
        left -= got;
        x -= got;
        return got;
    };
    struct Cell
    {
        juce::Component* button;
        int size;
    };
    // Listed from right to left; a null button is a plain gap. The sizes add up to 372, so with W
    // = 1000 OSC A starts at 20 + 1000 - 372 = 648.
    const Cell cells[] = { { &closeButton, 38 }, { nullptr, 8 }, { &fitButton, 54 }, { nullptr, 6 }, { &snapButton, 106 }, { nullptr, 14 }, { &oscBButton, 70 }, { nullptr, 6 }, { &oscAButton, 70 } };
    for (const auto& cell : cells)
    {
        const auto got = take (cell.size);
        if (cell.button != nullptr)
            place (*cell.button, x, got);
    }

    const auto zone = titleZoneFor (W);
    if (helpHotspot != nullptr)
    {
        const auto oscX = oscAButton.getX();
        // Centres the 24 px hotspot between title and OSC A: with W = 1000 that is (572 + 648) / 2
        // - 12 = 598. With W = 500 the zone ends at 154 and OSC A starts at 148, so the hotspot
        // gets empty bounds.
        helpHotspot->setBounds (oscX > zone.end() ? juce::Rectangle<int> ((zone.end() + oscX) / 2 - 12, headerH / 2, 24, 24)
                                                  : juce::Rectangle<int>());
        if (helpHotspotShown)
            helpHotspot->toFront (false);
    }

    const auto r0 = H - headerH;
    const auto g1 = juce::jmin (r0, 10);
    const auto top = headerH + 12 + g1;
    // Holds back up to 28 px under the bays for the strip that paintSurface draws. At a height of
    // 700, H is 676, r0 is 630, top is 68 and R is 592, so the bays end at 660 and the strip
    // starts at 666.
    const auto R = juce::jmax ((r0 - g1) - juce::jmin (r0 - g1, 28), 0);

    const auto dw = dock == nullptr ? 0 : juce::jmin (dock->isCollapsed() ? SampleDockSlot::kCollapsedWidth : SampleDockSlot::kOpenWidth, W);
    if (dock != nullptr)
        dock->setBounds (18 + W - dw, top, dw, R);

    // The 10 px gap is taken off even without a dock.
    const auto bw = juce::jmax ((W - dw) - juce::jmin (W - dw, 10), 0);
    // Two equal bays around a 10 px gap: R = 592 gives 291 + 10 + 291. The second bay takes the
    // remainder, so an odd pixel goes to it.
    const auto h1 = juce::jmax (juce::jmin ((R - 10) / 2, R), 0);
    const auto g = juce::jmin (R - h1, 10);
    bays[0]->setBounds (18, top, bw, h1);
    bays[1]->setBounds (18, top + h1 + g, bw, juce::jmax (R - h1 - g, 0));
}

void SampleEditorPanel::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    // The surface changes only with the size and the theme: it is drawn once into an image and laid
    // down whole on every later paint.
    surface.draw (g, *this, (std::uint64_t) surfaceKey(), [this] (juce::Graphics& image)
                  { paintSurface (image); });
}

// The key has to cover whatever paintSurface draws from; an input left out would keep a stale
// image on screen. A colour entry outside 21 to 48, or entry 44, needs adding here before the
// surface uses it.
juce::int64 SampleEditorPanel::surfaceKey() const
{
    // FNV-1a over the size, the skin's lightness and every chrome colour the surface uses.
    std::uint64_t h = 0x14650fb0739d0383ull;
    // Folds in each value whole, not byte by byte, and relies on unsigned wrap-around. The order
    // of the calls affects the result.
    const auto mix = [&h] (std::uint64_t v)
    {
        h ^= v;
        h *= 0x100000001b3ull;
    };
    mix ((std::uint64_t) getWidth());
    mix ((std::uint64_t) getHeight());
    mix (chromeIsLight() ? 1u : 0u);
    for (int entry = 21; entry <= 48; ++entry)
        if (entry != 44)
            mix (chromeColour (entry).getARGB());
    // Strength counts in thousandths, so a smaller change may keep the cached image.
    mix ((std::uint64_t) juce::roundToInt (chromeStrength() * 1000.0f));
    return (juce::int64) h;
}

// Paints from back to front: background, bezel, field, mesh, header frame, titles, bottom strip.
// It may read only state that surfaceKey covers, since it does not run on every paint.
void SampleEditorPanel::paintSurface (juce::Graphics& g) const
{
    const bool light = chromeIsLight();
    const auto width = (float) getWidth(), height = (float) getHeight();
    const auto W = (float) juce::jmax (getWidth() - 36, 0);
    const auto headerH = (float) juce::jmin (juce::jmax (getHeight() - 24, 0), 46);
    const auto fw = juce::jmax (width - 26, 0.0f), fh = juce::jmax (height - 26, 0.0f);

    juce::ColourGradient background;
    if (light)
    {
        background = { chromeColour (39), width / 2, 0, chromeColour (40), width / 2, height, false };
        background.addColour (0.44, chromeColour (39).interpolatedWith (chromeColour (40), 0.28f));
    }
    else
    {
        background = { chromeColour (21), width / 2, 0, chromeColour (22), width / 2, height, false };
        background.addColour (0.36, atAlpha (chromeColour (23), 0.92f));
        background.addColour (0.78, chromeColour (21));
    }
    g.setGradientFill (background);
    g.fillAll();

    drawChromeBezel (g, { 5, 5, juce::jmax (width - 10, 0.0f), juce::jmax (height - 10, 0.0f) }, 15, 0.92f);

    const juce::Rectangle<float> field (13, 13, fw, fh);
    juce::ColourGradient fieldFill;
    if (light)
    {
        fieldFill = { chromeColour (41), 0, 13, chromeColour (42), 0, 13 + fh, false };
        fieldFill.addColour (0.52, atAlpha (chromeColour (46), 0.92f));
    }
    else
    {
        fieldFill = { chromeColour (24).darker (0.08f), 0, 13, chromeColour (21).darker (0.08f), 0, 13 + fh, false };
        fieldFill.addColour (0.52, atAlpha (chromeColour (22), 0.96f));
    }
    g.setGradientFill (fieldFill);
    g.fillRoundedRectangle (field, 12);
    if (light)
    {
        g.setColour (atAlpha (chromeColour (43), 0.28f));
        g.drawRoundedRectangle (13.5f, 13.5f, fw - 1, fh - 1, 12, 1);
    }

    drawHexMesh (g, { 17, 17, juce::jmax (fw - 8, 0.0f), juce::jmax (fh - 8, 0.0f) }, chromeStrength(), 16);

    g.setColour (atAlpha (chromeColour (38), light ? 0.18f : 0.42f));
    g.drawRoundedRectangle (14, 15, juce::jmax (fw - 2, 0.0f), juce::jmax (fh - 2, 0.0f), 11, 1);

    drawGlowFrame (g, { 18, 12, W, headerH }, chromeColour (29), false, 9, 0.82f);
    g.setColour (atAlpha (chromeColour (29), 0.12f));
    // Runs just inside the header frame, one pixel above its bottom edge.
    g.drawLine (138, headerH + 11, W - 32, headerH + 11, 1);

    const auto zone = titleZoneFor ((int) W);
    const auto zoneX = zone.a + 34;
    // Same cut as TitleZone::end, less 4 px: 414 for W = 1000, and 0 once r is 432 or less.
    const auto zoneW = juce::jmax (zone.r - juce::jmin (zone.r, 432) - 4, 0);
    const auto inner = juce::jmax ((int) headerH - 8, 0);
    // The title takes up to 25 px and the subtitle the rest: a full header has inner = 38, split
    // into 25 and 13.
    const auto s = juce::jmin (inner, 25);
    g.setFont (ombrix::makeRajdhaniFont (21.0f, juce::Font::plain));
    g.setColour (chromeColour (light ? 48 : 34));
    g.drawFittedText ("SAMPLER EDITOR", zoneX, 16, zoneW, s, juce::Justification::centredLeft, 1, 0.82f);
    g.setFont (ombrix::makeRajdhaniFont (10.5f, juce::Font::bold));
    g.setColour (atAlpha (chromeColour (30), 0.82f));
    g.drawFittedText ("DUAL SAMPLE ENGINE", zoneX, 16 + s, zoneW, inner - s, juce::Justification::centredLeft, 1, 0.9f);

    const auto hb = juce::jmax (height - 20, 0.0f);
    const auto sh = juce::jmin (hb, 24.0f);
    // Keeps the strip's bottom 10 px above the panel's edge; a short panel shrinks the strip
    // instead of moving it off the top.
    const auto y = hb - sh + 10;
    g.setColour (light ? atAlpha (chromeColour (46), 0.66f) : atAlpha (chromeColour (38), 0.26f));
    g.fillRoundedRectangle (18, y, W, sh, 7);
    g.setColour (light ? atAlpha (chromeColour (43), 0.18f) : atAlpha (chromeColour (31), 0.065f));
    g.drawLine (30, y + 1, W + 6, y + 1, 1);
}
} // namespace OMBRIX::UI

/*
 * Lets the user pick one slot's engine and live mode, and shows the material that engine renders.
 * User actions change the state through the coordinator and then have the panel re-read it, so the
 * controls end up showing stored state rather than the click. Previews take a separate path:
 * requestPreview() asks for one using the lastSent record, and a later tick() takes the result
 * into the preview member, to which the wave and terrain views hold bare pointers. For an unknown
 * engine id refresh() clears those pointers and tick() returns at once.
 */
#include "ui/forge/ForgeLiveSourceSection.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "processor/UiSettings.h"
#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/forge/ForgeLivePanel.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
bool terrainAnimated()
{
    return getUiSettingsFile().getBoolValue ("forgeLiveTerrainAnimated", true);
}

/** The colour with red, green and blue scaled by the factor, truncated; alpha kept. */
juce::Colour darkened (juce::Colour c, float factor)
{
    // The factor has to stay within 0 to 1, since a product above 255 would not fit the uint8. For
    // example, 200 at 0.6666667 gives 133.33 and is stored as 133.
    const auto scale = [factor] (juce::uint8 v)
    { return (juce::uint8) ((float) v * factor); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}

/** Visible itself and up every parent. */
bool visibleUpTheChain (const juce::Component& c)
{
    // Unlike isShowing(), this does not ask for a native window, only for the visible flag of the
    // component and its ancestors.
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (! p->isVisible())
            return false;
    return true;
}
} // namespace

ForgeLiveSourceSection::ForgeLiveSourceSection (ForgeLivePanel& owner, int slotIndex)
    : panel (owner), slot (slotIndex), slotColour (forgeLiveSlotColour (slotIndex)), mandala (owner.getActivity()),
      atlasView (owner.getActivity())
{
    faderLook.accent = slotColour;

    mandala.setPulseMode (0);
    mandala.setStyleVariant (0);
    mandala.setDetailMode (0);
    mandala.setFixedColours (slotColour, darkened (slotColour, 0.6666667f));
    // Clicks on the mandala fall through to the section, as it is only a display.
    mandala.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (mandala);

    liveToggle.accent = slotColour;
    liveToggle.setTooltip (liveTooltip());
    liveToggle.onClick = [this]
    { toggleLive(); };
    addAndMakeVisible (liveToggle);

    engineBox.setLookAndFeel (&faderLook);
    populateEngineBox();
    engineBox.setTextWhenNothingSelected ("Select engine");
    engineBox.onChange = [this]
    { engineChosen(); };
    addAndMakeVisible (engineBox);

    const char* const names[] = { "WAVE", "TERRAIN", "ATLAS" };
    for (int i = 0; i < (int) viewButtons.size(); ++i)
    {
        auto& button = viewButtons[(size_t) i];
        button.setButtonText (names[i]);
        button.setLookAndFeel (&faderLook);
        // A click must not flip the button by itself: setView() lights exactly one, and clicking
        // the lit button again leaves it lit.
        button.setClickingTogglesState (false);
        button.onClick = [this, i]
        { setView (i); };
        addAndMakeVisible (button);
    }

    waveView.colour = slotColour;
    terrainView.accentColour = slotColour;
    atlasView.getAtlas().setFixedColours (slotColour, darkened (slotColour, 0.71428573f));
    // The three views are added hidden; the setView() call below shows one of them and lights its
    // button.
    addChildComponent (waveView);
    addChildComponent (terrainView);
    addChildComponent (atlasView);
    setView (terrain);
}

ForgeLiveSourceSection::~ForgeLiveSourceSection()
{
    // The look is a member, so the controls let go of it while everything is still alive. That way
    // the teardown does not depend on the order in which the members are declared.
    engineBox.setLookAndFeel (nullptr);
    for (auto& button : viewButtons)
        button.setLookAndFeel (nullptr);
}

juce::String ForgeLiveSourceSection::liveTooltip() const
{
    return juce::String (slot == 0 ? "OSC A" : "OSC B") + " Live: renders its Realtime DNA engine while the oscillator is in FORGE mode";
}

// Item ids are the catalogue index plus one, because a ComboBox uses id 0 for no selection. An
// entry without a display name gets no item but still uses up its id, so ids map straight back to
// the catalogue. Clearing also drops the selection, which refresh() then restores.
void ForgeLiveSourceSection::populateEngineBox()
{
    engineBox.clear (juce::dontSendNotification);
    const auto& catalogue = obdna::realtimeDnaEngineCatalog();
    auto separated = false;
    for (size_t k = 0; k < catalogue.size(); ++k)
    {
        const auto& entry = catalogue[k];
        // One separator goes in, ahead of the first native voice entry.
        if (entry.nativeVoice && ! separated)
        {
            engineBox.addSeparator();
            separated = true;
        }
        if (entry.displayName.isNotEmpty())
            engineBox.addItem (entry.displayName, (int) k + 1);
    }
}

void ForgeLiveSourceSection::engineChosen()
{
    // Undoes the offset of populateEngineBox(): id 3 is catalogue entry 2, and id 0, nothing
    // selected, becomes -1 and is turned away below.
    const auto k = engineBox.getSelectedId() - 1;
    const auto& catalogue = obdna::realtimeDnaEngineCatalog();
    auto* coordinator = panel.getCoordinator();
    if (k < 0 || k >= (int) catalogue.size() || coordinator == nullptr)
        return;
    coordinator->selectEngine (panel.getParameters().state, slot, catalogue[(size_t) k].id);
    panel.refreshFromState();
}

void ForgeLiveSourceSection::toggleLive()
{
    auto* coordinator = panel.getCoordinator();
    if (coordinator == nullptr)
        return;
    // A ValueTree is a handle to shared data, so this copy still refers to the panel's own tree
    // and not to a snapshot.
    auto state = panel.getParameters().state;
    // The new mode is the opposite of the stored one, not of the switch, which refresh() shows as
    // off when the engine id is unknown even if live mode is on.
    coordinator->setOscLiveEnabled (state, slot, ! obfl::RdnaCoordinator::isOscRealtimeDnaActive (state, slot));
    panel.refreshFromState();
}

void ForgeLiveSourceSection::refresh()
{
    // Has to come before setSelectedId() below, since refilling the box empties its selection.
    populateEngineBox();
    const auto& state = panel.getParameters().state;
    const auto id = obfl::RdnaCoordinator::getOscRdnaEngineId (state, slot);
    const auto known = obdna::isKnownRealtimeDnaEngineId (id);
    liveToggle.setToggleState (obfl::RdnaCoordinator::isOscRealtimeDnaActive (state, slot) && known, juce::dontSendNotification);
    liveToggle.setEnabled (true);
    liveToggle.setTooltip (liveTooltip());

    // Stays 0 when no catalogue entry matches, which leaves the box showing its "Select engine"
    // text.
    auto selected = 0;
    nativeVoice = false;
    const auto& catalogue = obdna::realtimeDnaEngineCatalog();
    for (size_t k = 0; k < catalogue.size(); ++k)
        if (catalogue[k].id == id)
        {
            selected = (int) k + 1;
            nativeVoice = catalogue[k].nativeVoice;
        }
    engineBox.setSelectedId (selected, juce::dontSendNotification);

    const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (id);
    // A material engine with 7 controls reads "MATERIAL ENGINE  ·  07 PARAMETERS". The dot goes
    // through fromUTF8 because its bytes are not plain ASCII.
    subtitle = descriptor == nullptr ? juce::String ("NO ENGINE SELECTED")
                                     : juce::String (nativeVoice ? "NATIVEVOICE ENGINE" : "MATERIAL ENGINE") + juce::String::fromUTF8 ("  \xc2\xb7  ")
                                           + juce::String ((int) descriptor->controls.size()).paddedLeft ('0', 2) + " PARAMETERS";

    requestPreview();
    if (descriptor == nullptr || ! known)
    {
        // Done after the request above, so that nothing that call noted in lastSent outlives the
        // reset, and the next engine chosen starts from an empty record. The pointers go to null
        // so the views do not draw the emptied preview as material.
        preview = {};
        lastSent = {};
        terrainView.result = nullptr;
        waveView.result = nullptr;
        atlasView.clear();
    }
    repaint();
}

void ForgeLiveSourceSection::requestPreview()
{
    auto* previews = panel.getPreviewService();
    // While hidden, lastSent is left untouched, so a change made in that time is still there to be
    // noticed at the first request after the section shows again.
    if (previews != nullptr && visibleUpTheChain (*this))
    {
        const auto& state = panel.getParameters().state;
        previews->buildForgeLivePreviewRequest (lastSent, obfl::RdnaCoordinator::getOscRdnaEngineId (state, slot),
                                                obfl::RdnaCoordinator::isOscRealtimeDnaActive (state, slot), slot, terrainAnimated());
    }
}

void ForgeLiveSourceSection::tick()
{
    const auto id = obfl::RdnaCoordinator::getOscRdnaEngineId (panel.getParameters().state, slot);
    if (! obdna::isKnownRealtimeDnaEngineId (id))
        return;

    // The result is written into the member the views already point at, so their pointers stay
    // valid; they are set again because refresh() may have nulled them.
    if (auto* previews = panel.getPreviewService(); previews != nullptr && previews->takeResultIfNewer (slot, preview))
    {
        terrainView.result = &preview;
        waveView.result = &preview;
        if (preview.ok && ! preview.current.empty())
        {
            juce::AudioBuffer<float> cycle (1, (int) preview.current.size());
            cycle.copyFrom (0, 0, preview.current.data(), (int) preview.current.size());
            mandala.pushWaveform (cycle);
        }
        // The atlas gets the preview only while it is the chosen view; setView() hands over the
        // latest one on switching to it.
        if (view == atlas)
            atlasView.showPreview (preview);
        waveView.repaint();
        terrainView.repaint();
    }

    // The page was hidden when the atlas last looked; the panel ticks, so it shows now.
    if (view == atlas && ! atlasView.getAtlas().isAnimating())
        updateAtlasAnimation();

    const auto* coordinator = panel.getCoordinator();
    if (view == terrain && preview.ok && coordinator != nullptr)
    {
        // The control is looked up by the engine the preview was made for, not the one now in the
        // state, so it matches the terrain on screen while a newer render is still awaited.
        const auto index = obdna::findPositionControl (obdna::getRealtimeDnaEngineDescriptor (preview.engineId));
        if (obfl::ui::refreshForgeLiveKnobCache (terrainView.knobCache, *coordinator, slot, index, terrainAnimated()))
            terrainView.repaint();
    }

    const auto active = ! nativeVoice && coordinator != nullptr && coordinator->hasPendingEngineWork (slot);
    badgeCounter = active ? badgeCounter + 1 : 0;
    // Repaints on each tick while work is pending, to move the pulse, and once more when it ends,
    // to erase the badge.
    if (active || active != badgeActive)
    {
        badgeActive = active;
        repaint (badgeBounds);
    }
}

void ForgeLiveSourceSection::setView (int n)
{
    // Out-of-range numbers are clamped, so 7 selects the atlas and -1 the wave. The member is set
    // first because updateAtlasAnimation() reads it.
    view = juce::jlimit (0, (int) viewButtons.size() - 1, n);
    for (int i = 0; i < (int) viewButtons.size(); ++i)
        viewButtons[(size_t) i].setToggleState (i == view, juce::dontSendNotification);
    waveView.setVisible (view == wave);
    terrainView.setVisible (view == terrain);
    atlasView.setVisible (view == atlas);
    updateAtlasAnimation();
    if (view == atlas)
        atlasView.showPreview (preview);
    repaint();
}

void ForgeLiveSourceSection::visibilityChanged()
{
    // JUCE calls this for the section's own visibility only; when a parent is hidden or shown, the
    // atlas is brought in line by other calls, such as the one in tick().
    updateAtlasAnimation();
}

void ForgeLiveSourceSection::updateAtlasAnimation()
{
    atlasView.allowAnimation (view == atlas && isShowing());
}

void ForgeLiveSourceSection::paint (juce::Graphics& g)
{
    const auto s = panel.getUiScale();
    g.setColour (kForgeLiveText);
    g.setFont (forgeLiveFont (20.0f * s));
    g.drawText (slot == 0 ? "OSC A" : "OSC B", titleBounds, juce::Justification::centredLeft, true);
    g.setColour (kForgeLiveDimText);
    g.setFont (forgeLiveFont (9.0f * s));
    g.drawFittedText (subtitle, subtitleBounds, juce::Justification::centredRight, 1);

    if (badgeActive)
    {
        // Swings between 0.1 and 1.0, one pulse taking about 18 ticks (2 pi / 0.35). The first
        // active tick has counter 1 and alpha 0.70.
        const auto alpha = juce::jlimit (0.0f, 1.0f, 0.55f + 0.45f * std::sin ((float) badgeCounter * 0.35f));
        g.setColour (slotColour.withAlpha (alpha));
        const auto dot = 7.0f * s;
        g.fillEllipse ((float) badgeBounds.getX(), (float) badgeBounds.getY() + ((float) badgeBounds.getHeight() - dot) / 2.0f, dot, dot);
        const auto indent = juce::roundToInt (11.0f * s);
        g.drawText ("UPDATING", badgeBounds.getX() + indent, badgeBounds.getY(), std::max (0, badgeBounds.getWidth() - indent),
                    badgeBounds.getHeight(), juce::Justification::centredLeft, true);
    }

    g.setColour (kForgeLiveHairline);
    // The half-pixel offset puts the one-pixel line on whole pixels, inside the frame's bounds.
    g.drawRoundedRectangle ((float) frameBounds.getX() + 0.5f, (float) frameBounds.getY() + 0.5f, std::max (0.0f, (float) frameBounds.getWidth() - 1.0f),
                            std::max (0.0f, (float) frameBounds.getHeight() - 1.0f), 3.0f, 1.0f);
}

// Sizes are scaled from their design values, then mostly capped by the space left so that a small
// section does not yield negative widths. At scale 1 and 400 by 300, the mandala is 76 wide at x
// 10, the text column starts at 96 with 147 pixels, and the engine box takes the 147 from 243 to
// the right padding.
void ForgeLiveSourceSection::resized()
{
    const auto s = panel.getUiScale();
    const auto rnd = [s] (float v)
    { return juce::roundToInt (v * s); };
    const auto padX = rnd (10.0f);
    const auto padY = rnd (6.0f);
    const auto innerH = std::max (0, getHeight() - 2 * padY);
    const auto topH = std::min (innerH, rnd (72.0f));
    const auto innerW = std::max (0, getWidth() - 2 * padX);
    const auto m = std::min (innerW, rnd (76.0f));

    mandala.setBounds (padX, padY + (topH - m) / 2, m, m);
    faderLook.fontHeight = 16.0f * s;

    const auto gap = std::min (innerW - m, padX);
    const auto rest = innerW - m - gap;
    const auto boxW = std::min ({ rest / 2, rnd (250.0f), rest });
    const auto textW = rest - boxW;
    const auto textX = padX + m + gap;
    const auto rowH = std::min (topH, rnd (30.0f));

    engineBox.setBounds (textX + textW, padY + 2, std::max (0, boxW), std::max (0, rowH - 4));
    subtitleBounds = { textX + textW, padY + rowH, boxW, std::min (topH - rowH, rnd (16.0f)) };
    const auto titleW = std::min (textW, rnd (68.0f));
    titleBounds = { textX, padY, titleW, rowH };
    // The slack around the switch, split evenly on both sides: with 48 pixels available and a
    // 44-pixel switch, it moves in by 2.
    const auto u = std::min (textW - titleW, rnd (48.0f)) - rnd (44.0f);
    liveToggle.setBounds (textX + titleW + u / 2, padY + (rowH - rnd (18.0f)) / 2, rnd (44.0f), rnd (18.0f));

    const auto gap2 = std::min (topH - rowH, padY);
    const auto rowY = padY + rowH + gap2;
    const auto rowW = std::min (textW, rnd (180.0f));
    const auto btnH = std::max (0, std::min (topH - rowH - gap2, rnd (20.0f)));
    auto used = 0;
    for (auto& button : viewButtons)
    {
        // Each button takes up to 60 scaled pixels of what remains, so in a 147-pixel row they get
        // 60, 60 and 27. Two pixels are trimmed from either side as spacing.
        const auto w = std::min (rowW - used, rnd (60.0f));
        button.setBounds (textX + used + 2, rowY, std::max (0, w - 4), btnH);
        used += w;
    }
    badgeBounds = { textX + rowW + padX, rowY, std::max (0, rnd (80.0f)), btnH };

    const auto lower = innerH - topH;
    const auto gapV = std::min (lower, rnd (8.0f));
    frameBounds = { padX, padY + topH + gapV, innerW, lower - gapV };
    // The views are children and paint over the section, so they are inset to leave the frame's
    // outline visible.
    const auto inset = rnd (2.0f);
    const juce::Rectangle<int> views { padX + inset, padY + topH + gapV + inset, std::max (0, innerW - 2 * inset),
                                       std::max (0, lower - gapV - 2 * inset) };
    waveView.setBounds (views);
    terrainView.setBounds (views);
    atlasView.setBounds (views);
}
} // namespace OMBRIX::UI

/*
 * Binds one lane's parameters to knobs, a sync toggle and a step monitor, and keeps their texts in
 * step with the values. The constructor makes and attaches the controls, brings tooltips, readouts
 * and visibility up to date, and subscribes the poll last, when the members tick() uses exist.
 * From then on tick() carries data in: it polls the sync attachment, drains telemetry into the
 * monitor and refreshes the readouts. Layout and painting each derive their geometry from the same
 * 28 px header, so a change to one has to be matched in the other.
 */
#include "ui/fx/VavavovuzFracturePanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "engine/fx/modules/Fracture.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/controls/PolledChoiceAttachments.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/fx/FractureKnobs.h"
#include "ui/fx/FractureTexts.h"
#include "ui/fx/FractureVisualizer.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/LaneModuleLookup.h"
#include "ui/fx/RackSliderAttachment.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
const juce::Colour kControlText { 0xffffe684 }, kAmber { 0xffffc52a }, kCardTop { 0xff1a1409 }, kCardBottom { 0xff080809 };
// kBrown has an alpha of zero, so the bottom strip's gradient starts fully transparent and fades
// in towards amber.
const juce::Colour kBrown { 0x004f3103 }, kGold { 0xffffd24a };

// One row of the knob table. The globalId becomes the lane's parameter id through laneParamId(),
// and name feeds both the caption, in capitals, and the knob's rack name.
struct FractureKnobEntry
{
    const char* globalId;
    int destination;
    const char* name;
    // Gives the knob the slider's popup value display under the legacy readout. It does not decide
    // which knobs the compact layout shows; updateControlVisibility() names those itself.
    bool primary;
    const char* tooltip; ///< empty for Rate, whose tooltip follows its value
};

// Rows are looked up by the Knob enum, so their order must match it: kKnobs[mix] has to be the
// ninth row. A swapped row would attach a knob to another parameter while the layout still placed
// it by its enum name.
const FractureKnobEntry kKnobs[VavavovuzFracturePanel::kNumKnobs] = {
    { "FRACTURE_RATE", OMBRIX::ModulationDestinations::mxFractureRate, "Rate", true, "" },
    { "FRACTURE_SLICE", OMBRIX::ModulationDestinations::mxFractureSlice, "Slice", true, "Length of each captured fragment before repeat looping." },
    { "FRACTURE_GATE", OMBRIX::ModulationDestinations::mxFractureGate, "Gate", false, "How much of each step stays open before the fragment is cut." },
    { "FRACTURE_CHANCE", OMBRIX::ModulationDestinations::mxFractureChance, "Chance", false, "Probability that a step actually fires." },
    { "FRACTURE_SWING", OMBRIX::ModulationDestinations::mxFractureSwing, "Swing", false, "Pushes alternating synced steps later for groove and shuffle." },
    { "FRACTURE_JITTER", OMBRIX::ModulationDestinations::mxFractureJitter, "Jitter", false, "Randomly nudges the capture point around the step anchor." },
    { "FRACTURE_REVERSE", OMBRIX::ModulationDestinations::mxFractureReverse, "Reverse", false, "Probability that a triggered fragment plays backwards." },
    { "FRACTURE_SPREAD", OMBRIX::ModulationDestinations::mxFractureSpread, "Spread", false, "Stereo offset between left and right capture playback." },
    { "FRACTURE_MIX", OMBRIX::ModulationDestinations::mxFractureMix, "Mix", true, "Dry and wet balance for the fractured signal." },
};

const char* const kTitleTip = "Rhythmic fragment repeater with step-locked capture, chance, reverse, and stereo spread.";
const char* const kToggleTip = "Toggle contextual FRACTURE tooltips.";
const char* const kRepeatLabelTip = "How many cycles each captured fragment repeats before the next step takes over.";
const char* const kRepeatKnobTip =
    "How many times the captured fragment loops before the next step takes over. Drag for quick discrete changes; double-click resets to 3 cycles.";
const char* const kSyncTip = "Enable host sync. In sync mode the Rate control switches from free Hertz to musical note divisions.";

// Asked only while the knobs are being made, so this panel does not revisit their popups if the
// mode changes later.
bool legacyReadout()
{
    return OMBRIX::UI::OmbrixNativeReadoutOverlay::readoutMode == OMBRIX::UI::ReadoutMode::Legacy;
}

void styleCaptionLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    // The cast picks the 0 to 255 overload of withAlpha() instead of the float one that takes 0 to
    // 1; 194 is about 76 % opacity.
    label.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha ((juce::uint8) 194));
    label.setFont (orbitronFont (10.5f, false));
}

/** Cuts a row into n cells (the last takes the rest) and puts each knob over its 15 px caption. */
void layoutRow (juce::Component* const* knobsInRow, juce::Component* const* labelsInRow, int n, int x, int y, int rowW, int rowH)
{
    // Integer division leaves a remainder that the last cell absorbs: a 200 px row of three gives
    // 66, 66 and 68.
    const int c = juce::jmax (1, rowW / n);
    int cellX = x, remaining = rowW;
    for (int i = 0; i < n; ++i)
    {
        const int w = i < n - 1 ? juce::jmin (remaining, c) : remaining;
        // Each cell loses 5 px on both sides, so one narrower than 11 px has no room left. Empty
        // bounds then take the pair off screen without touching the visible flags, which
        // updateControlVisibility() sets.
        if (w - 10 < 1 || rowH < 1)
        {
            knobsInRow[i]->setBounds ({});
            labelsInRow[i]->setBounds ({});
        }
        else
        {
            // The caption has first claim on the height: a 12 px row gives it all 12 and leaves
            // the knob none.
            const int lh = juce::jmin (rowH, 15);
            labelsInRow[i]->setBounds (cellX + 5, y + rowH - lh, w - 10, lh);
            knobsInRow[i]->setBounds (cellX + 5, y, w - 10, rowH - lh);
        }
        cellX += w;
        remaining -= w;
    }
}
} // namespace

const juce::Identifier VavavovuzFracturePanel::tooltipsProperty ("ui.fractureTooltipsEnabled");

VavavovuzFracturePanel::VavavovuzFracturePanel (const FxPanelContext& context, int l)
    : VavavovuzFXModuleBase (context.editor, "Fracture", "Fracture", l), chain (context.chain), parameters (context.parameters),
      frames (context.activity)
{
    showsTypeName = false;
    // A sound without the property reads as false and opens with tooltips off. The property is
    // read only here; afterwards the member follows the toggle's click.
    tooltipsEnabled = (bool) parameters.state.getProperty (tooltipsProperty, false);

    visualizer = std::make_unique<FractureVisualizer> (context.activity);
    addAndMakeVisible (*visualizer);
    // Neither the monitor nor its children take mouse clicks, so these reach the panel underneath.
    visualizer->setInterceptsMouseClicks (false, false);
    visualizer->setExpandedView (false);

    styleCaptionLabel (monitorTitleLabel, "STEP MONITOR");
    monitorTitleLabel.setColour (juce::Label::textColourId, kControlText.withAlpha ((juce::uint8) 230));
    addAndMakeVisible (monitorTitleLabel);

    for (int i = 0; i < kNumKnobs; ++i)
        makeKnob (i);

    addAndMakeVisible (syncButton);
    syncButton.setClickingTogglesState (true);
    syncButton.setColour (juce::ToggleButton::textColourId, kControlText.withAlpha (0.92f));
    // Without such a parameter the attachment stays null, which is why tick() tests it before
    // polling.
    if (auto* sync = parameters.getParameter (laneParamId ("FRACTURE_SYNC")))
        syncAttachment = std::make_unique<OMBRIX::UI::PolledButtonAttachment> (*sync, syncButton);

    // The text is a placeholder: refreshSyncState(), called at the end of this constructor,
    // replaces it with the grid division or FREE RATE. The colour and font below override those of
    // the shared caption style.
    styleCaptionLabel (clockLabel, "CLOCK");
    clockLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.65f));
    clockLabel.setFont (orbitronFont (9.0f, false));
    addAndMakeVisible (clockLabel);

    tooltipToggle.setClickingTogglesState (true);
    // Set without notification and before onClick is assigned, so restoring the stored choice does
    // not count as a click and writes nothing back to the parameter tree.
    tooltipToggle.setToggleState (tooltipsEnabled, juce::dontSendNotification);
    tooltipToggle.setColour (juce::ToggleButton::textColourId, kControlText.withAlpha (0.92f));
    tooltipToggle.setTooltip (kToggleTip);
    tooltipToggle.onClick = [this]
    { tooltipToggleClicked(); };
    addAndMakeVisible (tooltipToggle);

    // The repeat knob stands outside the knobs array and has no row in kKnobs, so loops over
    // kNumKnobs miss it. Its attachment, caption, tooltip, visibility and place are each handled
    // by name.
    repeatKnob = std::make_unique<FractureRepeatKnob>();
    repeatKnob->setColour (juce::Slider::rotarySliderFillColourId, kCardTop.brighter (0.1f));
    repeatKnob->setColour (juce::Slider::rotarySliderOutlineColourId, kGold.withAlpha (0.22f));
    repeatKnob->setColour (juce::Slider::thumbColourId, kControlText.withAlpha (0.92f));
    addAndMakeVisible (*repeatKnob);
    repeatAttachment = std::make_unique<RackSliderAttachment> (parameters, laneParamId ("FRACTURE_REPEAT"), *repeatKnob);

    styleCaptionLabel (repeatLabel, "REPEAT");
    addAndMakeVisible (repeatLabel);

    refreshTooltips();
    refreshSyncState();
    updateControlVisibility();
    // The callback captures a bare this, so the subscription must not outlive the panel.
    feed = context.activity.subscribe (*this, 33, [this]
                                       { tick(); });
}

VavavovuzFracturePanel::~VavavovuzFracturePanel()
{
    // The poll ends first, so no tick can meet controls that are being taken down. The attachments
    // follow while the knobs and the button they were given still exist. The declaration order in
    // the header yields the same sequence, with feed last and each attachment after its control,
    // and should be kept that way.
    feed.reset();
    repeatAttachment.reset();
    syncAttachment.reset();
    for (auto& a : attachments)
        a.reset();
}

// The index is not checked: it must lie from 0 to kNumKnobs - 1. The constructor fills each of
// those entries.
OMBRIX::UI::ModulatableKnob& VavavovuzFracturePanel::getKnob (int index) noexcept
{
    return *knobs[(size_t) index];
}

// The unchecked cast holds because makeKnob() puts a FractureRateKnob at index rate and nothing
// replaces it later. Changing that branch would make this undefined behaviour.
FractureRateKnob& VavavovuzFracturePanel::getRateKnob() noexcept
{
    return static_cast<FractureRateKnob&> (*knobs[rate]);
}

void VavavovuzFracturePanel::makeKnob (int index)
{
    const auto& knobEntry = kKnobs[index];
    const auto id = laneParamId (knobEntry.globalId);
    auto& knob = knobs[(size_t) index];
    if (index == rate)
        knob = std::make_unique<FractureRateKnob> (parameters, knobEntry.destination, lane, id, juce::String(), 0);
    else
        knob = std::make_unique<OMBRIX::UI::ModulatableKnob> (parameters, knobEntry.destination, lane, id, juce::String(), 0);
    nameByRackNumber (*knob, "Fracture ", laneKnobSuffix (knobEntry.name));
    knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    const bool popup = knobEntry.primary && legacyReadout();
    // The two flags show the value while dragging and while hovering. The null parent makes the
    // popup a desktop window of its own, and 2000 is the hover timeout in milliseconds.
    knob->setPopupDisplayEnabled (popup, popup, nullptr, 2000);
    addAndMakeVisible (*knob);
    attachments[(size_t) index] = std::make_unique<RackSliderAttachment> (parameters, id, *knob);
    styleCaptionLabel (captions[(size_t) index], juce::String (knobEntry.name).toUpperCase());
    addAndMakeVisible (captions[(size_t) index]);
}

void VavavovuzFracturePanel::tooltipToggleClicked()
{
    // The property is sound state: only the message thread writes it, and only on the user's click.
    JUCE_ASSERT_MESSAGE_THREAD
    tooltipsEnabled = tooltipToggle.getToggleState();
    // The null undo manager keeps the choice out of the undo history.
    parameters.state.setProperty (tooltipsProperty, tooltipsEnabled, nullptr);
    // Both refreshes are needed: the first covers the fixed texts, the second those that depend on
    // the sync mode and the Rate value.
    refreshTooltips();
    refreshSyncState();
}

// An empty string removes a tooltip, so one pass serves both for switching them on and for
// switching them off.
void VavavovuzFracturePanel::refreshTooltips()
{
    const auto tip = [this] (const char* text)
    { return tooltipsEnabled ? juce::String (text) : juce::String(); };
    titleLabel.setTooltip (tip (kTitleTip));
    // Starts after rate, whose knob and caption get their tooltips from refreshSyncState().
    for (int i = slice; i < kNumKnobs; ++i)
    {
        knobs[(size_t) i]->setTooltip (tip (kKnobs[i].tooltip));
        captions[(size_t) i].setTooltip (tip (kKnobs[i].tooltip));
    }
    repeatLabel.setTooltip (tip (kRepeatLabelTip));
    repeatKnob->setTooltip (tip (kRepeatKnobTip));
    syncButton.setTooltip (tip (kSyncTip));
    // Not gated by tooltipsEnabled, so the toggle still explains itself while the other tooltips
    // are off.
    tooltipToggle.setTooltip (kToggleTip);
}

// Derives the Rate, clock and monitor texts from the sync button's state and the Rate knob's
// value. It runs on each tick that finds the panel showing, so repeated calls have to stay cheap;
// juce::Label helps by ignoring a text equal to the one it holds.
void VavavovuzFracturePanel::refreshSyncState()
{
    auto& rateKnob = getRateKnob();
    const bool sync = syncButton.getToggleState();
    // The same slider value is read both ways, as a division and as a frequency; the sync state
    // then decides which reading is shown.
    const auto value = rateKnob.getValue();
    const auto division = fractureDivisionName (fractureDivisionIndex (value));
    const auto freeText = formatFreeRate (value);
    // Only a real change of mode reaches the knob, so steady ticks cause no repaint here.
    if (rateKnob.isSyncMode() != sync)
    {
        rateKnob.setSyncMode (sync); // the text changes; the value stays until the user moves it
        rateKnob.repaint();
    }
    const auto tip = [this] (const juce::String& text)
    { return tooltipsEnabled ? text : juce::String(); };

    captions[rate].setText (sync ? "DIVISION" : "RATE", juce::dontSendNotification);
    captions[rate].setTooltip (tip (sync ? "Musical division when FRACTURE sync is enabled. The Rate control snaps to host-synced note values."
                                         : "Free-running step speed in Hertz."));
    clockLabel.setText (sync ? "GRID " + division.toUpperCase() : juce::String ("FREE RATE"), juce::dontSendNotification);
    clockLabel.setTooltip (tip (sync ? "Host-sync is enabled. FRACTURE follows the DAW grid and the Rate control is displayed as a musical division."
                                     : "Free mode. FRACTURE runs from its local Rate frequency rather than the DAW grid."));
    // The expanded title carries no division because the clock label shows it there. In compact
    // form layoutContent() writes the bare title, and the next tick that runs adds the division or
    // FREE again.
    monitorTitleLabel.setText (expanded ? juce::String ("STEP / CAPTURE MONITOR")
                               : sync   ? "STEP MONITOR / " + division.toUpperCase()
                                        : juce::String ("STEP MONITOR / FREE"),
                               juce::dontSendNotification);
    monitorTitleLabel.setTooltip (tip ("Live step, capture, and sync monitor for FRACTURE. In sync mode the panel surfaces the current musical "
                                       "division and transport lock state."));
    rateKnob.setTooltip (tip (sync ? "Host-locked note division. Current division: " + division + ". Drag to step between musical values."
                                   : "Free cycle speed in Hertz. Current rate: " + freeText + "."));
}

void VavavovuzFracturePanel::updateControlVisibility()
{
    for (int i = 0; i < kNumKnobs; ++i)
    {
        // The three knobs named here must be those layoutContent() places in its compact row.
        // Another one shown here would keep whatever bounds it had before.
        const bool shown = expanded || i == rate || i == slice || i == mix;
        knobs[(size_t) i]->setVisible (shown);
        captions[(size_t) i].setVisible (shown);
    }
    // The casts give the braced list a single element type, without which the loop could not
    // deduce its initializer_list.
    for (juce::Component* c : { (juce::Component*) &syncButton, (juce::Component*) &clockLabel, (juce::Component*) repeatKnob.get(), (juce::Component*) &repeatLabel })
        c->setVisible (expanded);
    monitorTitleLabel.setVisible (true);
    tooltipToggle.setVisible (true);
}

// Divides the body under the header into the monitor and one or two knob rows. A compact panel of
// 220 by 320 has y = 38, iw = 192 and ih = 272; top is 158, which leaves a knob row of 112 px
// starting at y 197. That row is 186 px wide, so each of its three cells gets 62.
void VavavovuzFracturePanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int header = juce::jmin (H, 28);
    // Below these limits the children keep their earlier bounds. They are the same limits at which
    // paintBody() stops before drawing the card. The null test makes a layout that comes before
    // the monitor exists do nothing.
    if (W < 17 || H - header - 12 <= 0 || visualizer == nullptr)
        return;
    visualizer->setExpandedView (expanded);
    monitorTitleLabel.setText (expanded ? "STEP / CAPTURE MONITOR" : "STEP MONITOR", juce::dontSendNotification);
    updateControlVisibility();

    const int y = header + 10, iw = juce::jmax (0, W - 28), ih = juce::jmax (0, H - header - 20);
    const auto knob = [this] (int i) -> juce::Component*
    { return knobs[(size_t) i].get(); };
    const auto caption = [this] (int i) -> juce::Component*
    { return &captions[(size_t) i]; };
    if (! expanded)
    {
        const int top = juce::jmin (ih, (int) std::round (ih * 0.58)), tt = juce::jmin (iw, 26), th = juce::jmin (top, 18);
        monitorTitleLabel.setBounds (14, y, juce::jmin (iw - tt, 134), th);
        tooltipToggle.setBounds (14 + iw - tt + 1, y + 1, juce::jmax (0, tt - 2), juce::jmax (0, th - 2));
        visualizer->setBounds (16, y + th + 1, juce::jmax (0, iw - 4), juce::jmax (0, top - th - 2));
        for (juce::Component* c : { (juce::Component*) &syncButton, (juce::Component*) &clockLabel, (juce::Component*) repeatKnob.get(), (juce::Component*) &repeatLabel })
            c->setBounds ({});
        juce::Component* row[] = { knob (rate), knob (slice), knob (mix) };
        juce::Component* labels[] = { caption (rate), caption (slice), caption (mix) };
        layoutRow (row, labels, 3, 17, y + top + 1, juce::jmax (0, iw - 6), juce::jmax (0, ih - top - 2));
        return;
    }
    const int top = juce::jmin (ih, (int) std::round (ih * 0.56)), th = juce::jmax (0, juce::jmin (top, 22)), tt = juce::jmin (iw, 28);
    // The title strip is shared out from the right: the tooltip toggle, a clock and sync column of
    // at most 112 px, then the title. With iw = 572, rest is 544, cw 112 and room 432, of which
    // the title uses 168.
    const int rest = iw - tt, cw = juce::jmin (rest, 112), room = rest - cw;
    monitorTitleLabel.setBounds (14, y, juce::jmin (room, 168), th);
    tooltipToggle.setBounds (14 + rest + 1, y + 1, juce::jmax (0, tt - 2), juce::jmax (0, th - 2));
    // Clock and sync button are stacked within the strip: a height of 22 gives the label 11, a gap
    // of 2 and the button 9.
    const int ch = juce::jmin (th, 11), g = juce::jmin (th - ch, 2);
    clockLabel.setBounds (14 + room, y, juce::jmax (0, cw), ch);
    syncButton.setBounds (14 + room + 2, y + ch + g, cw < 5 ? 0 : cw - 4, juce::jmax (0, th - ch - g));
    visualizer->setBounds (16, y + th + 1, juce::jmax (0, iw - 4), juce::jmax (0, top - th - 2));

    const int y1 = y + top + 2, avail = juce::jmax (0, ih - top - 4);
    // The first row stops growing at 112 px and the second takes what is left. An avail of 151
    // gives 75, a gap of 4 and 72; an avail of 300 gives 112, 4 and 184.
    const int r1 = juce::jmin (avail / 2, 112), gap = juce::jmin (avail - r1, 4), y2 = y1 + r1 + gap, r2 = avail - r1 - gap;
    juce::Component* row1[] = { knob (rate), knob (slice), knob (gate), knob (chance), knob (mix) };
    juce::Component* labels1[] = { caption (rate), caption (slice), caption (gate), caption (chance), caption (mix) };
    layoutRow (row1, labels1, 5, 16, y1, juce::jmax (0, iw - 4), r1);
    juce::Component* row2[] = { knob (swing), knob (jitter), knob (reverse), knob (spread), repeatKnob.get() };
    juce::Component* labels2[] = { caption (swing), caption (jitter), caption (reverse), caption (spread), &repeatLabel };
    layoutRow (row2, labels2, 5, 16, y2, juce::jmax (0, iw - 4), r2);
}

void VavavovuzFracturePanel::tick()
{
    // Returning here also leaves the telemetry ring undrained; the first tick that finds the panel
    // showing again empties it.
    if (! OMBRIX::UI::isShowingThisFrame (*this))
        return;
    ++ticksRun;
    // Polled ahead of refreshSyncState(), which takes the mode from the button, so whatever the
    // poll brings is shown in the same tick.
    if (syncAttachment != nullptr)
        syncAttachment->poll();
    // The module is looked up on each tick and no pointer to it is kept. If the lane has none,
    // only the telemetry is skipped; the readouts and the bypass state are still refreshed.
    if (auto* fracture = findModuleOnLane<Fracture> (chain, moduleType, lane))
    {
        FractureTelemetryFrame frame;
        bool arrived = false;
        while (fracture->popTelemetry (frame))
            arrived = true;
        // There are three cases. A new frame is stored and shown; no frame while the watch still
        // counts the module as live leaves the monitor alone; once it is no longer live, the
        // stored frame is shown with the lane's settings laid over it.
        if (arrived)
        {
            frames.frameArrived();
            lastFrame = frame;
            visualizer->setFrame (frame);
        }
        else if (! frames.isLive())
        {
            visualizer->setFrame (withLaneSettings (lastFrame));
        }
    }
    refreshSyncState();
    visualizer->setBypassed (bypassButton.getToggleState());
}

void VavavovuzFracturePanel::paint (juce::Graphics& g)
{
    // The step monitor over the body repaints at its frame rate while the sound plays, and each of its frames repaints the
    // body beneath it: the body is kept as an image.
    auto key = bodyKey();
    key.add (visualizer->getBounds());
    paintKeptBody (g, key, [this] (juce::Graphics& target)
                   { paintBody (target); });
}

void VavavovuzFracturePanel::paintBody (juce::Graphics& g)
{
    VavavovuzFXModuleBase::paint (g);
    const int W = getWidth(), H = getHeight(), header = juce::jmin (H, 28);
    const float cw = (float) juce::jmax (0, W - 16), chh = (float) juce::jmax (0, H - header - 12);
    const juce::Rectangle<float> card (6.5f, (float) header + 5.0f, cw + 3.0f, chh + 2.0f);
    if (cw <= 0.0f || chh <= 0.0f)
        return;
    // The light skin ends with its themed well: the dark gradients, the amber line and the closing
    // outline below are not drawn.
    if (skinPalette().isLight())
    {
        drawThemedContentWell (g, card, kAmber);
        return;
    }
    g.setGradientFill (juce::ColourGradient (kCardTop, 6.5f, card.getY(), kCardBottom, card.getRight(), card.getBottom(), false));
    g.fillRoundedRectangle (card, 8.0f);

    // A sheen of about 4 % white fades out over the top 58 % of the card when expanded, or 62 %
    // when compact.
    const auto sh = juce::jmin (card.getHeight(), card.getHeight() * (expanded ? 0.58f : 0.62f));
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 10), card.getCentreX(), card.getY(),
                                             juce::Colours::transparentWhite, card.getCentreX(), card.getY() + sh, false));
    g.fillRoundedRectangle (card.withHeight (sh), 7.0f);

    const float lw = (float) juce::jmax (0, W - 20);
    // The gradient is radial, centred on the line's left end: transparent there, it reaches 20 %
    // amber halfway along and holds that to the right end.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentWhite, 10.0f, 30.0f, kAmber.withAlpha ((juce::uint8) 51), 10.0f + lw * 0.5f, 30.0f, true));
    g.fillRect (juce::Rectangle<float> (10.0f, 30.0f, lw, 1.0f));

    const juce::Rectangle<float> inner (16.0f, (float) header + 14.0f, juce::jmax (0.0f, cw - 16.0f), juce::jmax (0.0f, chh - 16.0f));
    const auto sh2 = juce::jmin (inner.getHeight(), 14.0f);
    const juce::Rectangle<float> strip (16.0f, inner.getBottom() - sh2, inner.getWidth(), sh2);
    g.setGradientFill (juce::ColourGradient (kBrown, 16.0f, strip.getY(), kAmber.withAlpha ((juce::uint8) 20), 16.0f + inner.getWidth() * 0.5f, strip.getBottom(), false));
    g.fillRect (strip);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 10));
    g.drawRoundedRectangle (juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (0, W - 2), (float) juce::jmax (0, H - 2)), 8.0f, 1.0f);
}
// Works on its own copy, so lastFrame keeps what the module really sent. Each field offers its
// present value as the fallback, and fields not assigned here pass through unchanged.
FractureTelemetryFrame VavavovuzFracturePanel::withLaneSettings (FractureTelemetryFrame frame) const
{
    const auto plain = [this] (const char* globalId, float fallback)
    { return lanePlainValue (parameters.getParameter (laneParamId (globalId)), fallback); };
    const auto unit = [] (float x)
    { return juce::jlimit (0.0f, 1.0f, x); };
    // The fallback turns the index back into the 0 to 1 range before rateIndexFor() sees it: index
    // 6 becomes 0.4.
    frame.rateIndex = Fracture::rateIndexFor (plain ("FRACTURE_RATE", (float) frame.rateIndex / 15.0f));
    frame.gate = unit (plain ("FRACTURE_GATE", frame.gate));
    frame.slice = plain ("FRACTURE_SLICE", frame.slice);
    // The parameter counts from zero, so a frame with 3 repeats offers 2 as its fallback.
    frame.repeats = Fracture::repeatsFor (juce::roundToInt (plain ("FRACTURE_REPEAT", (float) frame.repeats - 1.0f)));
    frame.spread = unit (plain ("FRACTURE_SPREAD", frame.spread));
    frame.mix = unit (plain ("FRACTURE_MIX", frame.mix));
    frame.sync = plain ("FRACTURE_SYNC", frame.sync ? 1.0f : 0.0f) >= 0.5f;
    // This can clear the flag but not set it: switching sync on does not by itself claim a lock
    // the last frame did not report.
    frame.synced = frame.synced && frame.sync;
    return frame;
}
} // namespace Vavavovuz

/*
 * Builds one lane per oscillator, keeps its colours in step with the skin and feeds its views on
 * each clock tick. The constructor first makes a lane's visualiser, feed, optional atlas host and
 * AutoMutation, then buildLane styles the controls and bindLane ties them to parameters. Listeners
 * and the clock subscription come last, and the destructor stops the clock first. On a tick, data
 * runs from the display source into lane.frame and the lane's feed, and feedViews hands it to the
 * atlas host or to the hybrid. Clicks change atlasView, which the button colours and the next
 * feedViews follow.
 */
#include "ui/developer/RD_Panel.h"

#include "engine/OscillatorNumbering.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "processor/wavetables/TableMutation.h"
#include "processor/wavetables/WavetableAtlasSource.h"
#include "ui/atlas/WavetableAtlasHost.h"
#include "ui/developer/RdLaneLayout.h"
#include "ui/developer/RdPalette.h"
#include "ui/visualisers/PrismOrreryHybrid.h"
#include "ui/visualisers/RdVisualFeed.h"

namespace OMBRIX::UI
{
namespace
{
// Gives the upper-case parameter ids: oscillator 2 with "_FINE" becomes "OSC2_FINE".
juce::String oscillatorId (int oscillator, const char* suffix)
{
    return "OSC" + juce::String (oscillator) + suffix;
}

// This id has a lower-case prefix, "osc1_forge_mode" for oscillator 1. Ids compare
// case-sensitively, so oscillatorId cannot stand in for it.
juce::String forgeModeId (int oscillator)
{
    return "osc" + juce::String (oscillator) + "_forge_mode";
}

// Sets the text colour for both toggle states, so a toggled button keeps its text colour until a
// refresh changes it. buttonOnColourId is left alone.
void setTextColours (juce::Button& button, juce::Colour fill, juce::Colour text)
{
    button.setColour (juce::TextButton::buttonColourId, fill);
    button.setColour (juce::TextButton::textColourOffId, text);
    button.setColour (juce::TextButton::textColourOnId, text);
}
} // namespace

RdOscillatorLane::RdOscillatorLane (int oscillatorNumber) : oscillator (oscillatorNumber) {}

// Defined here because the header only forward-declares the hybrid, feed and atlas host, and
// unique_ptr needs their full types to delete them.
RdOscillatorLane::~RdOscillatorLane() = default;

RD_Panel::RD_Panel (const RdPanelSources& s, ActivityClock& clock, AutoMutation::Timing timing) : sources (s), activity (clock)
{
    // Oscillators count from 1 and the array from 0, so oscillator 2 lives in lanes[1], which is
    // also what getLane returns for 2.
    for (int n = 1; n <= 2; ++n)
    {
        auto lane = std::make_unique<RdOscillatorLane> (n);
        lane->hybrid = std::make_unique<PrismOrreryHybrid> (activity);
        lane->feed = std::make_unique<RdVisualFeed> (n);
        addAndMakeVisible (*lane->hybrid);
        // The factory may be empty or return null. The lane then has no atlasHost, and feedViews
        // sends its frames to the hybrid even while atlasView is 1.
        if (sources.makeAtlasSource)
            lane->atlasSource = sources.makeAtlasSource();
        if (lane->atlasSource != nullptr)
        {
            lane->atlasHost = std::make_unique<ombrix::ui::WavetableAtlasHost> (*lane->atlasSource, n, oscillatorId (n, "_WT_POSITION"),
                                                                                oscillatorId (n, "_ENGINE_TYPE"), forgeModeId (n));
            lane->atlasHost->attachHybrid (lane->hybrid.get());
            lane->atlasHost->setProjectionMode (1);
            // The level at which the atlas takes the hybrid's place, as on the Synth page; below it the
            // ATLAS view would show nothing of the atlas.
            lane->atlasHost->setPresentationLevel (7);
        }
        // A visualiser click toggles the isometric atlas camera.
        auto* raw = lane.get();
        // The callbacks capture the raw pointer because the local unique_ptr is empty after the
        // move into lanes. The lane itself stays at the same heap address, so raw remains valid as
        // long as the lane lives.
        lane->hybrid->setInteractionCallback ([this, raw]
                                              { toggleIsometric (*raw); });
        // Yields true while DNA Flux is off for this oscillator and false while it is on. It asks
        // afresh on each call, and n is captured by value because the loop variable is gone by
        // then.
        const auto dnaOn = [this, n]
        { return ! isDnaFluxEnabled (n); };
        lane->autoMutation = std::make_unique<AutoMutation> (sources.mutation, sources.parameters, n, dnaOn, timing);
        lane->autoMutation->onApplied = [raw]
        { raw->awaitingTable = true; };
        lanes[(size_t) n - 1] = std::move (lane);
    }
    for (auto& lane : lanes)
        buildLane (*lane);

    // Registered once both lanes are built, since a listener callback may reach into either. The
    // refresh calls below then show the current values, because listeners are not told about
    // earlier changes.
    sources.parameters.state.addListener (this);
    for (int n = 1; n <= 2; ++n)
        sources.parameters.addParameterListener (oscillatorId (n, "_DNAFLUX_ENABLE"), this);

    refreshViewButtons();
    for (auto& lane : lanes)
        refreshDnaButton (*lane);
    for (auto& lane : lanes)
        refreshAutoButton (*lane);
    pushSkinToVisualisers();

    // Subscribed last, so the first tick finds both lanes complete, with their feeds and
    // AutoMutation in place.
    clockTicks = activity.subscribe (*this, kTickMs, [this]
                                     { tick(); });
}

RD_Panel::~RD_Panel()
{
    // The clock goes first, so no tick can run on a page that is being taken apart.
    clockTicks.reset();
    for (int n = 1; n <= 2; ++n)
        sources.parameters.removeParameterListener (oscillatorId (n, "_DNAFLUX_ENABLE"), this);
    sources.parameters.state.removeListener (this);
    // Cancelled after both listeners are removed. In the other order, a late callback could post a
    // new update to a page about to be destroyed.
    cancelPendingUpdate();
    for (auto& lane : lanes)
    {
        // The attachments listen to the box and the knobs, so they are released while those
        // controls still exist.
        lane->modeAttachment.reset();
        for (auto& attachment : lane->knobAttachments)
            attachment.reset();
    }
    // The shared look may be destroyed with this page, so each child that resolves to it lets go
    // first. The loop runs before the lanes are reset because deleting a child would change the
    // list being walked.
    for (auto* child : getChildren())
        if (&child->getLookAndFeel() == &look.get())
            child->setLookAndFeel (nullptr);
    // The lanes go while the panel's other members are alive, as their callbacks use this. Within
    // a lane, members die in reverse order of declaration: the atlas host before the source it
    // refers to, and both before the hybrid.
    for (auto& lane : lanes)
        lane.reset();
}

//==============================================================================
void RD_Panel::buildLane (RdOscillatorLane& lane)
{
    const auto n = lane.oscillator;
    auto& rdLook = *look;

    for (auto* view : { &lane.orrery, &lane.atlas })
    {
        // The selected view is kept in atlasView and shown through colours by refreshViewButtons,
        // so these buttons need no toggle state of their own.
        view->setClickingTogglesState (false);
        view->setLookAndFeel (&rdLook);
        setTextColours (*view, juce::Colour (0xff0b0f14), juce::Colour (0xff8c96a0));
    }
    lane.orrery.setButtonText ("ORRERY");
    lane.atlas.setButtonText ("ATLAS");
    styleRdButton (lane.mutate, rdLook, true);
    styleRdButton (lane.dna, rdLook, false);
    styleRdButton (lane.autoButton, rdLook, false);
    lane.mutate.setButtonText ("MUTATE");
    lane.dna.setButtonText ("DNA");
    lane.autoButton.setButtonText ("AUTO");
    // Must follow styleRdButton, which turns self-toggling off. DNA and AUTO are switches, while
    // MUTATE stays a plain push button.
    lane.dna.setClickingTogglesState (true);
    lane.autoButton.setClickingTogglesState (true);

    lane.mutate.setTooltip ("Apply the exact VederIzur mutate trigger to this oscillator");
    lane.dna.setTooltip ("Toggle DNAFlux live mutation mode for this oscillator. Offline MUTATE and AUTO are dormant while DNA is active.");
    lane.autoButton.setTooltip ("Auto re-applies the current mutation when controls change. Mutate creates a new variation.");
    lane.atlas.setTooltip ("Click for ATLAS. Alt+click toggles isometric camera.");

    lane.modeBox.setLookAndFeel (&rdLook);
    // The casts give the braced list one element type; without them the compiler could not deduce
    // it from a box and buttons.
    for (juce::Component* c : { (juce::Component*) &lane.modeBox, (juce::Component*) &lane.orrery, (juce::Component*) &lane.atlas,
                                (juce::Component*) &lane.mutate, (juce::Component*) &lane.dna, (juce::Component*) &lane.autoButton })
        addAndMakeVisible (*c);
    for (auto* knob : lane.knobs())
    {
        styleRdKnob (*knob, rdLook);
        addAndMakeVisible (*knob);
    }

    styleRdCaptionLabel (lane.algoCaption, "ALGO");
    styleRdCaptionLabel (lane.amountCaption, "AMOUNT");
    styleRdCaptionLabel (lane.waveCaption, "WAVE");
    styleRdCaptionLabel (lane.semiCaption, "SEMI");
    styleRdCaptionLabel (lane.fineCaption, "FINE");
    lane.title.setText ("OSC " + juce::String (n) + "  //  MUTATE", juce::dontSendNotification);
    lane.title.setInterceptsMouseClicks (false, false);
    lane.title.setJustificationType (juce::Justification::centredLeft);
    lane.title.setColour (juce::Label::textColourId, juce::Colour (0xffe0e6ee));
    lane.title.setFont (juce::Font (15.0f, juce::Font::bold));
    lane.secondary.setText ("SECONDARY", juce::dontSendNotification);
    lane.secondary.setInterceptsMouseClicks (false, false);
    lane.secondary.setJustificationType (juce::Justification::centredLeft);
    lane.secondary.setColour (juce::Label::textColourId, juce::Colour (0xff8a949f));
    lane.secondary.setFont (juce::Font (9.5f, juce::Font::bold));
    styleRdShortLabel (lane.densityCaption, "DENS");
    styleRdShortLabel (lane.decayCaption, "DECAY");
    styleRdShortLabel (lane.gainCaption, "GAIN");
    for (auto* label : lane.labels())
    {
        // The labels draw with the shared look too, which picks their fonts by name.
        label->setLookAndFeel (&rdLook);
        addAndMakeVisible (*label);
    }

    bindLane (lane);

    lane.orrery.onClick = [this, &lane]
    { onOrreryClicked (lane); };
    // onClick carries no mouse event, so the Alt key is read at the moment of the click.
    lane.atlas.onClick = [this, &lane]
    { onAtlasClicked (lane, juce::ModifierKeys::getCurrentModifiersRealtime().isAltDown()); };
    lane.mutate.onClick = [this, &lane]
    { onMutateClicked (lane); };
    lane.dna.onClick = [this, &lane]
    { onDnaClicked (lane); };
    lane.autoButton.onClick = [this, &lane]
    { onAutoClicked (lane); };
}

// Fills the mode menu, attaches the controls to their parameters, then installs the change
// callbacks. That order matters: an attachment sets its control to the parameter's value with a
// notification, and callbacks installed earlier would take this first sync for a user's change.
void RD_Panel::bindLane (RdOscillatorLane& lane)
{
    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    const auto n = lane.oscillator;
    auto& parameters = sources.parameters;

    const auto modeId = oscillatorId (n, "_MUTATE_MODE");
    // The menu is filled before the attachment is made, since the attachment selects an entry by
    // index and needs the entries to be there.
    fillMutateModeMenu (lane.modeBox, parameters.getParameter (modeId));
    if (parameters.getParameter (modeId) != nullptr)
        lane.modeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameters, modeId, lane.modeBox);
    lane.modeBox.onChange = [this, &lane]
    { onMutateModeChanged (lane); };

    lane.semi.bind (sources.noteDna, &parameters, oscillatorId (n, "_SEMITONE"));
    // The order has to match RdOscillatorLane::knobs(), as the two are paired by index. Index 2 on
    // oscillator 1, for example, ties "OSC1_SEMITONE" to the semi knob.
    const char* suffixes[] = { "_MUTATE_AMOUNT", "_WT_POSITION", "_SEMITONE", "_FINE", "_MUTATE_SMF_DENSITY", "_MUTATE_SMF_DECAY",
                               "_MUTATE_SMF_GAIN" };
    const auto knobs = lane.knobs();
    // A parameter that does not exist leaves its slot null and the knob unattached; the other
    // knobs are still bound.
    for (size_t i = 0; i < knobs.size(); ++i)
        if (const auto id = oscillatorId (n, suffixes[i]); parameters.getParameter (id) != nullptr)
            lane.knobAttachments[i] = std::make_unique<Attachment> (parameters, id, *knobs[i]);

    // Only the controls the Mutate reads re-apply it; wave, semi and fine do not.
    for (auto* knob : { &lane.amount, &lane.density, &lane.decay, &lane.gain })
        knob->onValueChange = [this, &lane]
        { lane.autoMutation->schedule (AutoMutation::kDebounceMs); };

    // The first sync ran before onChange was set, so the labels for the starting mode are brought
    // up to date by hand.
    updateMutateModeLabels (lane);
    refreshAutoButton (lane);
}

//==============================================================================
void RD_Panel::applyThemeColours()
{
    // Runs on every paint as well as on resizing and reparenting. That is workable because JUCE's
    // setColour notifies a component only when the stored colour really changes, so an unchanged
    // skin causes no new repaints through it.
    const auto& skin = findSkinPaletteForComponent (this);
    const auto p = buildRdPalette (skin);
    // The skin is stored before refreshColours, which reads the stored copy; reversed, the look
    // would keep the previous skin's colours.
    look->setSkin (skin);
    look->refreshColours();
    refreshViewButtons();
    for (auto& lane : lanes)
    {
        setTextColours (lane->mutate, p.accentButtonFill, p.accentButtonText);
        lane->title.setColour (juce::Label::textColourId, p.titleText);
        lane->secondary.setColour (juce::Label::textColourId, p.secondaryText);
        for (auto* caption : { &lane->algoCaption, &lane->amountCaption, &lane->waveCaption, &lane->semiCaption, &lane->fineCaption })
            caption->setColour (juce::Label::textColourId, p.captionText);
        for (auto* caption : { &lane->densityCaption, &lane->decayCaption, &lane->gainCaption })
            caption->setColour (juce::Label::textColourId, p.secondaryText);
        lane->modeBox.setColour (juce::ComboBox::backgroundColourId, p.comboFill);
        lane->modeBox.setColour (juce::ComboBox::textColourId, p.comboText);
        lane->modeBox.setColour (juce::ComboBox::outlineColourId, p.comboOutline);
        lane->modeBox.setColour (juce::ComboBox::arrowColourId, p.comboArrow);
    }
    for (auto& lane : lanes)
        refreshDnaButton (*lane);
    for (auto& lane : lanes)
        refreshAutoButton (*lane);
}

void RD_Panel::pushSkinToVisualisers()
{
    const auto& skin = findSkinPaletteForComponent (this);
    const auto hash = skinPaletteHash (skin);
    // Called on every tick, so the skin is handed on only when its hash changes. skinPushed lets
    // the first push through even if the hash happens to equal the initial 0.
    if (skinPushed && hash == skinHash)
        return;
    skinPushed = true;
    skinHash = hash;
    for (auto& lane : lanes)
        lane->hybrid->applySkinPalette (skin);
}

void RD_Panel::refreshViewButtons()
{
    const auto p = buildRdPalette (findSkinPaletteForComponent (this));
    for (auto& lane : lanes)
    {
        const auto atlasShown = lane->atlasView == 1;
        setTextColours (lane->orrery, atlasShown ? p.buttonFill : p.buttonActiveFill, atlasShown ? p.buttonText : p.buttonActiveText);
        setTextColours (lane->atlas, atlasShown ? p.buttonActiveFill : p.buttonFill, atlasShown ? p.buttonActiveText : p.buttonText);
        // The caption follows isometric alone, so "ATLAS ISO" stays while the ORRERY view is
        // selected and tells which camera the atlas will return to.
        lane->atlas.setButtonText (lane->isometric ? "ATLAS ISO" : "ATLAS");
    }
}

// The skin is looked up through the component, and in the constructor the page has no parent yet.
// The lookup is therefore repeated whenever the page is placed in, or moved within, a hierarchy.
void RD_Panel::parentHierarchyChanged()
{
    applyThemeColours();
    pushSkinToVisualisers();
}

//==============================================================================
void RD_Panel::resized()
{
    applyThemeColours();
    pushSkinToVisualisers();

    const auto light = isRdLightSkin (findSkinPaletteForComponent (this));
    const auto cards = rdLaneCards (getWidth(), getHeight());
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        auto& lane = *lanes[i];
        // The density knob's visibility stands for the whole mode-specific group and decides which
        // layout the lane gets. Changing that visibility therefore calls for a new layout.
        const auto third = lane.density.isVisible();
        const auto r = layoutRdLane (cards[i], light, third);
        lane.title.setBounds (r.title);
        lane.orrery.setBounds (r.orrery);
        lane.atlas.setBounds (r.atlas);
        lane.hybrid->setBounds (r.visualiser);
        lane.algoCaption.setBounds (r.algoCaption);
        lane.modeBox.setBounds (r.modeBox);
        lane.mutate.setBounds (r.mutate);
        lane.dna.setBounds (r.dna);
        lane.autoButton.setBounds (r.autoButton);
        // Listed in the same order as knobs(), because the loop below uses one index for the
        // caption, its knob and both layout arrays.
        const std::array<juce::Label*, 7> captions { &lane.amountCaption, &lane.waveCaption, &lane.semiCaption, &lane.fineCaption,
                                                     &lane.densityCaption, &lane.decayCaption, &lane.gainCaption };
        const auto knobs = lane.knobs();
        for (size_t k = 0; k < captions.size(); ++k)
        {
            captions[k]->setBounds (r.captions[k]);
            knobs[k]->setBounds (r.knobs[k]);
        }
        // Empty bounds keep this label from drawing, although it is still a styled and coloured
        // child.
        lane.secondary.setBounds ({});
    }
}

void RD_Panel::paint (juce::Graphics& g)
{
    applyThemeColours();
    const auto light = isRdLightSkin (findSkinPaletteForComponent (this));
    const auto p = buildRdPalette (findSkinPaletteForComponent (this));
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.fillAll (p.pageBottom);
    g.setGradientFill (juce::ColourGradient (p.pageTop, w * 0.5f, 0.0f, p.pageBottom, w * 0.5f, h, false));
    g.fillAll();
    // The grid lines are inset 18 px at top and bottom, so a page 36 px high or less has no room
    // for them.
    if (h - 18.0f > 18.0f)
    {
        g.setColour (p.gridLine);
        for (int x = 18; x < getWidth(); x += 36)
            g.fillRect ((float) x, 18.0f, 1.0f, h - 36.0f);
    }

    // A 1000 by 600 page gives gw 980, half 490 and c 564. The cards then span x 18 to 492 and 508
    // to 982, and y 18 to 582: margins of 18 and a gap of 16. The jmax calls keep the sizes from
    // going negative on a tiny page. resized places the controls from rdLaneCards, so changing
    // these figures does not move them.
    const auto gw = juce::jmax (w - 20.0f, 0.0f), half = gw * 0.5f;
    const auto c = juce::jmax (juce::jmax (h - 20.0f, 0.0f) - 16.0f, 0.0f);
    paintLaneCard (g, { 18.0f, 18.0f, juce::jmax (half - 16.0f, 0.0f), c }, light);
    paintLaneCard (g, { half + 18.0f, 18.0f, juce::jmax (gw - half - 16.0f, 0.0f), c }, light);
}

void RD_Panel::paintLaneCard (juce::Graphics& g, juce::Rectangle<float> card, bool light) const
{
    const auto p = buildRdPalette (findSkinPaletteForComponent (this));
    const auto x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();

    // Drawn back to front: the shadow 2 px lower, the card over it, then the well for the
    // visualiser and the strip behind the controls.
    g.setColour (p.cardShadow);
    g.fillRoundedRectangle (x, y + 2.0f, w, h, 6.0f);
    g.setGradientFill (juce::ColourGradient (p.cardTop, x + w * 0.5f, y, p.cardBottom, x + w * 0.5f, y + h, false));
    g.fillRoundedRectangle (card, 6.0f);
    g.setColour (p.cardBorder);
    g.drawRoundedRectangle (card, 6.0f, 1.0f);

    const auto ix = x + 10.0f, iy = y + 10.0f, iw = juce::jmax (w - 20.0f, 0.0f), ih = juce::jmax (h - 20.0f, 0.0f);
    // The well leaves 132 px at the bottom for the controls. A card 564 high has ih 544 and a well
    // of 412; once ih is 132 or less the well has no height.
    const auto wh = ih - juce::jmin (ih, 132.0f);
    g.setGradientFill (juce::ColourGradient (p.wellTop, ix + iw * 0.5f, iy, p.wellBottom, ix + iw * 0.5f, iy + wh, false));
    g.fillRoundedRectangle (ix, iy, iw, wh, 3.0f);
    g.setColour (p.wellBorder);
    g.drawRoundedRectangle (ix, iy, iw, wh, 3.0f, 1.0f);
    g.setColour (p.cardBorder.withAlpha (light ? 0.42f : 0.04f));
    g.drawRoundedRectangle (ix + 1.0f, iy + 1.0f, juce::jmax (iw - 2.0f, 0.0f), juce::jmax (wh - 2.0f, 0.0f), 2.0f, 1.0f);

    // Top of the control strip, measured from iy. With ih 544 a light skin gives 422 and a strip
    // of 122, a dark one 436 and a strip of 108, so the gap under the well is 10 or 24. If ih is
    // smaller than the strip, t is 0 and the strip fills the inner area.
    const auto t = juce::jmin (ih, juce::jmax (ih - (light ? 122.0f : 108.0f), 0.0f));
    const juce::Rectangle<float> strip (ix, iy + t, iw, ih - t);
    g.setColour (p.stripFill);
    g.fillRoundedRectangle (strip, 2.5f);
    g.setColour (p.stripBorder);
    g.drawRoundedRectangle (strip, 2.5f, 1.0f);
    g.setColour (p.stripDivider);
    g.drawLine (ix, iy + t, ix + iw, iy + t, 1.0f);
}

//==============================================================================
void RD_Panel::tick()
{
    ++ticks;
    // Only the shared look and the visualisers follow the skin here. The colours set directly on
    // the captions and the mode box come from applyThemeColours.
    look->setSkin (findSkinPaletteForComponent (this));
    look->refreshColours();
    pushSkinToVisualisers();
    // Queued tables are checked before the AUTO buttons are refreshed, so an arrival noticed in
    // this tick can already show in it.
    for (auto& lane : lanes)
        watchQueuedTable (*lane);
    for (auto& lane : lanes)
        refreshAutoButton (*lane);

    for (auto& lane : lanes)
    {
        // Frames are copied and feeds updated before any view is fed, because feedViews reads both
        // lane.frame and the feed's state. The counter rises once per lane, so ten ticks make 20
        // copies.
        sources.display.copyForgePreviewTable (lane->oscillator, lane->frame);
        ++frameCopies;
    }
    for (auto& lane : lanes)
        lane->feed->update (sources.settings, sources.display.getTelemetry().getOscillatorVisualTelemetry ((int) indexOfOscillator (lane->oscillator)),
                            sources.parameters);
    for (auto& lane : lanes)
        feedViews (*lane);
}

void RD_Panel::feedViews (RdOscillatorLane& lane)
{
    const auto& state = lane.feed->getState();
    // Both conditions must hold for the atlas path, which returns early so that the hybrid does
    // not also get an orrery frame. In the other case the host, if there is one, is switched off
    // before the hybrid is fed.
    if (lane.atlasView == 1 && lane.atlasHost != nullptr)
    {
        lane.atlasHost->setAtlasEnabled (true);
        lane.atlasHost->updateVisibility();
        lane.atlasHost->pushFrame (state);
        // The frame went to the atlas host and not through the hybrid's pushFrame, so the hybrid
        // is told of the delivery and publishes its view state here.
        if (lane.hybrid->isAtlasViewActive())
        {
            auto& impl = lane.hybrid->getImpl();
            impl.noteAtlasFrameDelivered();
            impl.publishViewState();
        }
        return;
    }
    if (lane.atlasHost != nullptr)
    {
        lane.atlasHost->setAtlasEnabled (false);
        lane.atlasHost->updateVisibility();
    }
    lane.hybrid->pushFrame (state, lane.frame);
}

//==============================================================================
void RD_Panel::onOrreryClicked (RdOscillatorLane& lane)
{
    // Changes only the choice and the button colours; the atlas itself is switched off by
    // feedViews on the next tick. isometric keeps its value.
    lane.atlasView = 0;
    refreshViewButtons();
}

void RD_Panel::onAtlasClicked (RdOscillatorLane& lane, bool alt)
{
    lane.atlasView = 1;
    // A plain click selects the atlas and leaves the camera as it was, with the next tick enabling
    // the host.
    if (! alt)
        return refreshViewButtons();
    lane.isometric = ! lane.isometric;
    if (lane.atlasHost != nullptr)
    {
        // The camera changes together with isometric, so the caption and the picture agree. The
        // host is enabled at once, without waiting for a tick.
        lane.atlasHost->setCameraOverride (lane.isometric ? 1 : 0);
        lane.atlasHost->setAtlasEnabled (true);
        lane.atlasHost->updateVisibility();
    }
    refreshViewButtons();
    repaint();
}

void RD_Panel::toggleIsometric (RdOscillatorLane& lane)
{
    // onAtlasClicked sets atlasView to 1 again, so a click on the visualiser ends in the ATLAS
    // view from either view. Passing true for alt is what flips the camera.
    lane.atlasView = 0;
    onAtlasClicked (lane, true);
}
} // namespace OMBRIX::UI

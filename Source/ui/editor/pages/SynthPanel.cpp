/*
 * Builds the synth page and ties its controls to the plugin's parameters. The constructor derives
 * parameter ids from a prefix per oscillator, filter and envelope, hands them to the child panels
 * and adds the page's own attachments to lists the caller passes in. On each resize the page is
 * cut into an upper and a lower zone, and the layout helpers share out the rectangles. Two flags
 * carry state between events: labelsVisible for the filter captions and helpHotspotsVisible for
 * the order of the hotspots. A user's choice in the sync box also sets the separate OSC_SYNC
 * switch.
 */
#include "ui/editor/pages/SynthPanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "ui/common/Fonts.h"
#include "ui/editor/EditorServices.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "ui/filters/FilterPanel.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/HexagonalToggleLookAndFeel.h"
#include "ui/modulation/BlittedComponentImage.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/DeltaCoreComponent.h"
#include "ui/oscillators/DeltaRoutingComponent.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/oscillators/VederIzurComponent.h"

namespace OMBRIX::UI
{
namespace
{
// The ids are matched to the fields of ParameterIds by position, so their order here must follow
// that type. For osc 1 the first two are "OSC1_ENGINE_TYPE" and "osc1_forge_mode"; the second does
// not use the upper-case prefix.
OscillatorPanel::ParameterIds oscillatorIds (int osc)
{
    const auto p = "OSC" + juce::String (osc) + "_";
    return { p + "ENGINE_TYPE", "osc" + juce::String (osc) + "_forge_mode", p + "WT_TABLE", p + "WT_POSITION", p + "WAVE",
             p + "SEMITONE", p + "FINE", p + "LEVEL", p + "UNISON_VOICES", p + "PW",
             p + "UNISON_DETUNE", p + "UNISON_SPREAD", p + "UNISON_BLEND" };
}

FilterPanel::ParameterIds filterIds (int filter)
{
    const auto p = "FILTER" + juce::String (filter) + "_";
    // "KEYTRACK" carries no filter prefix, so both filter panels work on the same parameter.
    return { p + "TYPE", p + "CUTOFF", p + "RESONANCE", p + "ENV_AMOUNT", "KEYTRACK", p + "DRIVE", p + "CHARACTER" };
}

/** The thirteen ids of an envelope lane by its prefix ("AMP_" keeps the bare attack, decay,
    sustain and release ids). */
AdvancedEnvelopePanel::ParameterIds envelopeIds (const juce::String& prefix)
{
    const auto amp = prefix == "AMP_";
    const auto adsr = [&] (const char* name)
    { return amp ? juce::String (name) : prefix + name; };
    // The amp lane mixes both forms: "AMP_DELAY" and "AMP_HOLD" stand beside a bare "ATTACK",
    // where the MOD1_ lane has "MOD1_ATTACK". "MSEG_TIME_SCALE" has no prefix in any lane, so the
    // four envelopes share one time scale.
    return { prefix + "DELAY", adsr ("ATTACK"), prefix + "HOLD", adsr ("DECAY"),
             adsr ("SUSTAIN"), adsr ("RELEASE"), prefix + "CURVE", prefix + "MODE_SWITCH",
             prefix + "MSEG_PLAY_MODE", prefix + "MSEG_LOOP_ENABLE", prefix + "MSEG_RATE_SYNC", "MSEG_TIME_SCALE",
             prefix + "MSEG_RELEASE_TIME" };
}

// The layout subtracts fixed margins from sizes that may be smaller than they are; this turns a
// negative width or height into an empty one.
int nonNegative (int v)
{
    return juce::jmax (0, v);
}
} // namespace

SynthPanel::SynthPanel (const SynthPanelSources& sources, EditorServices& editorComponent, juce::AudioProcessorValueTreeState& state,
                        SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                        ActivityClock& activity)
    : PanelBase (state, sliders, comboBoxes, buttons), editor (editorComponent)
{
    // The groups' frames and titles lie under the animated views and would be drawn again with
    // every frame of theirs: each is drawn once into an image and laid from it, by a blit that
    // passes over the image's clear inside, where the views lie, at almost no cost.
    for (auto* group : { &oscillatorsGroup, &filterGroup, &lfoGroup, &prismGroup })
    {
        // Added before the other children, the groups lie at the back, and the panels added later
        // draw over them.
        addAndMakeVisible (*group);
        // The component takes ownership of the image, so nothing here deletes it.
        group->setCachedComponentImage (new BlittedComponentImage (*group));
    }

    osc1Panel = std::make_unique<OscillatorPanel> (sources.oscillators, editor, state, sliders, comboBoxes, buttons, oscillatorIds (1), activity);
    osc2Panel = std::make_unique<OscillatorPanel> (sources.oscillators, editor, state, sliders, comboBoxes, buttons, oscillatorIds (2), activity);
    addAndMakeVisible (*osc1Panel);
    addAndMakeVisible (*osc2Panel);

    deltaCore = std::make_unique<DeltaCoreComponent> (sources.noteDna, editor, state, sliders, activity);
    deltaRouting = std::make_unique<DeltaRoutingComponent> (editor, state, sliders, activity);
    addAndMakeVisible (*deltaCore);
    addAndMakeVisible (*deltaRouting);

    toggleLook = std::make_unique<HexagonalToggleLookAndFeel>();

    // The order of the steps matters. The items go in first, because the attachment selects one as
    // soon as it is made and works out which from the number of items. Item ids start at 1, since
    // JUCE keeps 0 for no selection.
    addAndMakeVisible (syncModeBox);
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter ("SYNC_MODE")))
        syncModeBox.addItemList (choice->choices, 1);
    // Its 68 px keep the column's drawing; its longest choices narrow to fit ("Windowed" ended "Win...").
    syncModeBox.getProperties().set ("ombrixNarrowestText", 0.6f);
    syncModeBox.setTooltip ("Select the sync algorithm. Off disables sync; any other mode engages sync automatically.");
    comboBoxAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "SYNC_MODE", syncModeBox));
    syncModeBox.bind (sources.noteDna, state, "SYNC_MODE");
    // A box change alone does not tell who caused it, so the parameter is watched too. On a user's
    // choice JUCE calls the box's listeners before onChange: the attachment writes SYNC_MODE
    // inside a gesture, the watch marks the edit, and then applySyncCompatibility finds the mark.
    syncModeEdits.watch (state.getParameter ("SYNC_MODE"));
    syncModeBox.onChange = [this]
    { applySyncCompatibility(); };

    syncAmountKnob = makeMixerKnob ("SYNC_AMOUNT", ModulationDestinations::syncAmt, "Amount", 9.0f, "Sync Frequency Amount", syncAmountCaption);
    deltaLevelKnob = makeMixerKnob ("DELTA_LEVEL", ModulationDestinations::deltaLevel, "Delta", 9.0f, "Delta Core Level", deltaLevelCaption);
    mixKnob = makeMixerKnob ("MIX", ModulationDestinations::mix, "Mix", 10.0f, "Oscillator Mix (1 <> 2)", mixCaption);
    mixKnob->getProperties().set ("drawBipolar", true);
    panKnob = makeMixerKnob ("PAN", ModulationDestinations::pan, "Pan", 10.0f, "Master Pan", panCaption);
    // Each caption is attached above its knob and follows it when it moves, so layoutOscillatorRow
    // places the knobs and gives the captions no bounds.
    for (auto& [caption, knob] : { std::pair { &syncAmountCaption, syncAmountKnob.get() }, std::pair { &deltaLevelCaption, deltaLevelKnob.get() },
                                   std::pair { &mixCaption, mixKnob.get() }, std::pair { &panCaption, panKnob.get() } })
        caption->attachToComponent (knob, false);

    filter1Panel = std::make_unique<FilterPanel> (sources.filters, editor, state, sliders, comboBoxes, buttons, filterIds (1), activity);
    filter2Panel = std::make_unique<FilterPanel> (sources.filters, editor, state, sliders, comboBoxes, buttons, filterIds (2), activity);
    for (auto* filter : { filter1Panel.get(), filter2Panel.get() })
    {
        addAndMakeVisible (*filter);
        // The page's own callback is looked up at the moment of the call, so the owner may set or
        // change it after construction; while it is empty the request does nothing.
        filter->onOpenFilterPage = [this]
        {
            if (onOpenFilterPage)
                onOpenFilterPage();
        };
    }

    addAndMakeVisible (routingBox);
    // The attachment goes by the position of an item, not its text: "Ser" stands for the lowest
    // value of FILTER_ROUTING and "Par" for the highest. Swapping the two lines would swap the
    // meaning of the box.
    routingBox.addItem ("Ser", 1);
    routingBox.addItem ("Par", 2);
    routingBox.setTooltip ("Filter routing: Ser = Serial, Par = Parallel");
    comboBoxAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "FILTER_ROUTING", routingBox));
    routingBox.bind (sources.noteDna, state, "FILTER_ROUTING");

    // Made here and not by makeMixerKnob: its caption is not attached to it but placed by
    // layoutFilterRow and shown or hidden by applyCaptionRule.
    balanceKnob = std::make_unique<ModulatableKnob> (state, ModulationDestinations::filterBalance, -1, juce::String(), juce::String(), 0);
    addAndMakeVisible (*balanceKnob);
    addAndMakeVisible (balanceCaption);
    styleControlSlider (*balanceKnob, false);
    balanceKnob->setTooltip ("Filter 1/2 Balance");
    balanceKnob->setParameterId ("FILTER_BALANCE", "Filter Balance");
    balanceKnob->getProperties().set ("drawBipolar", true);
    sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, "FILTER_BALANCE", *balanceKnob));
    styleControlLabel (balanceCaption, "Balance");

    addAndMakeVisible (linkButton);
    buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "FILTER_LINK", linkButton));
    linkButton.bind (sources.noteDna, state, "FILTER_LINK");

    addAndMakeVisible (captionToggle);
    captionToggle.setLookAndFeel (toggleLook.get());
    captionToggle.setClickingTogglesState (true);
    captionToggle.setTooltip ("Show/Hide Filter Labels");
    // The button takes its first state from the flag without a notification; from then on each
    // click copies the button's state back into the flag.
    captionToggle.setToggleState (labelsVisible, juce::dontSendNotification);
    captionToggle.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xb2ff8c00));
    captionToggle.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff808080));
    captionToggle.onClick = [this]
    {
        labelsVisible = captionToggle.getToggleState();
        applyCaptionRule();
    };

    envelopePanelA = std::make_unique<AdvancedEnvelopePanel> (sources.envelopes, state, sliders, comboBoxes, buttons, "Amp Env", "Mod Env 1", 0, 2,
                                                              1, envelopeIds ("AMP_"), envelopeIds ("MOD1_"), activity);
    envelopePanelB = std::make_unique<AdvancedEnvelopePanel> (sources.envelopes, state, sliders, comboBoxes, buttons, "Filter Env", "Mod Env 2",
                                                              1, 3, 1, envelopeIds ("FILTER_"), envelopeIds ("MOD2_"), activity);
    // The two numbers are the envelope indices the panel carries, the same pair its constructor
    // was given: 0 and 2 for the amp and first mod envelope, 1 and 3 for the filter and second mod
    // envelope. They must also agree with the order of the targets in routeMseg.
    const auto wireEnvelope = [this] (AdvancedEnvelopePanel& panel, int a, int b)
    {
        addAndMakeVisible (panel);
        panel.onPageRequest = [this]
        { editor.showPageByName ("WavetableTestPanel"); };
        panel.onMsegChanged = [this, a, b] (int index, juce::String& json)
        { routeMseg (index, json, a, b); };
    };
    wireEnvelope (*envelopePanelA, 0, 2);
    wireEnvelope (*envelopePanelB, 1, 3);

    lfoHub = std::make_unique<LfoHubPanel> (sources.lfos, editor, state, sliders, comboBoxes, buttons, 0, activity);
    addAndMakeVisible (*lfoHub);

    prism1 = std::make_unique<VederIzurComponent> (sources.prisms, editor, 1, activity);
    prism2 = std::make_unique<VederIzurComponent> (sources.prisms, editor, 2, activity);
    // The number in each pair selects the oscillator whose parameters the core edits, so the first
    // core gets "OSC1_WARP_AMOUNT" and the second "OSC2_WARP_AMOUNT".
    for (auto& [prism, osc] : { std::pair { prism1.get(), 1 }, std::pair { prism2.get(), 2 } })
    {
        const auto p = "OSC" + juce::String (osc) + "_";
        prism->setWarpParameterIds (p + "WARP_AMOUNT", p + "WARP_MODE");
        prism->setMutateParameterIds (p + "MUTATE_AMOUNT", p + "MUTATE_MODE", p + "MUTATE_SMF_DENSITY", p + "MUTATE_SMF_DECAY", p + "MUTATE_SMF_GAIN");
        addAndMakeVisible (*prism);
    }

    synthHelp = std::make_unique<FeatureHelpHotspot> ("help.synth", "engines");
    prismHelp = std::make_unique<FeatureHelpHotspot> ("help.prism_core", juce::String());
    filterHelp = std::make_unique<FeatureHelpHotspot> ("help.filter_core", juce::String());
    envelopeHelp = std::make_unique<FeatureHelpHotspot> ("help.envelopes", juce::String());
    // Added without being made visible: the hotspots stay hidden until setHelpHotspotsVisible
    // shows them.
    for (auto* help : { synthHelp.get(), prismHelp.get(), filterHelp.get(), envelopeHelp.get() })
        addChildComponent (*help);

    // Both are called by hand to bring the page to a valid first state: the captions follow
    // labelsVisible, and the opaque flag is set without waiting for a change of theme.
    applyCaptionRule();
    lookAndFeelChanged();
}

//==============================================================================
SynthPanel::UserEditWatch::~UserEditWatch()
{
    // The parameter keeps a plain pointer to its listener, so the watch must take itself off
    // before it goes, or the next change would call a dead object.
    if (parameter != nullptr)
        parameter->removeListener (this);
}

void SynthPanel::UserEditWatch::watch (juce::AudioProcessorParameter* p)
{
    // Remembered for the destructor. A null parameter, as for an id the state does not know, is
    // accepted and simply not listened to.
    parameter = p;
    if (parameter != nullptr)
        parameter->addListener (this);
}

// The latest change decides: if automation moves the parameter after a user's edit and before the
// mark is read, the mark goes back to false. JUCE may call this from the audio thread, so it does
// no more than store a flag.
void SynthPanel::UserEditWatch::parameterValueChanged (int, float)
{
    // A user's edit arrives inside its gesture; the host's automation and state loads do not.
    userEdit = inGesture.load();
}

// Start and end of a gesture arrive as separate calls, with the value changes between them;
// inGesture is true just for that span.
void SynthPanel::UserEditWatch::parameterGestureChanged (int, bool starting)
{
    inGesture = starting;
}

//==============================================================================
SynthPanel::~SynthPanel()
{
    // Both oscillator panels are told of the coming end before either is destroyed, and they go
    // while the rest of the page still exists.
    osc1Panel->prepareForDestruction();
    osc2Panel->prepareForDestruction();
    osc1Panel.reset();
    osc2Panel.reset();
    // The toggle uses a look that the page owns, so the link is cut before the members are
    // destroyed.
    captionToggle.setLookAndFeel (nullptr);
}

// Returns a knob that is already a child of the page and bound to its parameter, but has no bounds
// yet. The caller keeps the ownership and attaches the caption; layoutOscillatorRow sets the
// place.
std::unique_ptr<ModulatableKnob> SynthPanel::makeMixerKnob (const juce::String& parameterId, int destination, const juce::String& captionText,
                                                            float captionHeight, const juce::String& tooltip, juce::Label& caption)
{
    auto knob = std::make_unique<ModulatableKnob> (parameterState, destination, -1, juce::String(), juce::String(), 0);
    knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob->setTooltip (tooltip);
    // The name given with the id is the caption, except that "Mix" becomes "Osc Mix"; the label on
    // the page still reads "Mix".
    knob->setParameterId (parameterId, captionText == "Mix" ? juce::String ("Osc Mix") : captionText);
    addAndMakeVisible (*knob);
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);

    styleControlLabel (caption, captionText);
    // These settings come after the shared label style so that they have the last word: the
    // caption gets its own font height, no border and no share of the mouse.
    caption.setFont (ombrix::makeRajdhaniFont (captionHeight));
    caption.setText (captionText, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setInterceptsMouseClicks (false, false);
    caption.setBorderSize (juce::BorderSize<int> (0));
    addAndMakeVisible (caption);

    // The attachment refers to the knob and takes its listener off it when destroyed, so whoever
    // empties the list must do so while the knob is alive.
    sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameterState, parameterId, *knob));
    return knob;
}

// Runs on each change of the sync box and turns a user's choice into the state of OSC_SYNC: the
// first item switches it off, any later one on.
void SynthPanel::applySyncCompatibility()
{
    // The old switch follows the user's choice, never the box's updates from the host or a preset.
    if (! syncModeEdits.takeUserEdit())
        return;
    auto* sync = parameterState.getParameter ("OSC_SYNC");
    if (sync == nullptr)
        return;
    // An empty selection has index -1 and so counts as off. The 0 or 1 is converted to the
    // parameter's normalised range, the scale in which getValue answers.
    const auto target = sync->convertTo0to1 (syncModeBox.getSelectedItemIndex() >= 1 ? 1.0f : 0.0f);
    // Going from one active mode to another leaves the switch as it is, so the host gets no empty
    // gesture.
    if (std::abs (target - sync->getValue()) <= 0.000001f)
        return;
    // The gesture around the change lets the host take it as one finished edit, for instance when
    // it records automation.
    sync->beginChangeGesture();
    sync->setValueNotifyingHost (target);
    sync->endChangeGesture();
}

// Applies labelsVisible to both filter panels and the balance caption; the captions of the mixer
// knobs are not touched. Needed after every change of the flag.
void SynthPanel::applyCaptionRule()
{
    filter1Panel->setLabelsVisible (labelsVisible);
    filter2Panel->setLabelsVisible (labelsVisible);
    balanceCaption.setVisible (labelsVisible);
}

// Passes an envelope's MSEG text to the callback of its index. The text goes by reference, so a
// change the callback makes reaches the panel that sent it. From the first panel (0 and 2), index
// 2 calls onMod1MsegJson, while index 1 is dropped.
void SynthPanel::routeMseg (int envelopeIndex, juce::String& json, int allowedA, int allowedB)
{
    if (envelopeIndex != allowedA && envelopeIndex != allowedB)
        return;
    // The position in this array is the envelope index: amp, filter, mod 1, mod 2. The check above
    // keeps the index within the pair given, so that pair must lie between 0 and 3.
    const std::function<void (juce::String&)>* targets[] = { &onAmpMsegJson, &onFilterMsegJson, &onMod1MsegJson, &onMod2MsegJson };
    if (const auto& target = *targets[envelopeIndex]; target)
        target (json);
}

//==============================================================================
void SynthPanel::setHelpHotspotsVisible (bool show)
{
    // Stored so that layoutHelpButtons can restore the order after a later resize. The LFO hub has
    // a hotspot of its own and is told separately.
    helpHotspotsVisible = show;
    for (auto* help : { synthHelp.get(), prismHelp.get(), filterHelp.get(), envelopeHelp.get() })
    {
        help->setVisible (show);
        if (show)
            help->toFront (false);
    }
    lfoHub->setHelpHotspotVisible (show);
}

FeatureHelpHotspot& SynthPanel::getHelpButton (int which) const noexcept
{
    // 1, 2 and 3 pick prism, filter and envelope; 0 and every other number give the synth hotspot,
    // so the reference is valid for any input.
    return which == 1 ? *prismHelp : which == 2 ? *filterHelp
                                 : which == 3   ? *envelopeHelp
                                                : *synthHelp;
}

void SynthPanel::paint (juce::Graphics& g)
{
    // Must fill the whole page with the same colour that lookAndFeelChanged tests: a component
    // marked opaque has to cover all its pixels, as JUCE skips what lies behind it.
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void SynthPanel::lookAndFeelChanged()
{
    // Filled with an opaque colour, the page hides the editor behind it: that is not painted again
    // under the page's animated views.
    setOpaque (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId).isOpaque());
}

void SynthPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto Wp = nonNegative (W - 10), Hp = nonNegative (H - 10);
    // Example at 1210 by 810: Wp = 1200 and Hp = 800, so topH = 480, bottomH = 320 and leftW =
    // 720. The oscillator group gets (10, 10, 710, 470) and the filter group (730, 10, 475, 470).
    const auto topH = juce::jmin (Hp, (int) (Hp * 0.6));
    const auto bottomH = Hp - topH;
    const auto leftW = juce::jmin (Wp, (int) (Wp * 0.6));

    oscillatorsGroup.setBounds (10, 10, nonNegative (leftW - 10), nonNegative (topH - 10));
    const auto filterX = juce::jmin (leftW + 10, Wp + 5);
    filterGroup.setBounds (filterX, 10, nonNegative (Wp + 5 - filterX), nonNegative (topH - 10));

    const auto showMixer = layoutOscillatorRow (oscillatorsGroup.getBounds());
    layoutFilterRow (filterGroup.getBounds());
    layoutBottomZone (topH, bottomH, Wp);

    // The controls of the mixer column that reach into the Delta core's box would be drawn again
    // with every frame of its glow: each is laid from an image of its own until it changes.
    if (showMixer)
        for (auto* child : getChildren())
            if (child != deltaCore.get() && child->getBounds().intersects (deltaCore->getBounds()) && child->getCachedComponentImage() == nullptr)
                child->setCachedComponentImage (new BlittedComponentImage (*child));

    // Comes last because it reads bounds the steps above have just set: the two groups, the second
    // prism core and the first envelope panel.
    layoutHelpButtons();
}

bool SynthPanel::layoutOscillatorRow (juce::Rectangle<int> og)
{
    // Oscillator row: osc 1, the mixer column, osc 2.
    const auto gx = og.getX(), gy = og.getY(), gw = og.getWidth(), gh = og.getHeight();
    const auto inner = nonNegative (gw - 4);
    // The column gets what is left after 450 px for the oscillators, at most 140. A group 710 wide
    // has inner = 706, so the column takes 140 and each oscillator 283; with the two gaps of 2
    // that makes 710 again.
    const auto centreW = juce::jlimit (0, 140, inner - 450);
    const auto share = nonNegative (inner - centreW);
    const auto half1 = share / 2, half2 = share - half1;
    auto rest = gw;
    auto x = gx;
    // Takes a strip off the left of what remains and returns its x. Each cut is limited to the
    // rest, so in a narrow group the later strips shrink to nothing instead of running past the
    // edge.
    const auto cut = [&] (int width)
    {
        const auto w = juce::jmin (width, rest);
        const auto at = x;
        x += w;
        rest -= w;
        return at;
    };
    const auto w1 = juce::jmin (half1, gw);
    osc1Panel->setBounds (cut (w1), gy, w1, gh);
    cut (2);
    const auto colW = juce::jmin (centreW, rest);
    const auto colX = cut (colW);
    cut (2);
    const auto w2 = juce::jmin (half2, rest);
    osc2Panel->setBounds (cut (w2), gy, w2, gh);

    // At 50 px or less the mixer's controls are hidden, though the column keeps its width: a group
    // 500 wide gives 46 px and an empty column.
    const auto showMixer = centreW > 50;
    for (juce::Component* c : { (juce::Component*) deltaCore.get(), (juce::Component*) deltaRouting.get(), (juce::Component*) &syncModeBox,
                                (juce::Component*) syncAmountKnob.get(), (juce::Component*) deltaLevelKnob.get(), (juce::Component*) mixKnob.get(),
                                (juce::Component*) panKnob.get(), (juce::Component*) &syncAmountCaption, (juce::Component*) &deltaLevelCaption,
                                (juce::Component*) &mixCaption, (juce::Component*) &panCaption })
        c->setVisible (showMixer);
    if (showMixer)
    {
        const auto size = gh >= 400 ? 140 : 120;
        const auto x0 = colX + colW / 2 - size / 2;
        deltaCore->setBounds (x0, gy + 44, size, size);
        const auto routingY = gy + gh - size - 8;
        deltaRouting->setBounds (x0, routingY, size, size);
        // In a low group the two square boxes would overlap; the band then starts at the top of
        // the lower one and has no height, which keeps the centre below from being worked out from
        // a negative band.
        const auto bandTop = juce::jmin (routingY, gy + 44 + size);
        const auto cx = colX + colW / 2;
        const auto cy = bandTop + (routingY - bandTop) / 2;
        // Offsets are measured from the centre of the band to the centre of the control. The sync
        // box, 168 px above it, reaches into the Delta core's box: with a group 470 high at y =
        // 10, cy = 263 and the box spans 86 to 104, inside the core's 54 to 194.
        const auto place = [cx, cy] (juce::Component& c, int dx, int dy, int w, int h)
        { c.setBounds (cx + dx - w / 2, cy + dy - h / 2, w, h); };
        place (syncModeBox, 0, -168, 68, 18);
        place (*syncAmountKnob, -30, -20, 34, 34);
        place (*deltaLevelKnob, 30, -20, 34, 34);
        place (*mixKnob, -18, 36, 34, 34);
        place (*panKnob, 18, 36, 34, 34);
    }
    return showMixer;
}

void SynthPanel::layoutFilterRow (juce::Rectangle<int> fg)
{
    // Filter row: filter 1, the routing column, filter 2.
    const auto fx = fg.getX(), fy = fg.getY(), fw = fg.getWidth(), fh = fg.getHeight();
    const auto t = juce::jmin (15, fh);
    const auto bodyY = fy + t, bodyH = fh - t;
    // The routing column has 82 px and the filters split the rest. For 475 px, filter 1 gets 393 /
    // 2 = 196 and filter 2 the remaining 197, so the odd pixel is not lost.
    const auto f1W = juce::jmin (fw, (fw - 82) / 2);
    filter1Panel->setBounds (fx, bodyY, nonNegative (f1W), nonNegative (bodyH));
    const auto routeX = fx + f1W;
    const auto routeRest = fw - f1W;
    const auto routeW = juce::jmin (82, routeRest);
    filter2Panel->setBounds (routeX + routeW, bodyY, nonNegative (routeRest - routeW), nonNegative (bodyH));

    // The column is divided by height: a third, then half of the rest, whose own upper half holds
    // the toggle and lower half the link button. For bodyH = 455 these are t1 = 151, h2 = 152 and
    // h3 = 76.
    const auto t1 = juce::jmin (bodyH, bodyH / 3);
    const auto y1 = bodyY + t1;
    const auto r1 = bodyH - t1;
    const auto h2 = juce::jmin (r1, r1 / 2);
    const auto y2 = y1 + h2;
    const auto bottom = bodyY + bodyH;
    const auto h3 = juce::jmin (h2, h2 / 2);
    const auto ccx = routeX + routeW / 2;
    const auto togY = y1 + 8 + (h3 - 25) / 2;
    captionToggle.setBounds (routeX + (routeW - 25) / 2, togY, 25, 25);
    const auto linkY = y1 + h3 + 8 + (h2 - h3 - 20) / 2;
    linkButton.setBounds (routeX + (routeW - 50) / 2, linkY, 50, 20);
    // Mirrors the link button's centre about the toggle's, to space the three controls evenly: 2 *
    // (togY + 12) - (linkY + 10). With togY = 209 and linkY = 288 the centres are 144, 221 and
    // 298. The limits below keep the box at least 6 px under the top of the body, and where there
    // is room 2 px above the toggle.
    const auto v = 2 * togY + 14 - linkY;
    const auto routingCentre = v < bodyY + 16 ? bodyY + 16 : juce::jmin (v, togY - 12);
    routingBox.setBounds (ccx - 35, routingCentre - 10, 70, 20);
    // The knob's centre is wanted 301 px below the top of the body, but kept between y2 + 24 and
    // bottom - 24; if both limits cannot hold, the upper one wins. With bodyY = 25 and y2 = 328,
    // 326 becomes 352.
    const auto vb = bodyY + 301;
    const auto balanceCentre = vb < y2 + 24 ? y2 + 24 : juce::jmin (vb, bottom - 24);
    balanceKnob->setBounds (ccx - 22, balanceCentre - 22, 45, 45);
    balanceCaption.setText ("Balance", juce::dontSendNotification);
    balanceCaption.setJustificationType (juce::Justification::centred);
    balanceCaption.setBounds (routeX, juce::jmin (bottom - 16, balanceCentre + 21), nonNegative (routeW), 16);
}

void SynthPanel::layoutBottomZone (int topH, int bottomH, int Wp)
{
    // Bottom zone: envelopes, the Prism cores and the LFO hub.
    const auto gap = juce::jmin (5, bottomH);
    const auto y = topH + 10 + gap;
    const auto bh = nonNegative (bottomH - gap - 10);
    const auto envW = juce::jmin (280, Wp);
    // The prism group ends where the oscillator group above it ends: for Wp = 1200 it gets 720 -
    // 280 = 440, which puts its right edge at 720, and the LFO group then spans 730 to 1205 like
    // the filter group.
    const auto prismW = juce::jmin (Wp - envW, nonNegative ((int) std::nearbyint (Wp * 0.6) - 280));
    const auto lfoX = envW + 5 + prismW;
    const auto lfoRest = Wp - envW - prismW;

    prismGroup.setBounds (envW + 10, y, nonNegative (prismW - 10), bh);
    const auto pg = prismGroup.getBounds().reduced (6);
    const auto pw = nonNegative (prismGroup.getWidth() - 12), ph = nonNegative (prismGroup.getHeight() - 12);
    const auto leftPrism = juce::jmin (pw / 2, pw);
    prism1->setBounds (pg.getX(), pg.getY(), leftPrism, ph);
    // The second core takes what the halving left over, so an odd width loses no pixel: 419 gives
    // 209 and 210.
    prism2->setBounds (pg.getX() + leftPrism, pg.getY(), pw - leftPrism, ph);

    lfoGroup.setBounds (lfoX + juce::jmin (5, lfoRest), y, nonNegative (lfoRest - juce::jmin (5, lfoRest)), bh);
    const auto lg = lfoGroup.getBounds();
    lfoHub->setBounds (lg.getX() + 6, lg.getY() + 6, nonNegative (lg.getWidth() - 12), nonNegative (lg.getHeight() - 12));

    const auto ew = nonNegative (envW - 10);
    // For bh = 305 the first panel is 150 high and the second 151, with 2 px between them.
    const auto halfH = juce::jmin (bh, bh / 2);
    envelopePanelA->setBounds (10, y + 1, ew, nonNegative (halfH - 2));
    envelopePanelB->setBounds (10, y + 1 + halfH, ew, nonNegative (bh - halfH - 2));
}

void SynthPanel::layoutHelpButtons()
{
    const auto og = oscillatorsGroup.getBounds(), fg = filterGroup.getBounds();
    const auto gx = og.getX(), gy = og.getY(), gw = og.getWidth();
    const auto fx = fg.getX(), fy = fg.getY(), fw = fg.getWidth();
    // The button ends 4 px inside the group's right edge: a group at x = 10, 710 wide, puts it at
    // 692 to 716. In a group narrower than 32 it stays at the left margin.
    synthHelp->setBounds (gx + 4 + nonNegative (gw - 32), gy + 4, 24, 24);
    filterHelp->setBounds (fx + 4 + nonNegative (fw - 32), fy + 4, 24, 24);
    // The core answers in its own coordinates, while the hotspot is a child of the page, so the
    // core's position is added.
    prismHelp->setBounds (prism2->getHelpHotspotBounds() + prism2->getPosition());
    if (envelopePanelA->isCompactDual() && envelopePanelA->getWidth() > 0)
    {
        // The header strip spans the panel's top, so the button sits in the panel's top right corner
        // just below it, like the other sections' help buttons.
        const auto strip = envelopePanelA->getHeaderStrip();
        const juce::Rectangle<int> local (nonNegative (envelopePanelA->getWidth() - 28), strip.getBottom() + 4, 24, 24);
        envelopeHelp->setBounds (local + envelopePanelA->getPosition());
    }
    else
    {
        // Empty bounds take the button off the page even in help mode, without changing its
        // visible flag; a later layout in the compact form brings it back.
        envelopeHelp->setBounds ({});
    }
    if (helpHotspotsVisible)
        for (auto* help : { synthHelp.get(), prismHelp.get(), filterHelp.get(), envelopeHelp.get() })
            help->toFront (false);
}
} // namespace OMBRIX::UI

/*
 * Builds one oscillator's panel of warp, mutate and DNA flux controls and ties them to the
 * plugin's parameters. The constructor creates the controls; setWarpParameterIds and
 * setMutateParameterIds then attach them to parameters, and both end by binding the flux IDs and
 * restoring any stored panel state. Edits re-render the preview while audition is on, and those
 * that shape the mutation also schedule an automatic one. Changes made elsewhere to the state tree
 * come back through valueTreePropertyChanged, which moves them to the message thread.
 * suppressCallbacks keeps combo box handling quiet while the panel itself refills the boxes.
 */
#include "processor/wavetables/TableMutation.h"

#include "engine/modulation/ModulationDestinationIds.h"
#include "ui/oscillators/VederIzurComponent.h"

#include "ui/common/Fonts.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"
#include "ui/editor/EditorServices.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/visualisers/MandalaVisualizer.h"

namespace OMBRIX::UI
{
namespace
{
// The wait given to scheduleAutoMutate after a knob or mutate mode edit. Switching AUTO on uses 20
// instead.
constexpr int kShapeDebounceMs = 160;
const juce::Colour kShapeAccent { 0xff70e8ff }, kAmountAccent { 0xffff9a2e };

/** Remembers a flag, raises it and puts it back when the scope ends. */
struct ScopedRaise
{
    // Scopes can nest: an inner one finds the flag already up and leaves it up, and the outermost
    // puts back the first value. The flag must outlive the scope, since it is held by reference.
    explicit ScopedRaise (bool& f) : flag (f), previous (f) { flag = true; }
    ~ScopedRaise() { flag = previous; }
    bool& flag;
    const bool previous;
};
} // namespace

//==============================================================================
VederIzurComponent::AutoMutateOverlayButton::AutoMutateOverlayButton() : juce::Button ("AUTO")
{
    setButtonText ("AUTO");
    // JUCE flips the toggle before it calls onClick, so onAutoClicked reads the new state.
    setClickingTogglesState (true);
    setTooltip ("Auto re-applies the current mutation when controls change. Reforge creates a new variation.");
    setWantsKeyboardFocus (false);
}

bool VederIzurComponent::AutoMutateOverlayButton::isFlashing() const
{
    // A negative start time means there is no flash to show.
    return flashStartMs >= 0.0 && juce::Time::getMillisecondCounterHiRes() - flashStartMs < kFlashMs;
}

float VederIzurComponent::AutoMutateOverlayButton::pulse() const
{
    if (! isFlashing())
        return 0.0f;
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - flashStartMs;
    // Falls in a straight line from 1 to 0: a quarter of the way through kFlashMs it is 0.75. The
    // clock is read again after isFlashing, so the elapsed time may just have passed the end; the
    // limit keeps the result from going below 0.
    return elapsed < 0.0 ? 1.0f : 1.0f - (float) juce::jmin (elapsed / kFlashMs, 1.0);
}

void VederIzurComponent::AutoMutateOverlayButton::flash()
{
    flashStartMs = juce::Time::getMillisecondCounterHiRes();
    // Asks for a single repaint. The fade shows only if the button is repainted again while
    // isFlashing is true.
    repaint();
}

void VederIzurComponent::AutoMutateOverlayButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) juce::jmax (getWidth() - 2, 0), h = (float) juce::jmax (getHeight() - 2, 0);
    if (w <= 0.0f || h <= 0.0f)
        return;
    const auto on = getToggleState();
    const auto p = pulse();
    // The slant is 35% of the height up to 5 px: a badge 10 px high gets 3.5, one 20 px high gets
    // 5.
    const auto c = juce::jmin (0.35f * h, 5.0f);
    juce::Path badge;
    badge.startNewSubPath (c + 1.0f, 1.0f);
    badge.lineTo (w + 1.0f - c, 1.0f);
    badge.lineTo (w + 1.0f, h / 2.0f + 1.0f);
    badge.lineTo (w + 1.0f - c, h + 1.0f);
    badge.lineTo (c + 1.0f, h + 1.0f);
    badge.lineTo (1.0f, h / 2.0f + 1.0f);
    badge.closeSubPath();

    const auto accent = juce::Colour (on ? 0xffde7a00 : 0xff5e6974);
    const auto pressed = highlighted || down;
    g.setColour (juce::Colours::black.withAlpha (pressed ? 0.58f : 0.46f));
    g.fillPath (badge);
    // While on, the fill jumps to 0.6 opacity at the start of a flash and settles back to 0.28;
    // halfway through it is 0.44. While off, it answers to hover and press instead.
    g.setColour (accent.withAlpha (on ? 0.28f + 0.32f * p : (pressed ? 0.24f : 0.12f)));
    g.fillPath (badge);
    g.setColour (accent.withAlpha (on ? 0.9f : 0.46f));
    g.strokePath (badge, juce::PathStrokeType (on ? 1.25f : 1.0f));
    if (on || p > 0.0f)
    {
        const auto s = 2.0f + 3.0f * p;
        g.setColour (accent.withAlpha (0.16f + 0.22f * p));
        g.drawRoundedRectangle (1.0f - s, 1.0f - s, juce::jmax (w + 2.0f * s, 0.0f), juce::jmax (h + 2.0f * s, 0.0f), 7.0f, 1.2f + p);
    }
    g.setColour (on ? juce::Colours::black.withAlpha (0.88f) : juce::Colours::white.withAlpha (0.7f));
    g.setFont (ombrix::makeRajdhaniFont (7.0f, juce::Font::bold));
    g.drawText ("AUTO", getLocalBounds(), juce::Justification::centred, false);
}

//==============================================================================
VederIzurComponent::PrismDropdownLookAndFeel::PrismDropdownLookAndFeel() : CustomLookAndFeel (ThemeID::black) {}

juce::Font VederIzurComponent::PrismDropdownLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return ombrix::makeRajdhaniFont (11.6f);
}

void VederIzurComponent::PrismDropdownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    CustomLookAndFeel::positionComboBoxText (box, label); // the theme's text colours; placed anew below
    const auto hb = juce::jmax (box.getHeight(), 1);
    // Keeps room for the arrow: a box 24 px high computes 17 and gets the minimum 18, one 40 px
    // high gets 22. At 100 by 24 the label is 78 px wide, starting at 4.
    const auto arrowZone = juce::jmax (juce::roundToInt (0.3f * (float) hb + 10.0f), 18);
    label.setBounds (4, 0, juce::jmax (box.getWidth() - arrowZone - 4, 1), hb);
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    // Long names are squeezed to two thirds of their width before they are shortened.
    label.setMinimumHorizontalScale (0.66f);
    if (label.getBorderSize() != juce::BorderSize<int>())
        label.setBorderSize ({});
    // Clicks on the text pass through to the box, so the whole control opens the menu.
    label.setInterceptsMouseClicks (false, false);
}

//==============================================================================
VederIzurComponent::VederIzurComponent (const PrismCoreSources& s, EditorServices& e, int osc, ActivityClock& clock)
    : sources (s), editor (e), parameters (sources.parameters), oscillatorNumber (osc == 2 ? 2 : 1), activity (clock)
{
    // The registry's first theme stands in until applyTheme is called, so the look-and-feel has
    // colours before a control uses it. The registry must not be empty.
    const auto& first = getThemeRegistry().front();
    themeColours = first.basePalette;
    skinPalette = buildSkinPalette (first);
    coreLookAndFeel.applyTheme (themeColours, skinPalette);

    setInterceptsMouseClicks (true, true);
    setLookAndFeel (&coreLookAndFeel);
    // From here on state changes reach valueTreePropertyChanged, possibly from another thread. The
    // destructor takes the listener off again.
    parameters.state.addListener (this);
    autoMutation.onApplied = [this]
    {
        autoButton.flash();
        // An applied mutation makes the audition picture out of date, so a new one is scheduled.
        if (auditionOn)
            schedulePreview (80);
    };

    auditionView = std::make_unique<MandalaVisualizer> (activity);
    auditionView->setInterceptsMouseClicks (false, false);
    // Starts fully transparent and at the back; onAuditionClicked fades it in.
    auditionView->setAlpha (0.0f);
    addAndMakeVisible (*auditionView, 0);
    updateAuditionViewColours();

    terrain.view = std::make_unique<obfl::ui::ForgeLiveTerrainView>();
    auto& view = *terrain.view;
    view.accentColour = juce::Colour (oscillatorNumber == 2 ? 0xffe8963a : 0xff2fc8e2);
    view.fontSize = 9.5f;
    view.showPositionReadout = false;
    view.hexMode = true;
    view.message = "Preparing Live material...";
    view.setInterceptsMouseClicks (false, false);
    // Added hidden, one place above the audition view, and ignoring the mouse as that view does.
    addChildComponent (view, 1);
    updateTerrainAccent();

    const auto b = oscillatorNumber == 2;
    warpAmountKnob = std::make_unique<ModulatableKnob> (parameters, b ? ModulationDestinations::warp2Amt : ModulationDestinations::warp1Amt, -1, juce::String(), juce::String(), 0);
    setUpKnob (*warpAmountKnob);
    // Warp changes redraw the preview but schedule no mutation, unlike the flux, amount and shape
    // knobs, which go through onShapeChanged.
    warpAmountKnob->onValueChange = [this]
    {
        if (auditionOn)
            renderMutation();
    };
    warpAmountKnob->setTooltip ("Warp Amount: how far the warp mode bends the wave.");
    addAndMakeVisible (*warpAmountKnob);

    dnaFluxAmountKnob = std::make_unique<ModulatableKnob> (parameters, b ? ModulationDestinations::dnaFlux2 : ModulationDestinations::dnaFlux1, -1, juce::String(), juce::String(), 0);
    setUpKnob (*dnaFluxAmountKnob);
    dnaFluxAmountKnob->onValueChange = [this]
    { onShapeChanged(); };
    addAndMakeVisible (*dnaFluxAmountKnob);

    setUpKnob (mutationAmountSlider);
    mutationAmountSlider.setTooltip ("Mutation Amount is a generation/rebake control, not a live modulation target.");
    mutationAmountSlider.onValueChange = [this]
    { onShapeChanged(); };
    addAndMakeVisible (mutationAmountSlider);

    mutationAmountReadout = makePlainSliderReadoutAdapter();
    for (auto& readout : shapeReadouts)
        readout = makePlainSliderReadoutAdapter();

    for (juce::ComboBox* box : { static_cast<juce::ComboBox*> (&warpModeBox), static_cast<juce::ComboBox*> (&mutateModeBox) })
    {
        box->setLookAndFeel (&dropdownLookAndFeel);
        box->setJustificationType (juce::Justification::centred);
        box->addListener (this);
        addAndMakeVisible (*box);
    }
    warpModeBox.setTooltip ("Warp mode: how the wave is bent");
    mutateModeBox.setTooltip ("Mutate mode: how the wave is reshaped when it is generated");

    auditionButton.setComponentID ("VederIzur.Audition");
    auditionButton.setTooltip ("Audition");
    auditionButton.setClickingTogglesState (true);
    auditionButton.setLookAndFeel (&coreLookAndFeel);
    auditionButton.onClick = [this]
    { onAuditionClicked(); };
    addAndMakeVisible (auditionButton);

    reforgeButton.setComponentID ("VederIzur.Reforge");
    reforgeButton.setTooltip ("Reforge");
    reforgeButton.setClickingTogglesState (false);
    reforgeButton.setLookAndFeel (&coreLookAndFeel);
    reforgeButton.addListener (this);
    addChildComponent (reforgeButton);

    autoButton.onClick = [this]
    { onAutoClicked(); };
    addChildComponent (autoButton);

    qualityButton.setComponentID ("VederIzur.Quality");
    qualityButton.setTooltip ("AWC Quality: Linear (Normal) / Cubic (High)");
    qualityButton.setClickingTogglesState (true);
    qualityButton.setLookAndFeel (&coreLookAndFeel);
    qualityButton.onClick = [this]
    { onQualityClicked(); };
    addAndMakeVisible (qualityButton);

    dnaFluxButton.setComponentID ("VederIzur.DNAFluxToggle");
    dnaFluxButton.setTooltip ("DNA Flux Mode (Live)");
    dnaFluxButton.setClickingTogglesState (true);
    dnaFluxButton.setLookAndFeel (&coreLookAndFeel);
    dnaFluxButton.onClick = [this]
    { onDnaFluxClicked(); };
    addChildComponent (dnaFluxButton);

    // Rows are bound later, in setMutateParameterIds, in the order density, decay, gain. The
    // sliders show at once; their labels start hidden.
    for (auto& row : shapeRows)
    {
        row.slider = std::make_unique<juce::Slider>();
        setUpKnob (*row.slider);
        row.slider->setTooltip ("Generation/rebake control; not a live modulation target.");
        row.slider->onValueChange = [this]
        { onShapeChanged(); };
        row.label = std::make_unique<juce::Label>();
        addAndMakeVisible (*row.slider);
        addChildComponent (*row.label);
    }

    flipButton.setComponentID ("VederIzur.Flip");
    flipButton.setTooltip ("Flip");
    flipButton.addListener (this);
    addAndMakeVisible (flipButton);

    // Restores stored panel state if there is any, so it has to come after the controls exist and
    // before the clock starts calling timerCallback.
    bindDnaFluxParameterIds();
    previewSeed = juce::Time::getApproximateMillisecondCounter();
    ticks = activity.subscribe (
        *this, 16, [this]
        { timerCallback(); },
        kRestPollMs);
    // comboBoxChanged returns early while this flag is up, so combo box changes are acted on from
    // here on.
    suppressCallbacks = false;
}

VederIzurComponent::~VederIzurComponent()
{
    // The readouts are attached to the sliders and go first, while those sliders still exist.
    mutationAmountReadout.reset();
    for (auto& readout : shapeReadouts)
        readout.reset();
    // Removed before writeUiState, so the last write doesn't call back into a panel that is being
    // torn down.
    parameters.state.removeListener (this);
    ticks.reset();
    writeUiState();
    // These components point at look-and-feels they don't own. JUCE requires that a look-and-feel
    // has no users left when it is destroyed, so the pointers are cleared before the members go.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &warpModeBox, &mutateModeBox, warpAmountKnob.get(), dnaFluxAmountKnob.get(),
                                                                        &mutationAmountSlider, shapeRows[0].slider.get(), shapeRows[1].slider.get(),
                                                                        shapeRows[2].slider.get(), &qualityButton, &dnaFluxButton, &auditionButton,
                                                                        &reforgeButton, this })
        if (c != nullptr)
            c->setLookAndFeel (nullptr);
    // Attachments refer to their controls, so they are dropped here, ahead of member destruction,
    // whatever order the members are declared in.
    amountAttachment.reset();
    warpModeAttachment.reset();
    mutateModeAttachment.reset();
    for (auto& row : shapeRows)
        row.attachment.reset();
}

// For oscillator 2, "_DNAFLUX_MODE" becomes "OSC2_DNAFLUX_MODE". The constructor turns any number
// other than 2 into 1.
juce::String VederIzurComponent::oscId (const char* suffix) const
{
    return "OSC" + juce::String (oscillatorNumber) + suffix;
}

void VederIzurComponent::setUpKnob (juce::Slider& knob)
{
    knob.setLookAndFeel (&editor.getEditorLookAndFeel());
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // JUCE's own value bubble, on drag and hover, is used in Legacy mode alone; the other modes
    // leave it off.
    if (OmbrixNativeReadoutOverlay::readoutMode == ReadoutMode::Legacy)
        knob.setPopupDisplayEnabled (true, true, this, 2000);
}

void VederIzurComponent::fillChoices (juce::ComboBox& box, juce::AudioProcessorParameter* parameter)
{
    // A missing parameter, or one that isn't a choice, leaves the box as it was.
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
    if (choice == nullptr)
        return;
    // Emptied first because a box is filled again on each rebind, and item IDs must be unique.
    box.clear (juce::sendNotificationAsync);
    // IDs start at 1 because JUCE uses 0 for no selection: the choice with index 2 gets ID 3.
    box.addItemList (choice->choices, 1);
}

// Runs from the constructor and again after either setter. Stored panel state takes precedence;
// the flux state is synchronised and the controls rebound directly here when none is stored.
void VederIzurComponent::bindDnaFluxParameterIds()
{
    dnaFluxEnableId = oscId ("_DNAFLUX_ENABLE");
    // Keeps the pointer to the parameter's live value, so reading it needs no lookup by name. It
    // is null if no parameter has this ID.
    dnaFluxEnableValue = parameters.getRawParameterValue (dnaFluxEnableId);
    dnaFluxModeId = oscId ("_DNAFLUX_MODE");
    dnaFluxAmountId = oscId ("_DNAFLUX_AMOUNT");
    dnaFluxSourceForgeId = oscId ("_DNAFLUX_SOURCE_FORGE");
    dnaFluxDensityId = oscId ("_DNAFLUX_SMF_DENSITY");
    dnaFluxDecayId = oscId ("_DNAFLUX_SMF_DECAY");
    dnaFluxGainId = oscId ("_DNAFLUX_SMF_GAIN");

    const auto stored = parameters.state.getProperty (oscId ("_PRISM_UI_JSON")).toString();
    if (stored.isNotEmpty())
        readUiState (stored);
    else
    {
        syncDnaFluxState();
        rebindForAspect();
    }
}

void VederIzurComponent::setWarpParameterIds (const juce::String& amountId, const juce::String& modeId)
{
    // Refilling and attaching change the box's selection; with the flag up these changes aren't
    // taken for the user's pick.
    const ScopedRaise raise (suppressCallbacks);
    warpAmountId = amountId;
    warpModeId = modeId;
    if (warpAmountKnob != nullptr)
        warpAmountKnob->setParameterId (amountId, "Warp Amount");
    if (auto* mode = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (modeId)))
    {
        // The list is filled before the box is attached, so the item for the parameter's current
        // choice is there to select. The old attachment goes before the new one is made, so the
        // box never follows two parameters.
        fillChoices (warpModeBox, mode);
        warpModeAttachment.reset();
        attachBox (warpModeAttachment, warpModeBox, modeId);
        warpModeBox.bind (sources.noteDna, &parameters, modeId);
    }
    bindDnaFluxParameterIds();
}

void VederIzurComponent::setMutateParameterIds (const juce::String& amountId, const juce::String& modeId, const juce::String& densityId,
                                                const juce::String& decayId, const juce::String& gainId)
{
    const ScopedRaise raise (suppressCallbacks);
    mutateAmountId = amountId;
    mutateModeId = modeId;
    mutateDensityId = densityId;
    mutateDecayId = decayId;
    mutateGainId = gainId;
    if (auto* mode = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (modeId)))
    {
        fillChoices (mutateModeBox, mode);
        mutateModeAttachment.reset();
        attachBox (mutateModeAttachment, mutateModeBox, modeId);
    }
    // IDs, titles, rows and readouts are matched by index alone, so a change of order must be made
    // in all of them.
    const juce::String ids[] = { densityId, decayId, gainId };
    const char* titles[] = { "Mutation Density", "Mutation Decay", "Mutation Gain" };
    for (size_t i = 0; i < shapeRows.size(); ++i)
    {
        shapeRows[i].attachment.reset();
        attachSlider (shapeRows[i].attachment, *shapeRows[i].slider, ids[i]);
        if (shapeReadouts[i] != nullptr)
            shapeReadouts[i]->attach (*shapeRows[i].slider, &editor.getPopupHost(), &parameters, ids[i], titles[i], kShapeAccent);
    }
    installShapeTexts (3);
    if (mutationAmountReadout != nullptr)
        mutationAmountReadout->attach (mutationAmountSlider, &editor.getPopupHost(), &parameters, amountId, "Mutation Amount", kAmountAccent);
    bindDnaFluxParameterIds();
}

void VederIzurComponent::applyTheme (const ThemeBasePalette& palette, const ThemeEntry& entry)
{
    themeColours = palette;
    skinPalette = buildSkinPalette (entry);
    coreLookAndFeel.applyTheme (themeColours, skinPalette);
    // An empty image marks the cached card as out of date.
    cardImage = {}; // the card is painted again in the new colours
    updateReforgeButton();
    dropdownLookAndFeel.applyTheme (entry);
    // The look-and-feel objects stay the same and just their colours change, which JUCE can't
    // notice, so these controls are told by hand.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &warpModeBox, &mutateModeBox, &auditionButton, &reforgeButton })
        c->sendLookAndFeelChange();
    repaint();
}

void VederIzurComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A queued call may run after the panel has gone; the pointer is null by then and the call
    // does nothing.
    const juce::Component::SafePointer<VederIzurComponent> safe (this);
    const auto onMessageThread = messageThread.isCurrentThread();
    // The name carries the oscillator number, so the panel of oscillator 1 ignores OSC2
    // properties.
    if (property.toString() == oscId ("_AUTO_MUTATE_ENABLED"))
    {
        if (onMessageThread)
            syncAutoMutateButton();
        else
            juce::MessageManager::callAsync ([safe]
                                             {
                                                 if (safe != nullptr)
                                                     safe->syncAutoMutateButton(); });
    }
    else if (property.toString() == oscId ("_PRISM_UI_JSON"))
    {
        // Read on the calling thread and copied into the queued call, so the message applies the
        // text of this change even if the property changes again before it runs. The thread test
        // comes first in the condition, so lastWrittenUiState is compared on the message thread
        // only.
        const auto text = tree.getProperty (property).toString();
        // The echo of our own write holds what the panel already shows; applying it again
        // would rebind the controls under a drag.
        if (text.isEmpty() || (onMessageThread && text == lastWrittenUiState))
            return;
        if (onMessageThread)
            readUiState (text);
        else
            juce::MessageManager::callAsync ([safe, text]
                                             {
                                                 if (safe != nullptr)
                                                     safe->readUiState (text); });
    }
}

void VederIzurComponent::syncAutoMutateButton()
{
    // Set silently: a notification would run onAutoClicked and write the same setting back.
    autoButton.setToggleState (sources.mutation.isAutoMutateEnabled (oscillatorNumber), juce::dontSendNotification);
    autoMutation.forget();
    updateAutoMutateButton();
    autoButton.repaint();
}

void VederIzurComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (suppressCallbacks)
        return;
    // Aspect 1 belongs to the mutate box and 0 to the warp box, so a pick in the other box also
    // switches the panel.
    const auto wantedAspect = box == &mutateModeBox ? 1 : 0;
    if ((box == &warpModeBox || box == &mutateModeBox) && aspect != wantedAspect)
    {
        // The switch re-attaches the box, which shows the parameter again: the pick is made
        // once more through the new attachment.
        const auto picked = box->getSelectedId();
        setAspect (wantedAspect);
        // Say ID 3 is picked and the box shows 1 after the switch: selecting 3 again calls back in
        // here, with the aspect now right. If the box still shows 3, selecting it would send
        // nothing, so the handler is called directly. This relies on setAspect having set the
        // aspect; otherwise the calls would repeat without end.
        if (box->getSelectedId() != picked)
            box->setSelectedId (picked, juce::sendNotificationSync);
        else
            comboBoxChanged (box);
        return;
    }
    if (box == &warpModeBox)
    {
        if (auditionOn)
            renderMutation();
    }
    else if (box == &mutateModeBox)
    {
        // A mutate mode change lays the central controls out again and schedules a mutation, where
        // a warp mode change just redraws the preview.
        layoutCentralControls();
        scheduleAutoMutate (kShapeDebounceMs);
        if (auditionOn)
            renderMutation();
    }
}

// The preview is rendered at once, while the automatic mutation is put off, so a drag gets a
// direct response without asking for an immediate mutation at each step.
void VederIzurComponent::onShapeChanged()
{
    if (auditionOn)
        renderMutation();
    scheduleAutoMutate (kShapeDebounceMs);
}

void VederIzurComponent::writeParameter (const juce::String& id, bool on)
{
    auto* parameter = parameters.getParameter (id);
    if (parameter == nullptr)
        return;
    // The gesture calls must stay paired around the write: hosts use them to record the click as
    // one automation edit.
    parameter->beginChangeGesture();
    // Hosts take values in 0..1, so the plain 0 or 1 is first converted through the parameter's
    // own range.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (on ? 1.0f : 0.0f));
    parameter->endChangeGesture();
}

void VederIzurComponent::onDnaFluxClicked()
{
    // The parameter is written first; the flux state, the bindings and the mode box are then
    // brought into line with it.
    writeParameter (dnaFluxEnableId, dnaFluxButton.getToggleState());
    syncDnaFluxState();
    rebindForAspect();
    syncDnaFluxModeBox();
}

void VederIzurComponent::onQualityClicked()
{
    // This ID has no oscillator number, so the panels of both oscillators write the same
    // parameter.
    writeParameter ("GLOBAL_WT_QUALITY", qualityButton.getToggleState());
}

void VederIzurComponent::onAutoClicked()
{
    // Read before the setting is stored, because storing it may bring a state change back into
    // syncAutoMutateButton. Setting the toggle again afterwards leaves it as clicked.
    const auto on = autoButton.getToggleState();
    sources.mutation.setAutoMutateEnabled (oscillatorNumber, on);
    autoButton.setToggleState (on, juce::dontSendNotification);
    autoMutation.forget();
    updateAutoMutateButton();
    if (on)
        scheduleAutoMutate (20);
}

void VederIzurComponent::onAuditionClicked()
{
    auditionOn = auditionButton.getToggleState();
    if (terrainShown)
        applyAuditionVisibility(); // the terrain keeps the place; the choice shows once it goes
    else if (auditionOn)
    {
        previewSeed = juce::Time::getApproximateMillisecondCounter();
        // Rendered before the view is shown, with a new seed for each time audition is switched
        // on, so the fade-in doesn't begin on an old picture.
        renderMutation();
        auditionView->setVisible (true);
        animator.fadeIn (auditionView.get(), 200);
    }
    else if (auditionView->isVisible())
    {
        // The true argument makes JUCE fade a snapshot in the view's place, so the view itself can
        // be hidden on the next line. Hiding it first would spoil the fade.
        animator.animateComponent (auditionView.get(), auditionView->getBounds(), 0.0f, 200, true, 1.0, 1.0);
        auditionView->setVisible (false);
    }
    // The choice is stored on all three paths, including when the terrain hides its effect for
    // now.
    scheduleUiStateWrite();
}
} // namespace OMBRIX::UI

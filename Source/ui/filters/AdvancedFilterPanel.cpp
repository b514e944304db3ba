/*
 * Runs a filter page whose controls and click zones edit plugin parameters and follow them when
 * they change elsewhere. Sliders are tied to parameters by polled attachments, while the choice
 * parameters are watched by comparing their last seen value. One clock subscription drives both
 * and repaints the areas affected. Edits made by mouse go the other way: a press and release in
 * the same zone ends in a parameter change wrapped in a gesture, and the next poll picks that
 * change up. The subscription starts last in construction and ends first in destruction, so a poll
 * finds the page whole.
 */
#include "ui/filters/AdvancedFilterPanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "ui/controls/ParameterValueFormatting.h"
#include "ui/editor/EditorServices.h"
#include "ui/filters/FilterTypeLabels.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/modulation/SourceOrbFactory.h"

namespace OMBRIX::UI
{
namespace L = FilterCoreLayout;

namespace
{
// Width of one of the four character options. The floor of 1 matters because hitTestZone() divides
// by it, and a selector narrower than 4 pixels would otherwise give zero.
int characterWidth (juce::Rectangle<int> selector)
{
    return juce::jmax (1, selector.getWidth() / 4);
}
} // namespace

AdvancedFilterPanel::AdvancedFilterPanel (const FilterGraphSources& graphSources, EditorServices& editor,
                                          juce::AudioProcessorValueTreeState& state, ActivityClock& clock)
    : parameterState (state),
      graph (graphSources, state, clock)
{
    auto knob = [&state] (int destination)
    { return std::make_unique<ModulatableKnob> (state, destination, -1, juce::String(), juce::String(), 0); };
    namespace D = ModulationDestinations;
    // The knobs have to exist before setSize() below, since that calls resized(), which places
    // them through these pointers.
    cutoffA = knob (D::cutoff1);
    resonanceA = knob (D::reso1);
    driveA = knob (D::drive1);
    cutoffB = knob (D::cutoff2);
    resonanceB = knob (D::reso2);
    driveB = knob (D::drive2);
    balanceKnob = knob (D::filterBalance);

    setWantsKeyboardFocus (true);
    setSize (L::page.getWidth(), L::page.getHeight());
    addAndMakeVisible (graph);

    labelsToggle.setLookAndFeel (&labelsLook);
    labelsToggle.setClickingTogglesState (true);
    // The state is set without a notification, so onClick does not run while the page is still
    // being built.
    labelsToggle.setToggleState (true, juce::dontSendNotification);
    labelsToggle.setTooltip ("Show/Hide Filter Labels");
    labelsToggle.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    labelsToggle.onClick = [this]
    {
        labelsVisible = labelsToggle.getToggleState();
        repaintArea (L::columnA);
        repaintArea (L::routingColumn);
        repaintArea (L::columnB);
    };
    addAndMakeVisible (labelsToggle);

    buildSourceOrbs (orbs, state, graphSources.noteDna);
    for (auto* orb : orbs)
        addAndMakeVisible (orb);

    const std::pair<ModulatableKnob*, std::pair<const char*, const char*>> knobs[] = {
        { cutoffA.get(), { "FILTER1_CUTOFF", "Filter A Cutoff" } },
        { resonanceA.get(), { "FILTER1_RESONANCE", "Filter A Resonance" } },
        { driveA.get(), { "FILTER1_DRIVE", "Filter A Drive" } },
        { cutoffB.get(), { "FILTER2_CUTOFF", "Filter B Cutoff" } },
        { resonanceB.get(), { "FILTER2_RESONANCE", "Filter B Resonance" } },
        { driveB.get(), { "FILTER2_DRIVE", "Filter B Drive" } },
        { balanceKnob.get(), { "FILTER_BALANCE", "Filter Routing Balance" } },
    };

    for (const auto& [control, names] : knobs)
    {
        control->setParameterId (names.first, names.second);
        addAndMakeVisible (*control);
    }

    for (auto* small : { driveB.get(), balanceKnob.get() })
    {
        small->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        small->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    }

    balanceKnob->getProperties().set ("drawBipolar", true);
    // The balance text depends on the routing as well as on the value, so the knob asks the page
    // for it.
    balanceKnob->setTextFromValueFunction ([this] (float value)
                                           { return mixReadoutText (value); });

    for (auto* slider : { &envA, &envB, &keytrack })
    {
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        addAndMakeVisible (*slider);
    }

    const std::pair<juce::Slider*, const char*> attached[] = {
        { cutoffA.get(), "FILTER1_CUTOFF" },
        { resonanceA.get(), "FILTER1_RESONANCE" },
        { driveA.get(), "FILTER1_DRIVE" },
        { cutoffB.get(), "FILTER2_CUTOFF" },
        { resonanceB.get(), "FILTER2_RESONANCE" },
        { driveB.get(), "FILTER2_DRIVE" },
        { balanceKnob.get(), "FILTER_BALANCE" },
        { &envA, "FILTER1_ENV_AMOUNT" },
        { &envB, "FILTER2_ENV_AMOUNT" },
        { &keytrack, "KEYTRACK" },
    };

    for (const auto& [slider, id] : attached)
    {
        // An id the state does not know leaves the slider without an attachment; it still works as
        // a control and repaints the page, but moves no parameter.
        if (auto* parameter = state.getParameter (id))
            sliderAttachments.push_back (std::make_unique<PolledSliderAttachment> (*parameter, *slider));

        // The whole page is repainted, not just the slider's own bounds, whether the user or a
        // poll moved the value.
        slider->onValueChange = [this]
        { repaint(); };
    }

    auto* host = &editor.getPopupHost();
    readouts[0].attach (envA, host, &state, "FILTER1_ENV_AMOUNT", "Filter A Env", juce::Colour (0xff20dff2));
    readouts[1].attach (envB, host, &state, "FILTER2_ENV_AMOUNT", "Filter B Env", juce::Colour (0xffa45cff));
    readouts[2].attach (keytrack, host, &state, "KEYTRACK", "Filter Keytrack", juce::Colour (0xffff9a2e));
    for (auto& readout : readouts)
        readout.bindNoteDna (graphSources.noteDna);

    const std::pair<juce::TextButton*, int> routes[] = { { &serialButton, 0 }, { &parallelButton, 1 } };
    for (const auto& [button, routing] : routes)
    {
        button->setWantsKeyboardFocus (false);
        // A click must not flip the button by itself: the lit state is derived from FILTER_ROUTING
        // in refreshRoutingButtons(), which keeps exactly one of the pair on.
        button->setClickingTogglesState (false);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        for (auto colourId : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId,
                               juce::TextButton::textColourOnId })
            button->setColour (colourId, juce::Colours::transparentBlack);
        // The init-capture copies the number, because a structured binding cannot be captured by
        // name before C++20.
        button->onClick = [this, r = routing]
        { setRouting (r); };
        addAndMakeVisible (*button);
    }

    serialButton.setTooltip ("Route Filter A into Filter B (Serial)");
    parallelButton.setTooltip ("Process Filter A and Filter B in parallel");

    // Pairs each choice parameter with the part of the page to repaint when it changes. The
    // routing entry's area also serves as its marker in pollParameters(), so the two places must
    // keep using the same rectangle.
    const std::pair<const char*, juce::Rectangle<int>> watched[] = {
        { "FILTER_ROUTING", L::routingColumn },
        { "FILTER1_TYPE", L::columnA },
        { "FILTER2_TYPE", L::columnB },
        { "FILTER1_CHARACTER", L::columnA },
        { "FILTER2_CHARACTER", L::columnB },
        { "FILTER_LINK", L::linkSwitch },
    };

    for (const auto& [id, area] : watched)
        if (auto* parameter = state.getParameter (id))
            watchedChoices.push_back ({ parameter, area, parameter->getValue() });

    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);

    refreshRoutingButtons();
    applyThemeColours();
    helpHotspot = std::make_unique<FeatureHelpHotspot> ("help.filter_core", juce::String());
    addChildComponent (*helpHotspot);
    // The earlier call from setSize() came before the orbs and the help hotspot were made, so the
    // layout is run again to place them.
    resized();
    polls = clock.subscribe (*this, kTimerIntervalMs, [this]
                             { pollParameters(); });
}

// Order matters here. Polling stops before the attachments it walks are cleared, the toggle lets
// go of its look-and-feel before that object is destroyed, and the readouts detach while their
// sliders still exist.
AdvancedFilterPanel::~AdvancedFilterPanel()
{
    polls.reset();
    labelsToggle.setLookAndFeel (nullptr);
    sliderAttachments.clear();
    for (auto& readout : readouts)
        readout.detach();
}

// Brings the page in line with parameter changes from any source, such as host automation or a
// preset load. Attachments update their sliders first; the watched choices are then compared with
// the value seen last time.
void AdvancedFilterPanel::pollParameters()
{
    for (auto& attachment : sliderAttachments)
        attachment->poll();

    for (auto& choice : watchedChoices)
    {
        const auto value = choice.parameter->getValue();

        // An exact float comparison is enough, since the question is just whether the stored value
        // has been replaced.
        if (value == choice.lastValue)
            continue;

        choice.lastValue = value;
        // A routing change also has to move the lit state between the two buttons; the other
        // choices need just a repaint.
        if (choice.area == L::routingColumn)
            refreshRoutingButtons();
        repaintArea (choice.area);
    }
}

void AdvancedFilterPanel::setHelpHotspotVisible (bool on)
{
    // The request is stored before the null check, so that resized() can apply it again once the
    // hotspot exists.
    helpHotspotShown = on;

    if (helpHotspot == nullptr)
        return;

    helpHotspot->setBounds (L::helpHotspot);
    helpHotspot->setVisible (on);
    if (on)
        helpHotspot->toFront (false);
}

void AdvancedFilterPanel::resized()
{
    graph.setBounds (L::graph);
    const std::pair<juce::Component*, juce::Rectangle<int>> placed[] = {
        { cutoffA.get(), L::cutoffA },
        { resonanceA.get(), L::resonanceA },
        { driveA.get(), L::driveA },
        { &envA, L::envA },
        { cutoffB.get(), L::cutoffB },
        { resonanceB.get(), L::resonanceB },
        { driveB.get(), L::driveB },
        { &envB, L::envB },
        { &keytrack, L::keytrack },
        { balanceKnob.get(), L::balance },
        { &serialButton, L::serialButton },
        { &parallelButton, L::parallelButton },
        { &labelsToggle, L::labelsToggle },
    };

    for (const auto& [component, bounds] : placed)
        component->setBounds (bounds);

    // Uses the same enlarged rectangle as the close test in hitTestZone(), so the two must change
    // together.
    closeButton.setBounds (L::closeCross.expanded (L::closeReach));
    closeButton.toFront (false);

    if (helpHotspot != nullptr)
        setHelpHotspotVisible (helpHotspotShown);

    layoutSourceOrbs();
}

// Splits the strip into equal slots and centres a 44-pixel orb in each. With a strip at x 100, 600
// wide, and six orbs, the slots are 100 wide and the first centre is 150, giving a left edge of
// 128. With no orbs the loop is skipped, so the division by n is not reached.
void AdvancedFilterPanel::layoutSourceOrbs()
{
    const auto n = orbs.size();
    for (int i = 0; i < n; ++i)
    {
        const auto centre = juce::roundToInt (L::orbStrip.getX() + (double) L::orbStrip.getWidth() / n * (i + 0.5));
        orbs[i]->setBounds (centre - 22, 604, 44, 44);
    }
}

// Colours each filter's sliders with that filter's accent, and keytrack and balance, which belong
// to neither side, with the routing accent.
void AdvancedFilterPanel::applyThemeColours()
{
    const FilterCoreColours colours;
    const std::pair<juce::Slider*, juce::Colour> thumbs[] = {
        { cutoffA.get(), colours.accentA },
        { resonanceA.get(), colours.accentA },
        { driveA.get(), colours.accentA },
        { &envA, colours.accentA },
        { cutoffB.get(), colours.accentB },
        { resonanceB.get(), colours.accentB },
        { driveB.get(), colours.accentB },
        { &envB, colours.accentB },
        { &keytrack, colours.accentRouting },
        { balanceKnob.get(), colours.accentRouting },
    };

    // Set only on a change, so a paint never triggers another.
    for (const auto& [slider, colour] : thumbs)
        if (slider->findColour (juce::Slider::thumbColourId) != colour)
            slider->setColour (juce::Slider::thumbColourId, colour);
}

// Gives the index of a choice parameter, or the rounded plain value of another kind. A missing
// parameter reads as 0, so callers cannot tell it from the first option.
int AdvancedFilterPanel::getChoiceIndex (const juce::String& parameterId) const
{
    auto* parameter = parameterState.getParameter (parameterId);

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        return choice->getIndex();

    return parameter != nullptr ? juce::roundToInt (parameter->convertFrom0to1 (parameter->getValue())) : 0;
}

juce::String AdvancedFilterPanel::getChoiceName (const juce::String& parameterId, const juce::String& fallback) const
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (parameterId));

    if (choice == nullptr || choice->choices.isEmpty())
        return fallback;

    return choice->choices[juce::jlimit (0, choice->choices.size() - 1, choice->getIndex())];
}

// 0 is serial and 1 is parallel; the clamp keeps callers to those two even if the parameter
// reports more.
int AdvancedFilterPanel::getRouting() const
{
    return juce::jlimit (0, 1, getChoiceIndex ("FILTER_ROUTING"));
}

void AdvancedFilterPanel::setRouting (int routing)
{
    if (auto* parameter = parameterState.getParameter ("FILTER_ROUTING"))
    {
        const auto target = parameter->convertTo0to1 ((float) juce::jlimit (0, 1, routing));

        // Clicking the route already in use sends nothing, so the host sees no empty gesture.
        if (std::abs (parameter->getValue() - target) > 0.000001f)
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (target);
            parameter->endChangeGesture();
        }
    }

    // The parameter already holds its new value here, so the buttons follow at once instead of
    // waiting for the next poll.
    refreshRoutingButtons();
    repaintArea (L::routingColumn);
}

void AdvancedFilterPanel::refreshRoutingButtons()
{
    const auto routing = getRouting();
    serialButton.setToggleState (routing == 0, juce::dontSendNotification);
    parallelButton.setToggleState (routing == 1, juce::dontSendNotification);
}

// Ignores a missing parameter, an index out of range and the current index. Otherwise the index is
// normalised for the host: 2 of 4 choices becomes 2/3. There is no repaint here, as the poll
// notices the change for the watched ids.
void AdvancedFilterPanel::setChoiceIndex (const juce::String& parameterId, int index)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (parameterId));

    if (choice == nullptr || index < 0 || index >= choice->choices.size() || index == choice->getIndex())
        return;

    choice->beginChangeGesture();
    choice->setValueNotifyingHost (choice->convertTo0to1 ((float) index));
    choice->endChangeGesture();
}

void AdvancedFilterPanel::selectFilterType (bool filterA, int index)
{
    setChoiceIndex (filterA ? "FILTER1_TYPE" : "FILTER2_TYPE", index);
}

juce::PopupMenu AdvancedFilterPanel::makeTypeMenu (bool filterA) const
{
    juce::PopupMenu menu;

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (filterA ? "FILTER1_TYPE" : "FILTER2_TYPE")))
        for (int i = 0; i < choice->choices.size(); ++i)
            menu.addItem (i + 1, choice->choices[i], true, i == choice->getIndex());

    return menu;
}

void AdvancedFilterPanel::showTypeMenu (bool filterA)
{
    if (dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (filterA ? "FILTER1_TYPE" : "FILTER2_TYPE")) == nullptr)
        return;

    const auto chip = filterA ? L::typeChipA : L::typeChipB;
    // The menu answers later, when the page may already be deleted; the safe pointer then turns
    // null and the choice is dropped.
    juce::Component::SafePointer<AdvancedFilterPanel> page (this);
    makeTypeMenu (filterA).showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (localAreaToGlobal (chip)),
                                          [page, filterA] (int result)
                                          {
                                              if (result > 0 && page != nullptr)
                                                  page->selectFilterType (filterA, result - 1);
                                          });
}

void AdvancedFilterPanel::toggleLink()
{
    auto* link = parameterState.getParameter ("FILTER_LINK");

    if (link == nullptr)
        return;

    // The on state is read from the parameter's plain value, with 0.5 as the dividing line, and
    // the opposite is written back.
    const auto on = link->convertFrom0to1 (link->getValue()) >= 0.5f;
    link->beginChangeGesture();
    link->setValueNotifyingHost (link->convertTo0to1 (on ? 0.0f : 1.0f));
    link->endChangeGesture();
}

// Words the balance according to the routing. At 0.3, parallel reads "A 70%  B 30%" and serial
// reads "A ONLY 70%  A->B 30%". The ends are tested after rounding, so 0.996 already counts as
// 100. A non-finite value is shown as the midpoint.
juce::String AdvancedFilterPanel::mixReadoutText (float balance) const
{
    const auto b = juce::roundToInt (juce::jlimit (0.0f, 1.0f, std::isfinite (balance) ? balance : 0.5f) * 100.0f);
    const auto parallel = getRouting() == 1;

    if (b == 0)
        return "A ONLY";
    if (b == 100)
        return parallel ? "B ONLY" : "A->B";

    return parallel ? "A " + juce::String (100 - b) + "%  B " + juce::String (b) + "%"
                    : "A ONLY " + juce::String (100 - b) + "%  A->B " + juce::String (b) + "%";
}

juce::String AdvancedFilterPanel::getSliderValueText (const juce::String& parameterId, juce::Slider& slider) const
{
    const auto formatted = formatParameterValue (parameterId, (float) slider.getValue(), parameterState.getParameter (parameterId), &slider);
    return formatted.handled ? formatted.text : slider.getTextFromValue (slider.getValue());
}

// Maps a point to a zone number, with the earlier tests winning where areas overlap. The mouse
// handlers treat 0 as no zone, so FilterCoreHitZone::none has to stay 0.
int AdvancedFilterPanel::hitTestZone (juce::Point<int> p) const
{
    if (L::closeCross.expanded (L::closeReach).contains (p))
        return (int) FilterCoreHitZone::closeCross;
    if (L::openMatrix.contains (p))
        return (int) FilterCoreHitZone::openMatrix;
    if (L::typeChipA.contains (p))
        return (int) FilterCoreHitZone::typeChipA;
    if (L::typeChipB.contains (p))
        return (int) FilterCoreHitZone::typeChipB;
    if (L::linkSwitch.contains (p))
        return (int) FilterCoreHitZone::link;

    const std::tuple<const char*, const char*, juce::Rectangle<int>, FilterCoreHitZone> selectors[] = {
        { "FILTER1_TYPE", "FILTER1_CHARACTER", L::characterA, FilterCoreHitZone::characterA0 },
        { "FILTER2_TYPE", "FILTER2_CHARACTER", L::characterB, FilterCoreHitZone::characterB0 },
    };

    for (const auto& [typeId, characterId, selector, first] : selectors)
    {
        const FilterTypeLabels labels (juce::jlimit (0, 12, getChoiceIndex (typeId)), juce::jlimit (0, 3, getChoiceIndex (characterId)));

        // Options are numbered up from the first zone, so each selector needs four consecutive
        // enum values. The clamp catches the division's remainder: in a selector 203 wide, options
        // are 50 wide and offset 202 gives 4, which becomes 3.
        if (labels.characterEnabled && selector.contains (p))
            return (int) first + juce::jlimit (0, 3, (p.x - selector.getX()) / characterWidth (selector));
    }

    return (int) FilterCoreHitZone::none;
}

void AdvancedFilterPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto zone = hitTestZone (e.getPosition());
    setMouseCursor (zone != 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);

    // Repaints just when the zone changes, not on each pixel of movement.
    if (zone != hoverZone)
    {
        hoverZone = zone;
        repaint();
    }
}

void AdvancedFilterPanel::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);

    if (hoverZone != 0 || pressedZone != 0)
    {
        hoverZone = pressedZone = 0;
        repaint();
    }
}

void AdvancedFilterPanel::mouseDown (const juce::MouseEvent& e)
{
    pressedZone = hitTestZone (e.getPosition());
    if (pressedZone != 0)
        repaint();
}

// Acts when press and release fall in the same zone, so sliding off before letting go cancels the
// click. The pressed zone is copied and cleared before any callback or menu runs.
void AdvancedFilterPanel::mouseUp (const juce::MouseEvent& e)
{
    const auto zone = hitTestZone (e.getPosition());
    const auto pressed = pressedZone;
    pressedZone = 0;
    repaint();

    if (zone != pressed || zone == 0)
        return;

    const auto characterA0 = (int) FilterCoreHitZone::characterA0;
    const auto characterB0 = (int) FilterCoreHitZone::characterB0;

    if (zone == (int) FilterCoreHitZone::closeCross && onClose)
        onClose();
    else if (zone == (int) FilterCoreHitZone::openMatrix && onOpenMatrix)
        onOpenMatrix();
    else if (zone == (int) FilterCoreHitZone::typeChipA || zone == (int) FilterCoreHitZone::typeChipB)
        showTypeMenu (zone == (int) FilterCoreHitZone::typeChipA);
    else if (zone == (int) FilterCoreHitZone::link)
        toggleLink();
    else if (zone >= characterA0 && zone < characterB0 + 4)
    {
        const auto filterA = zone < characterB0;
        // The offset from the selector's first zone is the choice index: characterB0 + 2 selects
        // index 2 of FILTER2_CHARACTER.
        const auto option = zone - (filterA ? characterA0 : characterB0);
        const FilterTypeLabels labels (juce::jlimit (0, 12, getChoiceIndex (filterA ? "FILTER1_TYPE" : "FILTER2_TYPE")),
                                       juce::jlimit (0, 3, getChoiceIndex (filterA ? "FILTER1_CHARACTER" : "FILTER2_CHARACTER")));
        if (labels.characterEnabled)
            setChoiceIndex (filterA ? "FILTER1_CHARACTER" : "FILTER2_CHARACTER", option);
    }
}
} // namespace OMBRIX::UI

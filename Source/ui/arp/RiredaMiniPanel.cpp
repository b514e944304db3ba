/*
 * Builds, binds, lays out and draws the strip. The constructor sets up a control before creating
 * its attachment, and subscribes to the clock last; from then on the clock's callback runs
 * pollAttachments, which carries parameter changes to the controls. The destructor goes the other
 * way, stopping the polls before it drops the attachments. Layout slices cells off a shrinking
 * rectangle, so a panel that is too small gets narrow or empty cells instead of negative ones.
 */
#include "ui/arp/RiredaMiniPanel.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kPollIntervalMs = 33;

template <typename Attachment, typename Control>
std::unique_ptr<Attachment> attachIfKnown (juce::AudioProcessorValueTreeState& state, const char* id, Control& control)
{
    // A control whose id the state does not know stays unbound.
    auto* parameter = state.getParameter (id);
    // A null result is normal here, which is why pollAttachments tests the pointers before using
    // them.
    return parameter != nullptr ? std::make_unique<Attachment> (*parameter, control) : nullptr;
}
} // namespace

RiredaMiniPanel::RiredaMiniPanel (juce::AudioProcessorValueTreeState& state, ActivityClock& activity) : parameterState (state)
{
    addAndMakeVisible (powerToggle);
    powerToggle.setClickingTogglesState (true);
    powerToggle.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffdbe9ff));
    powerToggle.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff2b6fff));
    powerToggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff101827));
    powerAttachment = attachIfKnown<PolledButtonAttachment> (state, "ARP_ON", powerToggle);

    // The items go into the box before its attachment is made, so the attachment finds a filled
    // list from its first use of the box.
    configureChoiceBox (modeBox, "ARP_MODE");
    modeAttachment = attachIfKnown<PolledComboBoxAttachment> (state, "ARP_MODE", modeBox);
    configureChoiceBox (rateBox, "ARP_RATE_SYNC");
    rateAttachment = attachIfKnown<PolledComboBoxAttachment> (state, "ARP_RATE_SYNC", rateBox);

    // Style and range are set before the attachments exist, so nothing done here can overwrite
    // what an attachment later does to its knob.
    for (auto* knob : { &gateKnob, &swingKnob, &octavesKnob })
        configureStripKnob (*knob);
    gateAttachment = attachIfKnown<PolledSliderAttachment> (state, "ARP_GATE", gateKnob);
    swingAttachment = attachIfKnown<PolledSliderAttachment> (state, "ARP_SWING", swingKnob);
    octavesAttachment = attachIfKnown<PolledSliderAttachment> (state, "ARP_OCTAVES", octavesKnob);
    gateKnob.setTooltip ("Arp Gate: how long each arpeggiated note sounds, as a share of its step");
    swingKnob.setTooltip ("Arp Swing: pushes the off-beat steps later for a shuffled feel");
    octavesKnob.setTooltip ("Arp Octaves: how many octaves the pattern spans");

    octavesCaption.setText ("OCT", juce::dontSendNotification);
    octavesCaption.setJustificationType (juce::Justification::centredLeft);
    octavesCaption.setFont (juce::Font (10.0f, juce::Font::bold));
    octavesCaption.setColour (juce::Label::textColourId, juce::Colour (0xffd7ecff));
    addAndMakeVisible (octavesCaption);

    addAndMakeVisible (openButton);
    openButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff141e30));
    openButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff1d2a42));
    openButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcfe4ff));
    openButton.onClick = [this]
    {
        // The member is read at click time, so the owner may set or replace it after construction.
        // Calling an empty std::function would throw, hence the test.
        if (onOpenArpPage)
            onOpenArpPage();
    };
    // The callback holds a bare this, so the subscription must end before the panel's members do;
    // the destructor resets it first.
    polls = activity.subscribe (*this, kPollIntervalMs, [this]
                                { pollAttachments(); });
}

// The raw pointers in the braced lists are borrowed for the loop; the unique_ptr members keep
// ownership.
void RiredaMiniPanel::pollAttachments()
{
    if (powerAttachment != nullptr)
        powerAttachment->poll();
    for (auto* choice : { modeAttachment.get(), rateAttachment.get() })
        if (choice != nullptr)
            choice->poll();
    for (auto* knob : { gateAttachment.get(), swingAttachment.get(), octavesAttachment.get() })
        if (knob != nullptr)
            knob->poll();
}

RiredaMiniPanel::~RiredaMiniPanel()
{
    // Polling stops before the attachments go, so no callback can reach one that is being
    // released. The attachments then go while the controls they refer to still exist, since
    // members are destroyed after this body.
    polls.reset();
    octavesAttachment.reset();
    swingAttachment.reset();
    gateAttachment.reset();
    rateAttachment.reset();
    modeAttachment.reset();
    powerAttachment.reset();
}

void RiredaMiniPanel::configureChoiceBox (juce::ComboBox& box, const char* parameterId)
{
    addAndMakeVisible (box);
    // The cast gives null both for an unknown id and for a parameter that is not a choice, and the
    // box then stays empty. Item ids start at 1 because a ComboBox uses id 0 for "nothing
    // selected", so choice index 0 has id 1.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (parameterId)))
        box.addItemList (choice->choices, 1);
    box.setJustificationType (juce::Justification::centredLeft);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff0f1724));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x55c6d6ff));
    // No text colour of its own: the editor's look draws the box's well in the theme's shades (light
    // ones under the light skin), and the theme's text colour is the one that reads on it.
}

void RiredaMiniPanel::configureStripKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setRange (0.0, 1.0);
    // Angles run clockwise from the top: from 207 to 513 degrees, a sweep of 306 that leaves a gap
    // of 54 at the bottom. The last argument stops a drag at the ends instead of wrapping round.
    knob.setRotaryParameters (1.15f * juce::MathConstants<float>::pi, 2.85f * juce::MathConstants<float>::pi, true);
    addAndMakeVisible (knob);
}

void RiredaMiniPanel::resized()
{
    // Margins are 8 at the sides and 6 above and below. Full-size cells need a panel of 322 by 82:
    // the lower row adds up to 306 across, and the rows take 23 + 4 + 43 down.
    auto content = juce::Rectangle<int> (8, 6, juce::jmax (0, getWidth() - 16), juce::jmax (0, getHeight() - 12));
    const auto cut = [] (juce::Rectangle<int>& from, int wanted, bool fromLeft)
    {
        // Takes no more than is left, so later cells shrink to nothing when the width runs out.
        const auto size = juce::jmin (wanted, from.getWidth());
        return fromLeft ? from.removeFromLeft (size) : from.removeFromRight (size);
    };

    auto top = content.removeFromTop (juce::jmin (23, content.getHeight()));
    auto left = cut (top, 78, true);
    const auto octavesCell = cut (left, 34, true);
    octavesKnob.setBounds (octavesCell.reduced (1));
    octavesCaption.setBounds (left.reduced (2));
    openButton.setBounds (cut (top, 60, false).reduced (2, 1));

    content.removeFromTop (juce::jmin (4, content.getHeight()));
    auto bottom = content.removeFromTop (juce::jmin (43, content.getHeight()));
    // Each call eats the gap and then the cell from the left of bottom, so the order of the calls
    // is the order on screen.
    const auto cell = [&] (int gap, int width)
    {
        cut (bottom, gap, true);
        return cut (bottom, width, true).reduced (0, 1);
    };
    // The mode box is the widest of the row, so its longest choices ("Up/Down", "Random") read whole.
    powerToggle.setBounds (cell (0, 42));
    modeBox.setBounds (cell (4, 94).reduced (1, 0));
    rateBox.setBounds (cell (4, 78).reduced (1, 0));
    gateKnob.setBounds (cell (7, 36).reduced (1, 0));
    swingKnob.setBounds (cell (5, 36).reduced (1, 0));
}

void RiredaMiniPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The half-pixel inset puts the one-pixel outline, drawn later on the same rectangle, on whole
    // pixels.
    const juce::Rectangle<float> outer (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff090c12), 0.0f, 0.0f, juce::Colour (0xff05070b), w, h, false));
    g.fillRoundedRectangle (outer, 9.0f);
    const auto innerW = juce::jmax (0.0f, w - 8.0f), innerH = juce::jmax (0.0f, h - 8.0f);
    g.setColour (juce::Colour (0xf70d121b));
    g.fillRoundedRectangle (4.0f, 4.0f, innerW, innerH, 7.0f);

    g.setColour (juce::Colour (0x14d6e5ff));
    // The lines end at w - 10 to match their start at 10. At a height of 82 the limit is 76,
    // giving lines at 8, 22, 36, 50 and 64.
    for (auto y = 8.0f; y < innerH + 2.0f; y += 14.0f)
        g.drawLine (10.0f, y, innerW - 2.0f, y, 0.5f);

    g.setColour (juce::Colour (0x33a6b6d8));
    g.drawRoundedRectangle (outer, 9.0f, 1.0f);
    g.setColour (juce::Colour (0x66ff8a2b));
    g.drawRoundedRectangle (4.5f, 4.5f, juce::jmax (0.0f, innerW - 1.0f), juce::jmax (0.0f, innerH - 1.0f), 7.0f, 1.0f);
}
} // namespace OMBRIX::UI

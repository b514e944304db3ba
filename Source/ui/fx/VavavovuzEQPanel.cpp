/*
 * Builds the response display, the five captioned knobs and their polled attachments for one lane,
 * and arranges them for the compact or the expanded view. The table, knobs, attachments and
 * captions share one index, that of the Knob enum. Values reach the knobs when the clock feed
 * calls tick(), which polls the attachments. The base class calls layoutContent() on resizing and
 * on a change of view.
 */
#include "ui/fx/VavavovuzEQPanel.h"

#include "ui/fx/EQResponseDisplay.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/FxPanelCells.h"

namespace Vavavovuz
{
namespace
{
// The rows follow the Knob enum, since the same index reads this table and places the knob: if row
// 4 were not mid Q, the knob in that cell would move another parameter.
const LaneKnobSpec kKnobs[VavavovuzEQPanel::kNumKnobs] = {
    { "Low", "Low Gain", "EQ_LOW_GAIN", 162 },
    { "Mid Freq", "Mid Freq", "EQ_MID_FREQ", 163 },
    { "Mid Gain", "Mid Gain", "EQ_MID_GAIN", 164 },
    { "High", "High Gain", "EQ_HIGH_GAIN", 165 },
    { "Mid Q", "Mid Q", "EQ_MID_Q", 234 },
};

constexpr int kCaptionHeight = 14;

/** Three cells of a row: w/3, then min(rest, w/3), then the remainder. */
std::array<juce::Rectangle<int>, 3> thirds (juce::Rectangle<int> row)
{
    // The last cell takes what the division leaves over, so the row is filled: a width of 100
    // gives 33, 33 and 34, and 101 gives 33, 33 and 35.
    const int w = row.getWidth();
    const int a = w / 3;
    const int b = juce::jmin (w - a, w / 3);
    return { row.withWidth (a), row.withX (row.getX() + a).withWidth (b), row.withX (row.getX() + a + b).withWidth (w - a - b) };
}
} // namespace

VavavovuzEQPanel::VavavovuzEQPanel (const FxPanelContext& context, int l) : VavavovuzFXModuleBase (context.editor, "EQ", "EQ", l)
{
    showsTypeName = false;
    display = std::make_unique<EQResponseDisplay> (context.activity, context.parameters, laneParamId ("EQ_LOW_GAIN"), laneParamId ("EQ_MID_FREQ"),
                                                   laneParamId ("EQ_MID_GAIN"), laneParamId ("EQ_HIGH_GAIN"), laneParamId ("EQ_MID_Q"));
    addAndMakeVisible (*display);
    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
    {
        knobs[i] = makeLaneKnob (*this, context.parameters, "EQ ", kKnobs[i].destination, kKnobs[i].globalId, kKnobs[i].name);
        addAndMakeVisible (*knobs[i]);
    }
    knobs[midQ]->setTextBoxIsEditable (false);
    // An id without a parameter leaves its attachment null, which tick() skips; the knob is still
    // shown.
    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
        if (auto* p = context.parameters.getParameter (knobs[i]->getParameterId()))
            attachments[i] = std::make_unique<OMBRIX::UI::PolledSliderAttachment> (*p, *knobs[i]);
    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
    {
        auto& c = captions[i];
        c.setText (kKnobs[i].caption, juce::dontSendNotification);
        c.setJustificationType (juce::Justification::centred);
        c.setFont (juce::Font (11.0f));
        c.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha ((juce::uint8) 204));
        addAndMakeVisible (c);
    }
    layoutContent();
    // Subscribed last, so that a tick finds the knobs and attachments already built.
    feed = context.activity.subscribe (*this, kTimerMs, [this]
                                       { tick(); });
}

VavavovuzEQPanel::~VavavovuzEQPanel()
{
    // The feed goes first so that no tick polls an attachment being torn down, and the attachments
    // go before the knobs they were made with.
    feed.reset();
    display.reset();
    for (auto& a : attachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
}

void VavavovuzEQPanel::tick()
{
    for (auto& a : attachments)
        if (a != nullptr)
            a->poll();
}

void VavavovuzEQPanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int top = juce::jmin (H, kHeaderHeight);
    const int y = top + 6, aw = W - 16, ah = H - top - 12;
    if (W <= 16 || ah <= 0 || display == nullptr)
        return;

    const auto place = [this] (int knob, juce::Rectangle<int> cell)
    { placeKnobWithBottomCaption (*knobs[(size_t) knob], captions[(size_t) knob], cell, kCaptionHeight); };
    for (int k : { midFreq, midQ })
    {
        knobs[(size_t) k]->setVisible (expanded);
        captions[(size_t) k].setVisible (expanded);
    }

    if (! expanded)
    {
        // In a panel of 216 by 160, y is 34, aw 200 and ah 120, so dh is 70: the display gets 192
        // by 62, and the knob row starts at y = 104 with cells 62, 62 and 64 wide.
        const int dh = juce::jmin (ah, juce::roundToInt (ah * 0.58));
        display->setBounds (12, y + 4, juce::jmax (0, aw - 8), juce::jmax (0, dh - 8));
        const auto cells = thirds ({ 14, y + dh, juce::jmax (0, aw - 12), juce::jmax (0, ah - dh) });
        place (lowGain, cells[0]);
        place (midGain, cells[1]);
        place (highGain, cells[2]);
        return;
    }

    // The same panel expanded gives dw = 110, x = 124 and m = 78: upper cells 26 wide, lower ones
    // 39. An odd ah leaves its spare pixel to the lower row.
    const int dw = juce::jmin (aw, juce::roundToInt (aw * 0.55));
    display->setBounds (14, y + 6, juce::jmax (0, dw - 12), juce::jmax (0, ah - 12));
    const int x = dw + 14, m = juce::jmax (0, aw - dw - 12);
    const auto upper = thirds ({ x, y, m, ah / 2 });
    place (lowGain, upper[0]);
    place (midFreq, upper[1]);
    place (highGain, upper[2]);
    const int half = m / 2;
    place (midGain, { x, y + ah / 2, half, ah - ah / 2 });
    layoutKnobWithLabel (*knobs[midQ], captions[midQ], { x + half, y + ah / 2, m - half, ah - ah / 2 }, kCaptionHeight, 2);
}
} // namespace Vavavovuz

/*
 * Builds the delay's rack panel, binds its controls to the lane's parameters and feeds the tap
 * view. The constructor creates every widget and attachment before it subscribes to the activity
 * clock; from then on tick() reads the published tap frame, puts the lane's sync and tone into it
 * and hands it to the view. layoutContent() places the controls for the compact or the expanded
 * look and also decides which are visible, while updateSyncControls() alone decides on the rate
 * box. Painting goes through a kept image of the body, drawn by paintBody().
 */
#include "ui/fx/VavavovuzDelayPanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/modules/Delay.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/fx/DelayVisualizer.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/FxPanelCells.h"
#include "ui/fx/FxPanelSkin.h"
#include "ui/fx/ModuleFrameWatch.h"
#include "ui/fx/RackSliderAttachment.h"

namespace Vavavovuz
{
namespace
{
// One row per lane knob; the modulation rate and depth are plain sliders and have no row here.
struct DelayKnob
{
    const char* name;
    const char* globalId;
    int destination;
    // Null means the knob gets no tooltip from this table.
    const char* tooltip;
};

// Row i becomes knobs[i], which the rest of the panel indexes by Knob, so the rows must keep the
// enum's order. The size comes from numKnobs: a new enum value without a row still compiles and
// leaves an entry with null strings.
const DelayKnob kKnobs[VavavovuzDelayPanel::numKnobs] = {
    { "Time", "DELAY_TIME", OMBRIX::ModulationDestinations::mxDelayTime, nullptr },
    { "Feedback", "DELAY_FEEDBACK", OMBRIX::ModulationDestinations::mxDelayFdbk, nullptr },
    { "Mix", "DELAY_MIX", OMBRIX::ModulationDestinations::mxDelayMix, nullptr },
    { "Tone", "DELAY_TONE", OMBRIX::ModulationDestinations::mxDelayTone, nullptr },
    { "Rhythm", "DELAY_RHYTHM", OMBRIX::ModulationDestinations::mxDelayRhythm, "Rhythmic pattern: 1/4, 1/8, dotted, triplets, gallop" },
    { "Spread", "DELAY_SPREAD", OMBRIX::ModulationDestinations::mxDelaySpread, "Stereo width of taps" },
    { "Character", "DELAY_CHARACTER", OMBRIX::ModulationDestinations::mxDelayCharacter, "Delay character: clean \xe2\x86\x92 smeared / saturated" },
};

// Indexes captions and kCaptions, and is not interchangeable with Knob: only the first three
// values agree. Tone, for example, is 3 in Knob but 6 here.
enum Caption
{
    timeCaption = 0,
    feedbackCaption,
    mixCaption,
    rhythmCaption,
    spreadCaption,
    charCaption,
    toneCaption,
    modRateCaption,
    modDepthCaption
};
const char* const kCaptions[] = { "TIME", "FEEDBACK", "MIX", "RHYTHM", "SPREAD", "CHAR", "TONE", "MOD RT", "MOD DP" };

// The position in this list is what ties an item to the DELAY_RATE_SYNC parameter, so reordering
// or inserting items changes what stored settings mean.
const char* const kRateItems[] = { "4 Bars", "2 Bars", "1 Bar", "1/2", "1/2D", "1/2T", "1/4", "1/4D",
                                   "1/4T", "1/8", "1/8D", "1/8T", "1/16", "1/16D", "1/16T", "1/32" };
} // namespace

VavavovuzDelayPanel::VavavovuzDelayPanel (const FxPanelContext& context, int l)
    : VavavovuzFXModuleBase (context.editor, "Delay", "Delay", l), chain (context.chain), displays (context.displays)
{
    showsTypeName = false;
    auto& state = context.parameters;
    visualizer = std::make_unique<DelayVisualizer> (context.activity);
    addAndMakeVisible (*visualizer);
    // Starts compact; layoutContent() sets the state again on each completed pass.
    visualizer->setExpanded (false);
    for (size_t i = 0; i < captions.size(); ++i)
        styleDelayCaption (*this, captions[i], kCaptions[i]);

    // The JUCE value pop-up stands in for the native readout only when the player chose the legacy one.
    const bool legacyReadout = OMBRIX::UI::OmbrixNativeReadoutOverlay::readoutMode == OMBRIX::UI::ReadoutMode::Legacy;
    for (size_t i = 0; i < (size_t) numKnobs; ++i)
    {
        knobs[i] = makeLaneKnob (*this, state, "Delay ", kKnobs[i].destination, kKnobs[i].globalId, kKnobs[i].name);
        auto& knob = *knobs[i];
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // Covers time, feedback and mix, the three knobs that the compact layout shows. The
        // readout mode is read once, during construction, so a later change of mode does not reach
        // these knobs through this code.
        if (i <= (size_t) mix)
            knob.setPopupDisplayEnabled (legacyReadout, legacyReadout, legacyReadout ? this : nullptr, 2000);
        // The Character text holds an arrow as a three-byte UTF-8 sequence, so the bytes have to
        // be declared as UTF-8; a plain juce::String from a char pointer expects ASCII.
        if (kKnobs[i].tooltip != nullptr)
            knob.setTooltip (juce::String (juce::CharPointer_UTF8 (kKnobs[i].tooltip)));
        addAndMakeVisible (knob);
    }
    for (auto* s : { &modRateSlider, &modDepthSlider })
    {
        s->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        s->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        addAndMakeVisible (*s);
    }

    // The index is only a slot in sliderAttachments, not a Knob value: rhythm is knob 4 but uses
    // slot 6. Each slot must be used once, since a second bind to the same slot would destroy the
    // first attachment.
    const auto bind = [&] (size_t index, const juce::String& globalId, juce::Slider& slider)
    { sliderAttachments[index] = std::make_unique<RackSliderAttachment> (state, laneParamId (globalId), slider); };
    bind (0, "DELAY_TIME", *knobs[time]);
    bind (1, "DELAY_FEEDBACK", *knobs[feedback]);
    bind (2, "DELAY_MIX", *knobs[mix]);
    bind (3, "DELAY_TONE", *knobs[tone]);
    bind (4, "DELAY_MOD_RATE", modRateSlider);
    bind (5, "DELAY_MOD_DEPTH", modDepthSlider);
    bind (6, "DELAY_RHYTHM", *knobs[rhythm]);
    bind (7, "DELAY_SPREAD", *knobs[spread]);
    bind (8, "DELAY_CHARACTER", *knobs[character]);

    addAndMakeVisible (rateBox);
    // Ids start at 1 because a JUCE combo box uses 0 for "nothing selected". The list has to be
    // filled before the attachment is made, which maps the normalised value over the item count:
    // with 16 items, 0.4 gives index 6, "1/4".
    for (int i = 0; i < (int) std::size (kRateItems); ++i)
        rateBox.addItem (kRateItems[i], i + 1);
    // A parameter that the state does not know leaves the box unattached instead of handing the
    // attachment an unknown id; the two switches below are treated the same way.
    if (const auto id = laneParamId ("DELAY_RATE_SYNC"); state.getParameter (id) != nullptr)
        rateBoxAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, id, rateBox);

    addAndMakeVisible (syncSwitch);
    syncSwitch.setClickingTogglesState (true);
    if (const auto id = laneParamId ("DELAY_SYNC"); state.getParameter (id) != nullptr)
        syncAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, id, syncSwitch);
    // Looked up once and kept, so that tick() need not search by id about thirty times a second.
    // Either pointer is null when the parameter does not exist.
    laneSync = state.getParameter (laneParamId ("DELAY_SYNC"));
    laneTone = state.getParameter (laneParamId ("DELAY_TONE"));
    // Set after the attachment, so the switch's initial value does not pass through here; the
    // direct call to updateSyncControls() below covers it. Later parameter changes do arrive,
    // since the JUCE attachment toggles the button with a notification.
    syncSwitch.onClick = [this]
    { updateSyncControls(); };
    addAndMakeVisible (pingPongSwitch);
    pingPongSwitch.setClickingTogglesState (true);
    if (const auto id = laneParamId ("DELAY_PING_PONG"); state.getParameter (id) != nullptr)
        pingPongAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, id, pingPongSwitch);

    updateSyncControls();
    // Subscribed last, so that a tick finds the view and the cached parameters in place.
    feed = context.activity.subscribe (*this, 33, [this]
                                       { tick(); });
}

VavavovuzDelayPanel::~VavavovuzDelayPanel()
{
    // The feed goes first so that no tick can reach a half-destroyed panel. The attachments
    // follow, because they refer to the sliders, box and switches and must let go of them before
    // the knobs are destroyed.
    feed.reset();
    syncAttachment.reset();
    pingPongAttachment.reset();
    rateBoxAttachment.reset();
    for (auto& a : sliderAttachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
    visualizer.reset();
}

void VavavovuzDelayPanel::updateSyncControls()
{
    knobs[time]->setVisible (true);
    // Only visibility changes here. The expanded layout gives the box its bounds even while Sync
    // is off, so switching Sync on can show it without another layout pass.
    rateBox.setVisible (expanded && syncSwitch.getToggleState());
}

bool VavavovuzDelayPanel::showsItsOwnDelay() const
{
    if (chain == nullptr)
        return true;
    // The first Delay in slot order settles the answer, even when this lane has one too. With
    // Delays in slot 0 on lane 1 and slot 3 on lane 0, the panel of lane 1 gets true and that of
    // lane 0 false. An empty slot's null module fails the cast and is passed over.
    for (int i = 0; i < chain->getNumModules(); ++i)
        if (const auto& slot = chain->getSlot (i); dynamic_cast<const Delay*> (slot.module) != nullptr)
            return slot.lane == lane;
    return false;
}

void VavavovuzDelayPanel::tick()
{
    // Leaving here keeps whatever the view last received, rather than showing another lane's taps
    // under this panel's controls.
    if (displays == nullptr || ! showsItsOwnDelay())
        return;
    // The frame carries the instrument's global Sync and Tone, while the delay on this lane plays its own.
    // The latest frame is handed on at every tick, also when no audio brought a new one since; until audio
    // brings the first, the view still follows the lane's sync and tone.
    const auto sync = lanePlainValue (laneSync, 0.0f) >= 0.5f;
    const auto tone = lanePlainValue (laneTone, 0.0f);
    DelayTapFrame frame;
    if (displays->readDelayTapFrame (frame))
    {
        frame.sync = sync;
        frame.tone = tone;
        showFrame (frame);
    }
    else
    {
        visualizer->showSyncAndTone (sync, tone);
    }
}

// Passes the frame on unchanged; replacing sync and tone with the lane's values is done in tick(),
// so a direct caller has to fill them in itself.
void VavavovuzDelayPanel::showFrame (const DelayTapFrame& frame)
{
    visualizer->pushTapFrame (frame);
}

void VavavovuzDelayPanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int hTop = juce::jmin (H, 28);
    // a0 and C are the width and height of the card that paintBody() draws: 8 px off each side, 6
    // px below the header and 6 px above the bottom edge. The two places must change together.
    const int a0 = juce::jmax (0, W - 16);
    const int C = juce::jmax (0, H - hTop - 12);
    // With no room for a card, bounds and visibility stay as the previous pass left them.
    if (a0 <= 0 || C <= 0 || visualizer == nullptr)
        return;
    // Width shared by the knob columns: W = 320 gives a0 = 304 and g = 280.
    const int g = juce::jmax (0, juce::jmax (0, a0 - 16) - 8);

    if (! expanded)
    {
        visualizer->setExpanded (false);
        const int c2 = juce::jmax (0, C - 12);
        // The view takes 55 % of the body, rounded down. For H = 200, C is 160, c2 is 148 and s is
        // 81, so the view is 73 px high and the knob cells start at y = 129 with a height of 35.
        const int s = juce::jmin (c2, (int) (0.55 * c2));
        visualizer->setBounds (20, hTop + 16, g, juce::jmax (0, s - 8));
        const int y = hTop + 20 + s;
        const int k = juce::jmax (0, juce::jmin (juce::jmax (0, c2 - s - 8) - 16, 70));
        const int ch = juce::jmax (0, k - 8);
        // The last column takes the rounding remainder: 280 splits into 93, 93 and 94.
        const int p = juce::jmin (g, g / 3), q = juce::jmin (g - p, g / 3);
        placeKnobWithCaptionBelow (*knobs[time], captions[timeCaption], { 24, y, juce::jmax (0, p - 8), ch });
        placeKnobWithCaptionBelow (*knobs[feedback], captions[feedbackCaption], { p + 24, y, juce::jmax (0, q - 8), ch });
        placeKnobWithCaptionBelow (*knobs[mix], captions[mixCaption], { p + q + 24, y, juce::jmax (0, g - p - q - 8), ch });
        // Everything the expanded layout may have shown is hidden explicitly, as the same
        // components serve both looks.
        for (auto k2 : { tone, rhythm, spread, character })
            knobs[(size_t) k2]->setVisible (false);
        for (auto* c : std::initializer_list<juce::Component*> { &modRateSlider, &modDepthSlider, &rateBox, &syncSwitch, &pingPongSwitch })
            c->setVisible (false);
        for (auto c : { rhythmCaption, spreadCaption, charCaption, toneCaption, modRateCaption, modDepthCaption })
            captions[(size_t) c].setVisible (false);
        for (auto c : { timeCaption, feedbackCaption, mixCaption })
            captions[(size_t) c].setVisible (true);
        for (auto k2 : { time, feedback, mix })
            knobs[(size_t) k2]->setVisible (true);
        return;
    }

    visualizer->setExpanded (true);
    const int s = juce::jmin (C, (int) (0.6 * C));
    visualizer->setBounds (16, hTop + 14, juce::jmax (0, a0 - 16), juce::jmax (0, s - 16));
    const int base = hTop + 12 + s;
    const int rest = juce::jmax (0, C - s - 12);
    // The first knob row gets at most 76 px and the second the rest. For H = 402, C is 362 and s
    // is 217, leaving 133: r1 is 76, h1 is 44 and the second row's h2 is 43.
    const int r1 = juce::jmin (rest, 76);
    const int h1 = juce::jmax (0, juce::jmax (0, juce::jmin (juce::jmax (0, r1 - 8) - 16, 72)) - 8);

    // Six columns, with the remainder in the last: g = 280 gives five of 46 and one of 50,
    // starting at x = 24, 70, 116, 162, 208 and 254.
    const int D = g / 6;
    std::array<int, 6> w {};
    int remaining = g;
    for (int i = 0; i < 5; ++i)
    {
        w[(size_t) i] = juce::jmin (remaining, D);
        remaining -= w[(size_t) i];
    }
    w[5] = remaining;
    std::array<int, 6> x {};
    x[0] = 24;
    for (int i = 1; i < 6; ++i)
        x[(size_t) i] = x[(size_t) i - 1] + w[(size_t) i - 1];

    const int y1 = base + 8;
    const auto cell1 = [&] (int column)
    { return juce::Rectangle<int> (x[(size_t) column], y1, juce::jmax (0, w[(size_t) column] - 8), h1); };
    placeKnobWithCaptionBelow (*knobs[time], captions[timeCaption], cell1 (0));
    placeKnobWithCaptionBelow (*knobs[rhythm], captions[rhythmCaption], cell1 (1));
    placeKnobWithCaptionBelow (*knobs[spread], captions[spreadCaption], cell1 (2));
    placeKnobWithCaptionBelow (*knobs[character], captions[charCaption], cell1 (3));
    placeKnobWithCaptionBelow (*knobs[feedback], captions[feedbackCaption], cell1 (4));
    placeKnobWithCaptionBelow (*knobs[mix], captions[mixCaption], cell1 (5));

    const int y2 = base + r1 + 7;
    const int h2 = juce::jmax (0, rest - r1 - 14);
    // Second-row cells are 2 px wider than those above and start 1 px further left, so both rows
    // share their column centres: 24 to 62 above, 23 to 63 below for a 46 px column.
    const auto width2 = [&] (int column)
    { return juce::jmax (0, w[(size_t) column] - 6); };
    placeKnobWithBottomCaption (*knobs[tone], captions[toneCaption], { x[0] - 1, y2, width2 (0), h2 }, 14);
    // The slider stops 14 px short of the cell's bottom, where its caption is placed by hand.
    modRateSlider.setBounds (x[1] - 1, y2, width2 (1), juce::jmax (0, h2 - 14));
    captions[modRateCaption].setBounds (x[1] - 1, y2 + h2 - 14, width2 (1), 14);
    modDepthSlider.setBounds (x[2] - 1, y2, width2 (2), juce::jmax (0, h2 - 14));
    captions[modDepthCaption].setBounds (x[2] - 1, y2 + h2 - 14, width2 (2), 14);
    syncSwitch.setBounds (x[3] - 1, y2, width2 (3), h2);
    rateBox.setBounds (x[4] - 1, y2 + 4, width2 (4), juce::jmax (0, juce::jmax (0, h2 - 4) - 8));
    pingPongSwitch.setBounds (x[5] - 1, y2, width2 (5), h2);

    for (auto& k : knobs)
        k->setVisible (true);
    for (auto& c : captions)
        c.setVisible (true);
    // The rate box is left out on purpose, because its visibility also depends on Sync and is
    // settled by updateSyncControls() below.
    for (auto* c : std::initializer_list<juce::Component*> { &modRateSlider, &modDepthSlider, &syncSwitch, &pingPongSwitch })
        c->setVisible (true);
    updateSyncControls();
}

void VavavovuzDelayPanel::paint (juce::Graphics& g)
{
    // The tap view over the body repaints at its frame rate while the sound plays, and each of its frames repaints the
    // body beneath it: the body is kept as an image.
    auto key = bodyKey();
    // Makes the key follow the view's position and size, in addition to what bodyKey() covers.
    key.add (visualizer->getBounds());
    paintKeptBody (g, key, [this] (juce::Graphics& target)
                   { paintBody (target); });
}

void VavavovuzDelayPanel::paintBody (juce::Graphics& g)
{
    VavavovuzFXModuleBase::paint (g);
    const int W = getWidth(), H = getHeight();
    const int hTop = juce::jmin (H, 28);
    const float cw = (float) juce::jmax (0, W - 16), ch = (float) juce::jmax (0, H - hTop - 12), top = (float) hTop + 6.0f;
    if (cw <= 0.0f || ch <= 0.0f)
        return;
    // Light skins use the themed well and stop here; the fixed dark colours below are for the
    // other skins.
    if (FxPanelSkin (skinPalette()).light)
    {
        drawThemedContentWell (g, { 8.0f, top, cw, ch }, juce::Colour (0xff00ffff));
        return;
    }
    juce::Path outer;
    outer.addRoundedRectangle (8.0f, top, cw, ch, 7.0f);
    // The tap view over the card repaints it at its frame rate: the shadow's blur is kept as an image.
    cardShadow.drawForRoundedRectangle (g, { 8.0f, top, cw, ch }, 7.0f, juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0xb2), 7, { 0, 4 }));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff454954), 8.0f, top, juce::Colour (0xff32353d), 8.0f + cw, top + ch, false));
    g.fillPath (outer);
    g.setColour (juce::Colour (0xff00ffff).withAlpha ((juce::uint8) 0x73));
    g.strokePath (outer, juce::PathStrokeType (1.4f));

    const juce::Rectangle<float> inner (11.0f, top + 3.0f, juce::jmax (0.0f, cw - 6.0f), juce::jmax (0.0f, ch - 6.0f));
    g.setColour (juce::Colour (0xff151821));
    g.fillRoundedRectangle (inner, 6.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.drawRoundedRectangle (inner, 6.0f, 0.9f);

    const float ih = inner.getHeight();
    // The accent line is at most 2 px high and shrinks to nothing once the inner card is 22 px
    // high or less.
    const float lh = juce::jmin (juce::jmax (0.0f, ih - juce::jmin (ih, 22.0f)), 2.0f);
    const float ly = top + 3.0f + ih - lh;
    const auto cyan = juce::Colour (0xff00ffff);
    // The glow rises from transparent at the left edge to 40 % at the middle. A JUCE gradient
    // holds its end colour past the end point, so the right half stays at 40 %.
    g.setGradientFill (juce::ColourGradient (cyan.withAlpha (0.0f), 11.0f, ly, cyan.withAlpha ((juce::uint8) 0x66), 11.0f + inner.getWidth() / 2.0f, ly + lh / 2.0f, false));
    g.fillRoundedRectangle ({ 11.0f, ly, inner.getWidth(), lh }, 1.0f);
}
} // namespace Vavavovuz

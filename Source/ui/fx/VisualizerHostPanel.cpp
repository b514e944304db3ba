/*
 * Runs a rack panel whose names, colours, knobs and first display mode all come from a PanelType.
 * Its tick drains the audio and state rings that findFeed supplies and pushes the newest entry of
 * each to the host display. When no state came and the states watch no longer counts as live, it
 * pushes the lane's own parameter values instead, once per change. laneStateShown remembers the
 * last such push, and a real state clears it.
 */
#include "ui/fx/VisualizerHostPanel.h"

#include "engine/fx/modules/ModulationVisualFeed.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/RackSliderAttachment.h"

namespace Vavavovuz
{
VisualizerHostPanel::VisualizerHostPanel (const FxPanelContext& context, int l, const PanelType& type)
    : VavavovuzFXModuleBase (context.editor, type.typeName, type.typeName, l), chain (context.chain), states (context.activity)
{
    showsTypeName = false;
    host = std::make_unique<FXVisualizerHost> (context.activity);
    host->setAccentColours (type.primaryAccent, type.secondaryAccent);
    host->showModeAtOnce (type.initialMode);
    addAndMakeVisible (*host);

    addAndMakeVisible (modeButton);
    modeButton.setButtonText ("Mode");
    modeButton.onClick = [this]
    { cycleVisualizerMode(); };

    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
    {
        const auto& k = type.knobs[i];
        knobs[i] = makeLaneKnob (*this, context.parameters, juce::String (type.typeName) + " ", k.destination, k.globalId, k.name);
        addAndMakeVisible (*knobs[i]);
        attachments[i] = std::make_unique<RackSliderAttachment> (context.parameters, knobs[i]->getParameterId(), *knobs[i]);
        // Kept so that laneState can read the parameters on a tick without looking them up by id.
        laneParameters[i] = context.parameters.getParameter (knobs[i]->getParameterId());
    }
    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
        stylePhaserCaption (*this, captions[i], type.knobs[i].caption, *knobs[i]);
    feed = context.activity.subscribe (*this, 33, [this]
                                       { tick(); });
}

VisualizerHostPanel::~VisualizerHostPanel()
{
    // The subscription ends first, since tick uses the host.
    feed.reset();
    // The captions are tied to the knobs, so they are detached while the knobs still exist.
    for (auto& c : captions)
        c.attachToComponent (nullptr, false);
    for (auto& a : attachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
    host.reset();
}

void VisualizerHostPanel::cycleVisualizerMode()
{
    // The remainder wraps the last mode back to mode 0.
    host->setMode ((host->getMode() + 1) % FXVisualizerHost::kNumModes);
}

void VisualizerHostPanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int header = juce::jmin (H, 28);
    const int y = header + 6, aw = W - 16, ah = H - header - 12;
    // A width of 17 is the least that leaves a pixel between the side margins. Below that the old
    // layout stays.
    if (W < 17 || ah <= 0 || host == nullptr)
        return;
    const int rr = juce::jmin (ah, 20);
    const int button = juce::jmin (aw, 50);
    modeButton.setBounds (8 + aw - button + 2, y + 2, juce::jmax (0, button - 4), juce::jmax (0, rr - 4));

    knobs[2]->setVisible (expanded);
    knobs[3]->setVisible (expanded);
    const int e = y + rr, d = ah - rr;
    // Splits a width in three with the remainder in the last column: 100 gives 33, 33 and 34.
    const auto columns = [] (int width)
    {
        const int c1 = juce::jmin (width, width / 3);
        const int c2 = juce::jmin (width - c1, width / 3);
        return std::array<int, 3> { c1, c2, width - c1 - c2 };
    };
    if (expanded)
    {
        const int vh = juce::jmin (d, (int) (d * 0.6));
        host->setBounds (16, e + 8, juce::jmax (0, aw - 16), juce::jmax (0, vh - 16));
        // The knob area is split into two rows, the lower taking the odd pixel. With d 200 the
        // display's share is 120, C is 72 and D is 36, so both rows of knobs are 26 high.
        const int rw = juce::jmax (0, aw - 8), C = juce::jmax (0, d - vh - 8), D = C / 2;
        const auto [c1, c2, c3] = columns (rw);
        const int y1 = e + vh + 9, h1 = juce::jmax (0, D - 10);
        knobs[0]->setBounds (17, y1, juce::jmax (0, c1 - 10), h1);
        knobs[1]->setBounds (c1 + 17, y1, juce::jmax (0, c2 - 10), h1);
        knobs[4]->setBounds (c1 + c2 + 17, y1, juce::jmax (0, c3 - 10), h1);
        const int y2 = y1 + D, h2 = juce::jmax (0, C - D - 10);
        // The second row is aligned right, beneath the second and third columns. With rw 292 knob
        // 3 spans 212 to 299, ending level with knob 4 above it, and knob 2 spans 115 to 202.
        knobs[3]->setBounds (rw - c1 + 17, y2, juce::jmax (0, c1 - 10), h2);
        knobs[2]->setBounds (rw - c1 - c2 + 17, y2, juce::jmax (0, c2 - 10), h2);
    }
    else
    {
        const int vh = juce::jmin (d, (int) (d * 0.65));
        host->setBounds (12, e + 4, juce::jmax (0, aw - 8), juce::jmax (0, vh - 8));
        // Only knobs 0, 1 and 4 are placed, as 2 and 3 are hidden here. With d 200 the display's
        // share is 130 and the knobs are 62 high.
        const int rowY = e + vh + 4, m = juce::jmax (0, d - vh - 8);
        const auto [c1, c2, c3] = columns (aw);
        knobs[0]->setBounds (12, rowY, juce::jmax (0, c1 - 8), m);
        knobs[1]->setBounds (12 + c1, rowY, juce::jmax (0, c2 - 8), m);
        knobs[4]->setBounds (12 + c1 + c2, rowY, juce::jmax (0, c3 - 8), m);
    }
}

void VisualizerHostPanel::tick()
{
    if (! OMBRIX::UI::isShowingThisFrame (*this))
        return;
    ++ticksRun;
    auto* found = findFeed();
    if (found == nullptr || host == nullptr)
        return;
    // Inside this method the name means the module's rings and hides the member feed, the clock
    // subscription.
    auto& feed = *found;
    // Drain each ring and show only its newest entry: entries left for later ticks would be shown late.
    VisualizerAudioFrame block;
    bool gotBlock = false;
    while (feed.popAudio (block))
        gotBlock = true;
    if (gotBlock)
        host->pushAudioBlock (block);
    ModulationStateFrame state;
    bool gotState = false;
    while (feed.popState (state))
        gotState = true;
    if (gotState)
    {
        states.frameArrived();
        // Clearing this makes the next fallback push the settings even if they equal those shown
        // before the module's frames came.
        laneStateShown.reset();
        host->pushModulationState (state);
        return;
    }
    // A tick without a new state is not yet silence; while the watch is live the module's last
    // state stays on display.
    if (states.isLive())
        return;
    const auto settings = laneState();
    // Exact comparison suits values read from the same parameters: any edit counts as a change,
    // and an untouched lane pushes nothing.
    const auto same = [] (const ModulationStateFrame& a, const ModulationStateFrame& b)
    { return a.rate == b.rate && a.depth == b.depth && a.feedback == b.feedback && a.mix == b.mix; };
    if (! laneStateShown.has_value() || ! same (*laneStateShown, settings))
    {
        laneStateShown = settings;
        host->pushModulationState (settings);
    }
}

ModulationStateFrame VisualizerHostPanel::laneState() const
{
    // The knobs in their order: rate, depth, feedback, the type's own fourth, mix.
    const auto plain = [this] (size_t k)
    { return lanePlainValue (laneParameters[k], 0.0f); };
    // Knob 3 has no place in the frame, so index 4, the mix, follows index 2.
    return { plain (0), plain (1), plain (2), plain (4) };
}
} // namespace Vavavovuz

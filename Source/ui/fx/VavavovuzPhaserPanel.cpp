#include "ui/fx/VavavovuzPhaserPanel.h"

#include "engine/fx/modules/Phaser.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/LaneModuleLookup.h"
#include "ui/fx/RackSliderAttachment.h"

namespace Vavavovuz
{
namespace
{
struct PhaserKnob
{
    const char* caption;
    const char* name;
    const char* globalId;
    int destination;
};

const PhaserKnob kKnobs[VavavovuzPhaserPanel::kNumKnobs] = {
    { "RATE", "Rate", "PHASER_RATE", 150 },
    { "DEPTH", "Depth", "PHASER_DEPTH", 151 },
    { "FEEDBACK", "Feedback", "PHASER_FEEDBACK", 237 },
    { "CENTRE", "Centre", "PHASER_CENTRE_FREQ", 238 },
    { "MIX", "Mix", "PHASER_MIX", 152 },
};
} // namespace

VavavovuzPhaserPanel::VavavovuzPhaserPanel (const FxPanelContext& context, int l)
    : VavavovuzFXModuleBase (context.editor, "Phaser", "Phaser", l), chain (context.chain)
{
    showsTypeName = false;
    host = std::make_unique<FXVisualizerHost>();
    host->setAccentColours (juce::Colour (0xffd05c00), juce::Colour (0xff20a0e0));
    host->setMode (kInitialMode);
    host->updateModeVisibility();
    addAndMakeVisible (*host);

    addAndMakeVisible (modeButton);
    modeButton.setButtonText ("Mode");
    modeButton.onClick = [this]
    { cycleVisualizerMode(); };

    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
    {
        knobs[i] = makeLaneKnob (*this, context.parameters, "Phaser ", kKnobs[i].destination, kKnobs[i].globalId, kKnobs[i].name);
        addAndMakeVisible (*knobs[i]);
        attachments[i] = std::make_unique<RackSliderAttachment> (context.parameters, knobs[i]->getParameterId(), *knobs[i]);
    }
    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
        stylePhaserCaption (*this, captions[i], kKnobs[i].caption, *knobs[i]);
    startTimer (33);
}

VavavovuzPhaserPanel::~VavavovuzPhaserPanel()
{
    stopTimer();
    for (auto& c : captions)
        c.attachToComponent (nullptr, false);
    for (auto& a : attachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
    host.reset();
}

void VavavovuzPhaserPanel::cycleVisualizerMode()
{
    host->setMode ((host->getMode() + 1) % FXVisualizerHost::kNumModes);
}

void VavavovuzPhaserPanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int hTop = juce::jmin (H, 28);
    const int C = H - hTop - 12;
    if (W <= 16 || C <= 0 || host == nullptr)
        return;
    const int a = W - 16;
    modeButton.setBounds (a - juce::jmin (a, 50) + 10, hTop + 8, juce::jmax (0, juce::jmin (a, 50) - 4), juce::jmax (0, juce::jmin (C, 20) - 4));

    const int e = hTop + 6 + juce::jmin (C, 20);
    const int d = C - juce::jmin (C, 20);
    const int h = juce::jmax (0, a - 8);
    knobs[2]->setVisible (expanded);
    knobs[3]->setVisible (expanded);
    if (expanded)
    {
        const int s = juce::jmin (d, (int) (0.6 * d));
        host->setBounds (16, e + 8, juce::jmax (0, a - 16), juce::jmax (0, s - 16));
        const int y1 = e + s + 9;
        const int w = h / 3, A = juce::jmin (h, w);
        const int q = juce::jmax (0, d - s - 8), D = juce::jmin (q, q / 2), E = juce::jmax (0, D - 10);
        knobs[0]->setBounds (17, y1, juce::jmax (0, A - 10), E);
        const int h2 = h - A, w2 = juce::jmin (w, h2);
        knobs[1]->setBounds (A + 17, y1, juce::jmax (0, w2 - 10), E);
        knobs[4]->setBounds (A + w2 + 17, y1, juce::jmax (0, h2 - w2 - 10), E);
        const int y2 = e + s + D + 9, m = juce::jmax (0, q - D - 10);
        knobs[2]->setBounds (h2 - w2 + 17, y2, juce::jmax (0, w2 - 10), m);
        knobs[3]->setBounds (h2 + 17, y2, juce::jmax (0, A - 10), m);
    }
    else
    {
        const int s = juce::jmin (d, (int) (0.65 * d));
        host->setBounds (12, e + 4, h, juce::jmax (0, s - 8));
        const int y = e + s + 4, m = juce::jmax (0, d - s - 8);
        const int r = juce::jmin (a, a / 3);
        knobs[0]->setBounds (12, y, juce::jmax (0, r - 8), m);
        const int v = juce::jmin (a / 3, a - r);
        knobs[1]->setBounds (r + 12, y, juce::jmax (0, v - 8), m);
        knobs[4]->setBounds (r + v + 12, y, juce::jmax (0, a - r - v - 8), m);
    }
}

void VavavovuzPhaserPanel::timerCallback()
{
    auto* phaser = findModuleOnLane<Phaser> (chain, moduleType, lane);
    if (phaser == nullptr || host == nullptr)
        return;
    auto& feed = phaser->getVisualFeed();
    VisualizerAudioFrame block;
    if (feed.popAudio (block))
        host->pushAudioBlock (block);
    ModulationStateFrame state;
    if (feed.popState (state))
        host->pushModulationState (state);
}
} // namespace Vavavovuz

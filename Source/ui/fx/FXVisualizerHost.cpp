/*
 * Two feeds meet in this code: audio blocks, reduced to a smoothed energy and an onset flag, and
 * modulation states, turned into a display phase and a set of oscillator-style values. Both write
 * into one shared visual state and end in feedMandalizer(), which pairs it with the last block
 * that had channels. A view counts as shown by its visibility and its alpha together, so the mode
 * functions set both and the feeds test both. resized() builds the two hexagons from which the
 * views take their bounds and paint() its cached well.
 */
#include "ui/fx/FXVisualizerHost.h"

#include "ui/common/Geometry.h"
#include "ui/fx/ClearViewRepaintGate.h"
#include "ui/fx/PhaseWeaverVisualizer.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/rendering/ActivityClock.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/Mandalizer_V2.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
// The face has 92 % of the outer hexagon's radius; the remaining 8 % shows as the well's rim.
constexpr float kInnerRadius = 0.92f;
// Smallest rise of the smoothed energy between two blocks that counts as an onset. The energy
// moves by 0.15 of its distance to the new level, so the level must jump by more than 0.4: from
// energy 0.2, a level of 0.7 gives 0.275, a rise of 0.075, and sets the flag.
constexpr float kTransientRise = 0.06f;

// Exponential sweep, so equal steps of mix are equal frequency ratios: 0 gives 80 Hz, 0.5 about
// 1265 Hz and 1 gives 20000 Hz.
float centreFrequencyFor (float mix)
{
    return 80.0f * std::pow (250.0f, juce::jlimit (0.0f, 1.0f, mix));
}

// updateModeVisibility() leaves all three views visible and tells them apart by alpha, so
// isVisible() alone would also pass the views that are faded out.
bool showsSomething (const juce::Component& view)
{
    return view.isVisible() && view.getAlpha() > 0.0f;
}
} // namespace

FXVisualizerHost::FXVisualizerHost (OMBRIX::UI::ActivityClock& activity)
    : weaver (std::make_unique<PhaseWeaverVisualizer> (activity)),
      mandalizer (std::make_unique<OMBRIX::UI::Mandalizer_V2> (activity)),
      mandala (std::make_unique<OMBRIX::UI::MandalaVisualizer> (activity))
{
    // The petals, rings and phase move by the editor's animation time: they ease to a still frame
    // as it settles and go on from there when it wakes.
    clock.setSource ([&activity]
                     { return activity.getAnimationMs(); });

    // Both buffers are allocated here at their largest size. Shrinking lastBlock to 0 x 0 without
    // reallocating keeps that memory for later copies, while its zero channels tell
    // feedMandalizer() that no audio has come yet.
    lastBlock.setSize (VisualizerAudioFrame::kMaxChannels, VisualizerAudioFrame::kNumSamples);
    lastBlock.setSize (0, 0, false, false, true);
    incoming.setSize (VisualizerAudioFrame::kMaxChannels, VisualizerAudioFrame::kNumSamples);

    addAndMakeVisible (*weaver);
    addAndMakeVisible (*mandalizer);
    // The weaver keeps its full alpha, which matches the initial mode 0; the other two start
    // transparent.
    mandalizer->setAlpha (0.0f);
    addAndMakeVisible (*mandala);
    mandala->setPulseMode (1);
    mandala->setAlpha (0.0f);
    mandala->onClick = [this]
    {
        if (onVisualizerClicked)
            onVisualizerClicked();
    };
    // The mandala was added last and would cover the mandalizer, which has to lie over it in mode
    // 1.
    mandala->toBack();
    for (juce::Component* view : { (juce::Component*) weaver.get(), (juce::Component*) mandalizer.get(), (juce::Component*) mandala.get() })
        ClearViewRepaintGate::install (*view);
}

FXVisualizerHost::~FXVisualizerHost()
{
    // The views are left at their present alpha instead of jumping to the end of a running fade.
    animator.cancelAllAnimations (false);
}

void FXVisualizerHost::setAccentColours (juce::Colour newPrimary, juce::Colour newSecondary)
{
    primary = newPrimary;
    secondary = newSecondary;
    weaver->setTraceColour (primary);
    mandalizer->getImpl().primaryColour = primary;
    mandalizer->getImpl().secondaryColour = secondary;
    mandala->setFixedColours (primary, secondary);
}

void FXVisualizerHost::fadeOutShowing()
{
    for (juce::Component* view : { (juce::Component*) weaver.get(), (juce::Component*) mandalizer.get(), (juce::Component*) mandala.get() })
    {
        if (! view->isVisible())
            continue;
        // The fade runs on a snapshot of the view, so it has to start before the two lines below
        // hide the view. When the host is not on screen there is nothing to fade, but the view is
        // still reset.
        if (view->isShowing())
            animator.animateComponent (view, view->getBounds(), 0.0f, kFadeMs, true, 1.0, 1.0);
        view->setVisible (false);
        view->setAlpha (0.0f); // the proxy fades; the view itself is out at once and fed nothing
    }
}

void FXVisualizerHost::setMode (int m)
{
    if (m == mode)
        return;
    // A mode outside 0..2 is stored as well: what was showing fades out and no view comes in.
    mode = m;
    // Old fades must end first, or they would go on changing the alpha of views that
    // fadeOutShowing() has just reset.
    animator.cancelAllAnimations (false);
    fadeOutShowing();
    switch (m)
    {
        case 0:
            animator.fadeIn (weaver.get(), kFadeMs);
            break;
        case 1:
            // The mandala serves modes 1 and 2. fadeOutShowing() has hidden it, so it fades in
            // from alpha 0 even on a change between these two, with its pulse mode already set.
            mandala->setPulseMode (0);
            animator.fadeIn (mandala.get(), kFadeMs);
            animator.fadeIn (mandalizer.get(), kFadeMs);
            break;
        case 2:
            mandala->setPulseMode (1);
            animator.fadeIn (mandala.get(), kFadeMs);
            break;
        default:
            break;
    }
}

void FXVisualizerHost::showModeAtOnce (int m)
{
    // Unlike setMode() there is no early return for the current mode, so a repeated call also ends
    // a running fade.
    mode = m;
    updateModeVisibility();
}

void FXVisualizerHost::updateModeVisibility()
{
    animator.cancelAllAnimations (false);
    if (mode == 1)
        mandala->setPulseMode (0);
    else if (mode == 2)
        mandala->setPulseMode (1);
    weaver->setVisible (true);
    mandalizer->setVisible (true);
    mandala->setVisible (true);
    // A mode outside 0..2 matches none of these tests and leaves all three views transparent.
    weaver->setAlpha (mode == 0 ? 1.0f : 0.0f);
    mandalizer->setAlpha (mode == 1 ? 1.0f : 0.0f);
    mandala->setAlpha (mode == 1 || mode == 2 ? 1.0f : 0.0f);
    repaint();
}

// A block without channels still counts as received and reaches the mandala as an empty buffer,
// but the energy, the onset flag and lastBlock stay as they were.
void FXVisualizerHost::pushAudioBlock (const VisualizerAudioFrame& block)
{
    ++blocksReceived;
    const int channels = juce::jlimit (0, VisualizerAudioFrame::kMaxChannels, block.numChannels);
    const auto& received = channels > 0 ? incoming : emptyBlock;
    if (channels > 0)
    {
        // Changes the dimensions within the memory the constructor allocated, so a switch between
        // channel counts costs no allocation.
        incoming.setSize (channels, VisualizerAudioFrame::kNumSamples, false, false, true);
        double sum = 0.0;
        for (int c = 0; c < channels; ++c)
        {
            incoming.copyFrom (c, 0, block.samples[(size_t) c].data(), VisualizerAudioFrame::kNumSamples);
            for (auto s : block.samples[(size_t) c])
                sum += (double) s * (double) s;
        }
        lastBlock.makeCopyOf (incoming, true);
        // The mean runs over the samples of all channels. A constant 0.25 in each gives an rms of
        // 0.25 and a level of 0.75; levels from an rms of about 0.33 upwards are limited to 1.
        const auto rms = (float) std::sqrt (juce::jmax (0.0, sum / (double) (channels * VisualizerAudioFrame::kNumSamples)));
        // A NaN in the block leaves the energy where it was rather than poisoning every later frame.
        const auto level = std::isfinite (rms) ? juce::jlimit (0.0f, 1.0f, 3.0f * rms) : energy;
        // One-pole smoothing per block: after a step in level the energy covers about 62 % of the
        // way in six blocks.
        energy = level * 0.15f + 0.85f * energy;
        visualState.level = energy;
        // Compares with the energy of the block before, so previousEnergy may be updated only
        // after this line.
        visualState.onset = energy - previousEnergy > kTransientRise ? 1.0f : 0.0f;
        previousEnergy = energy;
    }

    if (mode == 0 && showsSomething (*weaver) && channels > 0)
        if (auto trace = PhaseWeaverVisualizer::buildTrace (received); ! trace.isEmpty())
            weaver->addTrace (trace);
    if (showsSomething (*mandala))
        mandala->pushWaveform (received);
    feedMandalizer();
}

void FXVisualizerHost::pushModulationState (const ModulationStateFrame& state)
{
    ++statesReceived;
    const auto now = clock.nowMs();
    // The first state has no predecessor and adds no time. At 2 Hz a gap of 33 ms turns the phase
    // by 0.066, and a gap of one second counts as 0.25 s, half a turn.
    const auto elapsed = lastStateMs < 0.0 ? 0.0 : juce::jlimit (0.0, kMaxPhaseStepSeconds, (now - lastStateMs) * 0.001);
    lastStateMs = now;
    // The phase accumulates, so a single NaN or infinite rate would otherwise spoil it for good.
    const auto rate = std::isfinite (state.rate) ? (double) state.rate : 0.0;
    const auto advanced = (double) phase + rate * elapsed;
    // Subtracting the floor wraps in both directions: 1.2 becomes 0.2 and -0.1 becomes 0.9.
    phase = (float) (advanced - std::floor (advanced));
    visualState.lfoPhase[0] = phase;

    const auto depth = state.depth, feedback = state.feedback, mix = state.mix;
    // Maps 0..1 to -1..1, so a depth of 0.5 means no warp; 0.25 gives an amount of -0.5 and,
    // below, a depth of 0.5.
    const auto bipolarDepth = 2.0f * depth - 1.0f;
    visualState.cutoffHz = centreFrequencyFor (mix);
    visualState.resonance = feedback;
    visualState.fmAmount = feedback;
    visualState.warpAmount = bipolarDepth;
    visualState.mutateAmount = mix;
    visualState.unisonSpread = depth;
    visualState.unisonVoices = 4;
    visualState.fmDepth = std::abs (feedback);
    visualState.warpDepth = std::abs (bipolarDepth);
    // Distance of mix from its centre: 0 at 0.5 and 1 at either end. The motion below keeps the
    // sign and runs from -0.25 to 0.25.
    visualState.mutateDepth = 2.0f * std::abs (mix - 0.5f);
    visualState.cutoffMotion = (juce::jlimit (0.0f, 1.0f, mix) - 0.5f) * 0.5f;
    feedMandalizer();
}

// Runs after every audio block and every modulation state, so a state that arrives between two
// blocks is shown with the older audio. States that come before the first audio push nothing.
void FXVisualizerHost::feedMandalizer()
{
    if (showsSomething (*mandalizer) && lastBlock.getNumChannels() >= 1 && lastBlock.getNumSamples() >= 2)
        mandalizer->getImpl().pushFrame (visualState, lastBlock);
}

void FXVisualizerHost::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The radius is half the shorter side: a host of 200 x 100 gives 50 outside and 46 for the
    // face.
    const auto r = juce::jmin (juce::jmax (0.0f, h), juce::jmax (0.0f, w)) * 0.5f;
    outerHexagon = OMBRIX::UI::flatTopHexagon (w, h, r);
    innerHexagon = OMBRIX::UI::flatTopHexagon (w, h, r * kInnerRadius);
    const auto faceBounds = innerHexagon.isEmpty() ? juce::Rectangle<int>() : innerHexagon.getBounds().toNearestInt();
    weaver->setBounds (faceBounds);
    mandalizer->setBounds (faceBounds);
    mandala->setBounds (faceBounds);
}

// Paints from back to front: outer shadow, rim, face, then the inner shadow over the face. A skin
// colour newly read here must also go into the key in paint(), or the cached image would outlive a
// change of that colour.
void FXVisualizerHost::drawWell (juce::Graphics& g, bool light) const
{
    const auto& skin = OMBRIX::UI::skinPaletteFor (this);
    const auto box = outerHexagon.getBounds();
    if (light)
    {
        juce::DropShadow (skin.surface.shade.withAlpha ((juce::uint8) 51), 6, { 0, 3 }).drawForPath (g, outerHexagon);
        g.setGradientFill (juce::ColourGradient (skin.visualizer.background, box.getTopLeft(), skin.visualizer.backgroundDeep, box.getBottomRight(), false));
        g.fillPath (outerHexagon);
        g.setColour (skin.visualizer.fillBottom.withAlpha ((juce::uint8) 219));
        g.fillPath (innerHexagon);
        juce::DropShadow (skin.surface.shade.withAlpha ((juce::uint8) 46), 3, { 0, 1 }).drawForPath (g, innerHexagon);
        return;
    }
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 178), 8, { 0, 4 }).drawForPath (g, outerHexagon);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0.62f, 0.08f, 0.08f, 1.0f), box.getTopLeft(), juce::Colour (0.62f, 0.06f, 0.14f, 1.0f),
                                             box.getBottomRight(), false));
    g.fillPath (outerHexagon);
    g.setColour (juce::Colour (0xff111213));
    g.fillPath (innerHexagon);
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 128), 4, { 0, 2 }).drawForPath (g, innerHexagon);
}

void FXVisualizerHost::paint (juce::Graphics& g)
{
    if (outerHexagon.isEmpty())
        return;
    const auto& skin = OMBRIX::UI::skinPaletteFor (this);
    const bool light = skin.isLight();
    // Everything the well reads: the tone and, for the light skin, its four colours.
    const WellKey key { light ? 1u : 0u, light ? skin.surface.shade.getARGB() : 0u, light ? skin.visualizer.background.getARGB() : 0u,
                        light ? skin.visualizer.backgroundDeep.getARGB() : 0u, light ? skin.visualizer.fillBottom.getARGB() : 0u };
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Any change of tone, used colour, pixel scale or size makes the image stale. The dark well
    // reads no skin colours, so its key holds zeros for them and does not react to them.
    if (wellImage.isNull() || key != wellKey || scale != wellScale || wellSize != getLocalBounds())
    {
        wellImage = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * scale)),
                                 juce::jmax (1, juce::roundToInt ((float) getHeight() * scale)), true);
        juce::Graphics ig (wellImage);
        // drawWell() works in component coordinates; the transform spreads them over the image's
        // physical pixels.
        ig.addTransform (juce::AffineTransform::scale (scale));
        drawWell (ig, light);
        wellKey = key;
        wellScale = scale;
        wellSize = getLocalBounds();
        ++wellRenders;
    }
    // True at a scale of 1, where the image is copied without resampling. At 1.5 a host of 200 x
    // 100 has an image of 300 x 150, which is drawn into the component's bounds.
    if (wellImage.getBounds() == getLocalBounds())
        g.drawImageAt (wellImage, 0, 0); // the animated views above repaint it at their frame rate
    else
        g.drawImage (wellImage, getLocalBounds().toFloat());
}
} // namespace Vavavovuz

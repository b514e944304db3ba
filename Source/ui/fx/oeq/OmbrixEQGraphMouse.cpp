/*
 * Turns mouse presses and drags on the graph into parameter changes. A press picks the nearest
 * handle of an enabled band and passes it to beginBandDrag, which stores the start position and
 * start values. Each drag event recomputes the values from those stored starts rather than from
 * the last event, so snapping to legal values does not add up. Release ends the gestures and
 * clears the drag state; dragBand is -1 while no drag is active.
 */
#include "ui/fx/oeq/OmbrixEQGraph.h"

#include "engine/fx/FxLaneParamMaps.h"

#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
/** The parameter's current value in its units, snapped to a legal value. */
float valueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.getValue()));
}

void setValueNotifyingHost (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, parameter.convertTo0to1 (value)));
}
} // namespace

juce::RangedAudioParameter* OmbrixEQGraph::bandParameter (int band, const char* setting) const
{
    // Bands count from zero but ids count from one, so band 0 with "freq" uses "b1_freq". An empty
    // id becomes a null result, which callers must check.
    const auto id = makeOeqLaneParamId (lane, "b" + juce::String (band + 1) + "_" + setting);
    return id.isEmpty() ? nullptr : parameters.getParameter (id);
}

bool OmbrixEQGraph::bandHasGain (int band) const
{
    const auto* type = bandParameter (band, "type");
    if (type == nullptr)
        return false;
    const auto t = juce::roundToInt (valueOf (*type));
    return t == 2 || t == 3 || t == 4;
}

void OmbrixEQGraph::mouseDown (const juce::MouseEvent& e)
{
    if (! effectiveValid)
        return;
    const auto h = compact ? 7.0f : 10.0f;
    const auto mouse = e.position;
    int winner = -1;
    float nearest = 0.0f;
    for (int band = 0; band < kNumOeqBands; ++band)
    {
        if (! effective.bands[(size_t) band].enabled)
            continue;
        const auto handle = getBandHandlePosition (band);
        if (std::abs (handle.x - mouse.x) > h || std::abs (handle.y - mouse.y) > h)
            continue;
        const auto distance = handle.getDistanceFrom (mouse);
        // The strict comparison lets the lower band keep the handle when two lie equally near.
        if (winner < 0 || distance < nearest)
            winner = band, nearest = distance;
    }
    if (winner < 0)
        return;

    setSelectedBand (winner);
    if (onBandSelected)
        onBandSelected (winner);
    beginBandDrag (winner, e.mods.isShiftDown(), mouse);
}

void OmbrixEQGraph::beginBandDrag (int band, bool shiftHeld, juce::Point<float> position)
{
    // Closes gestures left from an earlier drag before their state is overwritten.
    endBandDrag();
    dragBand = band;
    dragStart = position;

    auto* frequency = bandParameter (band, "freq");
    qMode = shiftHeld || ! bandHasGain (band);
    auto* second = bandParameter (band, qMode ? "q" : "gain");

    // mouseDrag multiplies this start value, so it is kept at 1 or above; a start of zero could
    // never move.
    startFrequency = frequency != nullptr ? std::max ((double) valueOf (*frequency), 1.0) : 1.0;
    startSecond = second != nullptr ? valueOf (*second) : 0.0f;
    startSecondNormalised = second != nullptr ? second->getValue() : 0.0f;

    // A parameter whose gesture could not begin is not dragged.
    dragFrequency = dragGestures.begin (frequency) ? frequency : nullptr;
    dragSecond = dragGestures.begin (second) ? second : nullptr;
}

void OmbrixEQGraph::mouseDrag (const juce::MouseEvent& e)
{
    if (dragBand < 0)
        return;
    const auto layout = getPlotLayout();
    const auto dy = e.position.y - dragStart.y;

    // The plot width spans a factor of 1000, so dragging right by a third of it takes 100 Hz to
    // about 1000 Hz.
    if (auto* frequency = dragFrequency; frequency != nullptr && layout.width > 0.0f)
        setValueNotifyingHost (*frequency, (float) (startFrequency * std::pow (1000.0, (e.position.x - dragStart.x) / layout.width)));

    auto* second = dragSecond;
    if (second == nullptr)
        return;
    if (qMode)
    {
        // Q moves in normalised range: the full plot height covers all of it, and upward raises
        // it.
        if (layout.height > 0.0f)
            setValueNotifyingHost (*second, second->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, startSecondNormalised - dy / layout.height)));
    }
    else
    {
        // With 360 pixels for 36 dB this is 10 pixels per dB, so dragging down 25 pixels lowers
        // the gain by 2.5 dB.
        const auto pixelsPerDb = layout.top != layout.bottom ? layout.height / (layout.top - layout.bottom) : 1.0f;
        setValueNotifyingHost (*second, startSecond - dy / pixelsPerDb);
    }
}

void OmbrixEQGraph::mouseUp (const juce::MouseEvent&)
{
    endBandDrag();
}

void OmbrixEQGraph::endBandDrag()
{
    dragGestures.endAll();
    dragFrequency = dragSecond = nullptr;
    dragBand = -1;
    qMode = false;
}
} // namespace Vavavovuz

/*
 * Turns pointer events into hover state, a dragged node and new cutoff and resonance values. A
 * press on a node takes one of two routes: a Note DNA write when the service's gesture answers
 * writing, or host gestures on two parameters. noteDnaDrag records the route, and mouseDrag,
 * mouseUp and cancelDrag branch on it, so each ends what mouseDown began. dragNode stays non-zero
 * for the length of a drag and takes precedence over hoverNode in stepHighlight, which eases the
 * glow and the readout's position.
 */
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/filters/AdvancedFilterGraph.h"

namespace OMBRIX::UI
{
namespace
{
const char* cutoffIdFor (int node) { return node == 1 ? "FILTER1_CUTOFF" : "FILTER2_CUTOFF"; }

// In a band form both nodes share filter 1's resonance, so dragging node 2 upward then writes
// FILTER1_RESONANCE.
const char* resonanceIdFor (const FilterLinkState& link, int node)
{
    return node == 1 || link.isBandForm() ? "FILTER1_RESONANCE" : "FILTER2_RESONANCE";
}

constexpr const char* kNoteDnaGestureName = "Note DNA Advanced Filter Node Gesture";
} // namespace

juce::Point<float> AdvancedFilterGraph::nodePosition (int node) const
{
    const FilterGraphGeometry geometry (getWidth(), getHeight());
    float frequency;

    // A Note DNA drag leaves the parameters alone, so the dragged node takes its frequency from
    // the drag itself; the other node still follows its marker.
    if (noteDnaDrag && node == dragNode)
    {
        frequency = noteDnaFrequency;
    }
    else
    {
        const auto [marker1, marker2] = FilterResponseComputer::computeMarkers (buildRequestFromParameters());
        frequency = node == 1 ? marker1 : marker2;
    }

    // The height is read off the curve as drawn, not the newest measurement, so a node stays on
    // its line while the curve glides.
    const auto& curve = drawnBase().curves[node == 1 ? 0 : 1];
    return { geometry.frequencyToX (frequency), geometry.curveLevelAt (curve.data(), (int) curve.size(), curveTopHz(), frequency) };
}

int AdvancedFilterGraph::hitTestNode (juce::Point<float> point) const
{
    if (! haveBase)
        return 0;

    for (int node = 1; node <= 2; ++node)
        if (point.getDistanceFrom (nodePosition (node)) <= kNodeHitRadius)
            return node;

    return 0;
}

void AdvancedFilterGraph::mouseMove (const juce::MouseEvent& e)
{
    const auto node = hitTestNode (e.position);

    if (node != hoverNode)
    {
        hoverNode = node;
        repaint();
    }

    const auto overPill = getPillBounds().contains (e.getPosition());
    setMouseCursor (node != 0 || overPill ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void AdvancedFilterGraph::mouseExit (const juce::MouseEvent&)
{
    if (dragNode != 0)
        return;

    hoverNode = 0;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void AdvancedFilterGraph::mouseDown (const juce::MouseEvent& e)
{
    // The switch is tested before the nodes, so a press on it never starts a drag, even with a
    // node beneath.
    if (getPillBounds().contains (e.getPosition()))
    {
        analyserEnabled = ! analyserEnabled;
        syncAnalyserActivation();
        repaint();
        return;
    }

    const auto node = hitTestNode (e.position);

    if (node == 0)
        return;

    const auto link = readLinkState();
    const juce::String cutoffId = cutoffIdFor (node);
    const juce::String resonanceId = resonanceIdFor (link, node);

    if (auto* service = sources.noteDna)
    {
        auto& gesture = service->writeGesture;
        const auto answer = gesture.begin (this, { cutoffId, resonanceId }, kNoteDnaGestureName);

        // A refusal ends the press here. Any answer other than refused or writing falls through to
        // the ordinary parameter drag below.
        if (answer == NoteDnaWriteGesture::refused)
            return;

        if (answer == NoteDnaWriteGesture::writing)
        {
            dragNode = node;
            dragCutoffParam = parameters.getParameter (cutoffId);
            dragResonanceParam = parameters.getParameter (resonanceId);

            // The gesture is already open at this point, so it has to be finished before giving
            // up.
            if (dragCutoffParam == nullptr || dragResonanceParam == nullptr)
            {
                gesture.finish();
                dragNode = 0;
                dragCutoffParam = dragResonanceParam = nullptr;
                return;
            }

            auto currentValue = [&gesture] (const juce::String& id)
            {
                const auto* target = gesture.findTarget (id);
                return target != nullptr ? target->currentValue : 0.0f;
            };

            // The drag starts from the values of the gesture's targets, not from the parameters,
            // which may hold something else.
            noteDnaFrequency = FilterLinkMapping::cutoffValueToDisplay (link, node, currentValue (cutoffId));
            dragStartResonance = dragResonanceParam->convertTo0to1 (currentValue (resonanceId));
            dragStart = e.position;
            dragOffsetX = e.position.x - FilterGraphGeometry (getWidth(), getHeight()).frequencyToX (noteDnaFrequency);
            noteDnaDrag = true;
            hoverNode = node;
            setMouseCursor (juce::MouseCursor::DraggingHandCursor);
            repaint();
            return;
        }
    }

    dragStart = e.position;
    // Keeps the node from jumping to the pointer: a press 4 px right of its centre stores 4, which
    // mouseDrag subtracts from every later position.
    dragOffsetX = e.position.x - nodePosition (node).x;
    dragNode = node;
    dragCutoffParam = parameters.getParameter (cutoffId);
    dragResonanceParam = parameters.getParameter (resonanceId);

    // Gestures begin on both parameters or on neither, so endAll has a matching pair to close.
    if (dragCutoffParam != nullptr && dragResonanceParam != nullptr)
    {
        dragStartResonance = dragResonanceParam->getValue();
        dragGestures.begin (dragCutoffParam);
        dragGestures.begin (dragResonanceParam);
    }
    else
    {
        dragNode = 0;
        dragCutoffParam = dragResonanceParam = nullptr;
    }

    hoverNode = node;
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    repaint();
}

void AdvancedFilterGraph::mouseDrag (const juce::MouseEvent& e)
{
    if (dragNode == 0 || dragCutoffParam == nullptr || dragResonanceParam == nullptr)
        return;

    const FilterGraphGeometry geometry (getWidth(), getHeight());
    // Travel of one plot height spans the whole normalised range: from 0.3, moving up half the
    // height gives 0.8, and further travel stops at 1.
    const auto resonance = juce::jlimit (0.0f, 1.0f, dragStartResonance + (dragStart.y - e.position.y) / geometry.getPlotHeight());
    const auto frequency = geometry.xToFrequency (e.position.x - dragOffsetX);
    const auto link = readLinkState();
    const auto value = FilterLinkMapping::displayToCutoffValue (link, dragNode, frequency);

    if (noteDnaDrag)
    {
        // The node's frequency moves when the write is accepted; otherwise the node stays at the
        // last accepted place.
        if (auto* service = sources.noteDna)
            if (service->writeGesture.setContinuousValues ({ { cutoffIdFor (dragNode), value },
                                                             { resonanceIdFor (link, dragNode), dragResonanceParam->convertFrom0to1 (resonance) } }))
                noteDnaFrequency = frequency;
    }
    else
    {
        // The mapped cutoff is in the parameter's own units and needs converting to 0 to 1;
        // resonance is normalised already.
        dragCutoffParam->setValueNotifyingHost (dragCutoffParam->convertTo0to1 (value));
        dragResonanceParam->setValueNotifyingHost (resonance);
        baseRequestPending.store (true);
    }

    repaint();
}

void AdvancedFilterGraph::endNoteDnaDrag()
{
    if (auto* service = sources.noteDna)
        service->writeGesture.finish();

    noteDnaDrag = false;
}

void AdvancedFilterGraph::mouseUp (const juce::MouseEvent&)
{
    if (noteDnaDrag)
        endNoteDnaDrag();
    else if (dragNode != 0)
        dragGestures.endAll();
    else
        return;

    dragCutoffParam = dragResonanceParam = nullptr;
    dragNode = 0;
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    repaint();
}

void AdvancedFilterGraph::cancelDrag()
{
    // Only the gestures that began end here; a Note DNA write still open is kept, as a release would.
    if (noteDnaDrag)
        endNoteDnaDrag();

    dragGestures.endAll();
    dragCutoffParam = dragResonanceParam = nullptr;
    dragNode = 0;
}

// Returns whether the glow or the position moved enough to be worth a repaint. The position is
// left alone while the glow fades, so the readout goes out where it stood.
bool AdvancedFilterGraph::stepHighlight()
{
    const auto node = dragNode != 0 ? dragNode : hoverNode;
    const auto target = node != 0 && haveBase ? 1.0f : 0.0f;
    const auto glowBefore = highlightGlow;
    const auto positionBefore = highlightPos;

    if (target > 0.0f)
    {
        if (node != highlightNode)
        {
            highlightNode = node;
            highlightPosValid = false;
        }

        const auto position = nodePosition (node);

        if (highlightPosValid)
        {
            // Covers a fixed share of the remaining distance per step: 10 px behind becomes 2.2 px
            // during a drag and 4 px on hover.
            highlightPos += (position - highlightPos) * (dragNode != 0 ? 0.78f : 0.6f);
        }
        else
        {
            highlightPos = position;
            highlightPosValid = true;
        }
    }

    // Rises faster than it falls: from 0 it goes to 0.58, then about 0.82; from 1 to 0.72, then
    // about 0.52.
    highlightGlow += (target - highlightGlow) * (target > highlightGlow ? 0.58f : 0.28f);

    // The easing alone never reaches zero. The snap ends the fade, after about 15 steps from full
    // glow, and makes the next highlight start at its node instead of gliding from the old one.
    if (target == 0.0f && highlightGlow < 0.008f)
    {
        highlightGlow = 0.0f;
        highlightNode = 0;
        highlightPosValid = false;
    }

    return std::abs (highlightGlow - glowBefore) > 0.001f || highlightPos.getDistanceFrom (positionBefore) > 0.08f;
}
} // namespace OMBRIX::UI

/*
 * Paints a component tree into a recording graphics context and traces the recorded text back to
 * the components that drew it. paintedRuns gives places in the root's pixels at scale 1, the form
 * ownerOf needs to compare them with component bounds. The owner it finds can then go to pathOf
 * for a name or to insideViewport.
 */
#include "support/TextRunOwners.h"

#include <functional>

namespace OMBRIX::Testing
{
juce::Component* ownerOf (juce::Component& root, const GraphicsRecorder::TextRun& run)
{
    juce::Component* owner = nullptr;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (! child->isVisible())
                continue;
            const auto origin = root.getLocalPoint (child, juce::Point<int>());
            // Children are visited from back to front and each match replaces the last, so a
            // deeper or later one wins. The 2 pixel margin admits a run whose centre falls just
            // outside the bounds.
            if (origin == run.origin && child->getLocalBounds().toFloat().expanded (2.0f).contains (run.bounds.getCentre() - origin.toFloat()))
                owner = child;
            visit (*child);
        }
    };
    visit (root);
    if (owner == nullptr)
        owner = root.getComponentAt (run.bounds.getCentre().toInt());
    return owner != nullptr ? owner : &root;
}

juce::String pathOf (const juce::Component& root, const juce::Component* c)
{
    juce::StringArray names;
    for (; c != nullptr && c != &root; c = c->getParentComponent())
    {
        auto name = c->getName().isNotEmpty() ? c->getName() : juce::String (typeid (*c).name());
        names.insert (0, name);
        if (names.size() == 3)
            break;
    }
    return names.joinIntoString (" / ");
}

bool insideViewport (const juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<const juce::Viewport*> (c) != nullptr)
            return true;
    return false;
}

std::vector<GraphicsRecorder::TextRun> paintedRuns (juce::Component& root, float scale, juce::Image* painted, juce::Rectangle<int> area)
{
    area = area.isEmpty() ? root.getLocalBounds() : area.getIntersection (root.getLocalBounds());
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) area.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) area.getHeight() * scale)), true, juce::SoftwareImageType());
    GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        // Moves the area to the image's corner, then scales: with the area at x 100 and scale 2,
        // root x 110 is painted at 20, and 20 / 2 + 100 gives it back below.
        g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
        root.paintEntireComponent (g, true);
    }
    if (painted != nullptr)
        *painted = image;
    std::vector<GraphicsRecorder::TextRun> runs;
    for (auto run : recorder.textRuns())
    {
        if (run.covered || run.colour.getAlpha() == 0 || run.text.trim().isEmpty())
            continue;
        // Sizes and places in the root's own pixels, as at scale 1.
        run.bounds = run.bounds / scale + area.getPosition().toFloat();
        // Rounded because ownerOf compares origins for exact equality.
        run.origin = (run.origin.toFloat() / scale).roundToInt() + area.getPosition();
        run.pixelHeight /= scale;
        runs.push_back (std::move (run));
    }
    return runs;
}
} // namespace OMBRIX::Testing

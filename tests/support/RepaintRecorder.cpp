/*
 * Keeps a list of repaint requests by standing in as a component's cached image.
 */
#include "support/RepaintRecorder.h"

namespace OMBRIX::Testing
{
RepaintRecorder& RepaintRecorder::install (juce::Component& component)
{
    auto* recorder = new RepaintRecorder (component);
    component.setCachedComponentImage (recorder);
    // Setting a cached image makes JUCE repaint the component, so that first request is dropped
    // here.
    recorder->clear();
    return *recorder;
}

RepaintRecorder::RepaintRecorder (juce::Component& c) : component (c)
{
}

void RepaintRecorder::paint (juce::Graphics& g)
{
    component.paintEntireComponent (g, false);
}

bool RepaintRecorder::invalidateAll()
{
    areas.push_back (component.getLocalBounds());
    // Returning true lets JUCE pass the repaint on; false would end it here.
    return true;
}

bool RepaintRecorder::invalidate (const juce::Rectangle<int>& area)
{
    areas.push_back (area);
    return true;
}
} // namespace OMBRIX::Testing

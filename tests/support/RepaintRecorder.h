/*
    RepaintRecorder: records the areas a component asks to have repainted,
    through the component's cached-image hook (which JUCE tells of every
    repaint before passing it on). Painting and the repaints themselves go on
    as without it. It needs no window; the component must be visible. The
    component owns its recorder, as it owns any cached image.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::Testing
{
class RepaintRecorder : private juce::CachedComponentImage
{
public:
    /** Starts recording the component's repaints; the component keeps the recorder. */
    static RepaintRecorder& install (juce::Component& component);

    /** The areas asked for since the last clear, in the component's coordinates; a repaint
        of the whole component reads as its local bounds. */
    const std::vector<juce::Rectangle<int>>& getAreas() const noexcept { return areas; }
    void clear() { areas.clear(); }

private:
    explicit RepaintRecorder (juce::Component& component);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

    juce::Component& component;
    std::vector<juce::Rectangle<int>> areas;
};
} // namespace OMBRIX::Testing

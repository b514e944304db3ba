/*
    ClearViewRepaintGate: keeps a view that is fully transparent from
    repainting what lies beneath it. JUCE passes a child's repaint to its
    parents whatever the child's alpha, so an animated view kept at alpha 0
    (the host's views of the modes not shown) repaints the well and the
    panel under it at its own frame rate while nothing on the screen
    changes. Set as the view's cached image, the gate drops those requests
    once the view has been painted clear, and passes every one while the
    view shows or has not yet been painted clear (the paint that takes a
    fading view off the screen still happens). It paints the view as JUCE
    paints a view without a cached image. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vavavovuz
{
class ClearViewRepaintGate : public juce::CachedComponentImage
{
public:
    /** The view owns the gate once it is set as its cached image. */
    explicit ClearViewRepaintGate (juce::Component& viewToGate) : view (viewToGate) {}

    /** Sets a new gate as the view's cached image. */
    static void install (juce::Component& view);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override { return passes(); }
    bool invalidate (const juce::Rectangle<int>&) override { return passes(); }
    void releaseResources() override {}

private:
    bool passes() const noexcept { return paintedShowing || view.getAlpha() > 0.0f; }

    juce::Component& view;
    bool paintedShowing = true; ///< until the first paint, what the screen holds is unknown

    JUCE_DECLARE_NON_COPYABLE (ClearViewRepaintGate)
};
} // namespace Vavavovuz

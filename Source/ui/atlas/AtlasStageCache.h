/*
    AtlasStageCache: the atlas's stage (backdrop, density field, shell and
    frame stack) kept as an image while it stands still. The stack is most
    of a paint (dozens of stroked slices), and a still atlas paints the same
    stage whenever anything over or around it repaints. A stage whose key
    repeats from the paint before is rendered once into an image of the
    view's size and laid from it until the key changes; a stage that
    changes with every frame (the atlas animating) is drawn directly and
    costs only its key. The image is used only where it holds the pixels a
    direct drawing gives: the stage covers every pixel it touches with an
    opaque backdrop (nothing beneath shows through it), and the context
    moves by whole pixels only (the image's grid is the device's). Message
    thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>

namespace ombrix::ui
{
class AtlasStageCache
{
public:
    /** Draws the stage of key over the view's area (its origin at 0, 0) through paintStage, from the image
        when the key repeats. opaque is the caller's word that the stage covers every pixel it touches. */
    void draw (juce::Graphics& g, juce::Rectangle<int> viewArea, std::uint64_t key, bool opaque,
               const std::function<void (juce::Graphics&)>& paintStage);

    /** Forgets the image (the next paints draw directly until a key repeats). */
    void drop() noexcept;

    bool holdsImage() const noexcept { return imageValid; }
    /** Renders into the image so far. */
    std::uint64_t getRenderCount() const noexcept { return renders; }

private:
    juce::Image image;
    std::uint64_t imageKey = 0, lastKey = 0, renders = 0;
    bool imageValid = false, lastKeyValid = false;
};
} // namespace ombrix::ui

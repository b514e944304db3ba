/*
    DestOrbLayers: a destination orb without routes drawn from kept images
    of its layers. Such an orb changes only by its breathing, whose body
    and pulse take a handful of visible steps: the body (with its gloss) is
    kept as an image per body step, the core's disc as one image laid at
    the pulse's alpha, and the marks over it as one image, these two only
    as large as what they cover. A breathing step then costs three image
    copies instead of the gradient, rings and glyph drawn again. An orb
    with petals, a new look, or a pixel scale that is not a whole number
    is painted directly. Message thread only.
*/
#pragma once

#include "ui/modulation/DestOrbPainting.h"

#include <map>
#include <vector>

namespace OMBRIX::UI
{
/** The body images orbs of one group share: every idle orb of a group breathes the same body,
    whatever its glyph, so one image per look, breathing step and pixel scale serves them all. */
class DestOrbBodies
{
public:
    DestOrbBodies() = default;

    /** The image of the drawing's body at a whole pixel scale, made the first time it is asked for. */
    juce::Image bodyOf (const DestOrbDrawing& drawing, float scale);

    /** Images kept. */
    size_t size() const noexcept { return entries.size(); }

private:
    struct Entry
    {
        DestOrbDrawing body; ///< what of the drawing the body reads
        float scale = 0.0f;
        juce::Image image;
    };
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (DestOrbBodies)
};

class DestOrbLayers
{
public:
    DestOrbLayers() = default;

    /** Paints the drawing into an orb's own clear image: the same pixels as paintDestOrb, within
        a level or two where the images blend. */
    void paint (juce::Graphics& g, const DestOrbDrawing& drawing);

    /** Takes the body images from the group's shared ones instead of keeping its own; the shared
        images outlive the layers. */
    void shareBodies (DestOrbBodies* shared) noexcept { sharedBodies = shared; }

    /** Whether the last paint came from the kept images. */
    bool lastPaintWasLayered() const noexcept { return layered; }

private:
    /** Lays an image whose top-left pixel lies at `at` pixels of the orb's scaled image. */
    void lay (juce::Graphics& g, const juce::Image& image, float scale, juce::Point<int> at) const;

    DestOrbDrawing still;                ///< the look the images were made for, without its breathing
    float stillScale = 0.0f;             ///< the pixel scale they were made at
    std::map<float, juce::Image> bodies; ///< by body phase, unless shared
    DestOrbBodies* sharedBodies = nullptr;
    juce::Image core, marks;          ///< trimmed to what they cover
    juce::Point<int> coreAt, marksAt; ///< where the trimmed images lie in the orb's scaled image
    bool layered = false;

    JUCE_DECLARE_NON_COPYABLE (DestOrbLayers)
};
} // namespace OMBRIX::UI

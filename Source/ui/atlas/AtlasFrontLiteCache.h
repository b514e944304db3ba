/*
    The atlas's front-lite cache: at the highest presentation level the
    timer renders the frame stack (density field, shell and every slice)
    once into an image the size of the view, and paint draws that image for
    as long as the stack's key is unchanged. Renders are limited to 18 a
    second; a resize always renders at once.
*/
#pragma once

#include "processor/wavetables/AtlasPresentationFlags.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace ombrix::ui
{
/** The front-lite image may stand in for the stack: levels with both its flags, the front-readable profile,
    the automatic camera, a display grid and slices to draw. */
bool canUseAtlasFrontLite (const OMBRIX::Processor::AtlasPresentationFlags& flags, int profile, int cameraOverride, bool displayValid,
                           bool haveSlices) noexcept;

/** Seconds between shell rebuilds by cadence, camera, showcase tier and frame. */
double atlasShellRefreshInterval (bool lowCadence, int cameraOverride, int showcaseTier, int frameShape) noexcept;

class AtlasFrontLiteCache
{
public:
    /** Decides whether the image of width x height for key must be rendered at nowSeconds; when it must, the
        image is (re)made and cleared and the cache is valid for key. Kept or deferred otherwise. */
    bool beginRender (int width, int height, std::uint64_t key, double nowSeconds);

    /** The image may no longer be drawn (its last render time still limits the next one). */
    void drop() noexcept
    {
        valid = false;
        key = 0;
    }

    void invalidate() noexcept { valid = false; }

    bool isUsable() const noexcept { return valid && image.isValid(); }
    juce::Image& getImage() noexcept { return image; }
    juce::Point<int> getPosition() const noexcept { return area.getPosition(); }

private:
    juce::Image image;
    juce::Rectangle<int> area;
    std::uint64_t key = 0;
    double lastBuildSeconds = 0.0;
    bool valid = false;
};
} // namespace ombrix::ui

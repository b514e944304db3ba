/*
 * Decides when one image may stand in for the stack, how long a shell stays before its rebuild,
 * and when that image is rendered again. beginRender marks the image valid before anything is
 * drawn into it, so on true the caller must draw the stack at once.
 */
#include "ui/atlas/AtlasFrontLiteCache.h"

#include <algorithm>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
bool canUseAtlasFrontLite (const AtlasPresentationFlags& flags, int profile, int cameraOverride, bool displayValid,
                           bool haveSlices) noexcept
{
    return flags.frontLite && flags.materialV2 && profile == 0 && cameraOverride != 1 && displayValid && haveSlices;
}

double atlasShellRefreshInterval (bool lowCadence, int cameraOverride, int tier, int frameShape) noexcept
{
    if (lowCadence)
        return 0.25;
    const bool fullHero = tier == 2, hexagon = frameShape == 1;
    if (cameraOverride != 1)
        return fullHero ? 0.12 : 0.18;
    if (fullHero)
        return hexagon ? 0.24 : 0.18;
    return hexagon ? 0.3 : 0.24;
}

bool AtlasFrontLiteCache::beginRender (int w, int h, std::uint64_t k, double now)
{
    if (w <= 0 || h <= 0)
    {
        valid = false;
        return false;
    }
    const int iw = std::max (w, 1), ih = std::max (h, 1);
    const bool sizeChanged = ! image.isValid() || area != juce::Rectangle<int> (0, 0, w, h) || image.getWidth() != iw
                             || image.getHeight() != ih;
    if (valid && ! sizeChanged && k == key && image.isValid())
        return false;
    // A new key within 1/18 s (about 56 ms) of the last render is put off: 30 ms after it, the
    // image becomes unusable but the old time stays, so a later call can render.
    if (! sizeChanged && lastBuildSeconds > 0.0 && now - lastBuildSeconds < 1.0 / 18.0)
    {
        valid = false;
        return false;
    }
    if (sizeChanged)
        image = juce::Image (juce::Image::ARGB, iw, ih, true);
    else
        image.clear (image.getBounds());
    area = { 0, 0, w, h };
    key = k;
    valid = true;
    lastBuildSeconds = now;
    return true;
}
} // namespace ombrix::ui

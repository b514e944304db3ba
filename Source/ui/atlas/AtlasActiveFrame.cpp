/*
 * Picks the frame to highlight and traces one frame's samples as a path. Both functions ask
 * validate() before using the preview and clamp their indices afterwards, so an invalid preview
 * gives 0 or an empty path.
 */
#include "ui/atlas/AtlasActiveFrame.h"

#include "processor/wavetables/AtlasTruthQueries.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
int atlasActiveFrameIndex (const WavetablePreview& display, int emphasisLevel, float follow) noexcept
{
    if (! display.validate())
        return 0;
    const int n = display.frameCount;
    if (emphasisLevel != 0 && isPreviewFrameSelectable (display) && display.activeFrameIndex >= 0
        && display.activeFrameIndex < n)
        return display.activeFrameIndex;

    // A position that is not finite counts as 0. With 5 frames and follow 0.6, 4 * 0.6 = 2.4
    // rounds to frame 2.
    const float x = std::isfinite (follow) ? std::clamp (follow, 0.0f, 1.0f) : 0.0f;
    const auto r = (int) std::round ((float) std::max (n - 1, 1) * x);
    return r < 0 ? 0 : std::min (n - 1, r);
}

juce::Path buildFramePanePath (const WavetablePreview& preview, int frame, juce::Rectangle<float> rect, float amplitude)
{
    juce::Path path;
    if (! preview.validate() || preview.samplesPerFrame <= 0 || preview.samples.empty() || rect.getWidth() <= 0.0f
        || rect.getHeight() <= 0.0f)
        return path;

    const int s = preview.samplesPerFrame;
    const int last = preview.frameCount >= 2 ? preview.frameCount - 1 : 0;
    const int base = frame < 0 ? 0 : std::min (frame, last) * s;
    const int lastSample = (int) preview.samples.size() - 1;
    path.preallocateSpace (3 * std::max (s, 1));
    for (int i = 0; i < std::max (s, 1); ++i)
    {
        // The index is clamped to the stored samples, so a buffer shorter than its frame count
        // implies repeats its last sample instead of being read past the end.
        const float value = std::clamp (preview.samples[(size_t) std::clamp (base + i, 0, lastSample)], -1.0f, 1.0f);
        // A single-sample frame sits at the left edge; the test avoids dividing by zero.
        const float x = rect.getX() + rect.getWidth() * (s < 2 ? 0.0f : (float) i / (float) (s - 1));
        const float y = rect.getY() + rect.getHeight() * 0.5f - rect.getHeight() * 0.42f * amplitude * value;
        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    return path;
}
} // namespace ombrix::ui

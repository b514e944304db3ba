/*
 * Replays an image of the stage while its key and size hold. A key is rendered into the image only
 * when it comes twice in a row, so a stage that changes on each draw is painted directly and costs
 * no image. With one steady key the first draw paints, the second renders and lays the image, and
 * the third only lays it.
 */
#include "ui/atlas/AtlasStageCache.h"

#include "ui/rendering/ImageBlit.h"
#include "ui/rendering/SoftwareRendererAccess.h"

namespace ombrix::ui
{
void AtlasStageCache::draw (juce::Graphics& g, juce::Rectangle<int> viewArea, std::uint64_t key, bool opaque,
                            const std::function<void (juce::Graphics&)>& paintStage)
{
    const auto* state = OMBRIX::UI::softwareRendererStateOf (g);
    if (! opaque || state == nullptr || ! state->transform.isOnlyTranslated || viewArea.isEmpty())
    {
        // The next cacheable draw then counts as a first one, though an image that is still
        // current can be laid at once.
        lastKeyValid = false;
        paintStage (g);
        return;
    }
    const bool repeated = lastKeyValid && key == lastKey;
    lastKey = key;
    lastKeyValid = true;
    const bool current = imageValid && key == imageKey && image.getBounds() == viewArea.withZeroOrigin();
    if (! current)
    {
        if (! repeated)
        {
            paintStage (g);
            return;
        }
        if (image.getBounds() != viewArea.withZeroOrigin())
            image = juce::Image (juce::Image::ARGB, viewArea.getWidth(), viewArea.getHeight(), true);
        else
            image.clear (image.getBounds());
        {
            juce::Graphics ig (image);
            paintStage (ig);
        }
        imageKey = key;
        imageValid = true;
        ++renders;
    }
    // An opaque colour lays the image at full strength.
    juce::Graphics::ScopedSaveState save (g);
    g.setColour (juce::Colours::black);
    OMBRIX::UI::drawImageAtExactly (g, image, viewArea.getX(), viewArea.getY());
}

void AtlasStageCache::drop() noexcept
{
    // Ends the image's validity but keeps its pixels allocated for reuse at the same size.
    imageValid = false;
    lastKeyValid = false;
}
} // namespace ombrix::ui

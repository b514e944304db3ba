// Where the snipe's reticle sits (on the held rung as the renderer last drew it, else the page's
// centre) and the card beside it that names the held rung, its value, its section and how the
// camera will come back.
#include "ui/performance/PerformancePagePanel.h"

#include "ui/performance/PerformancePageDrawing.h"

namespace OMBRIX::UI
{
using namespace Performance;

// Scales the other way from pickEntryAt, from viewport pixels to page units: screenX 400 in a 1600
// pixel viewport lands at 200 on a page 800 wide.
juce::Point<float> PerformancePagePanel::snipeAnchor() const
{
    Genome::GenomePickEntry held;
    const auto frame = currentPickFrame();
    if (frame == nullptr || ! findPickEntryForId (juce::Identifier (camera.getHeldId()), held))
        return { (float) getWidth() / 2, (float) getHeight() / 2 };
    return { (float) std::max (1, getWidth()) * held.screenX / (float) std::max (1, frame->viewportWidth),
             (float) std::max (1, getHeight()) * held.screenY / (float) std::max (1, frame->viewportHeight) };
}

// Paints nothing unless the genome has both an entry and a sample for the held id.
void PerformancePagePanel::paintSnipeCard (juce::Graphics& g, juce::Point<float> anchor) const
{
    const juce::Identifier heldId (camera.getHeldId());
    const auto* entry = genome.findEntry (heldId);
    const auto* sample = genome.findSample (heldId);
    if (entry == nullptr || sample == nullptr)
        return;
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The card sits 130 right of the reticle until its 278 width would come within 40 of the
    // page's right edge. On a page 1000 wide, an anchor at 700 gives min (830, 682) = 682, so the
    // card ends at 960.
    const auto x = std::min (anchor.x + 130.0f, w - 318.0f);
    // An anchor at y = 150 would put the top at 82, so 132 is used; on a page 800 high, an anchor
    // at 700 gives min (592, 632) = 592.
    const auto y = anchor.y - 68.0f < 132.0f ? 132.0f : std::min (h - 208.0f, anchor.y - 68.0f);
    const auto accent = toColour (Genome::regionColour (entry->region));
    drawGlassPanel (g, { x, y, 278, 150 }, 8.0f, 0.72f, accent);

    // Title and rows are cut from the top of this area in turn, so the order of the calls is the
    // order on the card. They take 28 + 3 * 24 = 100 of its 114 height.
    juce::Rectangle<float> area (x + 20, y + 18, 238, 114);
    const auto text = [&g] (const juce::String& s, juce::Rectangle<float> r, juce::Colour colour, float height, bool bold)
    {
        g.setColour (colour);
        g.setFont (chromeFont (height, bold));
        g.drawText (s, r, juce::Justification::centredLeft, true);
    };
    text (entry->display.toUpperCase(), area.removeFromTop (std::min (28.0f, area.getHeight())), withAlpha (Palette::text(), 0.96f), 18.0f, true);

    // The page's own text comes first, then the sample's text, then the bare number with three
    // decimals.
    auto value = entryValueText (heldId);
    if (value.isEmpty())
        value = sample->text.isNotEmpty() ? sample->text : juce::String (sample->value, 3);
    // Captures area by reference, since each row must shorten it for the next. The label takes 78
    // and the value starts at 86, leaving it 152 of the 238 width.
    const auto infoRow = [&] (const juce::String& label, const juce::String& valueText, juce::Colour colour)
    {
        const auto row = area.removeFromTop (std::min (24.0f, area.getHeight()));
        text (label, row.withWidth (78), withAlpha (Palette::text(), 0.54f), 10.5f, false);
        text (valueText, { row.getX() + 86, row.getY(), std::max (0.0f, row.getWidth() - 86), row.getHeight() }, colour, 11.4f, false);
        g.setColour (withAlpha (Palette::text(), 0.08f));
        g.drawLine (row.getX(), row.getBottom(), row.getRight(), row.getBottom(), 0.8f);
    };
    infoRow ("VALUE", value, accent.withAlpha (0.92f));
    infoRow ("SECTION", entry->region.isNotEmpty() ? entry->region : entry->controlType, withAlpha (Palette::text(), 0.84f));
    infoRow ("RETURN", camera.isReleaseDeferred() ? "Returns after edit" : "Release to return", withAlpha (Palette::orange(), 0.86f));

    g.setColour (withAlpha (Palette::orange(), 0.82f));
    // The dot's centre is (x, y + 75), halfway down the card's left edge, where the line to the
    // reticle begins.
    g.fillEllipse (x - 7, y + 68, 14, 14);
    g.drawLine (x - 1, y + 75, anchor.x, anchor.y, 1.0f);
}
} // namespace OMBRIX::UI

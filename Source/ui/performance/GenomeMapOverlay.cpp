/*
 * Lays a genome's runs of entries out as coloured segments across a card and maps between x
 * positions and entry indices. rebuild turns a snapshot into cached segments; indexAt, xForEntry
 * and the map painting then read that cache. Call rebuild with the same snapshot, card and
 * collapsed state before painting or hit testing, since those methods do not refresh it. The chip
 * is separate: it works from the snapshot and marks alone.
 */
#include "ui/performance/GenomeMapOverlay.h"

#include "ui/performance/PerformancePageDrawing.h"

#include <cmath>

namespace OMBRIX::UI::Performance
{
juce::Colour toColour (const Genome::RegionColour& c)
{
    return juce::Colour::fromFloatRGBA (c.red, c.green, c.blue, 1.0f);
}

void GenomeMapOverlay::clear()
{
    segments.clear();
    // Resets the cache key along with the segments; the empty list alone already forces the next
    // rebuild to run in full.
    stamp = -1;
    strandSize = 0;
    builtFor = {};
}

void GenomeMapOverlay::rebuild (const Genome::GenomeSnapshot& snapshot, juce::Rectangle<float> card, bool collapsed)
{
    // Skips the work only if revision, card, collapsed state and strand size all match. An empty
    // cache never counts as a match, so a snapshot without segments is laid out again on each
    // call.
    if (! segments.empty() && stamp == snapshot.structureRevision && builtFor == card && builtCollapsed == collapsed
        && strandSize == snapshot.strand.size())
        return;
    segments.clear();
    stamp = snapshot.structureRevision;
    builtFor = card;
    builtCollapsed = collapsed;
    strandSize = snapshot.strand.size();
    if (snapshot.strand.empty() || card.isEmpty())
        return;

    const auto n = (float) snapshot.segments.size();
    auto spare = std::max (card.getWidth() - 20.0f, 0.0f);
    // Each segment first gets an equal share of at most 14 px, so short runs stay visible; what is
    // left is split by entry count. A 320 px card has 300 usable: four runs take 14 each and leave
    // 244. With counts 1, 1, 2 and 4 the widths are 44.5, 44.5, 75 and 136, again 300. With 30
    // runs the share falls to 10 and nothing is left to split.
    const auto share = std::min (spare / std::max (n, 1.0f), 14.0f);
    spare = std::max (spare - n * share, 0.0f);
    const auto top = card.getY() + 6.0f + (collapsed ? 0.0f : 12.0f);
    // The bottom edge stays 6 px above the card's end in both states, while the expanded map
    // starts 12 px lower to make room for labels. A 60 px card gives a height of 36 expanded and
    // 48 collapsed.
    const auto height = std::max (card.getY() + 6.0f + std::max (card.getHeight() - 12.0f, 0.0f) - top, 0.0f);
    float entries = 0.0f;
    for (const auto& run : snapshot.segments)
        entries += (float) std::max (run.count, 1);

    auto x = card.getX() + 10.0f;
    for (const auto& run : snapshot.segments)
    {
        const auto width = share + spare * (float) std::max (run.count, 1) / std::max (entries, 1.0f);
        const auto family = Genome::regionFamilyFor (run.region);
        segments.push_back ({ run, family.label, toColour (family.colour), { x, top, width, height } });
        x += width;
    }
}

int GenomeMapOverlay::indexAt (float x) const
{
    if (segments.empty())
        return -1;
    // Positions outside the map snap to the first or last entry, so a drag past the edge still
    // yields an index; -1 is returned for an empty map.
    if (x < segments.front().bounds.getX())
        return segments.front().run.first;
    if (x >= segments.back().bounds.getRight())
        return std::max (segments.back().run.first + segments.back().run.count - 1, 0);
    for (const auto& s : segments)
        if (x >= s.bounds.getX() && x < s.bounds.getRight())
        {
            const auto last = s.run.count < 2 ? 0 : s.run.count - 1;
            // Rounds to the nearest entry, the inverse of xForEntry. Five entries across 100 px
            // sit at 0, 25, 50, 75 and 100, so an offset of 30 gives 1.2 and picks the second.
            const auto step = (int) std::lround ((float) last * (x - s.bounds.getX()) / std::max (s.bounds.getWidth(), 1.0e-6f));
            return s.run.first + juce::jlimit (0, last, step);
        }
    return -1;
}

float GenomeMapOverlay::xForEntry (int index) const
{
    // The caller must make sure that segments exist: the assertion acts only in debug builds, and
    // the fallback below reads the first and last segment.
    jassert (! segments.empty());
    for (const auto& s : segments)
        if (index >= s.run.first && index < s.run.first + std::max (1, s.run.count))
            return s.run.count <= 1 ? s.bounds.getX() + s.bounds.getWidth() * 0.5f
                                    : s.bounds.getX() + s.bounds.getWidth() * (float) (index - s.run.first) / (float) (s.run.count - 1);
    return index < segments.front().run.first ? segments.front().bounds.getX() : segments.back().bounds.getRight();
}

int GenomeMapOverlay::tickCount (float segmentWidth, int entries) noexcept
{
    // One tick per 4 px, at most 40 and never more than the entries: 100 px allows 25, but a run
    // of 10 gets 10.
    return std::min (juce::jlimit (0, 40, (int) (0.25f * segmentWidth)), entries);
}

void GenomeMapOverlay::paintMap (juce::Graphics& g, juce::Rectangle<float> card, bool collapsed, const Genome::GenomeSnapshot& snapshot,
                                 const GenomeMapMarks& marks) const
{
    paintCard (g, card);
    paintContents (g, card, collapsed, snapshot, marks);
}

void GenomeMapOverlay::paintCard (juce::Graphics& g, juce::Rectangle<float> card)
{
    drawGlassPanel (g, card, 12.0f, 0.16f, Palette::cyan());
}

void GenomeMapOverlay::paintContents (juce::Graphics& g, juce::Rectangle<float> card, bool collapsed, const Genome::GenomeSnapshot& snapshot,
                                      const GenomeMapMarks& marks) const
{
    const auto text = Palette::text();

    const auto cx = card.getRight() - 12.0f, cy = card.getY() + 10.0f;
    juce::Path chevron;
    // The chevron points down while collapsed and up while expanded.
    chevron.startNewSubPath (cx - 3, collapsed ? cy - 2 : cy + 2);
    chevron.lineTo (cx, collapsed ? cy + 2 : cy - 2);
    chevron.lineTo (cx + 3, collapsed ? cy - 2 : cy + 2);
    g.setColour (withAlpha (text, 0.5f));
    g.strokePath (chevron, juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (collapsed)
    {
        for (const auto& s : segments)
        {
            g.setColour (withAlpha (s.colour, 0.62f));
            // Takes only x and width from the cache; the 4 px bar is centred on the card itself.
            g.fillRect (juce::Rectangle<float> (s.bounds.getX(), card.getY() + card.getHeight() / 2 - 2, s.bounds.getWidth(), 4));
        }
        g.setColour (withAlpha (text, 0.42f));
        g.setFont (chromeFont (8.5f, true));
        g.drawText ("GENOME MAP", juce::Rectangle<float> (card.getX() + 8, card.getY(), std::max (0.0f, card.getWidth() - 34), card.getHeight()),
                    juce::Justification::centredLeft, false);
        return;
    }
    if (segments.empty())
        return;

    // Segments lie side by side with the same top and height, so the first and last together bound
    // the whole map.
    const auto span = segments.front().bounds.getUnion (segments.back().bounds);
    const auto total = std::max (1, (int) snapshot.strand.size());
    for (const auto& s : segments)
    {
        const auto r = s.bounds;
        const bool focused = marks.focusIndex >= s.run.first && marks.focusIndex < s.run.first + s.run.count;
        g.setColour (withAlpha (s.colour, focused ? 0.42f : 0.24f));
        g.fillRect (r);
        g.setColour (withAlpha (s.colour, focused ? 0.85f : 0.46f));
        g.drawRect (r, 1.0f);
        const auto ticks = tickCount (r.getWidth(), s.run.count);
        // At least two ticks are needed, as the spacing divides by ticks minus one.
        if (ticks > 1)
        {
            g.setColour (withAlpha (s.colour, 0.3f));
            for (int j = 0; j < ticks; ++j)
            {
                const auto tx = r.getX() + r.getWidth() * (float) j / (float) (ticks - 1);
                g.drawLine (tx, r.getBottom() - 5, tx, r.getBottom(), 0.6f);
            }
        }
        if (s.run.variableMembership || s.run.slotted)
        {
            // One dot serves both flags, and variable membership wins the colour if both are set.
            g.setColour (withAlpha (s.run.variableMembership ? Palette::orange() : Palette::cyan(), 0.85f));
            g.fillEllipse (r.getRight() - 7, r.getY() + 3, 4, 4);
        }
        if (showsLabel (r.getWidth()))
        {
            g.setColour (withAlpha (text, focused ? 0.85f : 0.5f));
            g.setFont (chromeFont (8.2f, true));
            g.drawText (s.familyLabel, juce::Rectangle<float> (r.getX() + 3, card.getY() + 5, r.getWidth() - 6, 12), juce::Justification::centredLeft, false);
        }
    }

    const auto a = xForEntry (juce::jlimit (0, total - 1, snapshot.windowStart));
    // The window's last entry is inclusive: start 10 and size 5 cover entries 10 to 14. Both ends
    // are clamped to the strand, and the 3 px minimum below keeps a one-entry window visible.
    const auto b = xForEntry (juce::jlimit (0, total - 1, snapshot.windowStart + std::max (1, snapshot.windowSize) - 1));
    const juce::Rectangle<float> window (a, span.getY(), std::max (3.0f, b - a), span.getHeight());
    g.setColour (withAlpha (text, 0.12f));
    g.fillRect (window);
    g.setColour (withAlpha (text, 0.5f));
    g.drawRect (window, 1.0f);

    if (marks.selectionIndex >= 0)
    {
        const auto sx = xForEntry (marks.selectionIndex);
        juce::Path marker;
        marker.addTriangle (sx - 4, span.getY() - 6, sx + 4, span.getY() - 6, sx, span.getY());
        g.setColour (withAlpha (Palette::orange(), 0.92f));
        g.fillPath (marker);
    }
    if (marks.focusIndex >= 0)
    {
        const auto fx = xForEntry (marks.focusIndex);
        g.setColour (withAlpha (marks.focusAccent.brighter (0.3f), 0.95f));
        g.fillRect (juce::Rectangle<float> (fx - 1, span.getY() - 2, 2, span.getHeight() + 4));
    }
}

void GenomeMapOverlay::paintChip (juce::Graphics& g, juce::Rectangle<float> chip, const Genome::GenomeSnapshot& snapshot, const GenomeMapMarks& marks,
                                  bool active, bool listOpen)
{
    const auto accent = marks.focusAccent.withAlpha (1.0f);
    const auto text = Palette::text();
    drawGlassPanel (g, chip, 14.0f, 0.2f, accent);
    if (active)
    {
        g.setColour (withAlpha (accent, 0.46f));
        g.drawRoundedRectangle (chip.reduced (0.5f), 14.0f, 1.0f);
    }
    const auto ex = chip.getRight() - 16, cy = chip.getCentreY();
    juce::Path chevron;
    chevron.startNewSubPath (ex - 4, listOpen ? cy + 2 : cy - 2);
    chevron.lineTo (ex, listOpen ? cy - 2 : cy + 2);
    chevron.lineTo (ex + 4, listOpen ? cy + 2 : cy - 2);
    g.setColour (withAlpha (text, active ? 0.8f : 0.46f));
    g.strokePath (chevron, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (withAlpha (accent, 0.86f));
    g.fillRoundedRectangle ({ chip.getX(), chip.getY() + 7, 4, std::max (0.0f, chip.getHeight() - 14) }, 2.0f);

    const auto x = chip.getX() + 20, w = std::max (0.0f, chip.getWidth() - 46);
    // The name's line shrinks on a low chip: a height of 40 leaves the full 15 px, a height of 24
    // only 10. The count line starts right below it.
    const auto firstHeight = std::min (15.0f, std::max (0.0f, chip.getHeight() - 14));
    g.setColour (withAlpha (juce::Colours::white, 0.9f));
    g.setFont (chromeFont (13.0f, true));
    g.drawText (marks.focusRegion.toUpperCase(), juce::Rectangle<float> (x, chip.getY() + 7, w, firstHeight), juce::Justification::centredLeft, true);

    // Stays 0 if no run holds the focus, as with a negative index.
    int inRun = 0;
    for (const auto& run : snapshot.segments)
        if (marks.focusIndex >= run.first && marks.focusIndex < run.first + run.count)
        {
            inRun = run.count;
            break;
        }
    const auto total = std::max (1, (int) snapshot.strand.size());
    // Shown counting from 1: index 4 of 20 reads "5 / 20". The clamp turns an index of -1 into 1.
    const auto position = juce::jlimit (1, total, marks.focusIndex + 1);
    g.setColour (withAlpha (text, 0.6f));
    g.setFont (chromeFont (10.4f, false));
    g.drawText (juce::String (inRun) + " active  |  " + juce::String (position) + " / " + juce::String (total),
                juce::Rectangle<float> (x, chip.getY() + 7 + firstHeight, w, 14), juce::Justification::centredLeft, true);
}
} // namespace OMBRIX::UI::Performance

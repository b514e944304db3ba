/*
    The genome map along the bottom of the performance page: every region
    run of the strand as a segment sized by its entries, with the visible
    window, the focus and the selection marked on it, collapsible to a thin
    bar; and the region chip at the top left naming the focused entry's
    region. The segments are laid out once per genome, size and collapse
    state and kept for clicks and scrubbing between builds. Message thread.
*/
#pragma once

#include "ui/performance/genome/GenomeTypes.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI::Performance
{
/** What the map marks: the focused and selected strand indices (-1 for none) and the focus colour. */
struct GenomeMapMarks
{
    int focusIndex = -1;
    juce::String focusRegion;
    juce::Colour focusAccent;
    int selectionIndex = -1;
};

class GenomeMapOverlay
{
public:
    struct Segment
    {
        Genome::GenomeRegionSegment run;
        juce::String familyLabel;
        juce::Colour colour;
        juce::Rectangle<float> bounds;
    };

    /** Lays the strand's segments out in the map card; nothing happens when nothing changed. */
    void rebuild (const Genome::GenomeSnapshot& snapshot, juce::Rectangle<float> card, bool collapsed);
    /** Forgets the segments. */
    void clear();

    const std::vector<Segment>& getSegments() const noexcept { return segments; }

    /** The strand index under x: the nearest entry of the segment, the ends beyond the first and last
        segments, -1 between segments or without any. */
    int indexAt (float x) const;
    /** The x of a strand index on the map (needs a segment). */
    float xForEntry (int index) const;

    /** The segment's ticks: a quarter of its width in pixels, at most 40 and at most its entries. */
    static int tickCount (float segmentWidth, int entries) noexcept;
    /** A segment wider than 42 pixels carries its family label. */
    static bool showsLabel (float segmentWidth) noexcept { return segmentWidth > 42.0f; }

    /** The card and what it shows. */
    void paintMap (juce::Graphics&, juce::Rectangle<float> card, bool collapsed, const Genome::GenomeSnapshot&, const GenomeMapMarks&) const;
    /** The card alone, the same for every genome. */
    static void paintCard (juce::Graphics&, juce::Rectangle<float> card);
    /** What the card shows: the toggle's chevron, the segments, the window and the marks. */
    void paintContents (juce::Graphics&, juce::Rectangle<float> card, bool collapsed, const Genome::GenomeSnapshot&, const GenomeMapMarks&) const;

    /** The region chip: the focused region upper-cased over "<n> active  |  <p> / <t>". */
    static void paintChip (juce::Graphics&, juce::Rectangle<float> chip, const Genome::GenomeSnapshot&, const GenomeMapMarks&, bool active, bool listOpen);

private:
    std::vector<Segment> segments;
    juce::int64 stamp = -1;
    size_t strandSize = 0;
    juce::Rectangle<float> builtFor;
    bool builtCollapsed = false;
};

/** A region colour as an opaque JUCE colour. */
juce::Colour toColour (const Genome::RegionColour& colour);
} // namespace OMBRIX::UI::Performance

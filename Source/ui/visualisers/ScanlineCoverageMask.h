/*
    ScanlineCoverageMask: a path's coverage as a single-channel image,
    computed the way the software renderer's edge table computes it (the
    same crossings per sub-scanline, the same winding levels and the same
    per-pixel sums), so that filling the image's alpha with a colour lays
    the pixels a fill of the path lays, to within a level of rounding.

    The renderer sorts each scanline's crossings with a comparison sort,
    which dominates when a path crosses a scanline hundreds of times, as
    the 1 px stroke of the animated mandala's many-turned wave ring does.
    Here a band of rows at a time is sorted by a radix sort on row, pixel
    and position within the pixel, which costs the same however many
    crossings pile into one pixel.

    The buffers grow to the largest path seen and are then reused, so a
    steady animation asks for no memory of its own. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

namespace OMBRIX::UI
{
class ScanlineCoverageMask
{
public:
    ScanlineCoverageMask() = default;

    /** Fills the path's coverage over the area (whole pixels, in the
        graphics context's coordinates, unscaled) with the current brush. */
    void fill (juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> area);

    /** Computes the path's coverage over the area into the mask image. */
    void render (const juce::Path& path, juce::Rectangle<int> area);

    /** Fills the last render's coverage with the current brush. */
    void draw (juce::Graphics& g) const;

    /** Fills the path with g's current colour or gradient as g.fillPath (path) would, to within a
        level: the coverage is taken on the device over the part of the clip round the path and laid
        with the renderer's own arithmetic. Only on the software renderer moving by whole pixels with
        a single rectangle of clip; false, drawing nothing, on any other context or fill. */
    bool fillOnDevice (juce::Graphics& g, const juce::Path& path);
    /** Whether fillOnDevice fills on g with its current fill. */
    static bool fillsOnDevice (juce::Graphics& g);

    /** The coverage of the last render, the size of its area. */
    const juce::Image& getImage() const noexcept { return image; }

    /** Swaps the last render's coverage with `other`, so that a caller keeps it without a copy; the
        next render writes into the image it is given back when that has the area's size. */
    void exchangeImage (juce::Image& other) noexcept { std::swap (image, other); }

private:
    /** A crossing packed in one word, so the sort moves half the bytes: its
        key, (row within the band × width + pixel) × 256 + the 1/256 pixel
        within it, above kWindingBits of its winding (signed, in 1/256 of a
        scanline) offset by kWindingOffset. */
    using Crossing = juce::uint32;
    static constexpr int kWindingBits = 10;
    static constexpr int kWindingOffset = 512;

    /** A line of the path as the renderer steps down it, in 1/256 pixel from the area's top. */
    struct Edge
    {
        int y1 = 0, y2 = 0; ///< the stretch within the area, y1 < y2
        int startY = 0;     ///< where the line starts
        int direction = -1; ///< -1 downwards, 1 upwards
        int stepSize = 256; ///< the finest cut within a scanline
        double startX = 0.0, multiplier = 0.0;
    };

    void addEdges (const juce::Path& path);
    void sortEdgesByBand (int bandRows);
    void updateActiveEdges (int top, int rows);
    void addCrossings (int top, int rows);
    void sortCrossings (int rows);
    void writeRows (const juce::Image::BitmapData& data, int top, int rows, bool nonZero);
    template <bool nonZero>
    void writeRowsOf (const juce::Image::BitmapData& data, int top, int rows);
    static void fillRun (juce::uint8* pixels, juce::uint32 from, juce::uint32 to, juce::uint32 level, juce::uint32 width) noexcept;

    juce::Rectangle<int> area;
    juce::Image image;
    juce::Path onDevice;                 ///< fillOnDevice's path, moved to the device
    std::vector<Edge> edges, bandSorted; ///< the path's lines, ordered by the band they start in once sorted
    std::vector<int> bandEdgeStarts;
    std::vector<const Edge*> active;         ///< the lines reaching into the band being done
    size_t nextEdge = 0;                     ///< the first line that starts below that band
    std::vector<Crossing> crossings, sorted; ///< each pass of the sort moves them from one to the other and swaps
    size_t count = 0;                        ///< crossings in the band
    std::vector<int> bucketStarts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScanlineCoverageMask)
};
} // namespace OMBRIX::UI

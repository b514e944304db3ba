#include "ui/visualisers/ScanlineCoverageMask.h"

#include "ui/rendering/GradientPathFill.h"
#include "ui/rendering/SoftwareRendererAccess.h"
#include "ui/rendering/SolidPathFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace OMBRIX::UI
{
namespace
{
constexpr int kScale = 256; ///< sub-pixel steps per pixel and per scanline, as in the renderer
constexpr int kDigitBits = 11;
constexpr juce::uint32 kDigitBuckets = 1u << kDigitBits;
constexpr int kBandKeys = 1 << (2 * kDigitBits); ///< keys in a band: two passes sort it, and they fit above the winding

/** The renderer's finest cut of a scanline for a line of the given slope, 256 / (1 + whole part of
    |slope|) held to 1..256, looked up rather than divided, as a dense path has thousands of lines.
    A slope of 255 or more (or none, NaN) cuts at every step. */
int stepSizeFor (double multiplier) noexcept
{
    static constexpr auto steps = []
    {
        std::array<juce::uint16, 255> table {};
        for (int i = 0; i < 255; ++i)
            table[(size_t) i] = (juce::uint16) (256 / (1 + i));
        return table;
    }();
    const auto slope = std::abs (multiplier);
    return slope < 255.0 ? steps[(size_t) slope] : 1;
}

/** The state a fill on the device goes through, and the device rectangle its clip shows; nullptr
    where it cannot go. */
RendererState* deviceFillState (juce::Graphics& g, juce::Rectangle<int>& clip)
{
    auto* state = softwareRendererStateOf (g);
    juce::Point<int> at;
    if (state == nullptr || ! (state->fillType.isColour() || state->fillType.isGradient()) || ! translatedRectangleClip (*state, {}, at, clip))
        return nullptr;
    return state;
}
} // namespace

void ScanlineCoverageMask::fill (juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> where)
{
    render (path, where);
    draw (g);
}

void ScanlineCoverageMask::draw (juce::Graphics& g) const
{
    if (image.isValid())
        g.drawImageAt (image, area.getX(), area.getY(), true);
}

bool ScanlineCoverageMask::fillsOnDevice (juce::Graphics& g)
{
    juce::Rectangle<int> clip;
    return deviceFillState (g, clip) != nullptr;
}

bool ScanlineCoverageMask::fillOnDevice (juce::Graphics& g, const juce::Path& path)
{
    juce::Rectangle<int> clip;
    auto* state = deviceFillState (g, clip);
    if (state == nullptr)
        return false;
    // Over the clip's part round the path, as the renderer's own table is built (a pixel's margin
    // for the rounding of the flattened curve), so that its crossings are clamped where the table's
    // are; the path moves to the device as the renderer moves it, so every cut rounds the same.
    if (path.isEmpty())
        return true;
    const auto offset = state->transform.offset;
    onDevice = path;
    onDevice.applyTransform (juce::AffineTransform::translation (offset.toFloat()));
    const auto box = onDevice.getBounds().getSmallestIntegerContainer().expanded (1).getIntersection (clip);
    if (box.isEmpty())
        return true;
    render (onDevice, box);
    if (state->fillType.isGradient())
        fillCoverageWithGradient (g, image, box.getPosition() - offset);
    else
        drawCoverageWithColour (g, image, box.getPosition() - offset);
    return true;
}

void ScanlineCoverageMask::render (const juce::Path& path, juce::Rectangle<int> where)
{
    area = where;
    if (area.isEmpty())
    {
        image = {};
        return;
    }
    if (image.getWidth() != area.getWidth() || image.getHeight() != area.getHeight())
        image = juce::Image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), false);

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    // A band of rows at a time, so that its crossings and buckets stay in
    // the cache while they are sorted and summed.
    const auto bandRows = juce::jmax (1, kBandKeys / (area.getWidth() * kScale));
    addEdges (path);
    sortEdgesByBand (bandRows);
    for (int top = 0; top < area.getHeight(); top += bandRows)
    {
        const auto rows = juce::jmin (bandRows, area.getHeight() - top);
        updateActiveEdges (top, rows);
        addCrossings (top, rows);
        sortCrossings (rows);
        writeRows (data, top, rows, path.isUsingNonZeroWinding());
    }
}

void ScanlineCoverageMask::addEdges (const juce::Path& path)
{
    // Each line is kept as the renderer keeps it, with the same roundings.
    edges.clear();
    const auto topLimit = kScale * area.getY();
    const auto heightLimit = kScale * area.getHeight();

    juce::PathFlatteningIterator iter (path);
    while (iter.next())
    {
        auto y1 = juce::roundToInt (iter.y1 * 256.0f);
        auto y2 = juce::roundToInt (iter.y2 * 256.0f);
        if (y1 == y2)
            continue;
        Edge e;
        y1 -= topLimit;
        y2 -= topLimit;
        e.startY = y1;
        if (y1 > y2)
        {
            std::swap (y1, y2);
            e.direction = 1;
        }
        e.y1 = juce::jmax (y1, 0);
        e.y2 = juce::jmin (y2, heightLimit);
        if (e.y1 >= e.y2)
            continue;
        e.startX = 256.0f * iter.x1;
        e.multiplier = (iter.x2 - iter.x1) / (iter.y2 - iter.y1);
        e.stepSize = stepSizeFor (e.multiplier);
        edges.push_back (e);
    }
}

void ScanlineCoverageMask::sortEdgesByBand (int bandRows)
{
    // A path's lines are short beside the area, so each band visits only
    // the few that reach into it rather than every line of the path.
    active.clear();
    nextEdge = 0;
    const auto bandKeys = kScale * bandRows;
    const auto bands = (size_t) ((area.getHeight() + bandRows - 1) / bandRows);
    // In one band every line starts in it: they are in order as they stand.
    if (bands <= 1)
        return;
    bandEdgeStarts.assign (bands + 1, 0);
    for (const auto& e : edges)
        ++bandEdgeStarts[(size_t) (e.y1 / bandKeys) + 1];
    for (size_t b = 1; b <= bands; ++b)
        bandEdgeStarts[b] += bandEdgeStarts[b - 1];
    bandSorted.resize (edges.size());
    for (const auto& e : edges)
        bandSorted[(size_t) bandEdgeStarts[(size_t) (e.y1 / bandKeys)]++] = e;
    std::swap (edges, bandSorted);
}

void ScanlineCoverageMask::updateActiveEdges (int top, int rows)
{
    const auto bandStart = kScale * top, bandEnd = kScale * (top + rows);
    active.erase (std::remove_if (active.begin(), active.end(), [bandStart] (const Edge* e)
                                  { return e->y2 <= bandStart; }),
                  active.end());
    for (; nextEdge < edges.size() && edges[nextEdge].y1 < bandEnd; ++nextEdge)
        active.push_back (&edges[nextEdge]);
}

void ScanlineCoverageMask::addCrossings (int top, int rows)
{
    // The renderer cuts a line at every scanline, and more finely the
    // flatter it runs; as each cut ends at a scanline, a band's cuts are
    // the same whether the line starts in it or above it.
    const auto width = (juce::uint32) area.getWidth();
    const auto leftLimit = kScale * area.getX();
    const auto rightLimit = kScale * area.getRight();
    const auto bandStart = kScale * top, bandEnd = kScale * (top + rows);

    size_t most = 0;
    for (const auto* e : active)
        most += (size_t) ((juce::jmin (e->y2, bandEnd) - juce::jmax (e->y1, bandStart)) / e->stepSize + rows + 1);
    if (crossings.size() < most)
    {
        crossings.resize (most);
        sorted.resize (most);
    }

    auto* out = crossings.data();
    const auto rowKeys = width * (juce::uint32) kScale;
    for (const auto* edge : active)
    {
        const auto& e = *edge;
        auto y = juce::jmax (e.y1, bandStart);
        const auto yEnd = juce::jmin (e.y2, bandEnd);
        const auto stepSize = e.stepSize, startY = e.startY, direction = e.direction;
        const auto startX = e.startX, multiplier = e.multiplier;
        // Kept from the area's left side on, so that pixels divide as on a device.
        const auto cut = [&] (int from, int step, juce::uint32 rowKey) noexcept
        {
            const auto x = (juce::uint32) (juce::jlimit (leftLimit, rightLimit - 1, juce::roundToInt (startX + multiplier * ((from + (step >> 1)) - startY))) - leftLimit);
            return ((rowKey + x) << kWindingBits) | (juce::uint32) (direction * step + kWindingOffset);
        };

        if (stepSize == kScale)
        {
            // A steep line, as most of a dense curve's are, cuts each scanline once: the whole
            // scanlines it spans run without the finer cutting's bookkeeping.
            auto rowKey = (juce::uint32) ((y >> 8) - top) * rowKeys;
            if ((y & 255) != 0)
            {
                const auto lineEnd = juce::jmin (yEnd, (y | 255) + 1);
                *out++ = cut (y, lineEnd - y, rowKey);
                y = lineEnd;
                rowKey += rowKeys;
            }
            for (const auto wholeEnd = yEnd & ~255; y < wholeEnd; y += kScale, rowKey += rowKeys)
                *out++ = cut (y, kScale, rowKey);
            if (y < yEnd)
                *out++ = cut (y, yEnd - y, rowKey);
            continue;
        }

        while (y < yEnd)
        {
            // A scanline at a time: its crossings' keys start at its row's.
            const auto lineEnd = juce::jmin (yEnd, (y | 255) + 1);
            const auto rowKey = (juce::uint32) ((y >> 8) - top) * rowKeys;
            while (y < lineEnd)
            {
                const auto step = juce::jmin (stepSize, lineEnd - y);
                *out++ = cut (y, step, rowKey);
                y += step;
            }
        }
    }
    count = (size_t) (out - crossings.data());
}

void ScanlineCoverageMask::sortCrossings (int rows)
{
    // A radix sort of the keys, eleven bits a pass: coinciding edges pile
    // dozens of crossings into one pixel, which would make a comparison
    // sort within the pixel slow. One read counts both passes' digits.
    static_assert (2 * kDigitBits + kWindingBits == 32, "a band's keys fill the word above the winding");
    const auto keys = (juce::uint64) rows * (juce::uint64) area.getWidth() * 256u;
    const auto passes = keys > kDigitBuckets ? 2 : 1;
    bucketStarts.resize (2 * (size_t) kDigitBuckets);
    std::memset (bucketStarts.data(), 0, bucketStarts.size() * sizeof (bucketStarts[0]));
    auto* const low = bucketStarts.data();
    auto* const high = low + kDigitBuckets;
    for (size_t i = 0; i < count; ++i)
    {
        const auto c = crossings[i];
        ++low[(c >> kWindingBits) & (kDigitBuckets - 1)];
        ++high[c >> (kWindingBits + kDigitBits)];
    }
    // Both passes' bucket starts in one walk: the two sums run side by side.
    int lowStart = 0, highStart = 0;
    for (juce::uint32 d = 0; d < kDigitBuckets; ++d)
    {
        const auto n = low[d], m = high[d];
        low[d] = lowStart;
        high[d] = highStart;
        lowStart += n;
        highStart += m;
    }
    for (int pass = 0; pass < passes; ++pass)
    {
        auto* const buckets = pass == 0 ? low : high;
        const auto shift = kWindingBits + pass * kDigitBits;
        for (size_t i = 0; i < count; ++i)
        {
            const auto c = crossings[i];
            sorted[(size_t) buckets[(c >> shift) & (kDigitBuckets - 1)]++] = c;
        }
        std::swap (crossings, sorted);
    }
}

void ScanlineCoverageMask::writeRows (const juce::Image::BitmapData& data, int top, int rows, bool nonZero)
{
    if (nonZero)
        writeRowsOf<true> (data, top, rows);
    else
        writeRowsOf<false> (data, top, rows);
}

template <bool nonZero>
void ScanlineCoverageMask::writeRowsOf (const juce::Image::BitmapData& data, int top, int rows)
{
    const auto width = (juce::uint32) area.getWidth();
    const auto* next = crossings.data();
    const auto* const end = next + count; // held here, as the pixels' writes could otherwise change it
    for (int row = 0; row < rows; ++row)
    {
        auto* const pixels = data.getLinePointer (top + row);

        // The summed winding becomes the level up to the next crossing, and
        // each pixel takes the mean level over its width, as the renderer's
        // edge table iterates. Crossings at one position run for no width,
        // so they need not be merged first. A pixel is written each time a
        // crossing falls in it, and the last write, when the level leaves
        // it, is the one that stays. Before the row's first crossing and
        // after its last the level is nil.
        //
        // Every pixel of the row is written in order, each run between
        // crossings too (a nil one as well), so no clearing of the row comes
        // first, and a run is laid sixteen pixels at a time whatever its
        // length: what it lays past its end lies ahead and is written again.
        const auto rowStart = ((juce::uint32) row * width) << 8, rowEnd = ((juce::uint32) (row + 1) * width) << 8;
        int winding = 0;
        juce::uint32 x = 0, level = 0, accumulator = 0;
        for (; next < end && (*next >> kWindingBits) < rowEnd; ++next)
        {
            const auto c = *next;
            const auto endX = (c >> kWindingBits) - rowStart;
            const auto pixel = x >> 8, endPixel = endX >> 8;
            // The level runs to the crossing or to the pixel's end, whichever comes first; the
            // pixel's sum goes on only when the crossing stays in it, chosen without a branch, as
            // crossings in one pixel and across pixels come mixed.
            const auto sum = accumulator + (juce::jmin (endX, (x | 0xff) + 1) - x) * level;
            pixels[pixel] = (juce::uint8) juce::jmin (255u, sum >> 8);
            if (pixel + 17 <= width && endPixel <= pixel + 17)
            {
                // Most runs are a few pixels: laid here with one pattern, the rest by fillRun.
                const auto pattern = (juce::uint64) level * 0x0101010101010101ull;
                std::memcpy (pixels + pixel + 1, &pattern, sizeof (pattern));
                std::memcpy (pixels + pixel + 9, &pattern, sizeof (pattern));
            }
            else
            {
                fillRun (pixels, pixel + 1, endPixel, level, width);
            }
            const auto stays = 0u - (juce::uint32) (endPixel == pixel);
            accumulator = (sum & stays) | (((endX & 0xff) * level) & ~stays);

            // The renderer's level: a non-zero winding of a scanline or more
            // is full; an even-odd one folds back every other scanline.
            winding += (int) (c & ((1u << kWindingBits) - 1)) - kWindingOffset;
            const auto magnitude = (juce::uint32) std::abs (winding);
            if constexpr (nonZero)
                level = juce::jmin (magnitude, 255u);
            else
                level = juce::jmin (magnitude & 511, 511 - (magnitude & 511));
            x = endX;
        }
        const auto last = x >> 8;
        pixels[last] = (juce::uint8) juce::jmin (255u, accumulator >> 8);
        std::memset (pixels + last + 1, 0, (size_t) (width - last - 1));
    }
}

void ScanlineCoverageMask::fillRun (juce::uint8* pixels, juce::uint32 from, juce::uint32 to, juce::uint32 level, juce::uint32 width) noexcept
{
    // Most runs are a few pixels, too short to be worth a call.
    if (from + 16 <= width)
    {
        const auto pattern = (juce::uint64) level * 0x0101010101010101ull;
        std::memcpy (pixels + from, &pattern, sizeof (pattern));
        std::memcpy (pixels + from + 8, &pattern, sizeof (pattern));
        if (to > from + 16)
            std::memset (pixels + from + 16, (int) level, (size_t) (to - from - 16));
    }
    else
    {
        for (auto p = from; p < to; ++p)
            pixels[p] = (juce::uint8) level;
    }
}
} // namespace OMBRIX::UI

#include "ui/rendering/TurnedFootprint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
constexpr auto kSectorWidth = juce::MathConstants<float>::twoPi / (float) TurnedFootprint::kSectors;
/** Within this distance of the centre a pixel's grown reach may cross many sectors: the outline
    never comes nearer than this plus the reach. */
constexpr float kInnerRadius = 12.0f;
/** Sectors on either side whose pixels a sector's grown reach may take in, beyond the inner radius. */
const int kNeighbours = (int) std::ceil (std::asin ((TurnedFootprint::kReach + 1.0f) / kInnerRadius) / kSectorWidth);
} // namespace

void TurnedFootprint::measure (const juce::Image& image, juce::Point<float> centre)
{
    outline.clear();
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return;
    const auto w = image.getWidth(), h = image.getHeight();
    if (w != tableWidth || h != tableHeight || centre != tableCentre)
    {
        sectorOfPixel.resize ((size_t) w * (size_t) h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto angle = std::atan2 ((float) y + 0.5f - centre.y, (float) x + 0.5f - centre.x) + juce::MathConstants<float>::pi;
                sectorOfPixel[(size_t) (y * w + x)] = (juce::uint8) juce::jlimit (0, kSectors - 1, (int) (angle / kSectorWidth));
            }
        tableWidth = w;
        tableHeight = h;
        tableCentre = centre;
    }

    // The farthest drawn pixel of each sector, by its centre's squared distance.
    std::array<float, kSectors> farthest {};
    farthest.fill (-1.0f);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < h; ++y)
    {
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
        const auto* sector = sectorOfPixel.data() + (size_t) (y * w);
        const auto dy = (float) y + 0.5f - centre.y;
        for (int x = 0; x < w; ++x)
            if (row[x].getNativeARGB() != 0)
            {
                const auto dx = (float) x + 0.5f - centre.x;
                auto& f = farthest[sector[x]];
                f = juce::jmax (f, dx * dx + dy * dy);
            }
    }
    if (std::all_of (farthest.begin(), farthest.end(), [] (float f)
                     { return f < 0.0f; }))
        return;

    // A sector's edge lies beyond every drawn pixel whose grown reach enters it; a chord between two
    // corners at radius r keeps r·cos(half a sector) from the centre.
    std::array<float, kSectors> radius {};
    for (int s = 0; s < kSectors; ++s)
    {
        auto r = kInnerRadius;
        for (int k = -kNeighbours; k <= kNeighbours; ++k)
            if (const auto f = farthest[(size_t) ((s + k + kSectors) % kSectors)]; f >= 0.0f)
                r = juce::jmax (r, std::sqrt (f));
        radius[(size_t) s] = (r + kReach) / std::cos (0.5f * kSectorWidth);
    }
    for (int s = 0; s < kSectors; ++s)
    {
        const auto r = juce::jmax (radius[(size_t) s], radius[(size_t) ((s + kSectors - 1) % kSectors)]);
        const auto angle = (float) s * kSectorWidth - juce::MathConstants<float>::pi;
        const juce::Point<float> corner (centre.x + r * std::cos (angle), centre.y + r * std::sin (angle));
        if (s == 0)
            outline.startNewSubPath (corner);
        else
            outline.lineTo (corner);
    }
    outline.closeSubPath();
}
} // namespace OMBRIX::UI

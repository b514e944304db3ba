#include "ui/visualisers/SixfoldRingOutline.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
constexpr size_t kSixths = 6;
constexpr size_t kEdgesPerSixth = SixfoldRingOutline::kPoints / kSixths + 1;
constexpr double kNear = 1.5;      ///< pixels: edges this close to the outline share its edge pixels
constexpr size_t kMaxBands = 7;    ///< with this many more, an edge pixel is fully covered
constexpr double kBandDepth = 3.0; ///< pixels

using Point = juce::Point<double>;

/** The ring's edges within one sixth, as lines h(t) = h0 + slope·t along the
    chord w(t) = (1 - t) d0 + t d1 between the sixth's rays: the edge from
    a·d0 to b·d1 lies at w(t) / h(t) with h0 = 1/a and slope = 1/b - 1/a. */
struct Sixth
{
    Point d0, d1;
    std::array<double, kEdgesPerSixth> h0 {}, slope {};
    size_t n = 0;

    double h (size_t line, double t) const noexcept { return h0[line] + slope[line] * t; }
    Point chord (double t) const noexcept { return d0 * (1.0 - t) + d1 * t; }
    Point at (size_t line, double t) const noexcept { return chord (t) / h (line, t); }
    double reach (size_t line, double t) const noexcept { return chord (t).getDistanceFromOrigin() / h (line, t); }

    /** Calls piece (line, from, to) for each stretch of the farthest edge, from ray d0 to ray d1. */
    template <typename Visit>
    void walkEnvelope (Visit&& piece) const
    {
        size_t current = 0;
        for (size_t m = 1; m < n; ++m)
            if (h0[m] < h0[current] || (h0[m] == h0[current] && slope[m] < slope[current]))
                current = m;

        // The lower envelope of lines is concave: each step takes a line of
        // smaller slope, so the walk ends within n steps.
        double t = 0.0;
        for (;;)
        {
            size_t next = n;
            double nextT = 1.0;
            for (size_t m = 0; m < n; ++m)
            {
                if (slope[m] >= slope[current])
                    continue;
                const auto crossing = (h0[m] - h0[current]) / (slope[current] - slope[m]);
                if (crossing < t || crossing >= 1.0)
                    continue;
                if (crossing < nextT || (crossing == nextT && next < n && slope[m] < slope[next]))
                {
                    next = m;
                    nextT = crossing;
                }
            }
            piece (current, t, nextT);
            if (next == n)
                return;
            current = next;
            t = nextT;
        }
    }
};
} // namespace

bool SixfoldRingOutline::build (juce::Path& outline, juce::Point<float> centre, const std::array<float, kPoints>& radii, float rotation)
{
    outline.clear();
    for (const auto r : radii)
        if (! (std::isfinite (r) && r > 0.0f))
            return false;

    // The closing edge from the last point back to the first must run through
    // the centre, which holds while the count is 4 more than a multiple of 6.
    static_assert (kPoints % kSixths == 4);

    const Point c { (double) centre.x, (double) centre.y };
    const auto toView = [c] (Point p)
    { return juce::Point<float> { (float) (c.x + p.x), (float) (c.y + p.y) }; };

    std::array<Sixth, kSixths> sixths;
    for (size_t k = 0; k < kSixths; ++k)
    {
        const auto turn = juce::MathConstants<double>::twoPi / (double) kSixths;
        const auto a0 = (double) rotation + turn * (double) k;
        auto& s = sixths[k];
        s.d0 = { std::cos (a0), std::sin (a0) };
        s.d1 = { std::cos (a0 + turn), std::sin (a0 + turn) };
        for (size_t j = k; j + 1 < kPoints; j += kSixths)
        {
            s.h0[s.n] = 1.0 / (double) radii[j];
            s.slope[s.n] = 1.0 / (double) radii[j + 1] - s.h0[s.n];
            ++s.n;
        }
    }

    for (const auto& s : sixths)
    {
        bool first = true;
        s.walkEnvelope ([&] (size_t line, double from, double to)
                        {
                            if (first)
                            {
                                if (outline.isEmpty())
                                    outline.startNewSubPath (toView (s.at (line, from)));
                                else
                                    outline.lineTo (toView (s.at (line, from)));
                                first = false;
                            }
                            outline.lineTo (toView (s.at (line, to))); });
    }
    outline.closeSubPath();

    // The ring's path piles its edges up near the outline, and the renderer
    // sums their coverage in the outline's edge pixels: each edge within a
    // pixel or so of a piece is added as a thin band wound as the outline
    // is, ending inside the area where the coverage is full anyway.
    const auto inward = [] (Point p)
    { return p * (1.0 - kBandDepth / juce::jmax (2.0 * kBandDepth, p.getDistanceFromOrigin())); };
    for (const auto& s : sixths)
        s.walkEnvelope ([&] (size_t line, double from, double to)
                        {
                            const auto middle = 0.5 * (from + to);
                            std::array<std::pair<double, size_t>, kEdgesPerSixth> near;
                            size_t count = 0;
                            for (size_t m = 0; m < s.n; ++m)
                            {
                                if (m == line)
                                    continue;
                                const auto gap = juce::jmin (s.reach (line, from) - s.reach (m, from),
                                                             s.reach (line, middle) - s.reach (m, middle),
                                                             s.reach (line, to) - s.reach (m, to));
                                if (gap < kNear)
                                    near[count++] = { gap, m };
                            }
                            const auto bands = juce::jmin (count, kMaxBands);
                            std::partial_sort (near.begin(), near.begin() + (std::ptrdiff_t) bands, near.begin() + (std::ptrdiff_t) count);
                            for (size_t i = 0; i < bands; ++i)
                            {
                                const auto a = s.at (near[i].second, from), b = s.at (near[i].second, to);
                                outline.startNewSubPath (toView (a));
                                outline.lineTo (toView (b));
                                outline.lineTo (toView (inward (b)));
                                outline.lineTo (toView (inward (a)));
                                outline.closeSubPath();
                            } });
    return true;
}
} // namespace OMBRIX::UI

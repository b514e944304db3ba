// The filter graph's pure parts: the link mappings and readout texts, the
// plot geometry at low sample rates and the monotone paths.
#include "ui/filters/FilterGraphGeometry.h"
#include "ui/filters/FilterLinkMapping.h"
#include "ui/filters/AdvancedFilterGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using OMBRIX::UI::FilterGraphGeometry;
using OMBRIX::UI::FilterLinkState;
namespace Mapping = OMBRIX::UI::FilterLinkMapping;

namespace
{
// Checks the graph's calculations with plain numbers, without a processor or a window. The helper
// here builds a linked filter pair from two types and two cutoffs, leaving the other fields at
// their defaults; these states go through the mapping between node frequency and cutoff value and
// through the readout texts. The geometry tests turn frequencies and levels into pixels, build
// smooth paths and read their points back through pointsOf. The last test covers the analyser's
// level smoothing.
FilterLinkState linked (int type1, int type2, float cutoff1, float cutoff2)
{
    FilterLinkState state;
    state.link = true;
    state.type1 = type1;
    state.type2 = type2;
    state.cutoff1 = cutoff1;
    state.cutoff2 = cutoff2;
    return state;
}

/** Every point of a path, in order. */
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    // next() has to run before the fields are read. For a start or line element x1 and y1 are the
    // point itself; for a curve element they are its first control point.
    for (juce::Path::Iterator it (path); it.next();)
        points.push_back ({ it.x1, it.y1 });
    return points;
}
} // namespace

TEST (FilterLinkMapping, NodeFrequenciesBecomeCutoffValues)
{
    struct Case
    {
        const char* name;
        FilterLinkState state;
        int node;
        float frequency, expected;
    };

    FilterLinkState unlinked;
    // Linked, the second cutoff stands for a distance from the master, spread logarithmically over
    // 20 Hz to 20 kHz. A band's spread runs from 0 to 60 st: 500 Hz under a 1000 Hz master is 12
    // st, a fifth of the range, so 20 * 1000^0.2 = 79.62. An offset runs from -48 to +48 st: 0 is
    // the middle, 20 * 1000^0.5 = 632.46. Unlinked frequencies are just held to the range.
    const Case cases[] = {
        { "unlinked, left edge", unlinked, 2, 5.0f, 20.0f },
        { "unlinked, right edge", unlinked, 2, 30000.0f, 20000.0f },
        { "band: an octave below the master is a 12 st spread", linked (0, 2, 1000.0f, 20.0f), 2, 500.0f, 79.62f },
        { "band: node 1 divides out the spread", linked (1, 2, 1000.0f, 79.62f), 1, 2000.0f, 1000.0f },
        { "offset: onto the master is offset 0", linked (0, 5, 1000.0f, 20.0f), 2, 1000.0f, 632.46f },
        { "offset: four octaves up is the top", linked (0, 5, 1000.0f, 20.0f), 2, 16000.0f, 20000.0f },
    };

    // The tolerance is 0.1% of the expected value, about 0.08 Hz at 79.62 Hz and 20 Hz at 20 kHz,
    // so low cutoffs are checked as strictly as high ones.
    for (const auto& c : cases)
        EXPECT_NEAR (Mapping::displayToCutoffValue (c.state, c.node, c.frequency), c.expected, c.expected * 1.0e-3f) << c.name;

    // The bisection finds the plot frequency back from a cutoff value.
    const auto band = linked (0, 2, 1000.0f, 79.62f);
    // The third case above run backwards: 79.62 Hz is a spread of 12 st, which puts node 2 an
    // octave below the 1000 Hz master.
    EXPECT_NEAR (Mapping::cutoffValueToDisplay (band, 2, 79.62f), 500.0f, 0.5f);
}

TEST (FilterLinkMapping, ReadoutTexts)
{
    FilterLinkState unlinked;
    unlinked.cutoff1 = 1000.0f;
    EXPECT_EQ (Mapping::valueLine (unlinked, 1), "CUTOFF  1 kHz");
    // Once linked, node 1 reads as the master and node 2 as a distance. Whether that is a spread
    // or a signed offset depends on the second type, and the cutoff's two ends give the limits of
    // 60 and 48 st.
    EXPECT_EQ (Mapping::valueLine (linked (0, 2, 1000.0f, 20000.0f), 1), "MASTER  1 kHz");
    EXPECT_EQ (Mapping::valueLine (linked (0, 2, 1000.0f, 20000.0f), 2), "SPREAD  60.0 st");
    EXPECT_EQ (Mapping::valueLine (linked (0, 0, 1000.0f, 20000.0f), 2), "OFFSET  +48.0 st");
    EXPECT_EQ (Mapping::valueLine (linked (0, 0, 1000.0f, 20.0f), 2), "OFFSET  -48.0 st");

    auto vowel = unlinked;
    vowel.type1 = 9;
    vowel.character1 = 3;
    EXPECT_EQ (Mapping::resonanceLabel (vowel, 1), "SCREAM FREQ");
    EXPECT_EQ (Mapping::resonanceValueText (vowel, 1, 0.5f), "2.2 kHz");
    EXPECT_EQ (Mapping::resonanceLabel (linked (0, 2, 1000.0f, 20.0f), 2), "SHARED RESONANCE");

    auto comb = unlinked;
    comb.type1 = 7;
    EXPECT_EQ (Mapping::resonanceLabel (comb, 1), "FEEDBACK");
    // The feedback text is not the bare knob position: 0.5 reads 49%, not 50%.
    EXPECT_EQ (Mapping::resonanceValueText (comb, 1, 0.5f), "49%");
}

TEST (FilterGraphGeometry, PlotMappingsAndTheTinyPlot)
{
    const FilterGraphGeometry geometry (700, 300);
    // The plot leaves margins of 48 px left, 25 right, 26 top and 24 bottom, so its right edge is
    // x = 675 and its bottom y = 276, the values the mappings below must hit.
    EXPECT_EQ (geometry.getPlot(), juce::Rectangle<float> (48.0f, 26.0f, 627.0f, 250.0f));
    EXPECT_FLOAT_EQ (geometry.frequencyToX (20.0f), 48.0f);
    EXPECT_FLOAT_EQ (geometry.frequencyToX (20000.0f), 675.0f);
    EXPECT_NEAR (geometry.xToFrequency (geometry.frequencyToX (1000.0f)), 1000.0f, 0.1f);
    EXPECT_FLOAT_EQ (geometry.levelToY (24.0f), 26.0f);
    EXPECT_FLOAT_EQ (geometry.levelToY (-100.0f), 276.0f);
    // Curve and analyser levels have different scales that share the 0 line; the analyser's
    // reaches the bottom at -90.
    EXPECT_FLOAT_EQ (geometry.analyserLevelToY (0.0f), geometry.levelToY (0.0f));
    EXPECT_FLOAT_EQ (geometry.analyserLevelToY (-90.0f), 276.0f);

    // The margins alone take 73 px, more than the 60 given, so the width would be -13. It is held
    // at 1, and a path can still be built.
    const FilterGraphGeometry tiny (60, 40);
    EXPECT_EQ (tiny.getPlot().getWidth(), 1.0f);
    const float ys[] = { 30.0f, 30.0f, 30.0f };
    EXPECT_FALSE (tiny.buildSmoothPath (ys, 3, 20000.0f, 2.0f).isEmpty());
}

TEST (FilterGraphGeometry, CurvesEndingBelowTwentyKilohertzSitAtTheirTrueFrequencies)
{
    // A brick wall at 1 kHz, measured at 32 kHz: the points end at 15920 Hz.
    const FilterGraphGeometry geometry (700, 300);
    constexpr int n = 256;
    const auto top = 15920.0f;
    std::vector<float> levels (n), ys (n);
    for (int k = 0; k < n; ++k)
    {
        // The level is chosen from each point's own frequency, so the wall falls between the two
        // points around 1 kHz.
        levels[(size_t) k] = FilterGraphGeometry::pointFrequency (k, n, top) < 1000.0f ? 0.0f : -60.0f;
        ys[(size_t) k] = geometry.levelToY (levels[(size_t) k]);
    }

    const auto cornerX = geometry.frequencyToX (1000.0f);
    const auto midY = geometry.levelToY (-30.0f);
    auto crossing = 0.0f;
    const auto points = pointsOf (geometry.buildSmoothPath (ys.data(), n, top, 2.05f));
    // y grows downwards, so a falling level crosses the middle when y goes from below midY to at
    // or above it. Without a crossing the result stays 0, left of the plot's edge at 48, and the
    // check fails.
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i - 1].y < midY && points[i].y >= midY)
            crossing = points[i].x;

    EXPECT_NEAR (crossing, cornerX, 1.0f);
    EXPECT_EQ (geometry.curveLevelAt (levels.data(), n, top, 900.0f), geometry.levelToY (0.0f));
    EXPECT_EQ (geometry.curveLevelAt (levels.data(), n, top, 1100.0f), geometry.levelToY (-60.0f));
    EXPECT_EQ (geometry.curveLevelAt (levels.data(), n, top, 19000.0f), geometry.levelToY (-60.0f)) << "the last point holds";
}

TEST (FilterGraphGeometry, SmoothPathsNeverOvershoot)
{
    const FilterGraphGeometry geometry (700, 300);
    const std::vector<float> shapes[] = {
        { 100.0f, 100.0f, 20.0f, 20.0f, 180.0f, 180.0f, 179.0f, 40.0f },
        { 50.0f, 60.0f, 200.0f, 60.0f, 50.0f, 50.0f, 250.0f, 40.0f },
    };

    for (const auto& ys : shapes)
    {
        const auto points = pointsOf (geometry.buildSmoothPath (ys.data(), (int) ys.size(), 20000.0f, 2.05f));
        // The top is 20 kHz here, so the points fill the plot's width evenly: 8 values make 7
        // intervals of 627 / 7 = 89.57 px.
        const auto interval = geometry.getPlotWidth() / (float) (ys.size() - 1);
        // More points out than values in shows that the path was really subdivided; the bounds
        // below would mean little otherwise.
        ASSERT_GT (points.size(), ys.size());

        for (const auto& p : points)
        {
            // Finds the interval a point lies in, 48 being the plot's left edge. The small
            // subtraction puts a point on a knot into the interval to its left: x = 137.57 gives
            // 0.999, so interval 0. The first point would come out as -1 and is clamped to 0.
            const auto j = juce::jlimit (0, (int) ys.size() - 2, (int) std::floor ((p.x - 48.0f) / interval - 1.0e-3f));
            EXPECT_GE (p.y, juce::jmin (ys[(size_t) j], ys[(size_t) j + 1]) - 1.0e-3f);
            EXPECT_LE (p.y, juce::jmax (ys[(size_t) j], ys[(size_t) j + 1]) + 1.0e-3f);
        }
    }
}

TEST (FilterGraphAnalyser, LevelsRiseFastFallSlowAndSnapSmallSteps)
{
    using Graph = OMBRIX::UI::AdvancedFilterGraph;
    // The arguments are the current level and the target. Rising covers 46% of the gap in one
    // step, falling 8.5%. A gap as small as 0.03 is closed at once, so a still spectrum comes to
    // rest exactly instead of creeping.
    EXPECT_NEAR (Graph::smoothAnalyserLevel (-50.0f, -49.0f), -49.54f, 1.0e-4f);
    EXPECT_NEAR (Graph::smoothAnalyserLevel (-49.0f, -50.0f), -49.085f, 1.0e-4f);
    EXPECT_EQ (Graph::smoothAnalyserLevel (-50.0f, -50.03f), -50.03f);
}

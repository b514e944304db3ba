// The envelope editor's painting: the colours it takes from the skin that
// governs it, and the bars a step sequence draws under its curve in the
// classic and the sequencer style.
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/visualisers/VisualColours.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;
using OMBRIX::Testing::GuiHarness;
using OMBRIX::UI::CustomLookAndFeel;
using OMBRIX::UI::ThemeID;

namespace
{
// Gives the largest difference among red, green and blue, leaving alpha out: (10, 20, 30) against
// (12, 15, 30) gives 5. The channels are widened to int before the subtraction, so a negative
// difference does not wrap.
int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}

// A macro, so that a failure is reported at the line of the test that uses it, and more text can
// be streamed after it. A difference of 2 per channel is let through for rounding in the blending.
// The arguments are evaluated again for the failure message, so they must have no side effects.
#define EXPECT_PIXEL_NEAR(image, x, y, expected)                                                                    \
    EXPECT_LE (channelDistance ((image).getPixelAt (x, y), (expected)), 2)                                          \
        << "at (" << (x) << ", " << (y) << "): " << (image).getPixelAt (x, y).toDisplayString (true) << " against " \
        << (expected).toDisplayString (true)

/** An 800 x 300 LFO editor holding the triangle (0, 0), (0.5, 1), (1, 0) as 8 steps: levels 0, .25, .5, .75, 1, .75, .5, .25. */
struct StepEditor : ::testing::Test
{
    // The shape has to be loaded before the conversion, which reads each step's level off it at
    // the step's start: step 1 starts at 0.125 s, a quarter of the way up the rise, and gets 0.25.
    // A constructor cannot hold an ASSERT, so a failed load is noted with EXPECT.
    StepEditor()
    {
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        editor.setLoopMode (1);
        EXPECT_TRUE (editor.fromJson (R"({"points":[{"t":0,"l":0},{"t":0.5,"l":1},{"t":1,"l":0}],"segments":[1,1]})"));
        editor.convertToStepSequencer (8);
    }

    /** A pixel column inside step i, clear of the time grid and the step edges. */
    int insideStep (int i) const
    {
        // Point i marks the left edge of step i, so 20 px to its right is inside the step. The
        // level passed does not matter, as the x alone is used.
        const auto& points = editor.getShape().points;
        return juce::roundToInt (editor.toScreen (points[(size_t) i].t, 0.0).x) + 20;
    }

    // The graph's colour while no theme has been given to the editor; after applyTheme it would no
    // longer be the one to compare with.
    juce::Colour background() const { return OMBRIX::UI::VisualColours::scaled (juce::Colour (0xff12141a), 5.0f / 6.0f); }
    juce::Colour accent() { return editor.getLookAndFeel().findColour (juce::Slider::thumbColourId); }

    GraphicalEnvelopeDisplay editor;
};
} // namespace

TEST (MsegEditorSkins, TheGraphTakesTheColoursOfTheSkinThatGovernsIt)
{
    const auto shapeText = R"({"points":[{"t":0,"l":0},{"t":0.5,"l":1},{"t":1,"l":0.25}],"segments":[0,4]})";

    for (const auto& [theme, file] : { std::pair { ThemeID::black, "mseg-skin-dark.png" }, std::pair { ThemeID::albino, "mseg-skin-albino.png" } })
    {
        // Declared before the editor that uses it, so it is destroyed after it.
        CustomLookAndFeel look (theme);
        const auto& skin = look.getSkinPalette();
        GraphicalEnvelopeDisplay editor;
        editor.setLookAndFeel (&look);
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        editor.showStatusBadge = true;
        ASSERT_TRUE (editor.fromJson (shapeText));

        const auto image = GuiHarness::snapshot (editor);
        GuiHarness::save (image, file);
        // The middle point has level 1 and lies at y 6. It is not selected, and its disc shows the
        // colour of the trace.
        const auto middle = editor.toScreen (0.5, 1.0).toInt();

        if (skin.isLight())
        {
            // The light skin draws its graph in the visualiser colours: a dark well with its own trace.
            EXPECT_PIXEL_NEAR (image, 3, 3, skin.visualizer.fillBottom);
            EXPECT_PIXEL_NEAR (image, middle.x, middle.y, skin.visualizer.trace);
        }
        else
        {
            // A dark skin has no colours of its own for the graph: the well is the surface
            // background scaled to five sixths, and the trace is the slider thumb's colour.
            EXPECT_PIXEL_NEAR (image, 3, 3, OMBRIX::UI::VisualColours::scaled (skin.surface.background, 5.0f / 6.0f));
            EXPECT_PIXEL_NEAR (image, middle.x, middle.y, look.findColour (juce::Slider::thumbColourId));
        }

        // Detached before the look is destroyed, as JUCE requires of a component that was given
        // one.
        editor.setLookAndFeel (nullptr);
    }
}

TEST (MsegEditorSkins, WithoutAThemedLookTheGivenThemeStands)
{
    GraphicalEnvelopeDisplay editor;
    editor.setSize (200, 100);
    editor.setMsegMode (true);
    const auto albino = OMBRIX::UI::buildSkinPalette (*OMBRIX::UI::findThemeByKey ("ombrix.albino"));
    // Painted before the theme is applied, so the second check also shows that the new theme
    // replaces colours already drawn.
    EXPECT_PIXEL_NEAR (GuiHarness::snapshot (editor), 3, 3, OMBRIX::UI::VisualColours::scaled (juce::Colour (0xff12141a), 5.0f / 6.0f));
    editor.applyTheme (*OMBRIX::UI::findThemeByKey ("ombrix.albino"));
    EXPECT_PIXEL_NEAR (GuiHarness::snapshot (editor), 3, 3, albino.visualizer.fillBottom);
}

TEST_F (StepEditor, ClassicBarsRunFromEachLevelToTheFloorInTheColourOfTheirDirection)
{
    const auto image = GuiHarness::snapshot (editor);
    GuiHarness::save (image, "mseg-steps-classic.png");
    const auto a = accent();

    // Step 3 rises (0.75), step 1 falls (0.25), step 0 sits at 0 and has no bar.
    EXPECT_PIXEL_NEAR (image, insideStep (3), 200, background().overlaidWith (a.withAlpha (0.3f)));
    // Level 0.25 lies at y 226.5, so row 245 is inside the short bar. On step 0 the same row shows
    // the plain background.
    EXPECT_PIXEL_NEAR (image, insideStep (1), 245, background().overlaidWith (a.withMultipliedBrightness (0.75f).withAlpha (0.34f)));
    EXPECT_PIXEL_NEAR (image, insideStep (0), 245, background());
    EXPECT_PIXEL_NEAR (image, insideStep (3), 60, background()) << "above the bar";

    // A selected step is brightened.
    juce::SparseSet<int> third;
    // A juce::Range leaves out its end, so { 3, 4 } holds step 3 alone.
    third.addRange ({ 3, 4 });
    editor.selectSegments (third);
    EXPECT_PIXEL_NEAR (GuiHarness::snapshot (editor), insideStep (3), 200, background().overlaidWith (a.withAlpha (0.3f).brighter (1.3f)));
}

TEST_F (StepEditor, SequencerTilesHoldABarFromTheCentreLineTheNumberAndTheValue)
{
    editor.setStepVisualStyle (1);
    const auto image = GuiHarness::snapshot (editor);
    GuiHarness::save (image, "mseg-steps-sequencer.png");
    const auto a = accent();
    // The tile's body is built in two blends: the background goes 12 % of the way towards the
    // translucent accent, and the result is laid over the background at 0.9. Both have to follow
    // the order of the painting for the colour to match.
    const auto body = background().overlaidWith (background().interpolatedWith (a.withAlpha (0.4f), 0.12f).withAlpha (0.9f));

    // Step 3 (0.75): a bar from the centre line (y 153) up to its level (y 79.5); the body below the centre line.
    EXPECT_PIXEL_NEAR (image, insideStep (3), 120, body.overlaidWith (a.brighter (0.15f).withAlpha (0.85f)));
    EXPECT_PIXEL_NEAR (image, insideStep (3), 200, body);
    // Step 2 sits on the centre: a 1.5 px bar at the line only, drawn at 0.6 of its colour.
    EXPECT_PIXEL_NEAR (image, insideStep (2), 140, body);
    EXPECT_PIXEL_NEAR (image, insideStep (2), 200, body);
    EXPECT_PIXEL_NEAR (image, insideStep (3), 4, background()) << "above the tiles";

    // The number in the header band and the value in the footer band are white text.
    const auto whitePixels = [&image, this] (int step, int top, int bottom)
    {
        int count = 0;
        const auto left = juce::roundToInt (editor.toScreen (editor.getShape().points[(size_t) step].t, 0.0).x);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < left + 94; ++x)
                count += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
        return count;
    };
    EXPECT_GT (whitePixels (3, 10, 56), 5);
    EXPECT_GT (whitePixels (3, 264, 296), 5);
}

TEST_F (StepEditor, AMarkedStepStandsOutInBothStyles)
{
    GuiHarness harness;
    harness.show (editor);
    const auto control = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);
    const auto& points = editor.getShape().points;
    // Taken once for both styles, since neither the style nor a mark changes the points.
    const auto onStep = (editor.toScreen (points[5].t, points[5].l) + editor.toScreen (points[6].t, points[6].l)) / 2.0f;
    const auto away = juce::Point<float> (-20.0f, -20.0f);

    for (const auto style : { 0, 1 })
    {
        editor.setStepVisualStyle (style);
        // The mouse is off the editor for both pictures, so the difference between them is the
        // mark and not a hover.
        harness.mouseMove (editor, away);
        const auto plain = GuiHarness::snapshot (editor);
        harness.click (editor, onStep, control);
        harness.mouseMove (editor, away);
        ASSERT_EQ (editor.getMarkedSteps(), juce::Array<int> ({ 5 }));
        const auto marked = GuiHarness::snapshot (editor);
        GuiHarness::save (marked, style == 0 ? "mseg-marked-classic.png" : "mseg-marked-sequencer.png");
        EXPECT_GT (OMBRIX::Testing::compareImages (plain, marked).differing, 40) << "style " << style;
        EXPECT_EQ (marked.getPixelAt (insideStep (2), 200), plain.getPixelAt (insideStep (2), 200)) << "an unmarked step, style " << style;
        // Takes the mark off again. Otherwise the click in the next style would unmark step 5, and
        // the check of the marked steps would fail.
        harness.click (editor, onStep, control);
    }
}

namespace
{
/** A zigzag of n points of several curve kinds across one second. */
juce::String zigzag (int n)
{
    // Needs n of at least 2, since the times are i / (n - 1); the last one is then exactly 1. The
    // levels alternate between 0.15 and 0.85. Of the n - 1 segments, those with i divisible by 3
    // get the value 0 and the others 1 + i % 14, so 1 gives 2, 4 gives 5 and 14 gives 1.
    juce::String text ("{\"points\":[");
    for (int i = 0; i < n; ++i)
        text << (i > 0 ? "," : "") << "{\"t\":" << (double) i / (n - 1) << ",\"l\":" << ((i % 2) == 0 ? 0.15 : 0.85) << ",\"c\":0.3}";
    text << "],\"segments\":[";
    for (int i = 0; i < n - 1; ++i)
        text << (i > 0 ? "," : "") << ((i % 3) == 0 ? 0 : 1 + i % 14);
    return text + "]}";
}

// One drag to replay. The point is an index into the shape as loaded, and each move is measured
// from where that point was at the press, not from the move before.
struct DragCase
{
    const char* name;
    int loopMode;
    juce::String text;
    int point;
    std::vector<juce::Point<float>> moves; ///< mouse offsets from the point, in turn
};
} // namespace

TEST (MsegEditorCachedPicture, ADragRedrawsOnlyWhereTheCurveMovedWithThePixelsOfAWholeDrawing)
{
    const auto steps = R"({"points":[{"t":0,"l":0.2},{"t":0.25,"l":0.8},{"t":0.5,"l":0.4},{"t":0.75,"l":0.6},{"t":1,"l":0.2}],"segments":[16,16,16,16],"stepGridEnabled":true,"stepGridSteps":4})";
    const std::vector<DragCase> cases {
        { "a middle point of curves", 0, zigzag (24), 11, { { 0.0f, -20.0f }, { 6.0f, -35.0f }, { -9.0f, 30.0f }, { 2.0f, 12.0f } } },
        // A dense shape: the dragged stretch is drawn from the few segments that reach into it.
        { "a middle point of a dense shape", 0, zigzag (64), 31, { { 0.0f, -25.0f }, { 4.0f, 40.0f }, { -3.0f, 10.0f } } },
        { "the last point, pulled in", 0, zigzag (12), 11, { { -30.0f, 0.0f }, { -120.0f, -40.0f }, { -60.0f, 10.0f } } },
        { "a step of a loop", 1, steps, 2, { { 0.0f, -40.0f }, { 0.0f, 60.0f }, { 0.0f, 25.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        GuiHarness harness;
        GraphicalEnvelopeDisplay editor;
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        editor.setLoopMode (c.loopMode);
        ASSERT_TRUE (editor.fromJson (c.text));
        harness.show (editor);
        // Fills the cached picture before the press, so that the drag has something to update in
        // part. The image itself is not needed.
        GuiHarness::snapshot (editor);

        const auto& point = editor.getShape().points[(size_t) c.point];
        // Kept as a value: the reference above follows the point as it is dragged, while the
        // offsets have to count from its first position.
        const auto grab = editor.toScreen (point.t, point.l);
        harness.mouseDown (editor, grab);

        for (const auto move : c.moves)
        {
            harness.mouseDrag (editor, grab + move);
            GuiHarness::snapshot (editor); // each frame brings the cached picture up to date
        }

        // Released where the last move ended, so the release adds no movement.
        harness.mouseUp (editor, grab + c.moves.back());
        // The second editor is never under a mouse, so hover drawing has to be gone from this one
        // before the two are compared.
        harness.mouseMove (editor, { -20.0f, -20.0f });
        ASSERT_NE (editor.toJson(), c.text) << "the drag moved the point";
        const auto dragged = GuiHarness::snapshot (editor);

        // A new editor with the dragged shape has no earlier picture to build on, so what it
        // paints is a drawing from scratch to measure the partial updates against.
        GraphicalEnvelopeDisplay whole;
        whole.setSize (800, 300);
        whole.setMsegMode (true);
        whole.setLoopMode (c.loopMode);
        ASSERT_TRUE (whole.fromJson (editor.toJson()));
        // The view is set after the load and followed by resized(), the order used wherever these
        // tests write the view directly. Without the same view the curves would not fall on the
        // same pixels.
        whole.view = editor.view;
        whole.resized();
        // The drag leaves its point selected, and a selected point is drawn larger, so the
        // selection has to be carried over too.
        whole.selectPoints (editor.getSelectedPoints());
        const auto drawnWhole = GuiHarness::snapshot (whole);

        const auto difference = OMBRIX::Testing::compareImages (dragged, drawnWhole);
        EXPECT_LE (difference.largest, 2) << difference.describe();
        GuiHarness::save (dragged, juce::String ("mseg-dragged-") + juce::String (c.loopMode) + "-" + juce::String (c.point) + ".png");
    }
}

TEST_F (StepEditor, TheCompactEditorShowsAStepsPointOnlyUnderTheMouseOrSelected)
{
    editor.compact = true;
    const auto& points = editor.getShape().points;
    const auto point = editor.toScreen (points[3].t, points[3].l).toInt();
    const auto last = editor.toScreen (points[8].t, points[8].l).toInt() - juce::Point<int> (2, 2); // ends no step: a small disc
    const auto plain = GuiHarness::snapshot (editor);
    // The pixel is about 3.6 px from the centre and would be covered if the step's point had its
    // usual 12 px disc.
    EXPECT_NE (plain.getPixelAt (point.x + 2, point.y + 3), accent()) << "no disc on a step's point";
    // The last point has level 0 and lies at y 300, below the last row of the image. The probe at
    // (-2, -2) is in the picture and about 2.8 px from the centre, within the disc's 4 px radius.
    EXPECT_LE (channelDistance (plain.getPixelAt (last.x, last.y), accent().darker (0.1f)), 30) << "the last point's 8 px disc";

    juce::SparseSet<int> third;
    third.addRange ({ 3, 4 });
    editor.selectPoints (third);
    const auto selected = GuiHarness::snapshot (editor);
    // The highlight is translucent, so the expected colour is laid over what the unselected
    // picture shows at the same pixel.
    EXPECT_PIXEL_NEAR (selected, point.x, point.y, plain.getPixelAt (point.x, point.y).overlaidWith (accent().brighter (0.45f).withAlpha (0.9f)))
        << "a 6 px disc in the highlight";
    EXPECT_EQ (selected.getPixelAt (point.x + 5, point.y + 5), plain.getPixelAt (point.x + 5, point.y + 5)) << "and no larger";
}

TEST (MsegEditorCachedPicture, WheelScrollsAndZoomsShowThePixelsOfAWholeDrawing)
{
    // One turn of the wheel over the editor. With zoom set it is sent with the command modifier;
    // without it, it scrolls.
    struct WheelStep
    {
        float deltaY, deltaX;
        bool zoom;
    };

    // Each case zooms in first, so that the view can move both ways.
    const std::vector<std::pair<const char*, std::vector<WheelStep>>> cases {
        { "scrolls by whole pixels, both ways", { { -1.0f, 0.0f, true }, { -0.15f, 0.0f, false }, { -0.15f, 0.0f, false }, { 0.3f, 0.0f, false }, { 0.0f, 0.05f, false }, { 0.0f, -0.2f, false } } },
        { "scrolls by parts of a pixel", { { -1.0f, 0.0f, true }, { -0.013f, 0.0f, false }, { 0.0071f, 0.0f, false } } },
        { "scrolls past the first point", { { -1.0f, 0.0f, true }, { -0.5f, 0.0f, false }, { 0.5f, 0.0f, false }, { 2.0f, 0.0f, false } } },
        { "zooms in and out between scrolls", { { -1.0f, 0.0f, true }, { -0.15f, 0.0f, false }, { 0.6f, 0.0f, true }, { -0.15f, 0.0f, false }, { -0.3f, 0.0f, true } } },
    };

    for (const auto& [name, steps] : cases)
    {
        SCOPED_TRACE (name);
        GuiHarness harness;
        GraphicalEnvelopeDisplay editor;
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        ASSERT_TRUE (editor.fromJson (zigzag (24)));
        // With the automatic fit off, the view stays where the wheel puts it. The comparison
        // editor below is set the same way, so that it keeps the view copied into it.
        editor.setAutoFit (false, false);
        harness.show (editor);
        GuiHarness::snapshot (editor);
        // A copy, as the wheel goes on to change the editor's own view.
        const auto start = editor.view;

        for (const auto& step : steps)
        {
            harness.wheel (editor, { 300.0f, 150.0f }, step.deltaY, step.deltaX, step.zoom ? juce::ModifierKeys::commandModifier : juce::ModifierKeys());
            GuiHarness::snapshot (editor); // each frame brings the cached picture up to date
        }

        // Guards the comparison: if the wheel had done nothing, two unscrolled pictures would
        // match and prove nothing.
        ASSERT_NE (editor.view.viewCentre, start.viewCentre) << "the wheel moved the view";
        const auto wheeled = GuiHarness::snapshot (editor);

        GraphicalEnvelopeDisplay whole;
        whole.setSize (800, 300);
        whole.setMsegMode (true);
        ASSERT_TRUE (whole.fromJson (editor.toJson()));
        whole.setAutoFit (false, false);
        whole.view = editor.view;
        whole.resized();
        const auto difference = OMBRIX::Testing::compareImages (wheeled, GuiHarness::snapshot (whole));
        EXPECT_LE (difference.largest, 2) << difference.describe();
    }
}

TEST (MsegEditorCachedPicture, SegmentsCrossingAViewWithNoPointInItAreDrawn)
{
    // Zoomed in on the middle of each rising and falling line: neither end is in view.
    for (const auto& [centre, level] : { std::pair { 0.25, 0.5 }, std::pair { 0.8, 0.4 } })
    {
        GraphicalEnvelopeDisplay editor;
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        ASSERT_TRUE (editor.fromJson (R"({"points":[{"t":0,"l":0},{"t":0.5,"l":1},{"t":1,"l":0}],"segments":[1,1]})"));
        editor.setAutoFit (false, false);
        // 800 px cover 0.05 s, so the views run from 0.225 to 0.275 s and from 0.775 to 0.825 s,
        // while the points are at 0, 0.5 and 1 s. A drawing that picked segments by the points in
        // view would leave the graph empty.
        editor.view.secondsPerPixel = 0.05 / 800.0;
        editor.view.viewCentre = centre;
        editor.resized();

        const auto image = GuiHarness::snapshot (editor);
        const auto onLine = editor.toScreen (centre, level).toInt();
        const auto accent = editor.getLookAndFeel().findColour (juce::Slider::thumbColourId);
        // Within the view the line changes by a level of 0.1, about 29 px over the width. The wide
        // tolerance of 40 allows for its smoothed edge, as the probed position is cut to whole
        // pixels.
        EXPECT_LE (channelDistance (image.getPixelAt (onLine.x, onLine.y), accent), 40) << centre << ": " << image.getPixelAt (onLine.x, onLine.y).toDisplayString (true);
    }
}

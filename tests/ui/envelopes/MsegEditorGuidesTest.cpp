// The MSEG editor's release tail after the last point and the line that
// shows where a dragged point lands in time.
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;
using OMBRIX::Testing::GuiHarness;
using OMBRIX::UI::CustomLookAndFeel;
using OMBRIX::UI::ThemeID;

namespace
{
constexpr auto shapeText = R"({"points":[{"t":0,"l":0},{"t":0.25,"l":1},{"t":0.5,"l":0.6},{"t":1,"l":0.6}],"segments":[0,0,0]})";

/** The brightest of the pixels that a 1 px line at x (which may fall between two columns) touches in row y. */
float brightestAt (const juce::Image& image, float x, int y)
{
    return juce::jmax (image.getPixelAt ((int) std::floor (x), y).getBrightness(), image.getPixelAt ((int) std::ceil (x), y).getBrightness());
}
} // namespace

TEST (MsegEditorGuides, TheReleaseTailFallsFromTheLastPointToSilenceInEverySkin)
{
    for (const auto& [theme, file] : { std::pair { ThemeID::black, "mseg-tail-dark.png" }, std::pair { ThemeID::albino, "mseg-tail-albino.png" } })
    {
        CustomLookAndFeel look (theme);
        GraphicalEnvelopeDisplay editor;
        editor.setLookAndFeel (&look);
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        ASSERT_TRUE (editor.fromJson (shapeText));
        editor.setTailLength (0.5f);

        const auto image = GuiHarness::snapshot (editor);
        GuiHarness::save (image, file);

        // Half way down the tail the line is drawn, and the area under it is filled like the curve's.
        const auto onTail = editor.toScreen (1.25, 0.3).toInt();
        const auto clearAbove = onTail - juce::Point<int> (0, 40);
        const auto underTail = onTail + juce::Point<int> (0, 20);
        const auto line = image.getPixelAt (onTail.x, onTail.y), above = image.getPixelAt (clearAbove.x, clearAbove.y);
        EXPECT_GT (std::abs (line.getBrightness() - above.getBrightness()) + std::abs (line.getSaturation() - above.getSaturation()), 0.08f)
            << line.toDisplayString (true) << " " << above.toDisplayString (true);
        EXPECT_NE (image.getPixelAt (underTail.x, underTail.y), above) << "the fill reaches under the tail";

        editor.setLookAndFeel (nullptr);
    }
}

TEST (MsegEditorGuides, ADraggedPointShowsWhereItLandsInTimeUntilTheMouseIsReleased)
{
    GuiHarness harness;
    GraphicalEnvelopeDisplay editor;
    editor.setSize (800, 300);
    editor.setMsegMode (true);
    harness.show (editor);
    ASSERT_TRUE (editor.fromJson (shapeText));

    const auto& points = editor.getShape().points;
    const auto start = editor.toScreen (points[2].t, points[2].l);
    harness.mouseDown (editor, start);
    harness.mouseDrag (editor, start + juce::Point<float> (10.0f, 0.0f));
    harness.mouseDrag (editor, start + juce::Point<float> (40.0f, 0.0f));

    // The line stands at the point's snapped time, over the full height (row 2 is clear of the curve).
    const auto x = editor.toScreen (points[2].t, 0.0).x;
    EXPECT_GT (points[2].t, 0.5);
    const auto during = GuiHarness::snapshot (editor);
    GuiHarness::save (during, "mseg-drag-readout.png");
    EXPECT_GT (brightestAt (during, x, 2), 0.85f);
    EXPECT_GT (brightestAt (during, x, 297), 0.85f);
    EXPECT_LT (brightestAt (during, x + 12.0f, 2), 0.5f);

    harness.mouseUp (editor, start + juce::Point<float> (40.0f, 0.0f));
    const auto after = GuiHarness::snapshot (editor);
    EXPECT_LT (brightestAt (after, x, 2), 0.5f) << "the line goes with the mouse-up";
}

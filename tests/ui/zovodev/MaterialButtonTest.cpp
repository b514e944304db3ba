// The medium pane's button is laid from layers while its key holds, without
// its face being drawn to compare: every input of the face (its text, state,
// hover, press, accent, icon, toggle, the veil under it, the skin), changed
// alone, draws the layers anew and gives the straight drawing's pixels.
#include <gtest/gtest.h>

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/zovodev/MaterialButton.h"

#include <functional>

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

// Each change is painted four times: through the layers and straight before it, then through the
// layers and straight after it. The pairs must match pixel for pixel, and the two layered pictures
// must differ.
TEST (MaterialButton, EveryInputOfItsFaceChangedAloneDrawsItsLayersAnew)
{
    GuiHarness gui;
    OMBRIX::UI::CustomLookAndFeel albino { OMBRIX::UI::ThemeID::albino };
    // Hover and press reach the button as arguments of paintButton, not as state it holds, so a
    // change to them is kept here.
    struct Paint
    {
        bool highlighted = false, down = false;
    };
    // One named input of the face and the step that alters it alone; the name tells which row
    // failed.
    struct Change
    {
        const char* what;
        std::function<void (MaterialButton&, Paint&)> apply;
    };
    // The setLook rows pass the button's present values for everything but the one argument under
    // test, so no second input moves with it.
    const std::vector<Change> changes {
        { "the text", [] (MaterialButton& b, Paint&)
          { b.setButtonText ("Transform"); } },
        { "disabled", [] (MaterialButton& b, Paint&)
          { b.setEnabled (false); } },
        { "hovered", [] (MaterialButton&, Paint& p)
          { p.highlighted = true; } },
        { "pressed", [] (MaterialButton&, Paint& p)
          { p.down = true; } },
        { "the accent", [] (MaterialButton& b, Paint&)
          { b.setLook (juce::Colours::orange, b.iconId, b.showIcon, b.iconOnly); } },
        { "the icon", [] (MaterialButton& b, Paint&)
          { b.setLook (b.accent, 3, b.showIcon, b.iconOnly); } },
        { "the icon alone", [] (MaterialButton& b, Paint&)
          { b.setLook (b.accent, b.iconId, b.showIcon, true); } },
        { "toggled on", [] (MaterialButton& b, Paint&)
          { b.setToggleState (true, juce::dontSendNotification); } },
        { "a veil under it", [] (MaterialButton& b, Paint&)
          { b.under = juce::Colour (0xf0f4f4f4); } },
        { "the skin", [&albino] (MaterialButton& b, Paint&)
          { b.setLookAndFeel (&albino); } },
    };
    // A busy ground the size of the button: where the face is see-through, a layer blended wrongly
    // shows up as different pixels.
    const auto page = noisyPicture (juce::Image::ARGB, 122, 40, 6);
    for (const auto& change : changes)
    {
        // A fresh button for each row, so that no earlier change is left in it.
        MaterialButton button ("Create");
        button.setSize (122, 40);
        button.setLook (juce::Colours::cyan, 1, true, false);
        Paint paint;
        // Paints on a new copy of the page, so the pictures differ by the button alone. The flag
        // picks the layers or the straight drawing.
        const auto over = [&] (bool throughLayers)
        {
            auto picture = page.createCopy();
            juce::Graphics g (picture);
            button.paintsThroughLayers = throughLayers;
            button.paintButton (g, paint.highlighted, paint.down);
            return picture;
        };
        // This first painting lays the layers for the old face. Without it there would be nothing
        // stale to reuse after the change, and the test could not catch an input missing from the
        // key.
        const auto before = over (true);
        ASSERT_EQ (compareImages (over (false), before).differing, 0) << change.what;
        change.apply (button, paint);
        const auto after = over (true);
        // Guards the row itself: an input that left the picture as it was would pass the
        // comparison below without proving anything.
        EXPECT_GT (compareImages (before, after).differing, 0) << change.what << " changed nothing in the picture";
        const auto d = compareImages (over (false), after);
        EXPECT_EQ (d.differing, 0) << change.what << ": " << d.describe();
        // The button does not own the skin it was given, so it lets go of it before it is
        // destroyed.
        button.setLookAndFeel (nullptr);
    }
}

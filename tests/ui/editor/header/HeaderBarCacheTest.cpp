// The header's cached bar against its direct drawing: one header goes through
// a run of state changes (hovers, presses, lit tools, help mode, a disabled
// undo and header, another lit page and preset name, every theme, a resize)
// and after each, what paint() blits from its cache must be the very pixels
// paintBarDirectly() draws, at pixel scales 1, 2 and 1.25. Then every button
// goes through each pointer state on a dark and a light skin.
#include "ui/editor/header/HeaderTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

namespace
{
juce::Image render (HeaderPanel& header, float scale, bool cached)
{
    // The image starts transparent and its size is rounded up, so a part-filled last column is
    // compared as well: a header 1235 wide at scale 1.25 gives 1543.75, hence 1544 pixels.
    juce::Image image (juce::Image::ARGB, (int) std::ceil ((float) header.getWidth() * scale),
                       (int) std::ceil ((float) header.getHeight() * scale), true);
    juce::Graphics g (image);
    // The scale goes in as a transform, so the header paints in its own units while the context
    // carries the pixel scale that the cached image has to match.
    g.addTransform (juce::AffineTransform::scale (scale));
    if (cached)
        header.paint (g);
    else
        header.paintBarDirectly (g);
    return image;
}

// Empty when the images are equal, else where and how they first differ.
std::string firstDifference (const juce::Image& a, const juce::Image& b)
{
    // Sizes are settled first because the loop below reads b with a's width and height, which
    // would run outside b if the two did not agree.
    if (a.getBounds() != b.getBounds())
        return "sizes differ";
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
    {
        // Rows are compared as bytes, so an equal row costs one memcmp. The length is width times
        // pixelStride, not the line stride, since bytes after a row's last pixel are no part of
        // the picture.
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) == 0)
            continue;
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                return "pixel " + std::to_string (x) + "," + std::to_string (y) + ": "
                       + da.getPixelColour (x, y).toDisplayString (true).toStdString() + " cached, "
                       + db.getPixelColour (x, y).toDisplayString (true).toStdString() + " direct";
    }
    return {};
}

using HeaderBarCacheRun = OMBRIX::Testing::HeaderTest<::testing::TestWithParam<float>>;

// One header is carried through the whole list, so each step is drawn over what the steps before
// it left in the cache. Moving a step or taking one out changes the starting state of those after
// it.
TEST_P (HeaderBarCacheRun, EveryChangeRedrawsTheCacheToTheDirectDrawing)
{
    const auto scale = GetParam();
    struct Step
    {
        // Printed with a mismatch, to tell which step of the run it came from.
        const char* what;
        std::function<void (HeaderPanel&)> change;
    };
    const std::vector<Step> steps {
        { "first paint", [] (HeaderPanel&) {} },
        { "same state again", [] (HeaderPanel&) {} },
        { "hover on FX", [this] (HeaderPanel&)
          { nav ("FX").setState (juce::Button::buttonOver); } },
        { "hover moves to the lit SYNTH", [this] (HeaderPanel&)
          {
              // The hover leaves one button and reaches another between two paints, so a single
              // paint() has to bring both places up to date.
              nav ("FX").setState (juce::Button::buttonNormal);
              nav ("SYNTH").setState (juce::Button::buttonOver);
          } },
        { "FORGE lit", [this] (HeaderPanel& h)
          {
              nav ("SYNTH").setState (juce::Button::buttonNormal);
              h.setSelectedNav (5);
          } },
        { "SAVE hovered", [] (HeaderPanel& h)
          { h.getSaveButton().setState (juce::Button::buttonOver); } },
        { "SAVE held", [] (HeaderPanel& h)
          { h.getSaveButton().setState (juce::Button::buttonDown); } },
        { "SAVE released", [] (HeaderPanel& h)
          { h.getSaveButton().setState (juce::Button::buttonNormal); } },
        { "Genome hovered", [] (HeaderPanel& h)
          { h.getGenomeButton().setState (juce::Button::buttonOver); } },
        { "Genome open, Zovodev open", [] (HeaderPanel& h)
          { h.setGenomeGenesisOpen (true, true); } },
        { "Genome held", [] (HeaderPanel& h)
          { h.getGenomeButton().setState (juce::Button::buttonDown); } },
        { "Note DNA armed, a note selected", [] (HeaderPanel& h)
          {
              // The press of the step before ends here, so the Note DNA change is drawn with
              // Genome no longer held.
              h.getGenomeButton().setState (juce::Button::buttonNormal);
              h.setNoteDnaState (true, true, false);
          } },
        { "Note DNA capturing", [] (HeaderPanel& h)
          { h.setNoteDnaState (true, true, true); } },
        { "KORRIN active", [] (HeaderPanel& h)
          { h.setKorrinActive (true); } },
        { "help mode on", [] (HeaderPanel& h)
          { h.setHelpModeActive (true); } },
        { "undo disabled", [] (HeaderPanel& h)
          { h.getUndoButton().setEnabled (false); } },
        { "redo hovered", [] (HeaderPanel& h)
          { h.getRedoButton().setState (juce::Button::buttonOver); } },
        { "preset name hovered, then renamed", [] (HeaderPanel& h)
          {
              h.getPresetNameButton().setState (juce::Button::buttonOver);
              h.getPresetNameButton().setButtonText ("Pad A");
          } },
        { "main menu held", [] (HeaderPanel& h)
          {
              h.getPresetNameButton().setState (juce::Button::buttonNormal);
              h.getMainMenuButton().setState (juce::Button::buttonDown);
          } },
        { "the whole header disabled", [] (HeaderPanel& h)
          { h.setEnabled (false); } },
        { "enabled again", [] (HeaderPanel& h)
          { h.setEnabled (true); } },
        { "wider", [] (HeaderPanel& h)
          { h.setSize (1235, 40); } },
        { "help mode off, Genome closed", [] (HeaderPanel& h)
          {
              h.setHelpModeActive (false);
              h.setGenomeGenesisOpen (false, true);
          } },
    };

    for (const auto& step : steps)
    {
        step.change (*header);
        // Nothing is drawn between the change and this paint(), so a change the cache did not
        // notice shows up as old pixels here.
        const auto cached = render (*header, scale, true);
        EXPECT_EQ (firstDifference (cached, render (*header, scale, false)), "") << step.what;
    }

    // Every theme, with a hover and a lit tool drawn over it, and the hover taken away again.
    for (const auto& theme : getThemeRegistry())
    {
        header->applyTheme (theme);
        EXPECT_EQ (firstDifference (render (*header, scale, true), render (*header, scale, false)), "") << theme.key;
        nav ("ARP").setState (juce::Button::buttonOver);
        // The flag is flipped and not put back, so the Genome button goes from open to closed or
        // back with each theme, in the same paint as the hover on ARP.
        header->setGenomeGenesisOpen (! header->isGenomeOpen(), false);
        EXPECT_EQ (firstDifference (render (*header, scale, true), render (*header, scale, false)), "") << theme.key << " hover";
        nav ("ARP").setState (juce::Button::buttonNormal);
        EXPECT_EQ (firstDifference (render (*header, scale, true), render (*header, scale, false)), "") << theme.key << " no hover";
    }
}

TEST_P (HeaderBarCacheRun, EveryButtonInEveryStateRedrawsOnlyWhatItShows)
{
    // A state's drawing reaching past the region the cache redraws around its button would
    // leave stale pixels there; a light and a dark skin, each button over, held, disabled.
    const auto scale = GetParam();
    for (const auto* key : { "ombrix.pro", "ombrix.albino" })
    {
        header->applyTheme (*findThemeByKey (key));
        for (auto* child : header->getChildren())
        {
            // The cast is to a reference, so a header child that is not a button throws
            // std::bad_cast and fails the test instead of being skipped.
            auto& button = dynamic_cast<juce::Button&> (*child);
            const auto check = [&] (const char* what)
            {
                EXPECT_EQ (firstDifference (render (*header, scale, true), render (*header, scale, false)), "")
                    << key << " " << button.getTooltip() << button.getButtonText() << " " << what;
            };
            // setState() sets the pointer state without sending a click, so buttons that would
            // open a menu or a dialog can be gone through here too.
            button.setState (juce::Button::buttonOver);
            check ("over");
            button.setState (juce::Button::buttonDown);
            check ("down");
            // The press is let go before the button is disabled, so the disabled drawing is
            // compared on its own. Enabling it again below restores the button before the next
            // child has its turn.
            button.setState (juce::Button::buttonNormal);
            button.setEnabled (false);
            check ("disabled");
            button.setEnabled (true);
            check ("normal");
        }
    }
}

// Both tests above run once per scale, six runs in all. At 1.25 a whole unit can end inside a
// pixel, for instance x = 5 lands on 6.25, which puts the edges of redrawn regions to the test.
INSTANTIATE_TEST_SUITE_P (PixelScales, HeaderBarCacheRun, ::testing::Values (1.0f, 2.0f, 1.25f));

TEST (HeaderBarCache, AnotherPixelScaleRedrawsTheWholeBar)
{
    // Locals are destroyed last to first: the header goes before the processor whose preset
    // manager it was given, and the harness outlasts both.
    GuiHarness gui;
    TarnwickAudioProcessor processor;
    HeaderPanel header (processor.getPresetManager());
    header.setSize (1065, 40);
    // One header is painted at these scales in turn. Going back to 1 after 2 shows whether a cache
    // of the wrong scale is kept, and 1.5 gives a fractional width, 1597.5 rounded up to 1598.
    for (const float scale : { 1.0f, 2.0f, 1.0f, 1.5f })
        EXPECT_EQ (firstDifference (render (header, scale, true), render (header, scale, false)), "") << scale;
}
} // namespace

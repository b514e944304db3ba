// The Prism core's look: what each hexagonal toggle carries by its
// component id, text and state, and the inactive popup row.
#include "ui/oscillators/VederIzurLookAndFeel.h"

#include "support/GraphicsRecorder.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;

// What one toggle left in the recorder after a single draw, copied out so that it outlives the
// image and the recorder.
struct Drawn
{
    std::vector<juce::Colour> textColours;
    // Counts the fills of the whole draw, the tile's included, so a button with a glyph has to
    // give more than one.
    size_t fills = 0;
};

// Draws a throwaway button straight through the look, neither hovered nor pressed, so that id,
// text, state and size are the only things that vary between calls.
Drawn drawToggle (VederIzurLookAndFeel& look, const juce::String& id, const juce::String& text, bool on, int size = 22)
{
    juce::ToggleButton button (text);
    button.setComponentID (id);
    button.setToggleState (on, juce::dontSendNotification);
    button.setSize (size, size);
    // jmax keeps the image at 1 px or more even when the button's size is 0.
    juce::Image image (juce::Image::ARGB, juce::jmax (size, 1), juce::jmax (size, 1), true);
    GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        look.drawToggleButton (g, button, false, false);
    }
    // An empty text is never looked up in the recorder; its colour list is empty by definition,
    // which is what the glyph cases expect.
    return { text.isEmpty() ? std::vector<juce::Colour>() : recorder.coloursOfText (text), recorder.getFills().size() };
}

TEST (VederIzurLook, EachToggleCarriesTheContentOfItsIdTextAndState)
{
    // JUCE's GUI has to be up before the look and the buttons exist and until they are gone, hence
    // the first local in the test.
    const juce::ScopedJuceInitialiser_GUI gui;
    VederIzurLookAndFeel look;
    // The off text: #808080 lightened to the nearest grey that reads at 4.5:1 on its tile.
    const auto grey = juce::Colour (0xff8d8d8d), white = juce::Colours::white, violet = juce::Colour (0xffb195ff).withAlpha (0.94f);
    struct Case
    {
        const char* id;
        const char* text;
        bool on;
        std::optional<juce::Colour> textColour; ///< none: a glyph, no text
    };
    const Case cases[] = {
        { "VederIzur.RerollDNA", "DNA", false, std::nullopt }, // the DNA glyph whatever the text
        { "VederIzur.DNAFluxToggle", "DNA", true, violet },
        { "VederIzur.DNAFluxToggle", "DNA", false, grey },
        { "VederIzur.Quality", "HQ", true, white },
        { "Other", "X", false, grey },
        { "VederIzur.Audition", "", true, std::nullopt },
        { "VederIzur.Flip", "", false, std::nullopt },
    };
    for (const auto& c : cases)
    {
        const auto drawn = drawToggle (look, c.id, c.text, c.on);
        if (c.textColour)
        {
            // An assert rather than an expect, because the next line reads element 0. Exactly one
            // entry also means that the text was drawn once.
            ASSERT_EQ (drawn.textColours.size(), 1u) << c.id;
            EXPECT_EQ (drawn.textColours[0], *c.textColour) << c.id;
        }
        else
        {
            EXPECT_TRUE (drawn.textColours.empty()) << c.id;
            EXPECT_GT (drawn.fills, 1u) << c.id << ": the tile and its glyph";
        }
    }
    EXPECT_NO_THROW (drawToggle (look, "VederIzur.RerollDNA", "", true, 4)) << "a 4 px button has a hexagon of radius 0";
}

TEST (VederIzurLook, AnInactiveMenuRowIsDimmedAndNeverHighlighted)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    VederIzurLookAndFeel look;
    juce::Image image (juce::Image::ARGB, 200, 30, true);
    GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        // The flags say inactive and highlighted at once, the conflict under test: being inactive
        // has to win.
        look.drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, false, true, false, false, "Sync", {}, nullptr, nullptr);
    }
    const auto colours = recorder.coloursOfText ("Sync");
    ASSERT_EQ (colours.size(), 1u);
    // withAlpha replaces the 0xd9 in the literal and does not scale it, so the expected alpha is
    // 0.6 and not 0.85 times 0.6.
    EXPECT_EQ (colours[0], juce::Colour (0xd9d86a00).withAlpha (0.6f));
    for (const auto& f : recorder.getFills())
        EXPECT_NE (f.colour, SkinPalette().menu.highlightedBackground) << "no highlight for an inactive row";
}
} // namespace

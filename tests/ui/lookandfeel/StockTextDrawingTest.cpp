// The words of stock buttons and labels: which grounds a button's words are read on, and the colour
// a disabled control's words take (JUCE's half opacity only where it still reads 3:1).
#include "ui/lookandfeel/StockTextDrawing.h"

#include "support/GuiHarness.h"
#include "ui/common/ColourHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** The contrast of a (possibly translucent) text over an opaque ground, as it lands. */
float landedContrast (juce::Colour text, juce::Colour ground)
{
    // The text is blended over the ground first, so its alpha counts: white at half opacity over
    // black is measured as a mid grey, about 5.3:1, not as white at 21:1. The ground has to be
    // opaque for the result to mean anything.
    return contrastRatio (ground.overlaidWith (text), ground);
}

TEST (StockTextDrawing, ReadsAButtonsWordsOnlyOverAGroundItKnows)
{
    GuiHarness gui;
    const juce::Colour card (0xff171b24), cardBottom (0xff080a0f);
    struct Case
    {
        const char* what;
        juce::uint32 face;
        bool declaresCard, enabled;
        int grounds; ///< how many grounds the words are read on
    };
    // A face alone gives a ground only when it is opaque, because otherwise the colour behind it
    // decides what is seen. A declared card gives two grounds, since it is described by a top and
    // a bottom colour and the words may lie over either.
    const Case cases[] = {
        { "an opaque face is its own ground", 0xff282a2e, false, true, 1 },
        { "a translucent face on an unknown ground: none (JUCE's colour stays)", 0x18ffffff, false, true, 0 },
        { "a transparent face on an unknown ground: none", 0x00000000, false, false, 0 },
        { "a card the button declares, under the face", 0x18ffffff, true, false, 2 },
    };
    for (const auto& c : cases)
    {
        juce::TextButton button ("Skip");
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (c.face));
        // The colours are stored as 64-bit integers because an opaque ARGB value such as
        // 0xff171b24 does not fit a signed 32-bit one.
        if (c.declaresCard)
            button.getProperties().set ("ombrixTextGround",
                                        juce::Array<juce::var> { (juce::int64) card.getARGB(), (juce::int64) cardBottom.getARGB() });
        button.setEnabled (c.enabled);
        const auto grounds = knownTextGrounds (button);
        // An assertion, not an expectation, because the entries are read by index below.
        ASSERT_EQ (grounds.size(), c.grounds) << c.what;
        for (const auto& ground : grounds)
            EXPECT_TRUE (ground.isOpaque()) << c.what;
        if (c.declaresCard)
        {
            // The disabled face is drawn at half its opacity over the card.
            EXPECT_EQ (grounds[0].getARGB(), card.overlaidWith (juce::Colour (c.face).withMultipliedAlpha (0.5f)).getARGB());
            EXPECT_EQ (grounds[1].getARGB(), cardBottom.overlaidWith (juce::Colour (c.face).withMultipliedAlpha (0.5f)).getARGB());
        }
    }
    // With no known ground there is nothing to measure contrast against, so the colour is only
    // halved: alpha a8 is 168, and half of it is 84, or 54 in hex.
    juce::TextButton loose ("Skip");
    loose.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    loose.setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha ((juce::uint8) 0xa8));
    loose.setEnabled (false);
    EXPECT_EQ (stockButtonTextColour (loose), juce::Colours::white.withAlpha ((juce::uint8) 0x54)) << "JUCE's half opacity";
}

TEST (StockTextDrawing, ADisabledControlsWordsFadeOnlyAsFarAsTheyRead)
{
    const juce::Colour dark (0xff191a1e), light (0xfff4f1ed);
    struct Case
    {
        const char* what;
        juce::uint32 own;
        juce::Colour ground;
        bool keepsHalf;
    };
    const Case cases[] = {
        { "the FX header's orange at half: 1.9:1, so it takes a shade that reads", 0xd9d86a00, dark, false },
        { "the onboarding Skip at half: 2.9:1 on the card", 0xa8ffffff, juce::Colour (0xff090b11), false },
        { "white at half still reads on black", 0xffffffff, juce::Colours::black, true },
        { "dark ink at half still reads on paper", 0xff101010, light, true },
    };
    for (const auto& c : cases)
    {
        const auto own = juce::Colour (c.own);
        // What JUCE would draw for a disabled control; the function may return exactly this or a
        // stronger shade.
        const auto half = own.withMultipliedAlpha (0.5f);
        const auto colour = readableDisabledTextColour (own, { c.ground });
        EXPECT_GE (landedContrast (colour, c.ground), kLargeTextContrast) << c.what;
        // Checked in both directions: half opacity must be kept where it reads, and must be
        // replaced where it does not.
        EXPECT_EQ (colour == half, c.keepsHalf) << c.what;
        // The 0.01 leaves room for rounding to whole colour bytes. Without this upper bound, a
        // function that returned full white would satisfy the contrast check on dark grounds.
        EXPECT_LE (landedContrast (colour, c.ground), landedContrast (own, c.ground) + 0.01f) << c.what << ": no brighter than enabled";
        if (! c.keepsHalf)
        {
            // Hue runs from 0 to 1, so 0.02 is about 7 degrees. For the white Skip text JUCE
            // reports hue 0, as it does for any grey.
            EXPECT_NEAR (colour.getHue(), own.getHue(), 0.02f) << c.what << ": its own hue";
        }
    }
    EXPECT_TRUE (readableDisabledTextColour (juce::Colours::transparentWhite, { dark }).isTransparent()) << "hidden words stay hidden";

    // Enabled, a button's words read 4.5:1 over its ground.
    juce::TextButton button ("F");
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xd9d86a00));
    const juce::Colour face (0xff282a2e);
    // Makes sure the next check means something: the orange as set falls short of the limit, so
    // passing there requires a changed colour.
    EXPECT_LT (landedContrast (juce::Colour (0xd9d86a00), face), kReadableContrast) << "the fixture shows the fault";
    EXPECT_GE (landedContrast (readableButtonTextColour (button, { face }), face), kReadableContrast);
}
} // namespace

// The interface fonts resolve to the faces built into the program, never to a
// system font of the same (or a stand-in) name, and drawing in them reads no
// font file.
#include "ui/lookandfeel/EmbeddedFonts.h"

#include "support/FileOpenRecorder.h"
#include "support/GuiHarness.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::FileOpenRecorder;

/** Draws a line of text in the font, as a component's paint does. */
void drawText (const juce::Font& font)
{
    // The image starts fully transparent and is thrown away on return. Callers want only the side
    // effect: drawing text makes the font resolve its typeface, and that is when a font file would
    // be opened.
    juce::Image image (juce::Image::ARGB, 240, 40, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText ("Hello 0123 MENU", image.getBounds(), juce::Justification::centredLeft);
}

/** The font files among the paths. */
juce::StringArray fontFiles (const juce::StringArray& paths)
{
    juce::StringArray files;
    // Recorded paths are taken as they stand, because an opened path may be relative and
    // juce::File's usual constructor expects an absolute one. The extension list is split at
    // semicolons and matched without regard to case.
    for (const auto& path : paths)
        if (juce::File::createFileWithoutCheckingPath (path).hasFileExtension ("ttf;otf;ttc;pfb;pfa;pcf;woff;woff2"))
            files.add (path);
    return files;
}

// Works in three steps: fill the system font list, show that the recorder does notice a system
// face being read, then expect no such read from the embedded faces. Without the middle step an
// empty result could also mean a recorder that sees nothing.
TEST (EmbeddedFonts, DrawingInEachEmbeddedFaceReadsNoFontFile)
{
    // Held for the whole test, so that a plain juce::Font given to drawText resolves through the
    // canonical look as the default one.
    const ScopedCanonicalMenuLook installed;
    // The system's font list reads every font file, once per process, when the first face is made.
    ASSERT_TRUE (juce::Font::findAllTypefaceNames().contains ("DejaVu Sans"));

    // The recorder sees a face read from disk: a system face made afresh opens its file.
    {
        // A face cached by an earlier test would be drawn without opening its file, and the
        // assertion below would fail.
        juce::Typeface::clearTypefaceCache();
        const FileOpenRecorder opens;
        drawText (juce::Font ("DejaVu Sans", 14.0f, juce::Font::plain));
        ASSERT_FALSE (fontFiles (opens.paths()).isEmpty()) << "no read of DejaVu Sans seen";
    }

    // Each embedded face, made here, and drawn through the default look, through one of ours
    // and as the menu's font.
    juce::Typeface::clearTypefaceCache();
    // Starts before the custom look is built, so files opened by its constructor count as well.
    const FileOpenRecorder opens;
    CustomLookAndFeel custom (ThemeID::black);
    for (const auto* family : { "Rajdhani", "Orbitron", "Verdana" })
        for (const auto style : { juce::Font::plain, juce::Font::bold })
        {
            // Every family and style is drawn twice: once resolved by name, once from the face the
            // custom look returns. A Font built from a typeface alone does not carry this font's
            // height, so it is set again.
            const juce::Font font (family, 14.0f, style);
            drawText (font);
            drawText (juce::Font (custom.getTypefaceForFont (font)).withHeight (14.0f));
        }
    drawText (CanonicalMenuLookAndFeel::instance().getPopupMenuFont());
    // Joining the paths makes a failure print the offending files instead of just a count.
    EXPECT_EQ (fontFiles (opens.paths()).joinIntoString (", "), "") << "font files read while the embedded faces drew";
    // An empty list is proof only if the recorder lost no entries.
    EXPECT_EQ (opens.getNumDropped(), 0);
}

TEST (EmbeddedFonts, FamiliesMapToTheirEmbeddedFaces)
{
    struct Case
    {
        const char* family;
        // JUCE's style flags are plain 0, bold 1 and italic 2, so a real combination is never
        // negative and -1 and -2 are free to act as markers.
        int style;
        const char* faceName;
        const char* faceStyle;
    };
    // The fifth row shows that the family name ignores case and that italic is dropped: bold with
    // italic still gives the Bold face. The last row shows Verdana served by Rajdhani, so faceName
    // differs from family there.
    const Case cases[] { { "Rajdhani", juce::Font::plain, "Rajdhani", "Regular" },
                         { "Rajdhani", juce::Font::bold, "Rajdhani", "Bold" },
                         { "Rajdhani", -1, "Rajdhani", "Medium" },
                         { "Rajdhani", -2, "Rajdhani", "SemiBold" },
                         { "rajdhani", juce::Font::bold | juce::Font::italic, "Rajdhani", "Bold" },
                         { "Orbitron", juce::Font::plain, "Orbitron", "Regular" },
                         { "Orbitron", juce::Font::bold, "Orbitron", "Bold" },
                         { "Verdana", juce::Font::plain, "Rajdhani", "Regular" } };
    for (const auto& c : cases)
    {
        // Negative styles name the two faces asked for by style name only.
        auto fontAt = [&c] (float height)
        { return c.style >= 0 ? juce::Font (c.family, height, c.style) : juce::Font (c.family, c.style == -1 ? "Medium" : "SemiBold", height); };
        const auto face = EmbeddedFonts::typefaceFor (fontAt (14.0f));
        // Stops the test on null, since the lines below dereference the face.
        ASSERT_NE (face, nullptr) << c.family;
        EXPECT_EQ (face->getName(), c.faceName) << c.family;
        EXPECT_EQ (face->getStyle(), c.faceStyle) << c.family;
        // Compares pointers: heights 14 and 20 must share one typeface object, because a typeface
        // does not depend on size.
        EXPECT_EQ (face.get(), EmbeddedFonts::typefaceFor (fontAt (20.0f)).get()) << "loaded once";
    }
    // A family that is not embedded gives null, not a substitute face.
    EXPECT_EQ (EmbeddedFonts::typefaceFor (juce::Font ("DejaVu Sans", 14.0f, juce::Font::plain)), nullptr);
}

TEST (EmbeddedFonts, ListsTheEmbeddedStylesThatJuceDoesNotListForFacesFromMemory)
{
    // StringArray equality depends on order, so the styles must be listed from light to heavy.
    EXPECT_EQ (EmbeddedFonts::stylesOf ("Rajdhani"), juce::StringArray ("Regular", "Medium", "SemiBold", "Bold"));
    EXPECT_EQ (EmbeddedFonts::stylesOf ("Orbitron"), juce::StringArray ("Regular", "Bold"));
    EXPECT_TRUE (EmbeddedFonts::stylesOf ("DejaVu Sans").isEmpty());
    for (const auto& style : EmbeddedFonts::stylesOf ("Rajdhani"))
        EXPECT_EQ (EmbeddedFonts::typefaceFor (juce::Font ("Rajdhani", style, 12.0f))->getName(), "Rajdhani") << style;
}

TEST (EmbeddedFonts, WhileTheMenuLookIsInstalledFontsMeasureTheEmbeddedFace)
{
    const ScopedCanonicalMenuLook installed;
    EXPECT_EQ (juce::Font::getFallbackFontName(), "DejaVu Sans");

    const juce::Font rajdhaniBold ("Rajdhani", 14.0f, juce::Font::bold);
    const auto embedded = EmbeddedFonts::typefaceFor (rajdhaniBold);
    // Font asks the default LookAndFeel for its typeface, so this identity relies on the holder
    // above still being alive.
    EXPECT_EQ (rajdhaniBold.getTypefacePtr().get(), embedded.get()) << "resolved through the default look";

    // "Hello" at 14 px has the width of the embedded face, well short of DejaVu's.
    const auto width = juce::Font ("Rajdhani", 14.0f, juce::Font::plain).getStringWidthFloat ("Hello");
    // The reference font is built straight from the face, bypassing the lookup by name that the
    // first width went through.
    const auto embeddedWidth = juce::Font (EmbeddedFonts::typefaceFor (juce::Font ("Rajdhani", 14.0f, juce::Font::plain)))
                                   .withHeight (14.0f)
                                   .getStringWidthFloat ("Hello");
    const auto dejaVuWidth = juce::Font ("DejaVu Sans", 14.0f, juce::Font::plain).getStringWidthFloat ("Hello");
    EXPECT_FLOAT_EQ (width, embeddedWidth);
    // Equal widths alone would also hold if both fonts had ended up as DejaVu Sans. The margin
    // rules that out: if DejaVu measured 40 px, this width would have to stay below 34 px.
    EXPECT_LT (width, dejaVuWidth * 0.85f);

    EXPECT_EQ (juce::Font ("Verdana", 14.0f, juce::Font::plain).getTypefacePtr()->getName(), "Rajdhani");
    EXPECT_EQ (juce::Font ("Orbitron", 14.0f, juce::Font::bold).getTypefacePtr()->getStyle(), "Bold");
}

TEST (EmbeddedFonts, EveryLookOfOursResolvesTheEmbeddedFaces)
{
    CustomLookAndFeel custom (ThemeID::black);
    const juce::Font font ("Rajdhani", 16.0f, juce::Font::plain);
    // The looks are called directly and none is installed here, so the result does not depend on
    // the default look. Both must hand out the very object that EmbeddedFonts holds.
    EXPECT_EQ (custom.getTypefaceForFont (font).get(), EmbeddedFonts::typefaceFor (font).get());
    EXPECT_EQ (CanonicalMenuLookAndFeel::instance().getTypefaceForFont (font).get(), EmbeddedFonts::typefaceFor (font).get());
    EXPECT_EQ (CanonicalMenuLookAndFeel::instance().getPopupMenuFont().getTypefaceName(), "Rajdhani");
}

TEST (ScopedCanonicalMenuLook, TheLastHolderResetsTheDefaultLook)
{
    auto& canonical = CanonicalMenuLookAndFeel::instance();
    // Other holders may already exist in the process, so counts are compared with this starting
    // value, not with zero.
    const auto holdersBefore = ScopedCanonicalMenuLook::getNumHolders();
    {
        auto first = std::make_unique<ScopedCanonicalMenuLook>();
        auto second = std::make_unique<ScopedCanonicalMenuLook>();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical);
        EXPECT_EQ (ScopedCanonicalMenuLook::getNumHolders(), holdersBefore + 2);
        // The older holder goes first, which shows that the look stays until the count runs out,
        // whatever the order of release.
        first.reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical) << "one holder is still alive";
    }
    EXPECT_EQ (ScopedCanonicalMenuLook::getNumHolders(), holdersBefore);
    // With an earlier holder still alive the canonical look rightly stays the default, so the
    // reset can be checked only when there was none.
    if (holdersBefore == 0)
    {
        EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical);
    }
}
} // namespace

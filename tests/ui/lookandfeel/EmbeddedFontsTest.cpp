// The interface fonts resolve to the faces built into the program, never to a
// system font of the same (or a stand-in) name, and no font file is read for
// them.
#include "ui/lookandfeel/EmbeddedFonts.h"

#include "support/GuiHarness.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace
{
using namespace OMBRIX::UI;

/** Watches the system's font folders (and every folder below them) for files being opened. */
class FontFileReads
{
public:
    FontFileReads() : fd (inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
    {
        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        for (const auto& root : { juce::File ("/usr/share/fonts"), juce::File ("/usr/local/share/fonts"), home.getChildFile (".fonts"),
                                  home.getChildFile (".local/share/fonts") })
        {
            if (! root.isDirectory())
                continue;
            watch (root);
            for (const auto& folder : root.findChildFiles (juce::File::findDirectories, true))
                watch (folder);
        }
    }

    ~FontFileReads()
    {
        if (fd >= 0)
            ::close (fd);
    }

    int getNumWatchedFolders() const noexcept { return watched; }

    /** The names of the files opened since the last call. */
    juce::StringArray take()
    {
        juce::StringArray names;
        alignas (inotify_event) char events[8192];
        for (ssize_t length; fd >= 0 && (length = ::read (fd, events, sizeof (events))) > 0;)
            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (events + at);
                if ((event->mask & IN_OPEN) != 0 && (event->mask & IN_ISDIR) == 0 && event->len > 0)
                    names.add (event->name);
                at += (ssize_t) (sizeof (inotify_event) + event->len);
            }
        return names;
    }

private:
    void watch (const juce::File& folder)
    {
        if (fd >= 0 && inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), IN_OPEN) >= 0)
            ++watched;
    }

    int fd;
    int watched = 0;

    JUCE_DECLARE_NON_COPYABLE (FontFileReads)
};

TEST (EmbeddedFonts, ResolvingAndMeasuringThemReadsNoFontFile)
{
    FontFileReads reads;
    if (reads.getNumWatchedFolders() == 0)
        GTEST_SKIP() << "no font folder to watch";

    // The watch sees a face read from disk: a system face resolved afresh opens its file.
    juce::Typeface::clearTypefaceCache();
    const auto systemFaces = juce::Font::findAllTypefaceNames();
    reads.take();
    if (systemFaces.isEmpty())
        GTEST_SKIP() << "no system face to prove the watch with";
    juce::ignoreUnused (juce::Font (systemFaces[0], 14.0f, juce::Font::plain).getStringWidthFloat ("Hello"));
    ASSERT_FALSE (reads.take().isEmpty()) << "the watch saw no read of " << systemFaces[0];

    const ScopedCanonicalMenuLook installed; // clears the face cache again
    CustomLookAndFeel custom (ThemeID::black);
    for (const auto* family : { "Rajdhani", "Orbitron", "Verdana" })
        for (const auto style : { juce::Font::plain, juce::Font::bold })
        {
            const juce::Font font (family, 14.0f, style);
            juce::ignoreUnused (font.getStringWidthFloat ("Hello 0123"), custom.getTypefaceForFont (font),
                                EmbeddedFonts::typefaceFor (font));
        }
    juce::ignoreUnused (CanonicalMenuLookAndFeel::instance().getPopupMenuFont().getStringWidthFloat ("MENU"));
    EXPECT_EQ (reads.take().joinIntoString (", "), "") << "font files read while our faces resolved";
}

TEST (EmbeddedFonts, FamiliesMapToTheirEmbeddedFaces)
{
    struct Case
    {
        const char* family;
        int style;
        const char* faceName;
        const char* faceStyle;
    };
    const Case cases[] { { "Rajdhani", juce::Font::plain, "Rajdhani", "Regular" },
                         { "Rajdhani", juce::Font::bold, "Rajdhani", "Bold" },
                         { "rajdhani", juce::Font::bold | juce::Font::italic, "Rajdhani", "Bold" },
                         { "Orbitron", juce::Font::plain, "Orbitron", "Regular" },
                         { "Orbitron", juce::Font::bold, "Orbitron", "Bold" },
                         { "Verdana", juce::Font::plain, "Rajdhani", "Regular" } };
    for (const auto& c : cases)
    {
        const auto face = EmbeddedFonts::typefaceFor (juce::Font (c.family, 14.0f, c.style));
        ASSERT_NE (face, nullptr) << c.family;
        EXPECT_EQ (face->getName(), c.faceName) << c.family;
        EXPECT_EQ (face->getStyle(), c.faceStyle) << c.family;
        EXPECT_EQ (face.get(), EmbeddedFonts::typefaceFor (juce::Font (c.family, 20.0f, c.style)).get()) << "loaded once";
    }
    EXPECT_EQ (EmbeddedFonts::typefaceFor (juce::Font ("DejaVu Sans", 14.0f, juce::Font::plain)), nullptr);
}

TEST (EmbeddedFonts, WhileTheMenuLookIsInstalledFontsMeasureTheEmbeddedFace)
{
    const ScopedCanonicalMenuLook installed;
    EXPECT_EQ (juce::Font::getFallbackFontName(), "DejaVu Sans");

    const juce::Font rajdhaniBold ("Rajdhani", 14.0f, juce::Font::bold);
    const auto embedded = EmbeddedFonts::typefaceFor (rajdhaniBold);
    EXPECT_EQ (rajdhaniBold.getTypefacePtr().get(), embedded.get()) << "resolved through the default look";

    // "Hello" at 14 px has the width of the embedded face, well short of DejaVu's.
    const auto width = juce::Font ("Rajdhani", 14.0f, juce::Font::plain).getStringWidthFloat ("Hello");
    const auto embeddedWidth = juce::Font (EmbeddedFonts::typefaceFor (juce::Font ("Rajdhani", 14.0f, juce::Font::plain)))
                                   .withHeight (14.0f)
                                   .getStringWidthFloat ("Hello");
    const auto dejaVuWidth = juce::Font ("DejaVu Sans", 14.0f, juce::Font::plain).getStringWidthFloat ("Hello");
    EXPECT_FLOAT_EQ (width, embeddedWidth);
    EXPECT_LT (width, dejaVuWidth * 0.85f);

    EXPECT_EQ (juce::Font ("Verdana", 14.0f, juce::Font::plain).getTypefacePtr()->getName(), "Rajdhani");
    EXPECT_EQ (juce::Font ("Orbitron", 14.0f, juce::Font::bold).getTypefacePtr()->getStyle(), "Bold");
}

TEST (EmbeddedFonts, EveryLookOfOursResolvesTheEmbeddedFaces)
{
    CustomLookAndFeel custom (ThemeID::black);
    const juce::Font font ("Rajdhani", 16.0f, juce::Font::plain);
    EXPECT_EQ (custom.getTypefaceForFont (font).get(), EmbeddedFonts::typefaceFor (font).get());
    EXPECT_EQ (CanonicalMenuLookAndFeel::instance().getTypefaceForFont (font).get(), EmbeddedFonts::typefaceFor (font).get());
    EXPECT_EQ (CanonicalMenuLookAndFeel::instance().getPopupMenuFont().getTypefaceName(), "Rajdhani");
}

TEST (ScopedCanonicalMenuLook, TheLastHolderResetsTheDefaultLook)
{
    auto& canonical = CanonicalMenuLookAndFeel::instance();
    const auto holdersBefore = ScopedCanonicalMenuLook::getNumHolders();
    {
        auto first = std::make_unique<ScopedCanonicalMenuLook>();
        auto second = std::make_unique<ScopedCanonicalMenuLook>();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical);
        EXPECT_EQ (ScopedCanonicalMenuLook::getNumHolders(), holdersBefore + 2);
        first.reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical) << "one holder is still alive";
    }
    EXPECT_EQ (ScopedCanonicalMenuLook::getNumHolders(), holdersBefore);
    if (holdersBefore == 0)
    {
        EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical);
    }
}
} // namespace

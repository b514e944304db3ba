// The legibility audit: every run of text the real editor draws, on every
// page and in every theme the editor applies, at scale 1, is read back from
// a recording renderer with the pixels it landed on. A run fails where its
// contrast with that ground is below 4.5:1 (3:1 for text of 18 px and more,
// for bold text of 14 px and more, and for a disabled control), where its
// font is below 9 px, or where its ink is cut off by the component that
// drew it. Text under later drawing, text at alpha 0 and text in a
// scrolled list (cut off by the list, not by its component) are left out.
//
// What the audit still finds is listed in legibility-known.txt beside this
// file (theme | view | text | rule, one finding a line): a finding not in the
// list fails, and so does a line of the list that no longer finds anything,
// so the list only shrinks as the pages are mended. OMBRIX_LEGIBILITY_REWRITE=1
// writes the list afresh from what the audit finds.
#include "ui/editor/EditorTestFixture.h"

#include "processor/forge/RdnaCoordinator.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/forge/ForgePanel.h"
#include "processor/state/PresetFolders.h"
#include "support/EditorViews.h"
#include "support/GraphicsRecorder.h"
#include "support/TextRunOwners.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include <map>

namespace
{
using namespace OMBRIX::Testing;
using Run = GraphicsRecorder::TextRun;

constexpr float kMinimumPixelHeight = 9.0f;

struct Finding
{
    juce::String where, text, why;
    juce::String key; ///< theme | view | text | rule: what the list of known findings names
};

juce::File knownFindingsFile()
{
    return juce::File (OMBRIX_LEGIBILITY_KNOWN_FILE);
}

bool isLarge (const Run& run)
{
    return run.pixelHeight >= 18.0f || (run.font.isBold() && run.pixelHeight >= 14.0f);
}

juce::String hex (juce::Colour c)
{
    return "#" + c.toDisplayString (false).toLowerCase();
}

/** What the audit finds in one painting of the root, at a display scale (2 as on a high-density
    screen, where the looks' cached layers and fonts are drawn at twice the pixels). */
std::vector<Finding> audit (juce::Component& root, const juce::String& where, int& runsChecked, juce::Image* painted = nullptr,
                            float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) root.getWidth() * scale), juce::roundToInt ((float) root.getHeight() * scale),
                       true, juce::SoftwareImageType());
    GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        g.addTransform (juce::AffineTransform::scale (scale));
        root.paintEntireComponent (g, true);
    }
    if (painted != nullptr)
        *painted = image;
    std::vector<Finding> findings;
    for (auto run : recorder.textRuns())
    {
        if (run.covered || run.colour.getAlpha() == 0 || run.text.trim().isEmpty())
            continue;
        // Sizes and places in the editor's own pixels, as at scale 1.
        run.bounds = run.bounds / scale;
        run.origin = (run.origin.toFloat() / scale).roundToInt();
        run.pixelHeight /= scale;
        ++runsChecked;
        const auto* owner = ownerOf (root, run);
        const bool enabled = owner->isEnabled();
        const auto needed = (! enabled || isLarge (run)) ? 3.0f : 4.5f;
        const auto place = where + " at (" + juce::String ((int) run.bounds.getX()) + "," + juce::String ((int) run.bounds.getY()) + ") in "
                           + pathOf (root, owner);
        const auto keyOf = [&] (const char* rule)
        { return where + " | " + run.text + " | " + rule; };
        if (run.contrast < needed)
            findings.push_back ({ place, run.text,
                                  "contrast " + juce::String (run.contrast, 2) + " < " + juce::String (needed, 1) + " (" + hex (run.colour)
                                      + (run.colour.getAlpha() < 255 ? " a" + juce::String (run.colour.getAlpha()) : juce::String())
                                      + " on " + hex (run.background) + ")",
                                  keyOf ("contrast") });
        if (run.pixelHeight < kMinimumPixelHeight - 0.01f)
            findings.push_back ({ place, run.text, "font " + juce::String (run.pixelHeight, 1) + " px < 9", keyOf ("size") });
        if (run.clipped && ! insideViewport (owner))
            findings.push_back ({ place, run.text, "cut off by its component", keyOf ("cut off") });
    }
    return findings;
}

class EditorLegibility : public EditorTest
{
protected:
    void SetUp() override
    {
        // The browser lists whatever the library holds: the audit reads an empty one, as a new
        // player's, whatever earlier tests of the process saved.
        for (const auto& folder : { ombrix::getUserPresetsFolder(), ombrix::getCommunityPresetsFolder(), ombrix::getPacksFolder() })
            folder.deleteRecursively();
        EditorTest::SetUp();
    }
};

TEST (LegibilityAudit, FailsOnAGreyLabelAndPassesItsReadableTwin)
{
    GuiHarness gui;
    struct Panel : juce::Component
    {
        juce::Colour text;
        juce::Colour againInRim; ///< transparent: no second pass
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff1c1d1f));
            g.setColour (text);
            g.setFont (12.0f);
            g.drawText ("CUTOFF", getLocalBounds(), juce::Justification::centred, false);
            if (againInRim.isTransparent())
                return;
            // As a cached layer does after blitting its text: paint again, clipped to the rim, where
            // the text lands no ink (here in another colour, which would show if it were read).
            juce::RectangleList<int> rim (getLocalBounds());
            rim.subtract (getLocalBounds().reduced (1));
            g.setColour (againInRim);
            if (g.reduceClipRegion (rim))
                g.drawText ("CUTOFF", getLocalBounds(), juce::Justification::centred, false);
        }
    };
    const struct
    {
        juce::uint32 text;
        float height;
        juce::uint32 againInRim;
        bool fails;
    } cases[] = {
        { 0xff2a2b2d, 30, 0, true },           // the grey slot number of the matrix cards
        { 0xff6a6b6d, 30, 0, true },           // greyer than 4.5:1
        { 0xffa0a2a6, 30, 0, false },          // readable
        { 0x00ffffff, 30, 0, false },          // hidden on purpose
        { 0xffa0a2a6, 5, 0, true },            // readable, but cut off by its own component
        { 0xffa0a2a6, 30, 0xff2a2b2d, false }, // readable; a grey pass that lands no ink is not read
        { 0xff6a6b6d, 30, 0xffa0a2a6, true },  // and that pass does not excuse a grey label
    };
    for (const auto& c : cases)
    {
        juce::Component root;
        Panel panel;
        panel.text = juce::Colour (c.text);
        panel.againInRim = juce::Colour (c.againInRim);
        root.setSize (100, 40);
        panel.setBounds (0, 0, 100, (int) c.height);
        root.addAndMakeVisible (panel);
        int runs = 0;
        const auto findings = audit (root, "fixture", runs);
        EXPECT_EQ (! findings.empty(), c.fails) << juce::String::toHexString ((int) c.text) << " " << c.height;
        for (const auto& f : findings)
            EXPECT_EQ (f.text, "CUTOFF");
    }
}

TEST_F (EditorLegibility, EveryPageReadsInEveryTheme)
{
    auto& e = openRealEditor();
    const struct
    {
        const char* name;
        std::function<void()> show;
    } views[] = {
        { "Synth", [&]
          { e.showPage (0); } },
        { "Filter", [&]
          { e.showPage (0); e.showFilterPage(); } },
        { "Matrix", [&]
          { e.closeFilterPage(); e.showPage (1); } },
        { "Arp", [&]
          { e.showPage (2); } },
        { "FX", [&]
          { e.showPage (3); } },
        { "Global", [&]
          { e.showPage (4); } },
        { "Forge", [&]
          { e.showPage (5); e.getForgePanel()->setForgeLiveView (false); } },
        { "Forge live", [&]
          {
              auto& coordinator = processor->getDiverUrorCoordinator();
              coordinator.selectEngine (processor->parameters.state, 0, "forge.classic_saw");
              coordinator.selectEngine (processor->parameters.state, 1, "hme");
              e.getForgePanel()->setForgeLiveView (true);
          } },
        { "Note DNA", [&]
          { e.getForgePanel()->setForgeLiveView (false); e.showPage (6); } },
        { "KORRIN", [&]
          {
              e.showPage (0);
              e.openKorrinOverlay();
              clearPrompts (e);
          } },
        // Each opening of a Zovodev panel shows the next starter prompt, scrolled as its caret left it:
        // the audit reads the panels with their prompts empty.
        { "Zovodev", [&]
          {
              e.setCompactGenesisEnabled (false);
              e.openGenesisPanel();
              clearPrompts (e);
          } },
        { "Zovodev compact", [&]
          {
              e.closeGenesisPanel();
              e.setCompactGenesisEnabled (true);
              e.openGenesisPanel();
              clearPrompts (e);
          } },
        { "Help", [&]
          {
              e.closeGenesisPanel();
              e.setCompactGenesisEnabled (false);
              e.setHelpMode (true);
              e.showHelp ("help.synth", e.getSynthPanel()->getHelpButton (0), {});
          } },
        { "Browser", [&]
          { e.setHelpMode (false); e.showPage (0); e.getPresetBrowser()->show(); } },
    };

    int runsChecked = 0, viewsChecked = 0;
    std::map<juce::String, int> failuresPerView;
    std::vector<Finding> findings;
    for (const auto& theme : OMBRIX::UI::getThemeRegistry())
    {
        if (theme.overlayOnly)
            continue; // an overlay skin: the editor never wears it as a theme
        e.applyTheme (theme.key, false);
        for (const auto& view : views)
        {
            view.show();
            GuiHarness::pump (350); // theme changes run their course
            ASSERT_TRUE (GuiHarness::pumpUntil ([&e]
                                                {
                                                    auto* browser = e.getPresetBrowser();
                                                    return ! browser->isVisible() || browser->getFadeAlpha() >= 1.0f; }))
                << "the browser's fade ends";
            for (const auto scale : { 1.0f, 2.0f })
            {
                juce::Image painted;
                const auto where = theme.displayName + " | " + view.name + (scale > 1.0f ? " @2x" : "");
                for (auto& f : audit (e, where, runsChecked, &painted, scale))
                {
                    ++failuresPerView[view.name];
                    findings.push_back (std::move (f));
                }
                if (&theme == &OMBRIX::UI::getThemeRegistry().front() && scale == 1.0f)
                    GuiHarness::save (painted, "legibility-" + juce::String (view.name).replaceCharacter (' ', '-').toLowerCase() + ".png");
                ++viewsChecked;
            }
        }
        // On a busy machine the fade's last step can come after the next page was shown, which then read
        // the browser's half-faded words over it.
        e.getPresetBrowser()->close();
        ASSERT_TRUE (GuiHarness::pumpUntil ([&e]
                                            { return ! e.getPresetBrowser()->isVisible(); }));
    }

    std::cout << "legibility audit: " << viewsChecked << " views, " << runsChecked << " runs checked, " << findings.size()
              << " findings\n";
    for (const auto& [view, count] : failuresPerView)
        std::cout << "  " << view << ": " << count << "\n";

    if (juce::SystemStats::getEnvironmentVariable ("OMBRIX_LEGIBILITY_REWRITE", {}) == "1")
    {
        juce::StringArray lines;
        for (const auto& f : findings)
            lines.add (f.key);
        lines.sort (false);
        ASSERT_TRUE (knownFindingsFile().replaceWithText (lines.joinIntoString ("\n") + "\n", false, false, "\n"));
        return;
    }

    // Each known line excuses one finding with its key.
    std::map<juce::String, int> known;
    juce::StringArray lines;
    lines.addLines (knownFindingsFile().loadFileAsString());
    for (const auto& line : lines)
        if (line.trim().isNotEmpty())
            ++known[line.trim()];
    for (const auto& f : findings)
    {
        auto found = known.find (f.key);
        if (found != known.end() && found->second > 0)
            --found->second;
        else
            ADD_FAILURE() << f.where << ": \"" << f.text << "\" " << f.why;
    }
    for (const auto& [key, left] : known)
        EXPECT_EQ (left, 0) << "mended, or moved: take it out of " << knownFindingsFile().getFileName() << ": " << key;
}
} // namespace

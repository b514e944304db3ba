// The editor's themes: resolving and trimming keys, the fallback for keys
// that name no base theme, what is stored, and every look of the tree
// following a theme change.
#include "ui/editor/EditorTestFixture.h"

#include "ui/controls/OmbrixKeyboard.h"
#include "support/ImageDifference.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using OMBRIX::UI::CustomLookAndFeel;
using OMBRIX::UI::findThemeByKey;
using OMBRIX::UI::ThemeID;

// Applies themes by key, by number, through the master strip and from stored settings, and checks
// where each choice ends up. Three things can differ and are compared: the key the editor reports
// as active, the key kept in the settings file, and the palettes its looks really hold. The second
// argument of applyTheme() decides whether the choice is meant to be stored. The settings file is
// shared by every editor, while the project's key lives in the processor's state and is consulted
// when an editor opens. The last tests compare two editors side by side, and cached painting with
// direct painting.
class EditorThemes : public EditorTest
{
};

// Every look set on a component of the tree that is one of ours.
std::vector<CustomLookAndFeel*> looksInTree (juce::Component& root)
{
    // Looks are listed once each, in the order the walk first meets them. Invisible children are
    // visited too, since getChildren() does not filter them.
    std::vector<CustomLookAndFeel*> looks;
    // A std::function, because the lambda calls itself by name; it captures itself by reference
    // and so must not outlive this call.
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        // A component without a look of its own reports the one it inherits, so the same look
        // turns up again and again and the search drops the repeats.
        if (auto* look = dynamic_cast<CustomLookAndFeel*> (&c.getLookAndFeel()))
            if (std::find (looks.begin(), looks.end(), look) == looks.end())
                looks.push_back (look);
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (root);
    return looks;
}

TEST_F (EditorThemes, StartupThemeSettingWinsOverTheProjectAndBlanksCountAsEmpty)
{
    // Absent and blank are separate cases here. In the third row the blank setting is trimmed to
    // nothing and the project's albino wins. In the last row an unknown key still counts as a
    // choice, so the result is the fallback black and not the default pro.
    const struct
    {
        const char* setting; // nullptr: absent
        const char* project; // nullptr: absent
        const char* expected;
    } cases[] = {
        { nullptr, nullptr, "ombrix.pro" },
        { "ombrix.cobalt", "ombrix.albino", "ombrix.cobalt" },
        { "   ", "ombrix.albino", "ombrix.albino" },
        { nullptr, " ", "ombrix.pro" },
        { "no.such.theme", nullptr, "ombrix.black" },
    };
    for (const auto& c : cases)
    {
        // Settings and project state both carry over from one case to the next, so both are wiped
        // before the case writes its own keys. This has to happen before the editor opens, which
        // is when they are read.
        getUiSettingsFile().clear();
        if (c.setting != nullptr)
            getUiSettingsFile().setValue ("uiThemeKey", c.setting);
        state().removeProperty ("uiThemeKey", nullptr);
        if (c.project != nullptr)
            state().setProperty ("uiThemeKey", c.project, nullptr);
        auto& e = openEditor();
        EXPECT_EQ (e.getActiveThemeKey(), c.expected) << (c.setting != nullptr ? c.setting : "-") << " / " << (c.project != nullptr ? c.project : "-");
        // Opening never stores a theme.
        EXPECT_EQ (getUiSettingsFile().getValue ("uiThemeKey", "absent"), c.setting != nullptr ? c.setting : "absent");
        // Closed before the next case changes the keys, so the next openEditor() starts from those
        // alone.
        editor.reset();
    }
}

TEST_F (EditorThemes, KeysAreTrimmedAndUnknownOrOverlayKeysFallBackWithoutBeingStored)
{
    auto& e = openEditor();
    CapturingLogger log;

    // The trimmed key is what gets stored, not the text with its spaces.
    e.applyTheme (" ombrix.cobalt ", true);
    EXPECT_EQ (e.getActiveThemeKey(), "ombrix.cobalt");
    EXPECT_EQ (getUiSettingsFile().getValue ("uiThemeKey"), "ombrix.cobalt");
    EXPECT_EQ (e.getCustomLookAndFeel()->getBasePalette().background, findThemeByKey ("ombrix.cobalt")->basePalette.background);
    EXPECT_TRUE (log.lines.isEmpty());

    // A known skin, but not a base theme, so it is treated like an unknown key: the editor shows
    // black while cobalt stays stored, and the next editor would open in cobalt again. Two lines
    // are logged, first for the fallback and then for the skipped storing.
    e.applyTheme ("etched.shield", true);
    EXPECT_EQ (e.getActiveThemeKey(), "ombrix.black");
    EXPECT_EQ (getUiSettingsFile().getValue ("uiThemeKey"), "ombrix.cobalt"); // untouched
    EXPECT_EQ (log.lines, juce::StringArray ({ "Unknown or non-base theme key; using Ombrix Black without persisting fallback: etched.shield",
                                               "Skipped persisting unavailable theme selection: etched.shield" }));

    // Emptied so that the check after the blank key sees just what that call logs.
    log.lines.clear();
    e.applyTheme ("   ", true); // blank: black, a resolved choice, stored
    EXPECT_EQ (e.getActiveThemeKey(), "ombrix.black");
    EXPECT_EQ (getUiSettingsFile().getValue ("uiThemeKey"), "ombrix.black");
    EXPECT_TRUE (log.lines.isEmpty());

    // The active key takes the registered spelling, not the capitals passed in.
    e.applyTheme ("OMBRIX.ALBINO", false); // case-blind, and not stored without persisting
    EXPECT_EQ (e.getActiveThemeKey(), "ombrix.albino");
    EXPECT_EQ (getUiSettingsFile().getValue ("uiThemeKey"), "ombrix.black");
}

TEST_F (EditorThemes, ThemeNumbersPickTheFirstListedBaseTheme)
{
    auto& e = openEditor();
    e.applyThemeById (ThemeID::legacyBlack); // 2 reads as 0
    EXPECT_EQ (e.getActiveThemeKey(), "ombrix.black");
    EXPECT_EQ (getUiSettingsFile().getValue ("uiThemeKey"), "ombrix.black");
    // Storing cobalt in between also makes the next check meaningful: black can then not be left
    // over from the first call.
    e.applyThemeById (ThemeID::cobalt);
    EXPECT_EQ (e.getActiveThemeKey(), "ombrix.cobalt");
    EXPECT_EQ (getUiSettingsFile().getValue ("uiThemeKey"), "ombrix.cobalt");
    // A number that no listed theme has gives black, and here black is stored. That differs from
    // an unknown key, which leaves the stored choice alone.
    e.applyThemeById ((ThemeID) 42);
    EXPECT_EQ (e.getActiveThemeKey(), "ombrix.black");
    EXPECT_EQ (getUiSettingsFile().getValue ("uiThemeKey"), "ombrix.black");
}

TEST_F (EditorThemes, AThemeReachesEveryLookOfTheTreeAndTheHiddenChildren)
{
    auto& e = openEditor();
    const auto albino = findThemeByKey ("ombrix.albino")->basePalette.background;
    e.applyTheme ("ombrix.albino", true);

    const auto looks = looksInTree (e);
    // Guards the loop below, which would pass without checking anything on an empty list.
    EXPECT_GE (looks.size(), 2u); // the editor's own and the Global page's oversampling look
    for (auto* look : looks)
        EXPECT_EQ (look->getBasePalette().background, albino);
    // Checked by name, because a look kept for menus need not be set on any component and the walk
    // over the tree could miss it.
    EXPECT_EQ (e.getMasterReactor()->getMenuLookAndFeel().getBasePalette().background, albino);
    EXPECT_EQ (e.getMasterReactor()->getThemeKey(), "ombrix.albino");
    EXPECT_EQ (e.getHeader()->getCurrentTheme().key, "ombrix.albino");
    // This instance is shared by the whole process, not owned by the editor, and still has to
    // follow.
    EXPECT_EQ (OMBRIX::UI::CanonicalMenuLookAndFeel::instance().getBasePalette().background, albino);
    // The addresses are compared: starting from a child, the lookup has to arrive at this editor's
    // own menu look and not at the shared one.
    EXPECT_EQ (&OMBRIX::UI::menuLookFor (e.getSynthPanel()), &e.getMenuLook());
    EXPECT_EQ (e.getMenuLook().getBasePalette().background, albino);
    // Hidden ones too: the Note DNA page and the browser carry the theme when they are next shown.
    EXPECT_FALSE (e.getNoteDnaPanel()->isVisible());
    EXPECT_EQ (e.getNoteDnaPanel()->getThemeKey(), "ombrix.albino");
    EXPECT_FALSE (e.getPresetBrowser()->isVisible());
    EXPECT_EQ (e.getPresetBrowser()->getPalette().surface.panel, e.getCustomLookAndFeel()->getSkinPalette().surface.panel);
    // Reads a painted pixel, so the theme is shown to reach the screen and not just the palettes.
    EXPECT_TRUE (pixelIs (GuiHarness::snapshot (e), 2, 42, albino));
}

TEST_F (EditorThemes, ThemeChosenInTheMasterStripComesBackInTheNextEditor)
{
    // Goes through the strip as a user's choice does, so the editor has to hear of it and store it
    // without a call to applyTheme() here.
    openEditor().getMasterReactor()->selectTheme ("ombrix.cobalt");
    // With the first editor gone, the next one can learn of cobalt just from what was kept outside
    // it.
    editor.reset();
    EXPECT_EQ (openEditor().getActiveThemeKey(), "ombrix.cobalt");
    // An overlay skin is not a base theme: the strip reports nothing.
    editor->getMasterReactor()->selectTheme ("etched.shield");
    EXPECT_EQ (editor->getActiveThemeKey(), "ombrix.cobalt");
}

TEST_F (EditorThemes, TwoEditorsInTwoThemesEachOwnTheirMenus)
{
    auto& first = openEditor();
    // Neither theme is stored, so the two editors differ by what they hold themselves.
    first.applyTheme ("ombrix.albino", false);
    // Declared before the second editor, which refers to it and therefore has to be destroyed
    // first.
    TarnwickAudioProcessor otherProcessor;
    TarnwickAudioProcessorEditor second (otherProcessor, spies);
    second.applyTheme ("ombrix.cobalt", false);

    // The same kind of child is asked in both editors. Each must lead to its own editor's look,
    // whichever editor was opened or themed last.
    EXPECT_EQ (&OMBRIX::UI::menuLookFor (first.getKeyboard()), &first.getMenuLook());
    EXPECT_EQ (&OMBRIX::UI::menuLookFor (second.getKeyboard()), &second.getMenuLook());
    EXPECT_EQ (first.getMenuLook().getBasePalette().background, findThemeByKey ("ombrix.albino")->basePalette.background);
    EXPECT_EQ (second.getMenuLook().getBasePalette().background, findThemeByKey ("ombrix.cobalt")->basePalette.background);
    // Theming the second editor must leave the first one's look as it was.
    EXPECT_EQ (first.getCustomLookAndFeel()->getBasePalette().background, findThemeByKey ("ombrix.albino")->basePalette.background);
}
TEST_F (EditorThemes, EveryThemeDrawsTheFurnitureFromItsCachedLayersAsItDrawsItDirectly)
{
    // The strip and the macro column paint what rests from cached layers, drawn at their own
    // origins. Where the editor places them (x = 1245 and 1078) the position's float rounding
    // moves a few anti-aliased edge pixels of the strip's rounded border and hexagons (by up to
    // 4 levels) and of the orbs (by 1); the rest of each is exact, in every theme.
    TarnwickAudioProcessorEditor ed (*processor); // the pieces themselves, not spies
    auto* strip = ed.getMasterReactor();
    auto* column = ed.getMacroOverlay();
    ASSERT_NE (strip, nullptr);
    ASSERT_NE (column, nullptr);
    const auto frame = [&ed] (float scale)
    { return ed.createComponentSnapshot (ed.getLocalBounds(), true, scale); };
    // Scales the component's bounds to image pixels, rounding outwards so that no edge pixel is
    // lost: x = 1245 becomes 2490 at scale 2. A clipped image shares its pixels with the whole
    // frame, so the copy makes it independent.
    const auto region = [] (const juce::Image& image, juce::Rectangle<int> bounds, float scale)
    { return image.getClippedImage ((bounds.toFloat() * scale).getSmallestIntegerContainer()).createCopy(); };
    for (const auto& theme : OMBRIX::UI::getListedThemes())
    {
        ed.applyTheme (theme.key, false);
        for (const auto scale : { 1.0f, 2.0f })
        {
            const auto what = theme.key + " at scale " + juce::String (scale);
            // Two frames are thrown away so that the layers are built and at rest. The third is
            // the one compared, and the strip's layer then confirms that it was copied and not
            // redrawn.
            frame (scale);
            frame (scale);
            const auto cached = frame (scale);
            EXPECT_TRUE (strip->getBackdropLayer().lastPaintWasBlit()) << what;
            // Cleared after the cached frame is taken, so the next frame has nothing to copy and
            // must draw both pieces directly.
            strip->getBackdropLayer().clear();
            column->getPanelLayer().clear();
            const auto direct = frame (scale);

            // Two limits apply together: how far a pixel may be off, and how many may be off. A
            // faint shift over a whole area would meet the first and fail the second.
            const auto columnDifference = compareImages (region (direct, column->getBounds(), scale), region (cached, column->getBounds(), scale));
            EXPECT_LE (columnDifference.largest, 1) << what << ", the column: " << columnDifference.describe();
            EXPECT_LT (columnDifference.differing, 120) << what << ", the column: " << columnDifference.describe();
            const auto stripDifference = compareImages (region (direct, strip->getBounds(), scale), region (cached, strip->getBounds(), scale));
            EXPECT_LE (stripDifference.largest, 4) << what << ", the strip: " << stripDifference.describe();
            EXPECT_LT (stripDifference.differing, 120) << what << ", the strip: " << stripDifference.describe();
            // A differing pixel outside both regions would raise the total above the sum. If the
            // column had 30 and the strip 50, the whole frame must have exactly 80. This also
            // relies on the two regions not overlapping, or shared pixels would count twice.
            const auto all = compareImages (direct, cached);
            EXPECT_EQ (all.differing, columnDifference.differing + stripDifference.differing) << what << ": nothing else differs";
        }
    }
}
} // namespace

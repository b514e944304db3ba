// The preset browser overlay on the real preset manager and a temporary
// library: its frame and fade, input through the window's peer, loading
// with the double activation, the sources and their rows, the overwrite
// confirmation and the share package export.
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "support/GuiHarness.h"
#include "ui/presetbrowser/SharePackageExport.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace ombrix;
using OMBRIX::Testing::GuiHarness;

namespace
{
using Rect = juce::Rectangle<int>;

// Fixture for the overlay tests. It puts a hidden 1000 by 700 overlay over the processor's own
// preset manager, with three emptied preset folders behind it. A test writes preset files, calls
// rescan so that the index and the list take them in, and then reads rows back by name. Fades run
// either on the real timer, with the message loop pumped, or by hand after stopTimer.
class PresetBrowserOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Emptied before each test, so presets written by an earlier one cannot turn up in the
        // rows, and recreated because the helpers write straight into these folders.
        for (const auto& folder : { getUserPresetsFolder(), getCommunityPresetsFolder(), getPacksFolder() })
        {
            folder.deleteRecursively();
            folder.createDirectory();
        }
        // The processor and its manager were built before SetUp ran, so any scan they began has to
        // end before a test starts writing files.
        settle();
        parent.setSize (1000, 700);
        // addChildComponent leaves the overlay hidden; it becomes visible through show(), which
        // the tests call themselves.
        parent.addChildComponent (*overlay);
        overlay->setBounds (parent.getLocalBounds());
    }

    void TearDown() override
    {
        // An alert that a failed assertion left open is closed while the overlay that raised it
        // still exists.
        GuiHarness::dismissAlerts();
        overlay.reset();
    }

    // A fatal assertion returns only from the function it stands in, so a timeout here marks the
    // test as failed but the caller still runs on.
    void settle() { ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager.getIndex())); }

    // Writes the file, and a side car when JSON is given, then returns the metadata read back
    // under the requested name. The index is not told: the preset has no row until rescan() has
    // run.
    PresetInfo writeUserPreset (const juce::String& name, const juce::String& json = {})
    {
        const auto file = OMBRIX::Testing::writeTestPreset (getUserPresetsFolder(), name);
        if (json.isNotEmpty())
            OMBRIX::Testing::writeTestSideCar (file, json);
        auto info = readPresetMetadata (file);
        info.name = name;
        return info;
    }

    // Rescans the User source alone and waits for the result, so a caller can read the rows
    // straight afterwards.
    void rescan()
    {
        manager.getIndex().rescanSource (PresetSourceType::User, "User");
        settle();
    }

    // Names come in list order, so comparing the array checks the sorting as well as the contents.
    juce::StringArray rowNames()
    {
        juce::StringArray names;
        for (const auto& row : overlay->getPresetList().getRows())
            names.add (row.name);
        return names;
    }

    // Looks only in the rows now listed, so the right source must be selected first. The reference
    // points into the list, which is why tests that alter a record copy it. An unknown name fails
    // the test without stopping it and yields an empty record.
    const PresetInfo& row (const juce::String& name)
    {
        for (const auto& r : overlay->getPresetList().getRows())
            if (r.name == name)
                return r;
        ADD_FAILURE() << "no row " << name;
        static PresetInfo none;
        return none;
    }

    // Lets the real timer run the fade, pumping messages until the overlay is fully opaque.
    void openAndSettle()
    {
        overlay->show();
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return overlay->getFadeAlpha() >= 1.0f; }));
    }

    // The order of these members matters: the manager reference is taken from the processor and
    // the overlay is built on the manager. Destruction runs backwards, so the harness outlives
    // everything declared below it.
    GuiHarness harness;
    TarnwickAudioProcessor processor;
    PresetManager& manager = processor.getPresetManager();
    juce::Component parent;
    std::unique_ptr<PresetBrowserOverlay> overlay = std::make_unique<PresetBrowserOverlay> (manager);
};

// A white parent, so the margin shows the scrim's strength.
struct WhiteParent : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
};
} // namespace

TEST_F (PresetBrowserOverlayTest, TheFrameLaysOutThePanelThePanesAndTheCloseButton)
{
    overlay->resized();
    const auto& l = overlay->getLayout();
    EXPECT_EQ (l.panel, Rect (40, 40, 920, 620));
    EXPECT_FALSE (l.compact);
    EXPECT_EQ (overlay->getCloseButton().getBounds(), Rect (913, 54, 30, 30));
    EXPECT_EQ (overlay->getCloseButton().getButtonText(), "X");
    const auto rail = overlay->getSourceRail().getBounds(), list = overlay->getPresetList().getBounds(),
               details = overlay->getPresetDetails().getBounds();
    // The panes fill the 920 px panel exactly: 12 margin, 196 rail, 10 gap, 394 list, 10 gap, 286
    // details, 12 margin. A change to one width has to be taken up by another.
    EXPECT_EQ (std::make_pair (rail.getX(), rail.getWidth()), std::make_pair (52, 196));
    EXPECT_EQ (std::make_pair (list.getX(), list.getWidth()), std::make_pair (258, 394));
    EXPECT_EQ (std::make_pair (details.getX(), details.getWidth()), std::make_pair (662, 286));
    EXPECT_EQ (rail.getY(), overlay->getTopBar().getBottom());
    EXPECT_EQ (rail.getBottom(), 660 - 12);
    // Measured from the panel at 40 to 960: the line lies 58 px below its top and stops 14 px
    // short of each side.
    EXPECT_EQ (std::make_tuple (l.hairlineY, l.hairlineX0, l.hairlineX1), std::make_tuple (98, 54, 946));
    for (auto* button : overlay->getSourceRail().getButtons())
        EXPECT_EQ (button->isVisible(), overlay->getSourceRail().getSourceOf (*button) != PresetSourceType::OnlineCatalog)
            << "no Community without an online service";
    for (const auto& [area, label] : overlay->getSourceRail().getSectionHeaders())
        EXPECT_NE (label, "ONLINE");

    // One pixel lower than the default panel. At 920 by 620 the layout is full size, at 619 high
    // it turns compact, and the list, top bar and rail must all be told.
    overlay->setCardArea ({ 40, 40, 920, 619 });
    EXPECT_TRUE (overlay->getLayout().compact);
    EXPECT_TRUE (overlay->getPresetList().compact && overlay->getTopBar().compact && overlay->getSourceRail().compact);
    EXPECT_EQ (overlay->getSourceRail().getWidth(), 168);
    EXPECT_EQ (overlay->getPresetDetails().getWidth(), 252);
    EXPECT_EQ (overlay->getLayout().hairlineY, 40 + 46);
    EXPECT_EQ (overlay->getCloseButton().getY(), 48);

    // Clipped to the overlay; wholly outside falls back to the 40 px inset; a narrow panel gives the rail all.
    overlay->setCardArea ({ 900, 600, 400, 400 });
    EXPECT_EQ (overlay->getPanelBounds(), Rect (900, 600, 100, 100));
    overlay->setCardArea ({ 1200, 800, 100, 100 });
    EXPECT_EQ (overlay->getPanelBounds(), Rect (40, 40, 920, 620));
    // Calls the layout function directly, without an overlay. Of 150 px the rail gets 130 after
    // the side margins, and the list and details end at zero width instead of going negative.
    const auto narrow = layOutBrowserOverlay ({ 0, 0, 1000, 700 }, { 100, 100, 150, 600 }, [] (int)
                                              { return 40; });
    EXPECT_EQ (narrow.rail.getWidth(), 150 - 20);
    EXPECT_EQ (narrow.list.getWidth(), 0);
    EXPECT_EQ (narrow.details.getWidth(), 0);
}

TEST_F (PresetBrowserOverlayTest, AnEmptyUserListOpensOnTheFactorySoundsAndAUserPresetKeepsUser)
{
    ASSERT_EQ (overlay->getQuery().source, PresetSourceType::User);
    overlay->show();
    EXPECT_EQ (overlay->getQuery().source, PresetSourceType::Factory) << "a new player's User list is empty";
    EXPECT_EQ (overlay->getQuery().packKey, "FactoryCore");
    overlay->close();

    // The first show moved the query to Factory, so the test selects User again before it checks
    // that a filled list stays put.
    overlay->handleSourceSelected (PresetSourceType::User, "User");
    writeUserPreset ("Mine");
    rescan();
    overlay->show();
    EXPECT_EQ (overlay->getQuery().source, PresetSourceType::User) << "with a User preset the browser stays where it was";
}

TEST_F (PresetBrowserOverlayTest, TheMarginFadesToTheScrimAndSnapsOnThe18thTickWhileThePanelIsOpaqueFromTheFirst)
{
    // Declared in the test, so it is destroyed before TearDown resets the overlay. A JUCE parent
    // detaches its children without deleting them, so the fixture's unique_ptr keeps ownership.
    WhiteParent white;
    white.setSize (1000, 700);
    parent.removeChildComponent (overlay.get());
    white.addChildComponent (*overlay);
    overlay->setBounds (white.getLocalBounds());

    overlay->show();
    overlay->stopTimer(); // the ticks below are the fade's, one by one, each at the timer's rate
    std::vector<juce::Image> frames;
    // With steps of 16 ms, 17 ticks make 272 ms, which passes the 260 ms the curve needs to come
    // within 0.01 of its end, and the 18th snaps to exactly 1. The check at the top of each pass
    // proves that no earlier tick gets there.
    for (int tick = 1; tick <= 18; ++tick)
    {
        EXPECT_EQ (overlay->getFadeAlpha() >= 1.0f, false) << "before tick " << tick;
        overlay->advanceFade (PresetBrowserOverlay::kFadeStepMs);
        frames.push_back (GuiHarness::snapshot (white));
    }
    EXPECT_EQ (overlay->getFadeAlpha(), 1.0f);
    GuiHarness::save (frames.back(), "browser-fade.png");

    // A point in the 40 px margin. White is 255 and 0x57 is 87, so the settled scrim lets about a
    // third of the parent's brightness through.
    EXPECT_TRUE (OMBRIX::Testing::pixelIs (frames.back(), 15, 15, juce::Colour (0xff575757), 3));
    // Index 16 holds tick 17, as the frames count from zero. With no tolerance, even a one-step
    // difference in a channel shows that the fade is still moving.
    EXPECT_FALSE (OMBRIX::Testing::pixelIs (frames[16], 15, 15, juce::Colour (0xff575757), 0)) << "tick 17 is not settled";
    // The settled frame is the reference for the panel's colour, so the check does not depend on
    // the theme's values.
    const auto panelPixel = frames.back().getPixelAt (450, 400);
    EXPECT_TRUE (OMBRIX::Testing::pixelIs (frames.front(), 450, 400, panelPixel, 8)) << "the panel is drawn whole on tick 1";

    // The fade-out hides on its 18th tick and then reports the close.
    int closed = 0;
    overlay->onClosed = [&closed]
    { ++closed; };
    overlay->close();
    // Stopped again after close(), so that only the ticks fed in below move the fade and can be
    // counted.
    overlay->stopTimer();
    for (int tick = 1; tick < 18; ++tick)
        overlay->advanceFade (PresetBrowserOverlay::kFadeStepMs);
    EXPECT_TRUE (overlay->isVisible());
    overlay->advanceFade (PresetBrowserOverlay::kFadeStepMs);
    EXPECT_FALSE (overlay->isVisible());
    EXPECT_EQ (closed, 1);
}

TEST_F (PresetBrowserOverlayTest, TheFadeKeepsItsTimeWhenTheStepsComeLateAndReportsWhenItCoversTheEditor)
{
    // Keeps every report in order, so a repeated or missing call shows up as well as a wrong
    // value.
    std::vector<bool> covers;
    overlay->onCoverChanged = [&covers] (bool c)
    { covers.push_back (c); };
    int closed = 0;
    overlay->onClosed = [&closed]
    { ++closed; };

    // A message thread slowed by what paints beneath fires the 16 ms timer late: each step counts the
    // time it stood for, so both fades end about 0.3 s after they began, however long a step takes.
    for (const double stepMs : { 16.0, 33.0, 50.0, 90.0 })
    {
        SCOPED_TRACE (stepMs);
        covers.clear();
        overlay->show();
        overlay->stopTimer();
        double fadeInMs = 0.0;
        // The 2000 ms limit ends the loop if the fade gets stuck, so the test fails on the bound
        // below instead of hanging.
        while (overlay->getFadeAlpha() < 1.0f && fadeInMs < 2000.0)
        {
            EXPECT_TRUE (covers.empty()) << "not covering while the editor still shows through";
            overlay->advanceFade (stepMs);
            fadeInMs += stepMs;
        }
        // 0.26 s to come within 0.01 of the end, then the step that snaps; each late by at most a step.
        EXPECT_LE (fadeInMs, 260.0 + 2.0 * stepMs) << "the fade-in";
        EXPECT_EQ (covers, std::vector<bool> { true }) << "covering once faded in";
        EXPECT_TRUE (overlay->coversEditor());

        // The close count runs on through all passes while covers is cleared for each, so it is
        // compared with its value before this close.
        const auto closedBefore = closed;
        overlay->close();
        overlay->stopTimer();
        // Checked before any step is fed in: close() itself has to report the change, since the
        // editor shows through again from the first step of the fade-out.
        EXPECT_EQ (covers, (std::vector<bool> { true, false })) << "uncovered as the fade-out starts";
        double fadeOutMs = 0.0;
        while (overlay->isVisible() && fadeOutMs < 2000.0)
        {
            overlay->advanceFade (stepMs);
            fadeOutMs += stepMs;
        }
        EXPECT_LE (fadeOutMs, 260.0 + 2.0 * stepMs) << "the fade-out";
        EXPECT_GE (fadeOutMs, 250.0) << "a fade, not a cut";
        EXPECT_EQ (closed, closedBefore + 1);
    }

    // Hidden by any other means, the browser covers nothing.
    overlay->show();
    overlay->stopTimer();
    while (overlay->getFadeAlpha() < 1.0f)
        overlay->advanceFade (16.0);
    ASSERT_TRUE (overlay->coversEditor());
    // Bypasses close() and its fade, so the overlay has to notice the visibility change itself and
    // still report that it no longer covers the editor.
    overlay->setVisible (false);
    EXPECT_FALSE (overlay->coversEditor());
    EXPECT_FALSE (covers.back());
}

TEST_F (PresetBrowserOverlayTest, AMarginClickAndEscapeCloseThroughThePeerButThePanelAndShiftEscapeDoNot)
{
    // Clicks and keys go through the window's peer, so the parent must be in a shown window before
    // any are sent.
    harness.show (parent);
    openAndSettle();

    const auto rail = overlay->getSourceRail().getBounds();
    // The rail ends at 248 and the list begins at 258, so this lands at 252, in the gap between
    // them.
    harness.click (*overlay, { (float) rail.getRight() + 4.0f, (float) rail.getCentreY() });
    EXPECT_TRUE (overlay->isOpen()) << "the panel's background between the panes";

    // The result tells whether the key was consumed. Shift+Escape must come back unhandled as well
    // as leave the browser open.
    EXPECT_FALSE (harness.keyPress (*overlay, juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (overlay->isOpen());
    EXPECT_TRUE (harness.keyPress (*overlay, juce::KeyPress (juce::KeyPress::escapeKey)));
    // isOpen() drops as soon as closing begins, while isVisible() stays true until the fade-out
    // ends. The wait below lets each way of closing start from a fully hidden overlay.
    EXPECT_FALSE (overlay->isOpen());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! overlay->isVisible(); }));

    openAndSettle();
    harness.click (*overlay, { 20.0f, 20.0f });
    EXPECT_FALSE (overlay->isOpen());
    // The point is inside the panel, which is still being painted at this moment; failing the hit
    // test lets clicks pass to what lies beneath.
    EXPECT_FALSE (overlay->hitTest (500, 300)) << "a browser on its way out takes no clicks";
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! overlay->isVisible(); }));

    openAndSettle();
    harness.click (overlay->getCloseButton(), { 15.0f, 15.0f });
    EXPECT_FALSE (overlay->isOpen());
}

TEST_F (PresetBrowserOverlayTest, ARowClickLoadsAndStaysOpenAndARepeatWithin750msClosesWithoutReloading)
{
    writeUserPreset ("Alpha");
    writeUserPreset ("Beta");
    rescan();
    ASSERT_EQ (rowNames(), juce::StringArray ({ "Alpha", "Beta" }));

    double now = 1000.0;
    // Replaces the overlay's clock with a variable, so the interval between click and repeat is
    // exact and no real waiting is involved.
    overlay->clockMs = [&now]
    { return now; };
    int loads = 0;
    overlay->onPresetLoaded = [&loads]
    { ++loads; };

    struct Case
    {
        double later;
        bool reloads;
    };
    // The limit is inclusive: a repeat 750 ms after the load only closes, and at 751 ms it loads
    // again before closing.
    for (const auto& c : { Case { 500.0, false }, Case { 750.0, false }, Case { 751.0, true } })
    {
        SCOPED_TRACE (c.later);
        openAndSettle();
        loads = 0;
        // The clock goes back to 1000, so later passes click a preset already loaded at that same
        // clock time. A plain click must load it regardless.
        now = 1000.0;
        overlay->getPresetList().onPresetClicked (row ("Alpha"));
        EXPECT_EQ (loads, 1);
        EXPECT_EQ (manager.getCurrentPresetName(), "Alpha");
        EXPECT_TRUE (overlay->isOpen());
        EXPECT_TRUE (manager.hasNavigation());

        now += c.later;
        overlay->getPresetList().onPresetActivated (row ("Alpha"));
        EXPECT_EQ (loads, c.reloads ? 2 : 1);
        EXPECT_FALSE (overlay->isOpen());
        EXPECT_FALSE (manager.hasNavigation()) << "closing ends the browser's navigation";
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return ! overlay->isVisible(); }));
    }
}

TEST_F (PresetBrowserOverlayTest, ALoadFailureKeepsTheBrowserOpenAndShowsTheManagersSentenceInTheDetails)
{
    writeUserPreset ("Broken");
    rescan();
    openAndSettle();
    // A copy of the row taken before the file is spoiled. The record was scanned from a good file,
    // so the failure comes up only when the preset is loaded.
    const auto broken = row ("Broken");
    broken.file.replaceWithText ("not a preset");

    // The details must be showing this preset before the load is tried, as the failure text is
    // looked for in their notice.
    overlay->getPresetDetails().setPreset (broken);
    EXPECT_FALSE (overlay->loadPresetWithValidation (broken, true));
    EXPECT_TRUE (overlay->isOpen());
    EXPECT_TRUE (manager.getLastLoadError().isNotEmpty());
    EXPECT_EQ (overlay->getPresetDetails().getNotice(), manager.getLastLoadError());

    // Records the browser refuses itself never reach the manager.
    auto missing = broken;
    missing.file = getUserPresetsFolder().getChildFile ("Gone.obxpreset");
    auto invalid = broken;
    invalid.validationState = PresetValidationState::Invalid;
    for (const auto& refused : { missing, invalid })
        EXPECT_FALSE (overlay->loadPresetWithValidation (refused, false));
}

TEST_F (PresetBrowserOverlayTest, ANewUserFirstSeesTheFactorySoundsAndAUserWithPresetsTheirOwn)
{
    ASSERT_EQ (overlay->getQuery().source, PresetSourceType::User);
    openAndSettle();
    EXPECT_EQ (overlay->getQuery().source, PresetSourceType::Factory);
    EXPECT_FALSE (rowNames().isEmpty());

    // Tapping AMBIENT, then FM instead, lists factory sounds of that genre or engine.
    for (const auto& [label, list] : { std::pair<juce::String, int> { "Ambient", 1 }, { "FM", 3 } })
    {
        for (auto* chip : overlay->getTopBar().getChips())
            if (chip->getToggleState() || chip->label == label)
                chip->triggerClick();
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return overlay->getQuery().tags.allTags() == juce::StringArray (label); }));
        const auto& rows = overlay->getPresetList().getRows();
        EXPECT_GE (rows.size(), 3u) << label;
        for (const auto& r : rows)
        {
            const auto& tags = list == 1 ? r.descriptors.genre : r.descriptors.engine;
            EXPECT_TRUE (tags.contains (label, true)) << r.name << " listed under " << label;
        }
    }

    // Someone with presets of their own opens on them.
    writeUserPreset ("Alpha");
    rescan();
    // A second overlay, because the first has already moved to Factory. A new one begins on User
    // and now finds a preset there.
    auto other = std::make_unique<PresetBrowserOverlay> (manager);
    parent.addChildComponent (*other);
    other->show();
    EXPECT_EQ (other->getQuery().source, PresetSourceType::User);
}

TEST_F (PresetBrowserOverlayTest, ANewSourceStartsUnsearchedUnfilteredSortedByNameWithEmptyDetails)
{
    writeUserPreset ("Alpha");
    rescan();
    auto& bar = overlay->getTopBar();
    overlay->getPresetDetails().setPreset (row ("Alpha"));
    // The query follows the text with a delay, so the test waits for it before going on.
    bar.getSearchField().setText ("alp", true);
    EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return overlay->getQuery().searchText == "alp"; }));
    // The box counts its ids from 1 and the query counts from 0, so id 3 gives sort 2, and the
    // reset further down gives id 1 and sort 0.
    bar.getSortBox().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (overlay->getQuery().sort, 2);
    ASSERT_FALSE (bar.getChips().isEmpty());
    bar.getChips()[0]->triggerClick();
    GuiHarness::pump (30);
    EXPECT_FALSE (overlay->getQuery().tags.allTags().isEmpty());

    // Nothing is pumped after this call, so the controls, the details and the query must all be
    // reset by the time it returns.
    overlay->handleSourceSelected (PresetSourceType::Factory, "FactoryCore");
    EXPECT_TRUE (bar.getSearchField().getText().isEmpty());
    EXPECT_EQ (bar.getSortBox().getSelectedId(), 1);
    EXPECT_TRUE (bar.getSelectedTags().allTags().isEmpty());
    EXPECT_FALSE (overlay->getPresetDetails().hasPreset());
    EXPECT_TRUE (overlay->getQuery().searchText.isEmpty() && overlay->getQuery().tags.allTags().isEmpty());
    EXPECT_EQ (overlay->getQuery().sort, 0);
    EXPECT_FALSE (overlay->getQuery().allSources);
    // Favourites are gathered across all sources, unlike Factory just above, which lists its own.
    overlay->handleSourceSelected (PresetSourceType::Favorites, {});
    EXPECT_TRUE (overlay->getQuery().allSources);
}

TEST_F (PresetBrowserOverlayTest, FavouritesRecentsAndInstalledListTheirOwnRows)
{
    writeUserPreset ("Alpha", R"({"name": "Alpha", "favorite": true, "tags": {"type": ["bass"]}})");
    writeUserPreset ("Beta");
    writeUserPreset ("Gamma");
    rescan();

    overlay->handleSourceSelected (PresetSourceType::Favorites, {});
    ASSERT_EQ (rowNames(), juce::StringArray ({ "Alpha" }));
    overlay->getPresetList().onFavouriteToggled (row ("Alpha"));
    settle();
    EXPECT_TRUE (rowNames().isEmpty()) << "the unfavourited row drops out";

    // row() searches the listed rows, so the User source has to be back before Gamma and Beta can
    // be found.
    overlay->handleSourceSelected (PresetSourceType::User, "User");
    // Gamma is loaded before Beta, the reverse of the expected order, so the result cannot come
    // from load order.
    ASSERT_TRUE (manager.loadPreset (row ("Gamma"), A));
    ASSERT_TRUE (manager.loadPreset (row ("Beta"), A));
    overlay->handleSourceSelected (PresetSourceType::Recents, {});
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Beta", "Gamma" })) << "newest first";

    overlay->handleSourceSelected (PresetSourceType::Installed, {});
    EXPECT_TRUE (rowNames().isEmpty());
    EXPECT_TRUE (overlay->getPresetList().getEmptyMessage().startsWith ("No installed presets yet.\n"));
    EXPECT_FALSE (overlay->getPresetDetails().hasPreset());

    // Installed matches a query tag against any of a preset's lists; the library matches list by list.
    OMBRIX::Testing::writeTestInstallation (getCommunityPresetsFolder(), "deep-bass", R"({"source": "community", "title": "Deep"})",
                                            R"({"title": "Deep"})", R"({"name": "Deep", "tags": {"type": ["bass"]}})");
    TagSet genreBass;
    genreBass.genre.add ("Bass");
    // The installation was written straight to disk with no rescan, so the manager's listeners are
    // told at once that something changed.
    manager.sendSynchronousChangeMessage();
    overlay->getTopBar().onTagsChanged (genreBass);
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Deep" }));
    overlay->handleSourceSelected (PresetSourceType::User, "User");
    // Selecting a source clears the tags, so they are set again. Alpha carries bass under type,
    // which does not satisfy a genre query here.
    overlay->getTopBar().onTagsChanged (genreBass);
    EXPECT_TRUE (rowNames().isEmpty());
}

TEST_F (PresetBrowserOverlayTest, OnlyOverwriteWritesWhicheverWayTheConfirmationIsAnswered)
{
    const auto preset = writeUserPreset ("Pad");
    rescan();
    const auto original = preset.file.loadFileAsString();
    auto* level = processor.parameters.getParameter ("MASTER_LEVEL");
    ASSERT_NE (level, nullptr);

    struct Case
    {
        const char* answer;
        bool writes;
    };
    for (const auto& c : { Case { "Return", true }, Case { "Escape", false }, Case { "Overwrite", true }, Case { "Cancel", false } })
    {
        SCOPED_TRACE (c.answer);
        // Puts the first contents back, so a difference found at the end of the pass comes from
        // this answer and not an earlier one.
        preset.file.replaceWithText (original);
        // Jumps to the other side of 0.5, so the sound differs from the last pass. Saving an
        // unchanged state could give the same text and look like no write.
        level->setValueNotifyingHost (level->getValue() > 0.5f ? 0.2f : 0.8f);
        overlay->getPresetDetails().setPreset (row ("Pad"));
        overlay->getPresetDetails().getSaveButton().triggerClick();
        ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                            { return GuiHarness::openAlert() != nullptr; }));
        auto* box = GuiHarness::openAlert();
        EXPECT_EQ (box->getName(), "Overwrite Preset");
        const juce::String answer (c.answer);
        if (answer == "Return" || answer == "Escape")
            harness.keyPress (*box, juce::KeyPress (answer == "Return" ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey));
        else
            for (auto* child : box->getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == answer)
                    button->triggerClick();
        ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                            { return GuiHarness::openAlert() == nullptr; }));
        // The answer may be acted on after the box has gone, so the loop runs a little longer
        // before the file is compared.
        GuiHarness::pump (30);
        EXPECT_EQ (preset.file.loadFileAsString() != original, c.writes);
        // A save can set off a scan; the next pass looks the row up again and needs the index at
        // rest.
        settle();
    }

    // Only a user preset is offered for overwriting.
    auto factory = row ("Pad");
    factory.sourceType = PresetSourceType::Factory;
    overlay->getPresetDetails().setPreset (factory);
    overlay->getPresetDetails().getSaveButton().triggerClick();
    // Gives an alert time to appear, as it opens through the message loop; checking at once would
    // prove nothing.
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::openAlert(), nullptr);
}

TEST_F (PresetBrowserOverlayTest, ExportWritesTheNamedPackageBesideThePresetAndIgnoresOtherSources)
{
    // The dot in the name is deliberate: treating ".2" as a file extension would offer "Pad
    // v1.obxshare" instead of the full name.
    const auto preset = writeUserPreset ("Pad v1.2");
    rescan();
    juce::File offered;
    int asked = 0;
    // Takes the place of the file dialog. It answers at once with the offered file and counts the
    // calls, so the end of the test can tell whether the user was asked.
    overlay->chooseExportFile = [&] (const juce::File& initial, std::function<void (const juce::File&)> answer)
    {
        ++asked;
        offered = initial;
        answer (initial);
    };

    overlay->getPresetDetails().setPreset (row ("Pad v1.2"));
    overlay->getPresetDetails().getExportButton().triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (offered.getFullPathName(), preset.file.getParentDirectory().getChildFile ("Pad v1.2.obxshare").getFullPathName());
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return GuiHarness::openAlert() != nullptr; }));
    EXPECT_EQ (GuiHarness::openAlert()->getName(), "Export Complete");
    juce::ZipFile zip (offered);
    EXPECT_NE (zip.getEntry ("preset.obxpreset"), nullptr);
    EXPECT_NE (zip.getEntry ("manifest.json"), nullptr);
    GuiHarness::dismissAlerts();

    // No character of this name may stand in a file name, so the fixed fallback is used. With no
    // preset file either, the folder falls back to the user's documents.
    auto noLegalName = row ("Pad v1.2");
    noLegalName.name = "/:*";
    EXPECT_EQ (defaultSharePackageFile (noLegalName).getFileName(), "OMBRIX_Preset.obxshare");
    noLegalName.file = juce::File();
    EXPECT_EQ (defaultSharePackageFile (noLegalName).getParentDirectory(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));

    // The same record under three other sources. The count must stay at the one request made for
    // the User preset above.
    for (auto source : { PresetSourceType::Factory, PresetSourceType::Pack, PresetSourceType::Installed })
    {
        auto other = row ("Pad v1.2");
        other.sourceType = source;
        overlay->getPresetDetails().setPreset (other);
        overlay->getPresetDetails().getExportButton().triggerClick();
        GuiHarness::pump (30);
    }
    EXPECT_EQ (asked, 1);
}

// The preset list through the window's peer: click zones, keys, the coalesced
// keyboard loads, the selection across refreshes, and a picture of the rows.
#include "ui/presetbrowser/PresetListPane.h"

#include "support/GuiHarness.h"
#include "ui/presetbrowser/BrowserPaneHost.h"

#include <gtest/gtest.h>

namespace
{
using namespace ombrix;
using OMBRIX::Testing::GuiHarness;

// These repeat the pane's own layout, and the tests aim their clicks by them, so a change there
// must be made here too. Rows start 6 + 32 = 38 px down.
constexpr int kPad = 6;     // the pane's inner padding
constexpr int kHeader = 32; // the header strip above the list
constexpr int kRow = 40;

// The path is only a name and no file is written. Name and source are what the tests vary to tell
// rows apart.
PresetInfo row (const juce::String& name, PresetSourceType source = PresetSourceType::User)
{
    PresetInfo p;
    p.name = name;
    p.sourceType = source;
    p.file = juce::File ("/presets/" + name + ".obxpreset");
    p.author = "Ann";
    return p;
}

// Two calls with the same count give equal rows, which lets a refresh be tested with newly built
// presets.
std::vector<PresetInfo> rowsNamed (int count)
{
    std::vector<PresetInfo> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back (row ("Preset " + juce::String (i)));
    return rows;
}

/** A list in a browser host, shown, with every callback recorded as "event:name". */
struct ShownList
{
    // The callbacks are set before the pane is held and shown, so early events are recorded too.
    explicit ShownList (int width = 734, int height = 560, const char* theme = "ombrix.black") : host (theme)
    {
        // Makes one recorder per callback. The event text is kept as a bare pointer, which holds
        // because string literals are passed.
        const auto record = [this] (const char* event)
        {
            return [this, event] (const PresetInfo& p)
            { events.push_back (juce::String (event) + ":" + p.name); };
        };
        list.onSelectionChanged = record ("selected");
        list.onPresetClicked = record ("clicked");
        list.onPresetActivated = record ("activated");
        list.onFavouriteToggled = record ("favourite");
        host.hold (list, { 0, 0, width, height });
        harness.show (host);
    }

    /** A point on a row in the pane's coordinates, x measured from the row's left end. */
    juce::Point<float> onRow (int index, float x) const
    {
        // Aims at the middle of a row: row 1 at x = 100 gives (106, 98). It assumes 40 px rows and
        // an unscrolled list, so the taller rows under a group band need their own sums.
        return { (float) kPad + x, (float) (kPad + kHeader + index * kRow + kRow / 2) };
    }

    // The visible width, so positions counted back from the right end stay correct if a scroll bar
    // narrows the rows.
    int rowWidth() { return list.getListBox().getVisibleRowWidth(); }

    // Hands over the events since the last call and starts afresh, so each expectation covers just
    // the steps before it. The clear is needed because a moved-from vector has no guaranteed
    // content.
    std::vector<juce::String> take()
    {
        auto taken = std::move (events);
        events.clear();
        return taken;
    }

    // Empties the record as well: the events filtered out are gone, not left for the next take().
    std::vector<juce::String> without (const char* event)
    {
        std::vector<juce::String> kept;
        for (auto& e : take())
            if (! e.startsWith (event))
                kept.push_back (e);
        return kept;
    }

    GuiHarness harness;
    OMBRIX::Testing::BrowserPaneHost host;
    PresetListPane list;
    std::vector<juce::String> events;
};

using Events = std::vector<juce::String>;
} // namespace

TEST (PresetListPane, ClickZonesThroughThePeer)
{
    ShownList s;
    s.list.setPresets (rowsNamed (5));
    // With w = 722 the main area ends at 664, the dead zone runs from there to 686, and the heart
    // cell takes the last 36 px.
    const auto w = (float) s.rowWidth();
    ASSERT_EQ (w, 722.0f);

    s.harness.click (s.list, s.onRow (1, 100.0f));
    EXPECT_EQ (s.take(), Events ({ "selected:Preset 1", "clicked:Preset 1" }));

    // Both edges of the dead zone, 664 and 685. Row 1 is already selected, so what the silence
    // proves is that no click is reported.
    s.harness.click (s.list, s.onRow (1, w - 58.0f));
    s.harness.click (s.list, s.onRow (1, w - 37.0f));
    EXPECT_TRUE (s.take().empty()) << "the 22 px before the heart cell do nothing";

    s.harness.click (s.list, s.onRow (1, w - 36.0f));
    s.harness.click (s.list, s.onRow (1, w - 5.0f), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (s.take(), Events ({ "favourite:Preset 1", "favourite:Preset 1" })) << "left and right clicks on the heart";

    // A heart on another row toggles that row's favourite only: the selection, and what the
    // details pane shows, stay with the row the player chose.
    s.harness.click (s.list, s.onRow (3, w - 18.0f));
    // w - 18 is the middle of the heart cell.
    s.harness.click (s.list, s.onRow (3, w - 18.0f), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (s.take(), Events ({ "favourite:Preset 3", "favourite:Preset 3" }));
    EXPECT_EQ (s.list.getListBox().getSelectedRow(), 1);

    s.harness.click (s.list, s.onRow (1, 100.0f), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (s.take().empty()) << "a right click on the main area does nothing";

    // Selection events are filtered out so that their number does not matter. The first click
    // reports clicked, the second only activated.
    s.harness.doubleClick (s.list, s.onRow (3, 100.0f));
    EXPECT_EQ (s.without ("selected"), Events ({ "clicked:Preset 3", "activated:Preset 3" }))
        << "the second click of a double click loads nothing more";

    // w - 50 lies in the dead zone of the row selected just before.
    s.harness.doubleClick (s.list, s.onRow (3, w - 50.0f));
    EXPECT_TRUE (s.take().empty()) << "a double click in the action zone does nothing";
}

TEST (PresetListPane, InstalledRowsSitUnderAGroupBandAndReportTheirSelection)
{
    ShownList s;
    // A 14 px band on top of the 40 px body makes 54. The list box has one height for its rows, so
    // row 1 is as tall as row 0 and starts at 54.
    s.list.setPresets ({ row ("Glass", PresetSourceType::Installed), row ("Mist", PresetSourceType::Installed) });
    EXPECT_TRUE (s.list.hasGroupBand());
    EXPECT_EQ (s.list.getListBox().getRowHeight(), 54);

    // Row 1's body is its bottom 40 px: 54 + 14 + 20 below the list's top.
    s.harness.click (s.list, { 100.0f, (float) (kPad + kHeader + 54 + 14 + 20) });
    // The selection arrives twice for an Installed row, against once for the User row in the click
    // test; the whole sequence is pinned.
    EXPECT_EQ (s.take(), Events ({ "selected:Mist", "selected:Mist", "clicked:Mist" }));

    s.list.setPresets (rowsNamed (2));
    EXPECT_FALSE (s.list.hasGroupBand());
    EXPECT_EQ (s.list.getListBox().getRowHeight(), 40);
}

TEST (PresetListPane, KeysMoveTheSelectionAndLoadOnlyOnceItRests)
{
    ShownList s;
    // More rows than the roughly 13 that fit, and enough for the 22 steps down taken below.
    s.list.setPresets (rowsNamed (30));
    auto& box = s.list.getListBox();
    s.harness.click (s.list, s.onRow (0, 100.0f));
    s.take();

    s.harness.keyPress (box, juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ (box.getSelectedRow(), 1);
    // Waits twice the delay, so a load that was merely late would still be caught.
    GuiHarness::pump (2 * PresetListPane::kKeyboardLoadDelayMs);
    EXPECT_EQ (s.take(), Events ({ "selected:Preset 1" })) << "Shift+Down moves without loading";

    // Nothing is pumped between the key and the check, so the timed load cannot have run yet.
    s.harness.keyPress (box, juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (s.take(), Events ({ "selected:Preset 2" })) << "the details follow at once, the load waits";
    EXPECT_TRUE (GuiHarness::pumpUntil ([&s]
                                        { return ! s.events.empty(); }));
    EXPECT_EQ (s.take(), Events ({ "clicked:Preset 2" }));

    // Holding Down: twenty steps come faster than the rest time; at most one load may slip
    // in on a slow machine, and the last load is the row the selection rested on.
    for (int i = 0; i < 20; ++i)
        s.harness.keyPress (box, juce::KeyPress (juce::KeyPress::downKey));
    // Long enough for the last delay to run out after the final key. The selection went from row 2
    // to 2 + 20 = 22.
    GuiHarness::pump (3 * PresetListPane::kKeyboardLoadDelayMs);
    const auto events = s.take();
    std::vector<juce::String> loads;
    for (const auto& e : events)
        if (e.startsWith ("clicked"))
            loads.push_back (e);
    // Whatever is not a load is a selection, so this counts one per step even if an extra load
    // slipped in.
    EXPECT_EQ (events.size() - loads.size(), 20u) << "every step shows its row";
    ASSERT_FALSE (loads.empty());
    EXPECT_LE (loads.size(), 2u);
    EXPECT_EQ (loads.back(), "clicked:Preset 22");

    // Return acts at once and is reported as activated, with no clicked event before it.
    s.harness.keyPress (box, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (s.take(), Events ({ "activated:Preset 22" }));
}

TEST (PresetListPane, SelectionFollowsItsKeyAcrossRefreshes)
{
    ShownList s;
    s.list.setPresets (rowsNamed (5));
    s.harness.click (s.list, s.onRow (2, 100.0f));
    s.take();

    auto reordered = rowsNamed (5);
    std::reverse (reordered.begin(), reordered.end());
    s.list.setPresets (reordered);
    EXPECT_EQ (s.list.getListBox().getSelectedRow(), 2) << "Preset 2 sits in the middle either way";

    // The reversed order 4 3 2 1 0 becomes 3 2 1 0 4, which puts Preset 2 at row 1.
    std::rotate (reordered.begin(), reordered.begin() + 1, reordered.end());
    s.list.setPresets (reordered);
    EXPECT_EQ (s.list.getListBox().getSelectedRow(), 1);
    // Covers both refreshes: the first kept the row number and reported nothing, the second moved
    // it and reported once.
    EXPECT_EQ (s.take(), Events ({ "selected:Preset 2" }));

    auto others = rowsNamed (5);
    // In the original order, index 2 is Preset 2 itself.
    others.erase (others.begin() + 2);
    s.list.setPresets (others);
    EXPECT_EQ (s.list.getListBox().getNumSelectedRows(), 0) << "a vanished key clears the selection";
    EXPECT_TRUE (s.take().empty());

    auto sameNameOtherSource = rowsNamed (5);
    sameNameOtherSource[2].sourceType = PresetSourceType::Factory;
    // The selection was cleared above, so the full list is put back and the row chosen anew. The
    // next refresh changes nothing but its source.
    s.list.setPresets (rowsNamed (5));
    s.harness.click (s.list, s.onRow (2, 100.0f));
    s.list.setPresets (sameNameOtherSource);
    EXPECT_EQ (s.list.getListBox().getNumSelectedRows(), 0) << "the source is part of the key";
}

TEST (PresetListPane, PaintsRowsWithTheirColumnsAndHearts)
{
    for (const auto* theme : { "ombrix.black", "ombrix.albino" })
    {
        SCOPED_TRACE (theme);
        // 330 - 12 - 32 leaves 286 px for the list, so six rows (240 px) fit without scrolling.
        ShownList s (734, 330, theme);
        auto rows = rowsNamed (6);
        // The blank first tag makes the row look further for the one to show.
        rows[0].descriptors.type = { "", "bass" };
        rows[0].favorite = true;
        rows[1].descriptors.type = { "pad" };
        rows[1].validationState = PresetValidationState::Unparsable;
        rows[2].descriptors.genre = { "dnb" };
        // Months count from 0 in juce::Time, so this is 15 March, and the 10 below is November.
        // Noon in the middle of a month keeps the date clear of a month's edge in other time
        // zones.
        rows[2].modifiedUtc = juce::Time (2025, 2, 15, 12, 0, 0, 0, true).toMilliseconds();
        rows[3].createdUtc = juce::Time (2024, 10, 15, 12, 0, 0, 0, true).toMilliseconds();
        rows[4].sourceType = PresetSourceType::OnlineCatalog;
        s.list.setPresets (rows);
        // Puts a selected row in the picture; it is not the one whose heart is measured.
        s.list.getListBox().selectRow (2);
        const auto image = GuiHarness::snapshot (s.host);

        // The favourite's heart is filled at its centre: 14 x 13 centred in the inset cell.
        const auto heartX = kPad + s.rowWidth() - 36 + 3 + 15;
        // The 36 px cell is inset by 3 and 4, leaving 30 by 32, so its centre is at x = 6 + 722 -
        // 36 + 18 = 710, y = 58.
        const auto heartY = kPad + kHeader + 4 + 16;
        EXPECT_TRUE (OMBRIX::Testing::coloursMatch (image.getPixelAt (heartX, heartY), s.host.palette().warm, 3));
        // The wider tolerance makes this the stricter check: the hollow centre of row 1 must be
        // clearly off the heart colour, not just a shade away.
        EXPECT_FALSE (OMBRIX::Testing::coloursMatch (image.getPixelAt (heartX, heartY + kRow), s.host.palette().warm, 30))
            << "an outlined heart is hollow";
        GuiHarness::save (image, juce::String ("browser-list-") + theme + ".png");

        // An empty list shows its message, centred inside a 20 px margin, over the surface.
        s.list.setPresets ({});
        // Taken before the message is set, so the two pictures differ by the message alone and the
        // theme's colours need not be known.
        const auto blank = GuiHarness::snapshot (s.host);
        s.list.setEmptyMessage ("No presets match the search");
        const auto withMessage = GuiHarness::snapshot (s.host);
        juce::Rectangle<int> changed;
        for (int y = 0; y < blank.getHeight(); ++y)
            for (int x = 0; x < blank.getWidth(); ++x)
                if (blank.getPixelAt (x, y) != withMessage.getPixelAt (x, y))
                    changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({ x, y, 1, 1 });
        // Checked first, because an empty box would mean the message was never drawn and the
        // placement checks would say nothing.
        EXPECT_FALSE (changed.isEmpty());
        EXPECT_TRUE (s.list.getLocalBounds().reduced (20).contains (changed)) << changed.toString();
        // The centre of the drawn pixels, not of the text's layout box, so a few pixels either
        // side of 367 are allowed.
        EXPECT_NEAR (changed.getCentreX(), 734 / 2, 3);
    }
}

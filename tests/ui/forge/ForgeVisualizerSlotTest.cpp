// The Forge page's visualiser slot: its views and angles through the nano
// button, the menu, Alt-clicks and double-clicks; where the nano button
// sits; the atlas fed only with blends it has not shown, only while it
// shows, and still at rest; its colours under the page's palettes; and the
// atlas records of a blended frame and of a Diver Uror table.
#include "ui/forge/ForgeAtlasPreviews.h"
#include "ui/forge/ForgePageDefaultPalette.h"
#include "ui/forge/ForgePanel.h"
#include "ui/forge/ForgeVisualizerSlot.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/ParameterHost.h"
#include "support/SteppedActivityClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A slot of the inspector's size on the desktop, on a clock the test steps. */
struct SlotRig
{
    // The slot has its size before it goes on the desktop, so its children are laid out when it is
    // first shown.
    SlotRig()
    {
        slot.setSize (215, 107);
        gui.show (slot);
    }
    // Closes a menu that a test left open, so that it does not reach into the next one.
    ~SlotRig() { juce::PopupMenu::dismissAllActiveMenus(); }

    // The order of these members matters: the slot is built from the clock, so activity comes
    // before it, and on the way out the slot is destroyed first, while the clock and the harness
    // still exist.
    GuiHarness gui;
    SteppedActivityClock activity;
    ForgeVisualizerSlot slot { activity.clock };
};

// The frame holds exactly one cycle, so its peak lies a quarter of the way in: sample 512 of 2048,
// or 256 of 1024. The tests read the amplitude back there.
juce::AudioBuffer<float> sineFrame (int samples, float amplitude)
{
    juce::AudioBuffer<float> frame (1, samples);
    for (int i = 0; i < samples; ++i)
        frame.setSample (0, i, amplitude * std::sin (juce::MathConstants<float>::twoPi * (float) i / (float) samples));
    return frame;
}

// One line of a menu laid flat. Separators and submenu headings have id 0.
struct MenuRow
{
    int id;
    juce::String text;
    bool ticked;
};

// Walks the menu in order and calls itself for a submenu, whose rows follow their heading indented
// by two spaces. The nested menu thus becomes one list that can be compared row by row.
std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators and submenus are sorted out first; what remains is an item with an id and a
        // tick of its own.
        if (item.isSeparator)
            rows.push_back ({ 0, "---", false });
        else if (item.subMenu != nullptr)
        {
            rows.push_back ({ 0, item.text + " >", false });
            for (const auto& sub : rowsOf (*item.subMenu))
                rows.push_back ({ sub.id, "  " + sub.text, sub.ticked });
        }
        else
            rows.push_back ({ item.itemID, item.text, item.isTicked });
    }
    return rows;
}

// Order counts as well as content. The sizes are compared first, so the loop can index both lists
// by the length of one.
bool sameRows (const std::vector<MenuRow>& a, const std::vector<MenuRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].text != b[i].text || a[i].ticked != b[i].ticked)
            return false;
    return true;
}

TEST (ForgeVisualizerSlot, StartsOnTheAtlasFrontViewWithTheAtlasConfiguredForTheSlot)
{
    SlotRig rig;
    auto& slot = rig.slot;
    auto& atlas = slot.getAtlas();
    EXPECT_EQ (slot.getMode(), ForgeVisualizerSlot::atlasMode);
    EXPECT_TRUE (slot.isFrontView());
    EXPECT_TRUE (atlas.isVisible());
    EXPECT_FALSE (slot.getWaveformView().isVisible());
    EXPECT_EQ (atlas.getFrameShape(), 0);
    EXPECT_EQ (atlas.getProjectionMode(), 0);
    EXPECT_EQ (atlas.getHostKind(), 0);
    EXPECT_EQ (atlas.getCameraOverride(), 0);
    EXPECT_FALSE (atlas.areAnalyzerAidsEnabled());
    EXPECT_TRUE (atlas.isLowCadence());
    // 1000 / 30 is 33.3, kept as whole milliseconds.
    EXPECT_EQ (atlas.getTimerPeriodMs(), 33) << "animating at 30 Hz";

    auto& nano = slot.getNanoButton();
    EXPECT_EQ (nano.getName(), "Forge ATLAS visualizer toggle");
    EXPECT_TRUE (nano.isOn());
    EXPECT_EQ (nano.getTooltip(), "Show classic waveform visualizer");
    EXPECT_EQ (nano.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    // The atlas covers the whole slot, so if it took the mouse, the slot would not get the
    // Alt-clicks, double-clicks and right-clicks the other tests rely on.
    EXPECT_EQ (slot.getComponentAt (100, 60), &slot) << "the views leave the clicks to the slot";
}

// The button wants 24 x 20 with a 5 px margin and gives up size before margin. At 215 wide it
// starts at 215 - 5 - 24 = 186; at 30 wide it keeps 30 - 10 = 20 px; at 3 wide nothing is left,
// and the width stops at 0 instead of going negative.
TEST (ForgeVisualizerSlot, TheNanoButtonSitsTopRightAndShrinksWithTheSlot)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> button;
        // Whether the face shows at all: a side of 6 px is still drawn, one of 5 px is not.
        bool draws;
    };
    const Case cases[] = {
        { 215, 107, { 186, 5, 24, 20 }, true }, // the inspector's slot
        { 34, 30, { 5, 5, 24, 20 }, true },     // the smallest slot with the whole button
        { 30, 26, { 5, 5, 20, 16 }, true },
        { 16, 40, { 5, 5, 6, 20 }, true },
        { 15, 40, { 5, 5, 5, 20 }, false },  // too narrow to draw
        { 40, 15, { 11, 5, 24, 5 }, false }, // too low to draw
        { 3, 3, { 5, 5, 0, 0 }, false },
    };
    SteppedActivityClock activity;
    for (const auto& c : cases)
    {
        ForgeVisualizerSlot slot { activity.clock };
        slot.setSize (c.w, c.h);
        auto& nano = slot.getNanoButton();
        EXPECT_EQ (nano.getBounds(), c.button) << c.w << " x " << c.h;
        EXPECT_EQ (slot.getAtlas().getBounds(), slot.getLocalBounds());
        // An image needs at least one pixel each way, so the empty button of the 3 x 3 slot is
        // checked for its bounds alone.
        if (nano.getWidth() <= 0 || nano.getHeight() <= 0)
            continue;
        // The image starts fully transparent, so one pixel with some alpha is proof of drawing.
        juce::Image image (juce::Image::ARGB, nano.getWidth(), nano.getHeight(), true);
        juce::Graphics g (image);
        nano.paintButton (g, false, false);
        auto drawn = false;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                drawn = drawn || image.getPixelAt (x, y).getAlpha() != 0;
        EXPECT_EQ (drawn, c.draws) << c.w << " x " << c.h;
    }
}

TEST (ForgeVisualizerSlot, TheNanoButtonAndADoubleClickToggleTheViewsAndAltDoesNot)
{
    SlotRig rig;
    auto& slot = rig.slot;
    auto& nano = slot.getNanoButton();
    // A point well away from the nano button in the top right corner, so these clicks reach the
    // slot itself.
    const juce::Point<float> middle { 100.0f, 60.0f };

    rig.gui.click (nano, nano.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (slot.getMode(), ForgeVisualizerSlot::classic);
    EXPECT_TRUE (slot.getWaveformView().isVisible());
    EXPECT_FALSE (slot.getAtlas().isVisible());
    EXPECT_FALSE (nano.isOn());
    EXPECT_EQ (nano.getTooltip(), "Show ATLAS front view. Right-click for view controls.");
    EXPECT_FALSE (slot.getAtlas().isAnimating()) << "the hidden atlas stands still";

    // This sets the angle but leaves the classic view showing. The front view after the next click
    // must therefore come from the toggle, not from an angle nobody had changed.
    slot.showIsometricView();
    rig.gui.click (nano, nano.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (slot.getMode(), ForgeVisualizerSlot::atlasMode);
    EXPECT_TRUE (slot.isFrontView()) << "back from classic, the atlas shows its front";
    EXPECT_TRUE (slot.getAtlas().isAnimating());

    // Two double-clicks lead there and back, so both directions are covered.
    rig.gui.doubleClick (slot, middle);
    EXPECT_EQ (slot.getMode(), ForgeVisualizerSlot::classic);
    rig.gui.doubleClick (slot, middle);
    EXPECT_EQ (slot.getMode(), ForgeVisualizerSlot::atlasMode);

    // With Alt each click of the pair turns the atlas, but the double-click itself does nothing.
    const auto altLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    rig.gui.doubleClick (slot, middle, altLeft);
    EXPECT_EQ (slot.getMode(), ForgeVisualizerSlot::atlasMode);
}

// A click is told from a drag by how far the pointer travelled between press and release, and the
// atlas turns on the release. The steps build on each other: each starts from the angle the one
// before it left.
TEST (ForgeVisualizerSlot, AnAltClickTurnsTheAtlasAndAnAltDragDoesNot)
{
    SlotRig rig;
    auto& slot = rig.slot;
    const auto altLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);

    rig.gui.click (slot, { 100.0f, 60.0f }, altLeft);
    EXPECT_FALSE (slot.isFrontView());
    EXPECT_EQ (slot.getAtlas().getCameraOverride(), 1) << "the isometric camera";
    rig.gui.click (slot, { 100.0f, 60.0f }, altLeft);
    EXPECT_TRUE (slot.isFrontView());

    // The atlas shows its front at this point, so a drag mistaken for a click would turn it to the
    // isometric view.
    rig.gui.drag (slot, { 100.0f, 60.0f }, { 106.0f, 60.0f }, 3, altLeft);
    EXPECT_TRUE (slot.isFrontView()) << "6 px is a drag, not a click";
    // The distance is the straight line, sqrt (3 x 3 + 2 x 2) = 3.6 px, which is under the limit
    // of 4.
    rig.gui.drag (slot, { 100.0f, 60.0f }, { 103.0f, 62.0f }, 3, altLeft);
    EXPECT_FALSE (slot.isFrontView()) << "within 4 px it is still a click";

    rig.gui.click (slot, { 100.0f, 60.0f });
    EXPECT_FALSE (slot.isFrontView()) << "a plain click changes nothing";

    // The slot goes into classic with the isometric angle still set, so the Alt-click has to open
    // the atlas and also bring it to its front.
    slot.setMode (ForgeVisualizerSlot::classic);
    rig.gui.click (slot, { 100.0f, 60.0f }, altLeft);
    EXPECT_EQ (slot.getMode(), ForgeVisualizerSlot::atlasMode) << "in classic, an Alt-click opens the atlas";
    EXPECT_TRUE (slot.isFrontView());
}

// The menu is built but never opened, so no window or message loop is needed. On the atlas the two
// angles stand at the top level with a tick on the current one; in classic they move into a
// submenu and neither is ticked, since no angle is showing.
TEST (ForgeVisualizerSlot, TheMenuOffersWhatTheCurrentViewLacks)
{
    SteppedActivityClock activity;
    ForgeVisualizerSlot slot { activity.clock };
    EXPECT_TRUE (sameRows (rowsOf (slot.makeViewMenu()),
                           { { 2, "Show Classic Visualizer", false }, { 0, "---", false }, { 4, "Front View", true }, { 3, "Isometric View", false } }));
    slot.showIsometricView();
    EXPECT_TRUE (sameRows (rowsOf (slot.makeViewMenu()),
                           { { 2, "Show Classic Visualizer", false }, { 0, "---", false }, { 4, "Front View", false }, { 3, "Isometric View", true } }));
    slot.setMode (ForgeVisualizerSlot::classic);
    EXPECT_TRUE (sameRows (rowsOf (slot.makeViewMenu()), { { 1, "Show ATLAS", false },
                                                           { 0, "---", false },
                                                           { 0, "ATLAS View >", false },
                                                           { 4, "  Front View", false },
                                                           { 3, "  Isometric View", false } }));
}

// Each row starts a slot in one state, feeds it the menu's result directly and checks view and
// angle together. The ids are the ones the menu test lists.
TEST (ForgeVisualizerSlot, EachMenuChoiceLeadsToItsViewInOneStep)
{
    struct Case
    {
        int mode;
        bool front;
        // The id the menu returns; 0 is what it gives when it is dismissed, and it must leave both
        // view and angle alone.
        int item;
        int expectedMode;
        bool expectedFront;
    };
    constexpr int classic = ForgeVisualizerSlot::classic, atlas = ForgeVisualizerSlot::atlasMode;
    const Case cases[] = {
        { classic, false, 1, atlas, true }, // Show ATLAS: on its front
        { atlas, false, 1, atlas, true },
        { atlas, true, 2, classic, true }, // Show Classic Visualizer keeps the angle for later
        { classic, true, 2, classic, true },
        { classic, true, 3, atlas, false }, // ATLAS View > Isometric View
        { atlas, true, 3, atlas, false },
        { classic, false, 4, atlas, true }, // ATLAS View > Front View
        { atlas, false, 4, atlas, true },
        { atlas, false, 0, atlas, false }, // dismissed
        { classic, true, 0, classic, true },
    };
    SteppedActivityClock activity;
    for (const auto& c : cases)
    {
        // A new slot starts on the atlas's front, so only the isometric angle and the mode have to
        // be set to reach the row's state.
        ForgeVisualizerSlot slot { activity.clock };
        if (! c.front)
            slot.showIsometricView();
        slot.setMode (c.mode);
        slot.handleViewMenuResult (c.item);
        EXPECT_EQ (slot.getMode(), c.expectedMode) << "item " << c.item << " from mode " << c.mode;
        EXPECT_EQ (slot.isFrontView(), c.expectedFront) << "item " << c.item << " from mode " << c.mode;
        // The camera follows the angle even while the classic view hides the atlas, so it is right
        // as soon as the atlas shows again.
        EXPECT_EQ (slot.getAtlas().getCameraOverride(), c.expectedFront ? 0 : 1);
    }
}

// The menu stays open after the click has returned, so its answer can come when the slot no longer
// exists. The test forces that order: open, delete, dismiss, then let the answer arrive.
TEST (ForgeVisualizerSlot, ARightClickOpensTheMenuAndAChoiceAfterTheSlotIsGoneIsDropped)
{
    GuiHarness gui;
    SteppedActivityClock activity;
    // Held by pointer so that it can be deleted in the middle of the test.
    auto slot = std::make_unique<ForgeVisualizerSlot> (activity.clock);
    slot->setSize (215, 107);
    gui.show (*slot);
    gui.click (*slot, { 100.0f, 60.0f }, juce::ModifierKeys::rightButtonModifier);
    // The menu opens through the message loop, so the test waits for it, for up to 3 seconds.
    // Going on without it would leave nothing to dismiss and prove nothing.
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; },
                                        3000));
    // The slot is taken off the desktop before it is deleted, while the harness can still reach
    // it.
    gui.hide (*slot);
    slot.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    GuiHarness::pump (50); // the menu's callback runs with a dismissed result and finds no slot
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

// The classic trace takes each frame as it comes, while the atlas takes one when it shows and the
// revision is new to it. Frames that arrive in the classic view are not lost: the last one is kept
// for the way back.
TEST (ForgeVisualizerSlot, TheAtlasTakesOnlyBlendsItHasNotShownAndOnlyWhileItShows)
{
    SteppedActivityClock activity;
    ForgeVisualizerSlot slot { activity.clock };
    slot.setSize (215, 107);
    auto& atlas = slot.getAtlas();

    slot.setDraftFrame (sineFrame (2048, 0.5f), 1);
    EXPECT_EQ (atlas.getPreview().revision, 1u);
    EXPECT_EQ (atlas.getPreview().samples.size(), 2048u);
    EXPECT_EQ (slot.getWaveformView().frameBuffer.getSample (0, 512), 0.5f) << "the classic trace holds the frame too";

    slot.setMode (ForgeVisualizerSlot::classic);
    slot.setDraftFrame (sineFrame (2048, 0.25f), 2);
    // Another length and another amplitude than the frames before, so what a view holds tells
    // which frame it came from.
    slot.setDraftFrame (sineFrame (1024, 0.75f), 3);
    EXPECT_EQ (atlas.getPreview().revision, 1u) << "blends in the classic view leave the atlas alone";
    EXPECT_EQ (slot.getShownRevision(), 1u);
    EXPECT_EQ (slot.getWaveformView().frameBuffer.getNumSamples(), 1024) << "the trace takes the frame's size";
    EXPECT_EQ (slot.getWaveformView().frameBuffer.getSample (0, 256), 0.75f);

    // The atlas goes from revision 1 straight to 3; the blend between them was replaced before it
    // could show.
    slot.toggleMode();
    EXPECT_EQ (atlas.getPreview().revision, 3u) << "back on the atlas, the latest blend shows";
    EXPECT_EQ (atlas.getPreview().samples.size(), 1024u);
    // A rebuild from the same frame would give the same revision and samples, so the time of
    // capture is the one value that would betray it.
    const auto before = atlas.getPreview().captureTime;
    slot.refreshAtlasPreview();
    EXPECT_EQ (atlas.getPreview().captureTime, before) << "the same blend is not rebuilt";
}

// The count of frames the clock has run stands for the work done: it must grow while awake, stand
// still at rest and grow again after activity.
TEST (ForgeVisualizerSlot, TheAtlasSettlesAtRestAndWakesOnTheNextActivity)
{
    SlotRig rig;
    auto& activity = rig.activity;
    rig.slot.setDraftFrame (sineFrame (2048, 0.5f), 1);
    activity.run (200);
    const auto awake = activity.clock.getFramesRun();
    EXPECT_GT (awake, 0u) << "the atlas animates while the editor is awake";

    activity.settle();
    // Read after settling, so the frames run on the way to rest are not held against it.
    const auto atRest = activity.clock.getFramesRun();
    activity.run (3000);
    EXPECT_EQ (activity.clock.getFramesRun(), atRest) << "no frames at rest";

    activity.clock.noteActivity();
    activity.step();
    activity.step();
    EXPECT_GT (activity.clock.getFramesRun(), atRest) << "the next activity wakes it";

    rig.slot.setMode (ForgeVisualizerSlot::classic);
    // Read after the switch, so a frame caused by the switch itself does not count.
    const auto classic = activity.clock.getFramesRun();
    activity.run (500);
    EXPECT_EQ (activity.clock.getFramesRun(), classic) << "the classic view has no animation";
}

TEST (ForgeVisualizerSlot, ThePalettesColourTheAtlasAndTheNanoButton)
{
    SteppedActivityClock activity;
    ForgeVisualizerSlot slot { activity.clock };
    auto& nano = slot.getNanoButton();

    // The colours are unlike each other, so a button colour taken from the wrong place would show.
    SkinPalette skin;
    skin.wave[4] = juce::Colour (0xff3366ccu);
    skin.wave[5] = juce::Colour (0xffcc6633u);
    auto themed = makeForgePagePalette();
    themed.surface.tone = 1;
    themed.padColours[4] = juce::Colour (0xff112233u);
    slot.applyPalette (skin, themed);
    // The fill is wave[4] unchanged, and the glyph is a lighter tint of the same colour. Its blue
    // comes to 211.78, so the 211 expected below also pins truncation against rounding.
    EXPECT_EQ (nano.getFillColour(), juce::Colour (0xff3366ccu));
    // 255 - (255 - c) * 0.8474576, truncated: 0x33 -> 82, 0x66 -> 125, 0xcc -> 211
    EXPECT_EQ (nano.getGlyphColour(), juce::Colour ((juce::uint8) 82, 125, 211, (juce::uint8) 255));
    EXPECT_EQ (nano.getStrokeColour(), juce::Colour (0xff112233u));

    // The skin stays the same and only the page's palette goes back to its default, so the three
    // plain colours also show that nothing of the themed page is left.
    slot.applyPalette (skin, makeForgePagePalette());
    const juce::Colour plain { 0xffbee6ffu };
    EXPECT_EQ (nano.getFillColour(), plain) << "an unthemed page leaves the button its own colour";
    EXPECT_EQ (nano.getGlyphColour(), plain);
    EXPECT_EQ (nano.getStrokeColour(), plain);
}

TEST (ForgeVisualizerSlot, TheNanoButtonsFaceIsLaidAsItIsDrawnAndFollowsEveryInput)
{
    // The face is laid from layers while its key holds, without its drawing being run to compare:
    // an input the key missed would leave the old face over the atlas.
    SteppedActivityClock activity;
    ForgeVisualizerSlot slot { activity.clock };
    auto& nano = slot.getNanoButton();
    nano.setSize (24, 20);
    bool highlighted = false, down = false;
    // Paints the button over a copy of the page, either directly or through its layers. The hover
    // and press flags are captured by reference, so the changes made further down take effect
    // here.
    const auto faceOver = [&] (const juce::Image& page, bool throughLayers)
    {
        // juce::Image shares its pixels when it is copied by value; a real copy keeps the page
        // clean for the next painting.
        auto picture = page.createCopy();
        juce::Graphics g (picture);
        nano.paintsThroughLayers = throughLayers;
        nano.paintButton (g, highlighted, down);
        return picture;
    };
    // Noise rather than a flat colour, so a face blended differently by the two ways of painting
    // shows in the pixels. The pictures are larger than the button, which brings paint outside its
    // bounds into the comparison too.
    const auto pageA = noisyPicture (juce::Image::ARGB, 40, 30, 21);
    const auto pageB = noisyPicture (juce::Image::ARGB, 40, 30, 22);
    // Checks that both ways of painting agree to the pixel and returns the direct one, which the
    // caller compares with the face before it.
    const auto expectSame = [&] (const juce::Image& page, const char* when)
    {
        const auto straight = faceOver (page, false);
        const auto d = compareImages (straight, faceOver (page, true));
        EXPECT_EQ (d.differing, 0) << when << ": " << d.describe();
        return straight;
    };
    auto before = expectSame (pageA, "first shown");
    // Without this, two ways that both drew nothing would agree as well.
    EXPECT_GT (compareImages (before, pageA).differing, 50) << "the face is drawn";
    // Counted once the layers exist. The page beneath is no part of the key, so painting over
    // pageB must leave the count as it is.
    const auto drawings = nano.getFaceLayerDrawings();
    expectSame (pageB, "over another page");
    EXPECT_EQ (nano.getFaceLayerDrawings(), drawings) << "an unchanged face is laid again, not drawn again";

    // Each entry changes one input and hands the current values back for the rest, so a failure
    // names the input the key missed. The changes are not undone: they add up from one entry to
    // the next.
    const std::vector<std::pair<const char*, std::function<void()>>> changes {
        { "the view it leads to", [&]
          { nano.setOn (! nano.isOn()); } },
        { "the hover", [&]
          { highlighted = true; } },
        { "the press", [&]
          { down = true; } },
        { "the glyph's colour", [&]
          { nano.setColours (juce::Colour (0xff3366ccu), nano.getFillColour(), nano.getStrokeColour()); } },
        { "the fill's colour", [&]
          { nano.setColours (nano.getGlyphColour(), juce::Colour (0xffcc6633u), nano.getStrokeColour()); } },
        { "the stroke's colour", [&]
          { nano.setColours (nano.getGlyphColour(), nano.getFillColour(), juce::Colour (0xff112233u)); } },
        { "the size", [&]
          { nano.setSize (18, 15); } },
    };
    for (const auto& [what, apply] : changes)
    {
        const auto drawn = nano.getFaceLayerDrawings();
        apply();
        // Painted over pageA again, as before was, so a difference between the two comes from the
        // face alone.
        const auto after = expectSame (pageA, what);
        EXPECT_GT (compareImages (before, after).differing, 0) << what << " changes the face";
        EXPECT_GT (nano.getFaceLayerDrawings(), drawn) << what << " draws the layers anew";
        // The next change is measured against this face, since this change stays in force.
        before = after;
    }
}

// The one revision passed in ends up in four fields of the record, the source tag among them.
TEST (ForgeAtlasPreviews, ABlendedFrameBecomesAReadySingleFrameRecord)
{
    const auto frame = sineFrame (2048, 0.5f);
    const auto p = buildForgeDraftAtlasPreview (frame, 7);
    EXPECT_TRUE (p.validate());
    EXPECT_EQ (p.revision, 7u);
    EXPECT_EQ (p.contentRevision, 7u);
    EXPECT_EQ (p.sourceTag, 7);
    EXPECT_EQ (p.identityRevision, 7u);
    EXPECT_EQ (p.frameCount, 1);
    EXPECT_EQ (p.samplesPerFrame, 2048);
    EXPECT_EQ (p.sourceFrameSize, 2048);
    // -1 goes with hasActiveFrame being false below: a single blended frame has no position in a
    // table.
    EXPECT_EQ (p.activeFrameIndex, -1);
    EXPECT_EQ (p.sourceKind, 1);
    EXPECT_TRUE (p.isRealTable);
    EXPECT_FALSE (p.hasActiveFrame);
    EXPECT_EQ (p.sourceLabel, "Forge Draft");
    ASSERT_EQ (p.frameRmsLevels.size(), 1u);
    // A full sine has a level of its amplitude divided by the square root of 2, here 0.354.
    EXPECT_NEAR (p.frameRmsLevels[0], 0.5f / std::sqrt (2.0f), 1.0e-4f);
    // The first frame has none before it to differ from.
    EXPECT_EQ (p.frameDeltas[0], 0.0f);
    EXPECT_EQ (p.frameCentroids[0], 0.5f);
    EXPECT_FLOAT_EQ (p.samples[512], 0.5f);
    EXPECT_FALSE (p.structure.analysisValid);
    EXPECT_EQ (p.structure.failureReason, 2);
    EXPECT_TRUE (p.statusReason.isEmpty());
    EXPECT_GT (p.captureTime, 0.0);

    // An amplitude of 4 would give 4 / 1.414 = 2.83, well over the limit.
    const juce::AudioBuffer<float> loud = sineFrame (16, 4.0f);
    EXPECT_EQ (buildForgeDraftAtlasPreview (loud, 1).frameRmsLevels[0], 1.0f) << "the level stays within 0..1";
}

// A line needs two samples. The record is emptied instead of being left half filled, but it still
// carries its revision, and statusReason says why nothing shows.
TEST (ForgeAtlasPreviews, AFrameTooShortToDrawGivesAnEmptyRecordThatSaysWhy)
{
    // One sample, a channel without samples, and no channel at all, where even asking for channel
    // 0 would be wrong.
    const juce::AudioBuffer<float> shortFrames[] = { juce::AudioBuffer<float> (1, 1), juce::AudioBuffer<float> (1, 0),
                                                     juce::AudioBuffer<float> (0, 0) };
    for (const auto& frame : shortFrames)
    {
        const auto p = buildForgeDraftAtlasPreview (frame, 4);
        EXPECT_EQ (p.frameCount, 0);
        EXPECT_EQ (p.samplesPerFrame, 0);
        EXPECT_TRUE (p.samples.empty());
        EXPECT_EQ (p.sourceKind, 0);
        EXPECT_FALSE (p.isRealTable);
        EXPECT_EQ (p.statusReason, "No valid Forge final blend buffer");
        EXPECT_EQ (p.structure.failureReason, 3);
        EXPECT_EQ (p.revision, 4u);
    }
}

TEST (ForgeAtlasPreviews, ADiverUrorTableBecomesA32FrameRecordAtItsPosition)
{
    obfl::RdnaPreviewResult result;
    result.version = 12;
    result.ok = true;
    result.position = 0.5f;
    // The table is one flat run of 32 frames with 256 samples each, so sample j of frame f lies at
    // f * 256 + j.
    result.frames.assign (32 * 256, 0.0f);
    // Constant frames make the expected values easy to derive: the level of frame f is f / 64, and
    // the step from its neighbour is 1 / 64 throughout.
    for (int f = 0; f < 32; ++f)
        for (int j = 0; j < 256; ++j)
            result.frames[(size_t) (f * 256 + j)] = (float) f / 64.0f; // each frame a level 1/64 above the last

    WavetablePreview p;
    ASSERT_TRUE (buildForgeLiveAtlasPreview (result, p));
    EXPECT_TRUE (p.validate());
    EXPECT_EQ (p.revision, 12u);
    EXPECT_EQ (p.frameCount, 32);
    EXPECT_EQ (p.samplesPerFrame, 256);
    // 0.5 x 31 is 15.5, and lround takes a half away from zero, to 16; truncation would give 15.
    EXPECT_EQ (p.activeFrameIndex, 16) << "lround (0.5 x 31)";
    EXPECT_TRUE (p.hasActiveFrame);
    EXPECT_EQ (p.activeFrameMode, 2);
    EXPECT_EQ (p.sourceLabel, "Diver Uror");
    EXPECT_EQ (p.frameDeltas[0], 0.0f);
    EXPECT_NEAR (p.frameDeltas[5], 1.0f / 64.0f, 1.0e-6f);
    EXPECT_NEAR (p.frameRmsLevels[31], 31.0f / 64.0f, 1.0e-6f);
    EXPECT_EQ (p.structure.failureReason, 1);

    // Positions outside 0 to 1 land on the first or the last frame, so the index stays within the
    // table.
    for (const auto position : { -3.0f, 2.0f })
    {
        result.position = position;
        ASSERT_TRUE (buildForgeLiveAtlasPreview (result, p));
        EXPECT_EQ (p.activeFrameIndex, position < 0.0f ? 0 : 31) << position;
    }
}

// Two ways of having no table: failed carries frames but is not marked ok, and empty is marked ok
// but has no frames. Both conditions have to hold before the preview is touched.
TEST (ForgeAtlasPreviews, ADiverUrorResultWithoutATableLeavesThePreviewAlone)
{
    obfl::RdnaPreviewResult failed;
    failed.version = 3;
    failed.frames.assign (32 * 256, 0.1f);
    obfl::RdnaPreviewResult empty;
    empty.ok = true;
    empty.version = 4;
    for (const auto* result : { &failed, &empty })
    {
        WavetablePreview p;
        // A mark that neither result carries, so an early write to the preview would show even
        // though the call returns false.
        p.revision = 99;
        EXPECT_FALSE (buildForgeLiveAtlasPreview (*result, p));
        EXPECT_EQ (p.revision, 99u);
    }
}

TEST (ForgeVisualizerSlot, ThePageHandsTheSlotEachBlendAndHidesTheColumnsMovingViewsUnderTheDiverUrorView)
{
    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    ForgePanel page { ForgePageSources { host.state, activity.clock } };
    page.setSize (1000, 700);
    gui.show (page);
    // The first blend arrives through the message loop, so the revisions below mean something only
    // once it is there.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return page.getBlendCount() > 0; }));
    auto& slot = page.getVisualizerSlot();
    EXPECT_EQ (slot.getBounds(), page.getLayout().visualizerSlot);
    // The page numbers its blends by counting them, and the slot and its atlas carry that number
    // as their revision.
    EXPECT_EQ (slot.getBlendRevision(), (std::uint64_t) page.getBlendCount());
    EXPECT_EQ (slot.getAtlas().getPreview().revision, (std::uint64_t) page.getBlendCount());

    // Each of them, left showing under the view, would take its frames and repaint the view over it.
    const std::vector<std::pair<const char*, juce::Component*>> moving { { "the slot", &slot },
                                                                         { "parent 1", &page.getParentView (0) },
                                                                         { "parent 2", &page.getParentView (1) },
                                                                         { "parent 3", &page.getParentView (2) },
                                                                         { "parent 4", &page.getParentView (3) },
                                                                         { "the pad", &page.getXyPad() } };
    page.setForgeLiveView (true);
    // isShowing also asks the parents, so it does not matter whether the page hides the view
    // itself or something that holds it.
    for (const auto& [name, view] : moving)
        EXPECT_FALSE (view->isShowing()) << name;
    page.setForgeLiveView (false);
    for (const auto& [name, view] : moving)
        EXPECT_TRUE (view->isShowing()) << name;
}
TEST (ForgeVisualizerSlot, AnAtlasOnAPageShownLaterStartsWithThePageAndStopsWhenItHides)
{
    // The editor opens on another page: the Forge page is hidden while the window goes on the screen.
    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    // Declared before the page, so the page is destroyed first and leaves its parent while that
    // still exists.
    juce::Component editor;
    editor.setSize (1000, 700);
    ForgePanel page { ForgePageSources { host.state, activity.clock } };
    page.setBounds (editor.getLocalBounds());
    // addChildComponent leaves the page hidden, unlike addAndMakeVisible, which is the state this
    // test starts from.
    editor.addChildComponent (page);
    gui.show (editor);
    auto& atlas = page.getVisualizerSlot().getAtlas();
    auto& liveAtlas = page.getForgeLivePanel()->getSourceSection (0).getAtlasView().getAtlas();
    EXPECT_FALSE (atlas.isAnimating());

    // Only the page's own flag changes here, so the atlas has to notice that a parent came into
    // view.
    page.setVisible (true);
    EXPECT_TRUE (atlas.isAnimating()) << "the slot's atlas starts with its page";
    page.setForgeLiveView (true);
    // The section has to be on its atlas view, or there would be no live atlas to animate.
    page.getForgeLivePanel()->getSourceSection (0).setView (ForgeLiveSourceSection::atlas);
    EXPECT_FALSE (atlas.isAnimating()) << "under the Diver Uror view";
    EXPECT_TRUE (liveAtlas.isAnimating());

    // The page is hidden and shown with the Diver Uror view still chosen, so on return the live
    // atlas starts again, not the slot's.
    page.setVisible (false);
    EXPECT_FALSE (liveAtlas.isAnimating()) << "a hidden page stops its atlases";
    page.setVisible (true);
    EXPECT_TRUE (liveAtlas.isAnimating());
    // Leaving the view swaps the two: the slot's atlas takes over and the live one stops, so they
    // do not animate side by side.
    page.setForgeLiveView (false);
    EXPECT_TRUE (atlas.isAnimating()) << "back from the Diver Uror view";
    EXPECT_FALSE (liveAtlas.isAnimating());
}
} // namespace

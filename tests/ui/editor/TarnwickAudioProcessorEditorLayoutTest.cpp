// The editor's layout: where every child goes at the two rest states and in
// between, the one scale transform (with a host's content scale on top), the
// background and the veil while the macro column moves. Children are spies
// that paint a flat colour, so the snapshots show where each one went.
#include "ui/editor/EditorTestFixture.h"

#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

using namespace OMBRIX::UI;

namespace
{
using namespace OMBRIX::Testing;
using Rect = juce::Rectangle<int>;

struct ChildPlace
{
    const char* slot;
    Rect bounds;
    juce::Component* (*find) (TarnwickAudioProcessorEditor&);
};

const ChildPlace openColumnPlaces[] = {
    { "header", { 0, 0, 1235, 40 }, [] (TarnwickAudioProcessorEditor& e) -> juce::Component*
      { return e.getHeader(); } },
    { "master", { 1245, 5, 90, 822 }, [] (TarnwickAudioProcessorEditor& e) -> juce::Component*
      { return e.getMasterReactor(); } },
    { "macro", { 1078, 48, 154, 665 }, [] (TarnwickAudioProcessorEditor& e) -> juce::Component*
      { return e.getMacroOverlay(); } },
    { "arpStrip", { 1078, 717, 154, 107 }, [] (TarnwickAudioProcessorEditor& e) -> juce::Component*
      { return e.getRiredaMiniPanel(); } },
    { "keyboard", { 5, 715, 1060, 112 }, [] (TarnwickAudioProcessorEditor& e) -> juce::Component*
      { return e.getKeyboard(); } },
    { "synth", { 5, 45, 1072, 670 }, [] (TarnwickAudioProcessorEditor& e) -> juce::Component*
      { return e.getSynthPanel(); } },
};

juce::Colour backgroundOf (const char* key)
{
    return OMBRIX::UI::findThemeByKey (key)->basePalette.background;
}

juce::Point<int> scaledCentre (Rect logical, float scale)
{
    return (logical.getCentre().toFloat() * scale).roundToInt();
}

class EditorWindowLayout : public EditorTest
{
};

TEST_F (EditorWindowLayout, ChildrenTakeTheirPlacesAndShowThereAtOneAndOneAndAHalf)
{
    auto& e = openEditor();
    for (const float scale : { 1.0f, 1.5f })
    {
        e.applyUiScale (scale);
        for (const auto& place : openColumnPlaces)
        {
            auto* child = place.find (e);
            ASSERT_NE (child, nullptr) << place.slot;
            EXPECT_EQ (child->getBounds(), place.bounds) << place.slot;
            EXPECT_TRUE (child->isVisible()) << place.slot;
        }
        const auto shot = GuiHarness::snapshot (e);
        GuiHarness::save (shot, "editor-frame-" + juce::String (scale, 1) + ".png");
        for (const auto& place : openColumnPlaces)
        {
            const auto centre = scaledCentre (place.bounds, scale);
            EXPECT_TRUE (pixelIs (shot, centre.x, centre.y, EditorSpyFactory::colourOf (place.slot))) << place.slot << " at " << scale;
        }
        // Where no child lies, the editor's own background shows: base colour 1 of the Pro theme.
        EXPECT_TRUE (pixelIs (shot, juce::roundToInt (2 * scale), juce::roundToInt (42 * scale), backgroundOf ("ombrix.pro")));

        // The browser's card, over everything once it is shown.
        auto& browser = *e.getPresetBrowser();
        browser.show();
        EXPECT_EQ (browser.getBounds(), Rect (0, 0, 1340, 832));
        EXPECT_EQ (browser.getCardArea(), Rect (40, 40, 1260, 665));
        const auto withBrowser = GuiHarness::snapshot (e);
        const auto cardCentre = scaledCentre ({ 40, 40, 1260, 665 }, scale);
        EXPECT_TRUE (pixelIs (withBrowser, cardCentre.x, cardCentre.y, EditorSpyFactory::colourOf ("browser")));
        const auto belowCard = scaledCentre ({ 600, 710, 1, 1 }, scale); // the 10 px above the keyboard
        EXPECT_FALSE (pixelIs (withBrowser, belowCard.x, belowCard.y, EditorSpyFactory::colourOf ("browser")));
        browser.close();
        ASSERT_TRUE (GuiHarness::pumpUntil ([&browser]
                                            { return ! browser.isVisible(); }));
    }
}

TEST_F (EditorWindowLayout, ScreenBoundsAreLogicalBoundsTimesTheScale)
{
    // As a host holds it: the editor inside a window of the host's, which a host's content scale
    // transforms as a child.
    auto& e = openEditor();
    juce::Component hostWindow;
    hostWindow.setSize (2700, 1700);
    hostWindow.addAndMakeVisible (e);
    gui.show (hostWindow, { 0, 0 });
    const auto check = [&e] (float effectiveScale, const juce::String& what)
    {
        const auto origin = e.getScreenPosition();
        for (const auto& place : openColumnPlaces)
        {
            const auto screen = place.find (e)->getScreenBounds() - origin;
            const auto expected = (place.bounds.toFloat() * effectiveScale);
            EXPECT_NEAR (screen.getX(), expected.getX(), 1.0) << place.slot << " " << what;
            EXPECT_NEAR (screen.getY(), expected.getY(), 1.0) << place.slot << " " << what;
            EXPECT_NEAR (screen.getRight(), expected.getRight(), 1.0) << place.slot << " " << what;
            EXPECT_NEAR (screen.getBottom(), expected.getBottom(), 1.0) << place.slot << " " << what;
        }
    };
    for (const float scale : { 0.5f, 1.0f, 1.15f, 2.0f })
    {
        e.applyUiScale (scale);
        GuiHarness::pump (10);
        check (scale, "ui scale " + juce::String (scale));
    }

    // A VST3 host's content scale stacks on the UI scale.
    e.applyUiScale (1.0f);
    e.setScaleFactor (2.0f);
    GuiHarness::pump (10);
    EXPECT_EQ (e.getWidth(), 1340); // the editor's own size stays logical x UI scale
    check (2.0f, "host scale 2, ui scale 1");
    e.setScaleFactor (1.0f);
    hostWindow.removeChildComponent (&e);
}

TEST_F (EditorWindowLayout, ClosedColumnRestState)
{
    state().setProperty ("uiMacroOpen", false, nullptr);
    auto& e = openEditor();
    EXPECT_FALSE (e.isMacroPanelOpen());
    EXPECT_EQ (e.getMacroAnimState(), 0);
    EXPECT_EQ (e.getWidth(), 1170);
    EXPECT_EQ (e.getHeader()->getBounds(), Rect (0, 0, 1065, 40));
    EXPECT_EQ (e.getMasterReactor()->getBounds(), Rect (1075, 5, 90, 822));
    EXPECT_FALSE (e.getMacroOverlay()->isVisible());
    EXPECT_FALSE (e.getRiredaMiniPanel()->isVisible());
    EXPECT_EQ (e.getSynthPanel()->getBounds(), Rect (5, 45, 1060, 670));
    EXPECT_EQ (e.getPresetBrowser()->getCardArea(), Rect (40, 40, 1090, 665));
}

TEST_F (EditorWindowLayout, WithoutAKeyboardThePagesAndTheCardReachTheBottom)
{
    spies.emptySlots = { "keyboard" };
    auto& e = openEditor();
    EXPECT_EQ (e.getSynthPanel()->getBounds(), Rect (5, 45, 1072, 782));
    EXPECT_EQ (e.getPresetBrowser()->getCardArea(), Rect (40, 40, 1260, 752));
}

TEST_F (EditorWindowLayout, ClosingKeepsTheWidthForEightTicksAndNarrowsOnTheNinth)
{
    auto& e = openEditor();
    const auto background = backgroundOf ("ombrix.pro");
    const auto veiled = background.overlaidWith (juce::Colour (0x4c000000));

    e.toggleMacroPanel();
    EXPECT_EQ (e.getMacroAnimState(), 3);
    EXPECT_FALSE ((bool) state().getProperty ("uiMacroOpen"));
    EXPECT_TRUE (e.isTimerRunning());
    EXPECT_EQ (e.getTimerInterval(), 16);

    for (int tick = 1; tick <= 8; ++tick)
    {
        e.timerCallback();
        EXPECT_EQ (e.getWidth(), 1340) << tick;
        EXPECT_EQ (e.getMacroAnimState(), 3) << tick;
        EXPECT_NEAR (e.getMacroAnimProgress(), 1.0f - 0.12f * (float) tick, 1e-5f);

        // The column follows the progress: size from the layout's widths, fade from the progress.
        const auto metrics = OMBRIX::UI::EditorLayout::computeMetrics (e.getMacroAnimProgress(), true);
        EXPECT_EQ (e.getMasterReactor()->getX(), metrics.width - metrics.reactorWidth + 5) << tick;
        EXPECT_EQ (e.getMacroOverlay()->getWidth(), juce::jmax (metrics.macroWidth - 6, 0)) << tick;
        // (JUCE keeps a component's alpha in eight bits.)
        EXPECT_NEAR (e.getMacroOverlay()->getAlpha(), e.getMacroAnimProgress(), 1.0f / 255.0f) << tick;
        EXPECT_NEAR (e.getRiredaMiniPanel()->getAlpha(), e.getMacroAnimProgress(), 1.0f / 255.0f) << tick;
        EXPECT_EQ (e.getSynthPanel()->getWidth(), 1060 + juce::jmin (metrics.m, 12)) << tick;
    }
    // The veil lies over the background while the column moves.
    EXPECT_TRUE (pixelIs (GuiHarness::snapshot (e), 2, 42, veiled));

    e.timerCallback();
    EXPECT_EQ (e.getMacroAnimState(), 0);
    EXPECT_EQ (e.getWidth(), 1170);
    EXPECT_FALSE (e.isTimerRunning());
    EXPECT_FALSE (e.getMacroOverlay()->isVisible());
    EXPECT_TRUE (pixelIs (GuiHarness::snapshot (e), 2, 42, background));
}

TEST_F (EditorWindowLayout, OpeningWidensFirstThenEasesAndASecondToggleIsIgnored)
{
    state().setProperty ("uiMacroOpen", false, nullptr);
    auto& e = openEditor();
    ASSERT_EQ (e.getWidth(), 1170);

    e.toggleMacroPanel();
    EXPECT_EQ (e.getMacroAnimState(), 1);
    EXPECT_EQ (e.getWidth(), 1340); // before any tick
    EXPECT_TRUE ((bool) state().getProperty ("uiMacroOpen"));

    e.toggleMacroPanel(); // ignored while it moves, and nothing is stored
    EXPECT_EQ (e.getMacroAnimState(), 1);
    EXPECT_TRUE ((bool) state().getProperty ("uiMacroOpen"));

    float previous = e.getMacroAnimProgress();
    int ticks = 0;
    while (e.getMacroAnimState() == 1 && ticks < 200)
    {
        e.timerCallback();
        ++ticks;
        if (e.getMacroAnimState() == 1)
        {
            EXPECT_NEAR (e.getMacroAnimProgress(), previous + (1.0f - previous) * 0.08f, 1e-6f) << ticks;
            previous = e.getMacroAnimProgress();
        }
    }
    // 8 % of the rest per tick until less than 0.005 remains: 0.92^n < 0.005 after 64 ticks, the 65th ends it.
    EXPECT_EQ (ticks, 65);
    EXPECT_EQ (e.getMacroAnimState(), 2);
    EXPECT_EQ (e.getMacroAnimProgress(), 1.0f);
    EXPECT_FALSE (e.isTimerRunning());
    EXPECT_EQ (e.getMacroOverlay()->getBounds(), Rect (1078, 48, 154, 665));
}
} // namespace

// The sample view on its own: what it keeps of the state it is given, and
// which callback each press, drag and drop becomes in the classic and the
// ZEROZIZODA display. Marker moves report the pointer's place unclamped:
// the panel clamps.
#include "ui/visualisers/SampleHexWaveformComponent.h"

#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using Hotspot = SampleHexWaveformComponent::Hotspot;

struct Recorder
{
    explicit Recorder (SampleHexWaveformComponent& view)
    {
        view.onMarkerDragStarted = [this] (auto kind)
        { events.push_back ("start " + juce::String ((int) kind)); };
        view.onMarkerMoved = [this] (auto kind, float v)
        {
            juce::ignoreUnused (kind);
            moves.push_back (v);
        };
        view.onMarkerDragEnded = [this] (auto kind)
        { events.push_back ("end " + juce::String ((int) kind)); };
        view.onLoadRequested = [this]
        { events.push_back ("load"); };
        view.onMenuRequested = [this]
        { events.push_back ("menu"); };
        view.onModeClicked = [this]
        { events.push_back ("mode"); };
        view.onReverseClicked = [this]
        { events.push_back ("reverse"); };
        view.onZerozizodaClicked = [this]
        { events.push_back ("zerozizoda"); };
        view.onDirectionClicked = [this]
        { events.push_back ("direction"); };
        view.onGrainPositionDragStarted = [this]
        { events.push_back ("grain start"); };
        view.onGrainPositionChanged = [this] (float v)
        { moves.push_back (v); };
        view.onGrainPositionDragEnded = [this]
        { events.push_back ("grain end"); };
        view.onFileDropped = [this] (const juce::File& f)
        { events.push_back ("drop " + f.getFileName()); };
        view.onUnsupportedFile = [this] (const juce::File& f)
        { events.push_back ("unsupported " + f.getFileName()); };
    }

    std::vector<juce::String> events;
    std::vector<float> moves;
};

SampleViewState loaded (float start, float end)
{
    SampleViewState s;
    s.status = 2;
    s.mode = 1;
    s.start = start;
    s.end = end;
    s.loopStart = 0.3f;
    s.loopEnd = 0.6f;
    return s;
}

TEST (SampleHexWaveformComponent, TheStateIsKeptWithinItsRanges)
{
    SampleHexWaveformComponent view (1);
    SampleViewState s;
    s.mode = 5;
    s.start = NAN;
    s.end = 1.5f;
    s.loopStart = -0.2f;
    s.length = -4;
    s.sampleRate = std::numeric_limits<double>::infinity();
    view.setViewState (s);
    const auto& kept = view.getViewState();
    EXPECT_EQ (kept.mode, 2);
    EXPECT_EQ (kept.start, 0.0f);
    EXPECT_EQ (kept.end, 1.0f);
    EXPECT_EQ (kept.loopStart, 0.0f);
    EXPECT_EQ (kept.length, 0);
    EXPECT_EQ (kept.sampleRate, 0.0);
}

TEST (SampleHexWaveformComponent, AMarkerDraggedPastTheEndReportsThePointerAndOneDragPair)
{
    GuiHarness gui;
    SampleHexWaveformComponent view (1);
    view.setSize (170, 170);
    view.setViewState (loaded (0.2f, 0.8f));
    Recorder r (view);
    gui.show (view);

    const auto area = view.getWaveformArea().toFloat();
    const auto endX = area.getX() + 0.8f * area.getWidth();
    gui.drag (view, { endX + 2.0f, area.getCentreY() }, { area.getX() + 1.3f * area.getWidth(), area.getCentreY() });
    ASSERT_EQ (r.events, (std::vector<juce::String> { "start 2", "end 2" }));
    ASSERT_FALSE (r.moves.empty());
    EXPECT_NEAR (r.moves.back(), 1.3f, 0.01f);

    // Loop markers are taken only in loop mode; elsewhere a plain click asks for a file, once no
    // double click can follow.
    r.events.clear();
    const auto loopX = area.getX() + 0.3f * area.getWidth();
    gui.click (view, { loopX, area.getCentreY() });
    auto oneShot = loaded (0.2f, 0.8f);
    oneShot.mode = 0;
    view.setViewState (oneShot);
    gui.click (view, { loopX, area.getCentreY() });
    GuiHarness::pump (juce::MouseEvent::getDoubleClickTimeout() + 80);
    EXPECT_EQ (r.events, (std::vector<juce::String> { "start 3", "end 3", "load" }));

    // A double click opens the sample's bay and asks for no file.
    r.events.clear();
    view.onDoubleClicked = [&r]
    { r.events.push_back ("double"); };
    gui.doubleClick (view, { loopX, area.getCentreY() });
    GuiHarness::pump (juce::MouseEvent::getDoubleClickTimeout() + 80);
    EXPECT_EQ (r.events, (std::vector<juce::String> { "double" }));
}

TEST (SampleHexWaveformComponent, EachDisplayOffersItsOwnBadgesAndTheGrainDragIsClamped)
{
    GuiHarness gui;
    SampleHexWaveformComponent view (2);
    view.setSize (170, 170);
    view.setViewState (loaded (0.2f, 0.8f));
    Recorder r (view);
    gui.show (view);

    auto centreOf = [&] (Hotspot h)
    { return view.getHotspotBounds (h).getCentre().toFloat(); };
    gui.click (view, centreOf (Hotspot::mode));
    gui.click (view, centreOf (Hotspot::reverse));
    gui.click (view, view.getWaveformArea().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
    gui.click (view, centreOf (Hotspot::zerozizoda));
    EXPECT_EQ (r.events, (std::vector<juce::String> { "mode", "reverse", "menu", "zerozizoda" }));
    EXPECT_TRUE (view.getHotspotBounds (Hotspot::direction).isEmpty());

    view.setZerozizodaMode (true);
    EXPECT_TRUE (view.getGrainView().isVisible());
    EXPECT_TRUE (view.getHotspotBounds (Hotspot::mode).isEmpty());
    r.events.clear();
    gui.click (view, centreOf (Hotspot::direction));
    const auto area = view.getWaveformArea().toFloat();
    gui.drag (view, area.getCentre(), { area.getRight() + 40.0f, area.getCentreY() });
    EXPECT_EQ (r.events, (std::vector<juce::String> { "direction", "grain start", "grain end" }));
    ASSERT_FALSE (r.moves.empty());
    EXPECT_EQ (r.moves.back(), 1.0f);
}

TEST (SampleHexWaveformComponent, ADropTakesTheFirstSampleFileOrReportsTheFirstOtherFile)
{
    const ScopedTestFolder folder;
    const auto wav = folder / "Kick.WAV";
    const auto text = folder / "notes.txt";
    ASSERT_TRUE (wav.replaceWithText ("x"));
    ASSERT_TRUE (text.replaceWithText ("x"));
    SampleHexWaveformComponent view (1);
    Recorder r (view);

    view.filesDropped ({ folder.get().getFullPathName(), text.getFullPathName(), wav.getFullPathName() }, 0, 0);
    view.filesDropped ({ text.getFullPathName() }, 0, 0);
    view.filesDropped ({ folder.get().getFullPathName() }, 0, 0);
    EXPECT_EQ (r.events, (std::vector<juce::String> { "drop Kick.WAV", "unsupported notes.txt" }));
    EXPECT_FALSE (view.isInterestedInFileDrag ({ folder.get().getFullPathName() }));
}
} // namespace

// The sample view on its own: its geometry, what it keeps of the state it is
// given, which callback each press, drag and drop becomes in the classic and
// the ZEROZIZODA display, its bubbles and tips, its envelope's rebuilds and
// what it draws.
#include "ui/visualisers/SampleHexWaveformComponent.h"

#include "engine/samples/SampleAsset.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using Hotspot = SampleHexWaveformComponent::Hotspot;
using Kind = SampleHexWaveformComponent::MarkerKind;

// Turns the view's callbacks into two logs that a test can compare: named events in the order they
// came, and the bare values of moves. The lambdas capture this, so a Recorder must stay alive at
// the same address for as long as the view can call back. Marker kinds are logged as their enum
// integers, so reordering that enum changes the expected strings.
struct Recorder
{
    explicit Recorder (SampleHexWaveformComponent& view)
    {
        view.onMarkerDragStarted = [this] (auto kind)
        { events.push_back ("start " + juce::String ((int) kind)); };
        view.onMarkerMoved = [this] (auto kind, float v)
        {
            // The kind is dropped here, and grain positions go into the same list, so tests clear
            // moves between drags or look only at the last value.
            juce::ignoreUnused (kind);
            moves.push_back (v);
        };
        view.onMarkerDragEnded = [this] (auto kind)
        { events.push_back ("end " + juce::String ((int) kind)); };
        view.onLoadRequested = [this]
        { events.push_back ("load"); };
        view.onMenuRequested = [this]
        { events.push_back ("menu"); };
        view.onDoubleClicked = [this]
        { events.push_back ("double"); };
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

// These integers are what SampleViewState::mode holds. The mode chip steps through them in this
// order and wraps from Loop to One Shot.
constexpr int kOneShot = 0, kGate = 1, kLoop = 2;

// Builds the state of a loaded sample, one second long. Positions are fractions of the sample's
// length, and the loop is fixed at 0.3 to 0.6, which the tests below rely on when they press at
// those values.
SampleViewState loaded (float start, float end, int mode = kLoop)
{
    SampleViewState s;
    // Status 2 is what makes the view offer its markers; with status 4 the same positions cannot
    // be hit.
    s.status = 2;
    s.mode = mode;
    s.start = start;
    s.end = end;
    s.loopStart = 0.3f;
    s.loopEnd = 0.6f;
    s.length = 48000;
    s.sampleRate = 48000.0;
    return s;
}

// Despite its name this makes a sine, advancing 0.01 radians a sample with an amplitude of 0.8,
// and half that in channels after the first. The peak is written down rather than measured, which
// matches only from about 157 samples on, where the sine reaches its first crest.
std::shared_ptr<const OMBRIX::Sampling::SampleAsset> ramp (int length, int channels = 1)
{
    auto s = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    s->buffer.setSize (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            s->buffer.setSample (c, i, 0.8f * std::sin ((float) i * 0.01f) * (c == 0 ? 1.0f : 0.5f));
    s->numChannels = channels;
    s->lengthSamples = length;
    // A sample rate equal to the length makes an asset of any size last exactly one second.
    s->sampleRate = length;
    s->peak = 0.8f;
    return s;
}

// Maps a fraction of the sample to a point at mid height of the waveform, shifted by dx pixels.
// The value is not clamped, so -0.3 gives a point left of the area, which the drags use to
// overshoot.
juce::Point<float> markerPoint (const SampleHexWaveformComponent& view, float value, float dx = 0.0f)
{
    const auto a = view.getWaveformArea();
    return { a.getX() + value * a.getWidth() + dx, a.getCentreY() };
}

TEST (SampleHexWaveformComponent, ChipsSitOnTheHexagonsEdgesOfA300By260View)
{
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    // Chips are 28 px wide and 34 px apart. Three of them span 101 to 197 and the upper two 118 to
    // 180, so both rows share the centre x = 149.
    EXPECT_EQ (view.getChipBounds (0, 3), juce::Rectangle<int> (101, 200, 28, 18));
    EXPECT_EQ (view.getChipBounds (1, 3), juce::Rectangle<int> (135, 200, 28, 18));
    EXPECT_EQ (view.getChipBounds (2, 3), juce::Rectangle<int> (169, 200, 28, 18));
    EXPECT_EQ (view.getUpperChipBounds (0), juce::Rectangle<int> (118, 42, 28, 18));
    EXPECT_EQ (view.getUpperChipBounds (1), juce::Rectangle<int> (152, 42, 28, 18));
    EXPECT_EQ (view.getHotspotBounds (Hotspot::mode), view.getChipBounds (0, 3));
    EXPECT_TRUE (view.getHotspotBounds (Hotspot::direction).isEmpty());
    // The second argument of getChipBounds is the number of chips in the row: three in the classic
    // display, two here. A hotspot that the current display does not have gets empty bounds, so no
    // point can fall in it.
    view.setZerozizodaMode (true);
    EXPECT_EQ (view.getHotspotBounds (Hotspot::freeze), view.getChipBounds (1, 2));
    EXPECT_TRUE (view.getHotspotBounds (Hotspot::pitchTime).isEmpty());
}

TEST (SampleHexWaveformComponent, TheStateIsKeptWithinItsRangesAndModeSevenReadsAsLoop)
{
    GuiHarness gui;
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    SampleViewState s;
    s.status = 2;
    s.mode = 7;
    // A NaN passes through ordinary less-than and greater-than clamps because every comparison
    // with it is false, so it needs handling apart from the out-of-range values beside it.
    s.start = NAN;
    s.end = 1.5f;
    s.loopStart = -0.2f;
    s.length = -4;
    s.sampleRate = std::numeric_limits<double>::infinity();
    view.setViewState (s);
    const auto& kept = view.getViewState();
    EXPECT_EQ (kept.mode, kLoop);
    EXPECT_EQ (kept.start, 0.0f);
    EXPECT_EQ (kept.end, 1.0f);
    EXPECT_EQ (kept.loopStart, 0.0f);
    EXPECT_EQ (kept.length, 0);
    EXPECT_EQ (kept.sampleRate, 0.0);

    Recorder r (view);
    gui.show (view);
    // Mode 7 was stored as 2, so the step after it wraps to One Shot. This shows that the press
    // works from the kept state and not from the value passed in.
    gui.click (view, view.getChipBounds (0, 3).getCentre().toFloat());
    EXPECT_EQ (view.getToastText(), "ONE SHOT") << "after Loop comes One Shot";
}

// Covers three rules that need no mouse: how many columns an envelope gets, how close two markers
// may come, and which marker a point hits. The least span is a fraction that shrinks as the sample
// grows, from 0.05 at 1000 samples through 0.02 at 3200 to 0.002 at a million.
TEST (SampleHexWaveformComponent, ViewRules)
{
    SampleHexWaveformComponent view (1);
    const auto asset = ramp (20000);

    // Columns follow the width when the envelope is built: 96 at the least, 256 at the most.
    for (const auto& [width, columns] : { std::pair { 80, 96 }, std::pair { 400, 256 }, std::pair { 150, 150 } })
    {
        // A new view for each width, sized before it gets its sample, because the column count is
        // fixed when the envelope is built and a later resize leaves it alone.
        SampleHexWaveformComponent sized (1);
        sized.setSize (width, 260);
        sized.setSampleSource (asset, 1);
        EXPECT_EQ (sized.getEnvelopeColumns(), columns) << width;
    }

    // The least span between the markers.
    for (const auto& [length, gap] : { std::pair<std::int64_t, float> { 0, 0.002f }, { 1000, 0.05f }, { 1000000, 0.002f }, { 3200, 0.02f } })
        EXPECT_FLOAT_EQ (SampleHexWaveformComponent::minimumGap (length), gap) << length;

    view.setSize (300, 260);
    const auto a = view.getWaveformArea();
    struct Case
    {
        const char* what;
        SampleViewState state;
        float atValue, dx;
        Kind expected;
    };
    auto coincident = loaded (0.5f, 0.5f);
    auto gate = loaded (0.2f, 0.8f, kGate);
    auto oneShot = loaded (0.2f, 0.8f, kOneShot);
    auto nearStart = loaded (0.3f, 0.9f);
    // A press 7 px right of the start is then 5 px from the loop start. Both are within reach, 8
    // px for the start and 6 px for a loop marker, so the nearer one wins.
    nearStart.loopStart = 0.3f + 12.0f / a.getWidth(); // loop start 12 px right of the start
    auto besideStart = loaded (0.3f, 0.9f);
    // A press 7.5 px right of the start is 7 px from this loop start. The loop marker is nearer
    // but outside its reach of 6 px, so the start gets the press.
    besideStart.loopStart = 0.3f + 0.5f / a.getWidth(); // half a pixel right of it
    // With start and end on one spot, the side of the press decides at half a pixel, so that
    // either can be pulled away from the other; at 3 px the start takes it. The 8 px row pins the
    // reach as inclusive.
    const Case cases[] = {
        { "coincident, half a pixel left", coincident, 0.5f, -0.5f, Kind::startMarker },
        { "coincident, half a pixel right", coincident, 0.5f, 0.5f, Kind::endMarker },
        { "coincident, 3 px right", coincident, 0.5f, 3.0f, Kind::startMarker },
        { "8 px reach of start", loaded (0.2f, 0.8f), 0.2f, -8.0f, Kind::startMarker },
        { "beyond 8 px", loaded (0.2f, 0.8f), 0.2f, -8.5f, Kind::noMarker },
        { "loop end in Loop", loaded (0.2f, 0.8f), 0.6f, 5.0f, Kind::loopEndMarker },
        { "loop radius 6", loaded (0.2f, 0.8f), 0.6f, 6.5f, Kind::noMarker },
        { "loop markers not in Gate", gate, 0.6f, 0.0f, Kind::noMarker },
        { "loop markers not in One Shot", oneShot, 0.3f, 0.0f, Kind::noMarker },
        { "strictly nearer loop marker wins", nearStart, 0.3f, 7.0f, Kind::loopStartMarker },
        { "loop 7 px away, start 7.5: start", besideStart, 0.3f, 7.5f, Kind::startMarker },
    };
    for (const auto& c : cases)
    {
        view.setViewState (c.state);
        EXPECT_EQ (view.hitTestMarker (markerPoint (view, c.atValue, c.dx)), c.expected) << c.what;
    }

    auto onStart = loaded (0.3f, 0.9f);
    // Both markers are now equally far from any point, so only the tie rule decides. A loop marker
    // has to be strictly nearer to win.
    onStart.loopStart = 0.3f;
    view.setViewState (onStart);
    EXPECT_EQ (view.hitTestMarker (markerPoint (view, 0.3f, 1.0f)), Kind::startMarker) << "a loop marker on the start loses";
    auto notLoaded = onStart;
    notLoaded.status = 4;
    view.setViewState (notLoaded);
    EXPECT_EQ (view.hitTestMarker (markerPoint (view, 0.3f)), Kind::noMarker) << "only a loaded sample has markers";
}

TEST (SampleHexWaveformComponent, DraggingTheLoopEndShowsItsReadoutAndTheEndStaysPastTheStart)
{
    GuiHarness gui;
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    auto s = loaded (0.2f, 0.8f);
    s.loopEnd = 0.5f;
    // 44100 samples at 44100 Hz last one second, so 60 % of the length reads as 0.60s in the
    // readout.
    s.length = 44100;
    s.sampleRate = 44100.0;
    view.setViewState (s);
    view.setSampleSource (ramp (44100), 1);
    Recorder r (view);
    gui.show (view);

    gui.mouseDown (view, markerPoint (view, 0.5f));
    gui.mouseDrag (view, markerPoint (view, 0.6f));
    EXPECT_EQ (view.getDraggedMarker(), Kind::loopEndMarker);
    EXPECT_EQ (view.dragReadoutText(), "LOOP OUT 60.0%  0.60s");
    // Painting happens between press and release, while the marker is still held, because the
    // readout belongs to the drag.
    GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, 300, 260, true));
    {
        juce::Graphics g (recorder);
        view.paint (g);
    }
    EXPECT_TRUE (recorder.drewText ("LOOP OUT 60.0%  0.60s"));
    gui.mouseUp (view, markerPoint (view, 0.6f));
    // 4 is the integer of loopEndMarker. The moves between the two events are logged apart.
    EXPECT_EQ (r.events, (std::vector<juce::String> { "start 4", "end 4" }));
    EXPECT_EQ (view.getDraggedMarker(), Kind::noMarker);

    // The end dragged far left of the start stops a least span past it; it never passes it.
    r.moves.clear();
    // The view reports a drag through onMarkerMoved but keeps the positions it was given. Nothing
    // here passes the moved values back, so the end still sits at 0.8 for this drag and again for
    // the fine drag below.
    gui.drag (view, markerPoint (view, 0.8f), markerPoint (view, -0.3f));
    ASSERT_FALSE (r.moves.empty());
    EXPECT_GE (r.moves.back(), 0.2f + SampleHexWaveformComponent::kLeastSpan);
    EXPECT_NEAR (r.moves.back(), 0.2f + SampleHexWaveformComponent::minimumGap (44100), 1.0e-6f);

    // The loop start dragged left of the start stops at the start.
    r.moves.clear();
    gui.drag (view, markerPoint (view, 0.3f), markerPoint (view, 0.0f));
    ASSERT_FALSE (r.moves.empty());
    EXPECT_FLOAT_EQ (r.moves.back(), 0.2f);

    // A fine drag (Ctrl+Shift, as window managers take Alt) moves a fifth of the way.
    r.moves.clear();
    const auto fine = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
    gui.mouseDown (view, markerPoint (view, 0.8f), fine);
    // The pointer travels 0.1 of the width and a fifth of that is 0.02, so the end goes from 0.8
    // to 0.82.
    gui.mouseDrag (view, markerPoint (view, 0.9f), fine);
    gui.mouseUp (view, markerPoint (view, 0.9f), fine);
    ASSERT_EQ (r.moves.size(), 1u);
    EXPECT_NEAR (r.moves[0], 0.82f, 0.002f);

    // A right click on a marker asks for the menu and starts no drag.
    r.events.clear();
    gui.click (view, markerPoint (view, 0.2f), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (r.events, (std::vector<juce::String> { "menu" }));
}

TEST (SampleHexWaveformComponent, AModeChipClickShowsItsBubbleForItsTimeAndADoubleClickAdvancesOnce)
{
    GuiHarness gui;
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    double now = 1000.0;
    // The bubble's age is read from this clock, so it grows only when the test adds to now.
    // Pumping lets the view's timers run, but does not age the bubble.
    view.setClock ([&now]
                   { return now; });
    view.setViewState (loaded (0.2f, 0.8f, kOneShot));
    Recorder r (view);
    gui.show (view);

    // The bubble names the mode that comes after the current one. The view's own state stays at
    // One Shot, since changing it is left to whoever handles the mode event.
    gui.click (view, view.getChipBounds (0, 3).getCentre().toFloat());
    EXPECT_EQ (r.events, (std::vector<juce::String> { "mode" }));
    EXPECT_TRUE (view.isToastShowing());
    EXPECT_EQ (view.getToastText(), "GATE");
    now += 849.0;
    // The pump gives the view a chance to take the bubble down, without which the check at 849 ms
    // would prove nothing.
    GuiHarness::pump (120);
    EXPECT_TRUE (view.isToastShowing()) << "still up at 849 ms";
    now += 51.0;
    EXPECT_TRUE (GuiHarness::pumpUntil ([&view]
                                        { return ! view.isToastShowing(); },
                                        500))
        << "gone by 900 ms";

    // Both presses of a double click land on the chip: only the first is a tap, and no page opens.
    r.events.clear();
    gui.doubleClick (view, view.getChipBounds (0, 3).getCentre().toFloat());
    // Waiting past the double click time lets any delayed action of either press arrive before the
    // events are compared.
    GuiHarness::pump (juce::MouseEvent::getDoubleClickTimeout() + 80);
    EXPECT_EQ (r.events, (std::vector<juce::String> { "mode" }));

    // The direction chip's bubble names what the next press gives.
    gui.click (view, view.getChipBounds (1, 3).getCentre().toFloat());
    EXPECT_EQ (view.getToastText(), "REVERSE");
}

TEST (SampleHexWaveformComponent, PressesAwayFromChipsLoadOpenOrDragTheGrain)
{
    GuiHarness gui;
    SampleHexWaveformComponent view (2);
    view.setSize (300, 260);
    Recorder r (view);
    gui.show (view);

    // Empty: a click asks for a file once no double click can follow; a double click opens the page.
    gui.click (view, view.getWaveformArea().getCentre());
    // The load is held back until the double click time has run out. The wait also keeps this
    // click from joining the next two into one gesture.
    GuiHarness::pump (juce::MouseEvent::getDoubleClickTimeout() + 80);
    // The double click cancels the load that its first press would have led to, so the log gains
    // "double" and no second "load".
    gui.doubleClick (view, view.getWaveformArea().getCentre());
    GuiHarness::pump (juce::MouseEvent::getDoubleClickTimeout() + 80);
    EXPECT_EQ (r.events, (std::vector<juce::String> { "load", "double" }));

    // Loaded: a click away from the markers asks for nothing.
    r.events.clear();
    view.setViewState (loaded (0.2f, 0.8f));
    // 0.45 lies midway between the loop markers at 0.3 and 0.6, out of reach of both. The wait
    // after it would catch a load that came late.
    gui.click (view, markerPoint (view, 0.45f));
    GuiHarness::pump (juce::MouseEvent::getDoubleClickTimeout() + 80);
    EXPECT_TRUE (r.events.empty());

    view.setZerozizodaMode (true);
    EXPECT_TRUE (view.getGrainView().isVisible());
    EXPECT_EQ (view.getGrainView().getBounds(), view.getWaveformArea().toNearestInt());
    gui.click (view, view.getChipBounds (0, 2).getCentre().toFloat());
    EXPECT_EQ (view.getToastText(), "REVERSE");
    const auto area = view.getWaveformArea();
    // The drag ends 40 px beyond the right edge, so the last position must have been clamped to 1.
    gui.drag (view, area.getCentre(), { area.getRight() + 40.0f, area.getCentreY() });
    gui.click (view, view.getUpperChipBounds (1).getCentre().toFloat());
    EXPECT_EQ (r.events, (std::vector<juce::String> { "direction", "grain start", "grain end", "zerozizoda" }));
    ASSERT_FALSE (r.moves.empty());
    EXPECT_EQ (r.moves.back(), 1.0f);
}

TEST (SampleHexWaveformComponent, TooltipsNameTheChipUnderThePointer)
{
    GuiHarness gui;
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    view.setViewState (loaded (0.2f, 0.8f, kGate));
    // The view is given this caption by its owner and returns it unchanged as the third chip's
    // tip, while it words the playback tips itself from the mode and direction.
    view.setPitchTimeCaption ("Pitch / Time: Keep Length", true);
    gui.show (view);
    // The last row is a point on no chip, which falls back to the general hint about files.
    const std::pair<juce::Point<float>, juce::String> cases[] = {
        { view.getChipBounds (0, 3).getCentre().toFloat(), "Playback: Gate" },
        { view.getChipBounds (1, 3).getCentre().toFloat(), "Playback: Forward" },
        { view.getChipBounds (2, 3).getCentre().toFloat(), "Pitch / Time: Keep Length" },
        { view.getUpperChipBounds (0).getCentre().toFloat(), "Classic Sample" },
        { view.getWaveformArea().getCentre(), "Drop WAV, AIFF, or FLAC sample" },
    };
    // The tip the tooltip window reads at the pointer is the one for the point under it.
    for (const auto& [at, tip] : cases)
        EXPECT_EQ (view.getTooltipAt (at.toInt()), tip);
}

TEST (SampleHexWaveformComponent, ADropTakesTheFirstSampleFileOrReportsTheFirstOtherFile)
{
    const ScopedTestFolder folder;
    // The capital extension checks that file types are matched without regard to case.
    const auto wav = folder / "Kick.WAV";
    const auto text = folder / "notes.txt";
    const auto mp3 = folder / "song.mp3";
    // A folder with a sample's extension separates the check on the name from the check on what is
    // on disk.
    const auto wavFolder = folder / "Loops.wav";
    ASSERT_TRUE (wav.replaceWithText ("x"));
    ASSERT_TRUE (text.replaceWithText ("x"));
    ASSERT_TRUE (mp3.replaceWithText ("x"));
    ASSERT_TRUE (wavFolder.createDirectory());
    SampleHexWaveformComponent view (1);
    Recorder r (view);

    // The sample comes last, after a folder and a text file, and is still the one taken: other
    // files are reported only when the drop holds no sample.
    view.filesDropped ({ folder.get().getFullPathName(), text.getFullPathName(), wav.getFullPathName() }, 0, 0);
    view.filesDropped ({ text.getFullPathName(), mp3.getFullPathName() }, 0, 0);
    // This drop adds no event at all: a folder is neither loaded, whatever its name, nor reported
    // as an unsupported file.
    view.filesDropped ({ wavFolder.getFullPathName() }, 0, 0);
    EXPECT_EQ (r.events, (std::vector<juce::String> { "drop Kick.WAV", "unsupported notes.txt" }));
    EXPECT_FALSE (view.isInterestedInFileDrag ({ folder.get().getFullPathName() }));

    view.fileDragEnter ({ wavFolder.getFullPathName() }, 0, 0);
    EXPECT_TRUE (view.isDragHovering() && view.isDragAccepted()) << "the name is what counts";
    view.fileDragExit ({});
    view.fileDragEnter ({ text.getFullPathName() }, 0, 0);
    EXPECT_TRUE (view.isDragHovering() && ! view.isDragAccepted());
    // Even a drop without files ends the hover, so the highlight cannot stay behind.
    view.filesDropped ({}, 0, 0);
    EXPECT_FALSE (view.isDragHovering());
}

TEST (SampleHexWaveformComponent, TheEnvelopeIsBuiltOncePerSample)
{
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    const auto a = ramp (4096, 2);
    view.setSampleSource (a, 5);
    EXPECT_EQ (view.getWaveformCacheBuilds(), 1);
    // Only the number differs from the call before. The envelope belongs to the asset, so the same
    // pointer keeps it.
    view.setSampleSource (a, 6); // the other oscillator loaded
    view.setSize (400, 300);
    view.setSize (120, 200);
    EXPECT_EQ (view.getWaveformCacheBuilds(), 1) << "neither a load into the other oscillator nor a resize rebuilds";
    EXPECT_EQ (view.getEnvelopeColumns(), 256) << "the columns stretch over the new width";
    // Equal contents in a new asset still cause a rebuild, because assets are told apart by
    // identity and not by their samples.
    view.setSampleSource (ramp (4096, 2), 7);
    EXPECT_EQ (view.getWaveformCacheBuilds(), 2);
    // A null source drops the envelope, leaving no columns to draw.
    view.setSampleSource (nullptr, 8);
    EXPECT_EQ (view.getEnvelopeColumns(), 0);

    // From a peak source: nothing until its level is built, then the level's buckets.
    bool ready = false;
    int asks = 0;
    // A peak source returns false while its level is not ready, and the view then keeps an empty
    // envelope. The lambda holds ready and asks by reference, so the test can switch the answer
    // and count the calls.
    view.setPeakSource ([&] (const std::shared_ptr<const OMBRIX::Sampling::SampleAsset>&, std::vector<PeakBucket>& out)
                        {
                            ++asks;
                            if (! ready)
                                return false;
                            out.assign (256, PeakBucket { -0.4f, 0.4f, -0.2f, 0.2f });
                            return true; });
    const auto b = ramp (4096);
    view.setSampleSource (b, 9);
    EXPECT_EQ (view.getEnvelopeColumns(), 0);
    ready = true;
    // The same asset and number are passed again, and the view asks once more because it has no
    // envelope yet. The 256 buckets it gets are reduced to 120 columns, the width set further up.
    view.setSampleSource (b, 9);
    EXPECT_EQ (view.getEnvelopeColumns(), 120) << "the width when the level arrived";
    const auto asked = asks;
    view.setSampleSource (b, 10);
    EXPECT_EQ (asks, asked) << "a built envelope asks no more";
}

TEST (SampleHexWaveformComponent, TheEmptyViewAsksForASampleAndADragLightsIt)
{
    GuiHarness gui;
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    // Paints into a recorder instead of the screen, so a test can ask which texts were drawn and
    // in what font. Each call makes a new recorder, so texts of an earlier paint cannot satisfy a
    // later check.
    auto recordPaint = [&view]
    {
        auto recorder = std::make_unique<GraphicsRecorder> (juce::Image (juce::Image::ARGB, 300, 260, true));
        juce::Graphics g (*recorder);
        view.paint (g);
        return recorder;
    };
    // Returns the font height of the first matching run, or 0 when the text was not drawn, so a
    // single comparison checks both presence and size. Spaces are ignored on both sides, so a run
    // that lost its spaces still matches.
    auto text = [] (const GraphicsRecorder& r, const juce::String& t)
    {
        for (const auto& run : r.textRuns())
            if (run.text.removeCharacters (" ") == t.removeCharacters (" "))
                return run.font.getHeight();
        return 0.0f;
    };
    EXPECT_FLOAT_EQ (text (*recordPaint(), "DROP SAMPLE"), 13.0f);
    GuiHarness::save (GuiHarness::snapshot (view), "sample-view-empty.png");

    const ScopedTestFolder folder;
    const auto wav = folder / "a.wav";
    ASSERT_TRUE (wav.replaceWithText ("x"));
    view.fileDragEnter ({ wav.getFullPathName() }, 0, 0);
    EXPECT_FLOAT_EQ (text (*recordPaint(), "DROP TO LOAD"), 14.0f);
    const auto centre = view.getHexagonBounds().getCentre().toInt();
    // This spot, 4 px above the lower chips, is inside the hexagon but on no chip, so its colour
    // shows the tint. All three snapshots read the same pixel.
    const auto accepted = GuiHarness::snapshot (view).getPixelAt (centre.x, view.getChipBounds (0, 3).getY() - 4);
    view.fileDragExit ({});
    const auto idle = GuiHarness::snapshot (view).getPixelAt (centre.x, view.getChipBounds (0, 3).getY() - 4);
    // b.txt was never created: while a drag hovers only the name is judged, so no file is needed.
    view.fileDragEnter ({ (folder / "b.txt").getFullPathName() }, 0, 0);
    const auto rejected = GuiHarness::snapshot (view).getPixelAt (centre.x, view.getChipBounds (0, 3).getY() - 4);
    EXPECT_NE (accepted, idle) << "an accepted drag tints the hexagon";
    EXPECT_NE (rejected, idle) << "so does a rejected one";
    EXPECT_NE (rejected, accepted) << "in another colour";
    EXPECT_FLOAT_EQ (text (*recordPaint(), "DROP SAMPLE"), 13.0f) << "a rejected drag keeps the status text";
}

TEST (SampleHexWaveformComponent, ALoopPatchDrawsItsLoopSpanAndAGatePatchDoesNot)
{
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    view.setSampleSource (ramp (44100, 2), 1);
    view.setViewState (loaded (0.1f, 0.9f, kLoop));
    const auto loopImage = GuiHarness::snapshot (view);
    GuiHarness::save (loopImage, "sample-view-loop.png");
    // Sample, start and end stay as they were and only the mode changes, so a difference at the
    // probed pixel comes from the loop drawing.
    view.setViewState (loaded (0.1f, 0.9f, kGate));
    const auto gateImage = GuiHarness::snapshot (view);
    const auto a = view.getWaveformArea();
    // 0.3 is the loop start set by loaded(), and 3 px below the top edge is a height the loop
    // start line reaches.
    const auto x = juce::roundToInt (a.getX() + 0.3f * a.getWidth()), y = juce::roundToInt (a.getY() + 3.0f);
    EXPECT_NE (loopImage.getPixelAt (x, y), gateImage.getPixelAt (x, y)) << "the loop start line shows in Loop only";

    // ZEROZIZODA covers the waveform with the grain display: the view draws neither it nor a message.
    view.setViewState ({});
    view.setZerozizodaMode (true);
    GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, 300, 260, true));
    {
        juce::Graphics g (recorder);
        view.paint (g);
    }
    EXPECT_FALSE (recorder.drewText ("DROP SAMPLE"));
    EXPECT_TRUE (recorder.drewText ("DORMANT")) << "the grain status under the chips";
}
} // namespace

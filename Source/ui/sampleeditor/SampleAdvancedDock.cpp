/*
 * Holds a snapshot of one oscillator's sample and turns it, with the live parameters, into rows,
 * marker times and section rectangles. A sync re-reads the snapshot, hashes what is shown and
 * repaints only when the hash differs; collapsing, switching tabs and the snap flag ask for a
 * repaint themselves. Changing the shown oscillator only selects the slot, so a sync has to follow
 * before the snapshot matches it. The collapsed flag and the selected tab together decide what is
 * visible, laid out and animated.
 */
#include "ui/sampleeditor/SampleAdvancedDock.h"

#include "processor/samples/OscillatorSamples.h"
#include "ui/common/Fonts.h"
#include "ui/korrin/KorrinDockTitle.h"
#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
constexpr int kAccentBright = 30, kBackgroundRaised = 24;

/** What the KORRIN tab holds where the instance has no generator session. */
class KorrinDockPlaceholder : public juce::Component
{
public:
    KorrinDockPlaceholder()
    {
        // Presses fall through to the dock, so its mouseDown handles them as on any other bare
        // area.
        setInterceptsMouseClicks (false, false);
        setTitle ("Korrin");
    }

    void paint (juce::Graphics& g) override
    {
        themePaletteFor (this);
        drawDockTitle (g, getLocalBounds().toFloat().removeFromTop (16.0f).withTrimmedLeft (4.0f), "Korrin", chromeColour (kAccentBright));
    }
};
} // namespace

void SampleAdvancedDock::DockLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool down)
{
    // At rest the button has no background; only hovering or pressing draws the disc, at 0.09 or
    // 0.16 opacity.
    if (! b.isVisible() || ! (highlighted || down))
        return;
    themePaletteFor (&b);
    const auto disabled = ! b.isEnabled() || (b.getParentComponent() != nullptr && ! b.getParentComponent()->isEnabled());
    const auto alpha = (down ? 0.16f : 0.09f) * (disabled ? 0.36f : 1.0f);
    g.setColour (chromeColour (kAccentBright).withAlpha (alpha));
    g.fillEllipse (juce::Rectangle<float> (2.0f, 2.0f, (float) juce::jmax (0, b.getWidth() - 4), (float) juce::jmax (0, b.getHeight() - 4)));
}

juce::Font SampleAdvancedDock::DockLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The font is 42% of the button's height, held between 10 and 12: a 28 px button gets 11.76.
    return ombrix::makeRajdhaniFont (juce::jlimit (10.0f, 12.0f, 0.42f * (float) buttonHeight), juce::Font::bold);
}

// Draws a glyph in place of the button's text, centred in a 22 px square, which is brightest while
// pressed.
void SampleAdvancedDock::DockLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool highlighted, bool down)
{
    if (! b.isVisible())
        return;
    themePaletteFor (&b);
    const auto disabled = ! b.isEnabled() || (b.getParentComponent() != nullptr && ! b.getParentComponent()->isEnabled());
    const auto alpha = (down ? 1.0f : highlighted ? 0.95f
                                                  : 0.78f)
                       * (disabled ? 0.36f : 1.0f);
    drawGlyph (g, b.getLocalBounds().toFloat().withSizeKeepingCentre (22.0f, 22.0f), 16, chromeColour (kAccentBright), alpha, 0.0f);
}

//==============================================================================
SampleAdvancedDock::SampleAdvancedDock (const SampleEditorSources& sources, juce::AudioProcessorValueTreeState& state, ActivityClock& clock,
                                        std::unique_ptr<juce::Component> korrin)
    : samples (sources.samples), parameterState (state), activity (clock), korrinView (std::move (korrin))
{
    setWantsKeyboardFocus (false);
    closeButton.setLookAndFeel (&look);
    closeButton.setColour (juce::TextButton::buttonColourId, chromeColour (kBackgroundRaised));
    closeButton.setColour (juce::TextButton::buttonOnColourId, chromeColour (kAccentBright).withAlpha ((juce::uint8) 0x2e));
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colours::transparentBlack);
    closeButton.setTooltip ("Close advanced dock");
    closeButton.setWantsKeyboardFocus (false);
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    // From here on korrinView is never null until the destructor, and resized, showKorrinViewIfDue
    // and getKorrinView dereference it without a check.
    if (korrinView == nullptr)
        korrinView = std::make_unique<KorrinDockPlaceholder>();
    // Added hidden, because showKorrinViewIfDue alone decides its visibility from the collapsed
    // flag and the tab.
    addChildComponent (*korrinView);
    showKorrinViewIfDue();

    // The trace moves with the editor's animation time: it runs while the editor is awake and comes to
    // a still frame with it. Only the analyzer's box repaints.
    traceFrames = activity.subscribe (*this, kTraceFrameMs,
                                      [this]
                                      {
                                          // No frame is requested while the dock is collapsed, on
                                          // the other tab or without a loaded sample. The request
                                          // is counted here because it bypasses requestRepaint,
                                          // which would repaint the whole dock.
                                          if (! collapsed && selectedTab == 1 && hasSampleInfo() && sample != nullptr)
                                          {
                                              ++repaintRequests;
                                              repaint (analyzerBox().getSmallestIntegerContainer());
                                          }
                                      });
    syncSampleSnapshot();
}

SampleAdvancedDock::~SampleAdvancedDock()
{
    // The subscription goes first because its callback captures this and reads the sample and
    // layout. The view goes next, while the dock is still a complete parent, and the button lets
    // go of the look before either is destroyed.
    traceFrames.reset();
    korrinView.reset();
    closeButton.removeListener (this);
    closeButton.setLookAndFeel (nullptr);
}

void SampleAdvancedDock::showKorrinViewIfDue()
{
    korrinView->setVisible (! collapsed && selectedTab == 0);
}

void SampleAdvancedDock::requestRepaint()
{
    ++repaintRequests;
    repaint();
}

void SampleAdvancedDock::setShownOscillator (int n)
{
    const auto next = n == 2 ? 2 : 1;
    // Dropping the old sample forces the next sync to acquire. Otherwise, if both oscillators
    // happened to have the same generation number, the previous oscillator's sample would be kept.
    if (next != oscillator)
        sample.reset();
    oscillator = next;
}

void SampleAdvancedDock::setSnapToZero (bool on)
{
    // The snap flag is not part of shownKey, so a sync would not notice the change and the repaint
    // has to be requested here.
    if (on == snapZeroShown)
        return;
    snapZeroShown = on;
    requestRepaint();
}

// Builds the parameter's ID from the shown oscillator, such as "OSC2_SAMPLE_GAIN". A missing or
// non-finite value yields the fallback and clears present, which lets callers tell a real 0 from
// no value.
float SampleAdvancedDock::parameter (const char* suffix, float fallback, bool& present) const
{
    const auto* raw = parameterState.getRawParameterValue (juce::String ("OSC") + juce::String (oscillator) + "_" + suffix);
    present = raw != nullptr && std::isfinite (raw->load());
    return present ? raw->load() : fallback;
}

std::uint64_t SampleAdvancedDock::shownKey() const
{
    // Everything the board shows but the trace's time: a change of any of it repaints.
    std::uint64_t h = 0x14650fb0739d0383ull;
    // Each step xors and then multiplies, so position counts: swapping the name and the path gives
    // another key. Anything newly drawn from the snapshot or the parameters has to be mixed in
    // too, or its changes will not trigger a repaint.
    const auto mix = [&h] (std::uint64_t v)
    {
        h ^= v;
        h *= 0x100000001b3ull;
    };
    const auto mixText = [&mix] (const juce::String& s)
    { mix ((std::uint64_t) s.hashCode64()); };
    mix ((std::uint64_t) info.status);
    mixText (info.displayName);
    mixText (info.originalPath);
    mixText (info.statusMessage);
    mix ((std::uint64_t) info.lengthSamples);
    mix ((std::uint64_t) juce::roundToInt (info.sourceSampleRate * 10.0));
    mix ((std::uint64_t) info.numChannels);
    // The address makes a newly published sample count as a change even when its name, length and
    // rate are the same.
    mix ((std::uint64_t) (std::uintptr_t) sample.get());
    mix ((std::uint64_t) oscillator);
    for (const auto* suffix : { "SAMPLE_START", "SAMPLE_END", "SAMPLE_LOOP_START", "SAMPLE_LOOP_END", "SAMPLE_GAIN", "SAMPLE_LOOP_XFADE_MS",
                                "SAMPLE_START_RANDOM" })
    {
        bool present = false;
        // The -1 fallback keeps a missing parameter apart from one at 0. Scaling by 100000 before
        // rounding turns 0.25 into 25000, so steps of about 0.00001 are noticed.
        const auto v = parameter (suffix, -1.0f, present);
        mix ((std::uint64_t) juce::roundToInt (v * 100000.0f));
    }
    return h;
}

void SampleAdvancedDock::syncSampleSnapshot()
{
    // The info is read first because its status and generation decide whether the held sample is
    // dropped, kept or replaced.
    info = samples.getOscillatorSampleInfo (oscillator);
    // A copy of the published sample keeps its audio alive: take one only while the slot holds one.
    if (info.status != OscSampleStatus::Loaded)
        sample.reset();
    else if (sample == nullptr || info.generation != acquiredGeneration)
        sample = samples.getSamplePublication (oscillator).acquire();
    // Recorded even when nothing is loaded; that is harmless, because a null sample alone is
    // enough to acquire on the next sync that finds the slot loaded. An acquire that returned null
    // is likewise retried.
    acquiredGeneration = info.generation;
    const auto key = shownKey();
    if (key != lastShownKey)
    {
        lastShownKey = key;
        requestRepaint();
    }
}

void SampleAdvancedDock::setCollapsed (bool shouldCollapse)
{
    if (shouldCollapse == collapsed)
        return;
    // The flag changes before anything else because the view's visibility, the layout and the
    // callback depend on it. The layout is run directly, since the dock's bounds may not have
    // changed. The callback comes last, so a listener finds the dock already in its new state.
    collapsed = shouldCollapse;
    closeButton.setTooltip (collapsed ? "Open sampler advanced dock" : "Close advanced dock");
    closeButton.setVisible (! collapsed);
    showKorrinViewIfDue();
    resized();
    requestRepaint();
    if (onCollapsedChanged)
        onCollapsedChanged (collapsed);
}

void SampleAdvancedDock::buttonClicked (juce::Button*)
{
    // The button is hidden while collapsed, so a click on it collapses the dock; reopening goes
    // through mouseDown.
    setCollapsed (! collapsed);
}

void SampleAdvancedDock::showTab (int tab)
{
    // Anything but 1 selects tab 0. The layout has to run again after a switch because the KORRIN
    // view has empty bounds while the other tab is shown.
    tab = tab == 1 ? 1 : 0;
    if (tab == selectedTab)
        return;
    selectedTab = tab;
    showKorrinViewIfDue();
    resized();
    requestRepaint();
}

void SampleAdvancedDock::mouseDown (const juce::MouseEvent& e)
{
    // Tabs are tested first, and a hit returns so that it does not also request the oscillator.
    // Collapsed, they are skipped, because resized does not clear tabHits and old rectangles could
    // still match.
    if (! collapsed)
        for (int tab = 0; tab < 2; ++tab)
            if (tabHits[(size_t) tab].contains (e.getPosition()))
            {
                showTab (tab);
                return;
            }
    // A press anywhere else asks for the oscillator the dock describes, and if the dock is
    // collapsed it opens as well, after that request.
    if (onOscillatorRequested)
        onOscillatorRequested (oscillator);
    if (collapsed)
        setCollapsed (false);
}

void SampleAdvancedDock::resized()
{
    if (collapsed)
    {
        // Everything laid out for the expanded state is emptied, so no stale section rectangle
        // outlives the collapse.
        closeButton.setBounds ({});
        korrinView->setBounds ({});
        sections.fill ({});
        return;
    }
    const auto d = juce::jmax (getWidth() - 16, 0), c = juce::jmax (getHeight() - 16, 0);
    header = { 8, 8, d, juce::jmin (c, 46) };
    // The button's 34 px strip is cut from the header's right end, and the header keeps only the
    // remaining width.
    const auto button = juce::jmin (d, 34);
    closeButton.setBounds (juce::Rectangle<int> (header.getRight() - button, header.getY(), button, header.getHeight()).withSizeKeepingCentre (28, 28));
    header.setWidth (header.getWidth() - button);

    auto y = 8 + header.getHeight();
    auto remaining = c - header.getHeight();
    // y and remaining move by the same amount, so their sum stays at the bottom margin. When
    // height runs out, gaps and sections shrink to 0 instead of overflowing.
    const auto gap = [&]
    {
        const auto g = juce::jmin (remaining, 7);
        y += g;
        remaining -= g;
    };
    gap();
    korrinView->setBounds (selectedTab == 0 ? juce::Rectangle<int> (8, y, d, remaining) : juce::Rectangle<int>());
    // The last height is unlimited, so the sixth section takes what is left. At a dock height of
    // 600, the sections start at 61, 124, 179, 244, 359 and 508, and the last is 84 px high,
    // ending at 592.
    const int heights[] = { 56, 48, 58, 108, 142, std::numeric_limits<int>::max() };
    for (size_t i = 0; i < sections.size(); ++i)
    {
        if (i > 0)
            gap();
        const auto h = juce::jmin (heights[i], remaining);
        sections[i] = { 8, y, d, h };
        y += h;
        remaining -= h;
    }
}

//==============================================================================
juce::String SampleAdvancedDock::formatSeconds (double t)
{
    // Written as a negated comparison so that NaN also gives "0.000 s", along with zero and
    // negative times. 9.5 gives "9.500 s" and 12.5 gives "12.50 s".
    if (! (t > 0.0))
        return "0.000 s";
    return juce::String (t, t < 10.0 ? 3 : 2) + " s";
}

std::int64_t SampleAdvancedDock::lengthSamples() const
{
    // The snapshot's figure wins when positive, then the held sample's, then 0. The rate and the
    // channel count follow the same order.
    return info.lengthSamples > 0 ? info.lengthSamples : sample != nullptr ? sample->lengthSamples
                                                                           : 0;
}

double SampleAdvancedDock::sampleRate() const
{
    return info.sourceSampleRate > 0.0 ? info.sourceSampleRate : sample != nullptr ? sample->sampleRate
                                                                                   : 0.0;
}

int SampleAdvancedDock::channelCount() const
{
    return info.numChannels > 0 ? info.numChannels : sample != nullptr ? sample->numChannels
                                                                       : 0;
}

bool SampleAdvancedDock::hasSampleInfo() const
{
    // Requiring a positive rate here is what lets markerTimes divide by it.
    return info.status == OscSampleStatus::Loaded && lengthSamples() > 0 && sampleRate() > 0.0 && channelCount() > 0;
}

std::array<juce::String, 4> SampleAdvancedDock::markerTimes() const
{
    bool present = false;
    const auto start = juce::jlimit (0.0f, 1.0f, parameter ("SAMPLE_START", 0.0f, present));
    const auto end = juce::jlimit (0.0f, 1.0f, parameter ("SAMPLE_END", 1.0f, present));
    // Missing loop markers fall back to the clamped start and end, so the loop then spans the
    // played range. Each value is clamped on its own, and their order is not enforced. With 441000
    // samples at 44100 Hz, 0.25 becomes "2.500 s".
    const auto loopStart = juce::jlimit (0.0f, 1.0f, parameter ("SAMPLE_LOOP_START", start, present));
    const auto loopEnd = juce::jlimit (0.0f, 1.0f, parameter ("SAMPLE_LOOP_END", end, present));
    const auto time = [this] (float v)
    { return hasSampleInfo() ? formatSeconds ((double) v * (double) lengthSamples() / sampleRate()) : juce::String ("--"); };
    return { time (start), time (loopStart), time (loopEnd), time (end) };
}

std::vector<SampleAdvancedDock::Row> SampleAdvancedDock::infoRows() const
{
    std::vector<Row> rows;
    // The clamped status indexes both tables below, so their entries must stay in the order of the
    // enum's values.
    const auto status = juce::jlimit (0, 4, (int) info.status);
    static const char* const stateNames[] = { "Empty", "Loading", "Loaded", "Missing", "Error" };
    static const char* const noName[] = { "No sample", "Loading...", "Loaded sample", "Missing sample", "Sample error" };
    // The first non-empty name wins: the snapshot's, the held sample's, the last part of the path,
    // then a text for the state.
    auto file = info.displayName;
    if (file.isEmpty() && sample != nullptr)
        file = sample->displayName;
    // juce::File expects an absolute path, so a relative one is cut as text: "kits/kick.wav" gives
    // "kick.wav", and a name without a slash stays whole.
    if (file.isEmpty() && info.originalPath.isNotEmpty())
        file = juce::File::isAbsolutePath (info.originalPath) ? juce::File (info.originalPath).getFileName()
                                                              : info.originalPath.fromLastOccurrenceOf ("/", false, false);
    if (file.isEmpty())
        file = noName[status];
    rows.push_back ({ "FILE", file });
    rows.push_back ({ "STATE", stateNames[status] });

    bool present = false;
    const auto gain = parameter ("SAMPLE_GAIN", 0.0f, present);
    // Values are clamped for display only. A missing parameter shows "--" rather than its
    // fallback, here and in the two rows below.
    rows.push_back ({ "GAIN", present ? juce::String (juce::jlimit (0.0f, 2.0f, gain), 2) + "x" : juce::String ("--") });
    const auto xfade = parameter ("SAMPLE_LOOP_XFADE_MS", 0.0f, present);
    rows.push_back ({ "XFADE", present ? juce::String (juce::roundToInt (juce::jlimit (0.0f, 200.0f, xfade))) + " ms" : juce::String ("--") });
    const auto variance = parameter ("SAMPLE_START_RANDOM", 0.0f, present);
    rows.push_back ({ "VARIANCE", present ? juce::String (juce::roundToInt (juce::jlimit (0.0f, 1.0f, variance) * 100.0f)) + "%" : juce::String ("--") });

    const auto length = lengthSamples();
    const auto rate = sampleRate();
    // Needs both length and rate: 88200 samples at 44100 Hz read "88200 smp / 2.000 s".
    rows.push_back ({ "LENGTH", length > 0 && rate > 0.0 ? juce::String (length) + " smp / " + formatSeconds ((double) length / rate) : juce::String ("--") });
    const auto channels = channelCount();
    const auto layout = channels <= 0 ? juce::String ("--") : channels == 1 ? juce::String ("Mono")
                                                          : channels == 2   ? juce::String ("Stereo")
                                                                            : juce::String (channels) + " ch";
    // The two halves fall back separately, so an unknown rate with one channel reads "-- / Mono",
    // and 44100 Hz with two reads "44.1 kHz / Stereo".
    rows.push_back ({ "FORMAT", (rate > 0.0 ? juce::String (rate / 1000.0, 1) + " kHz" : juce::String ("--")) + " / " + layout });
    return rows;
}
} // namespace OMBRIX::UI

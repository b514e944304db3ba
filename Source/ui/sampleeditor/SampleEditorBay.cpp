#include "ui/sampleeditor/SampleEditorBay.h"

#include "engine/samples/SampleAsset.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/UndoHistory.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/notedna/NoteDnaWriteGesture.h"
#include "ui/sampleeditor/PitchTimeControls.h"
#include "ui/sampleeditor/SampleRailLookAndFeel.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
constexpr int kSampleEngine = 2;
constexpr const char* kEngineStepName = "Switch Sample Engine";
constexpr const char* kZerozizodaGestureName = "Note DNA Zerozizoda Enable";

void writeInGesture (juce::RangedAudioParameter& p, float normalised)
{
    p.beginChangeGesture();
    if (std::abs (p.getValue() - normalised) > 1.0e-6f)
        p.setValueNotifyingHost (normalised);
    p.endChangeGesture();
}
} // namespace

SampleEditorBay::SampleEditorBay (const SampleEditorSources& s, juce::AudioProcessorValueTreeState& state, int n, ActivityClock& activity)
    : sources (s), parameterState (state), oscillator (juce::jlimit (1, 2, n)), look (std::make_unique<SampleRailLookAndFeel>())
{
    pitchTime = std::make_unique<PitchTimeControls> (sources.samples, oscillator, 0, activity);
    addChildComponent (*pitchTime);

    waveform = std::make_unique<SampleWaveformEditor> (parameterState, sources.noteDna, oscillator, peaks);
    addAndMakeVisible (*waveform);
    waveform->onActivate = [this] (int n)
    {
        if (onActivated)
            onActivated (n);
    };
    waveform->onFileDropped = [this] (const juce::File& file)
    {
        sources.samples.loadOscillatorSample (oscillator, file.getFullPathName());
        syncSampleSnapshot();
    };
    waveform->onUnsupportedFileDropped = [this] (const juce::File& file)
    { reportUnsupportedFile (file); };

    // The editor and the strip keep one view range: each side's change moves the other quietly.
    strip = std::make_unique<SampleOverviewStrip> (peaks);
    addAndMakeVisible (*strip);
    waveform->onViewRangeChanged = [this] (float start, float end)
    { strip->setViewRange (start, end, false); };
    strip->onViewRangeChanged = [this] (float start, float end)
    { waveform->setViewRange (start, end, false); };
    strip->onResetView = [this]
    { waveform->setViewRange (0.0f, 1.0f, true); };

    for (auto* b : { &loadButton, &replaceButton, &locateButton, &clearButton, &classicButton, &grainButton })
    {
        addAndMakeVisible (*b);
        b->addListener (this);
        styleRailButton (*look, *b, b == &loadButton || b == &replaceButton, b == &clearButton ? "danger" : "");
    }
    classicButton.setTooltip ("Classic Sample playback");
    grainButton.setTooltip ("ZEROZIZODA granular playback");

    peaks.addChangeListener (this);
    // Presses on any child activate the bay too.
    addMouseListener (this, true);
    syncSampleSnapshot();
}

SampleEditorBay::~SampleEditorBay()
{
    cancelActiveGesture();
    removeMouseListener (this);
    peaks.removeChangeListener (this);
    for (auto* b : { &loadButton, &replaceButton, &locateButton, &clearButton, &classicButton, &grainButton })
    {
        b->removeListener (this);
        b->setLookAndFeel (nullptr);
    }
}

juce::String SampleEditorBay::paramId (const char* suffix) const
{
    return "OSC" + juce::String (oscillator) + "_" + suffix;
}

bool SampleEditorBay::isZerozizodaActive() const
{
    auto* engine = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (paramId ("ENGINE_TYPE")));
    auto* enable = parameterState.getRawParameterValue (paramId ("ZEROZIZODA_ENABLE"));
    return engine != nullptr && enable != nullptr && engine->getIndex() == kSampleEngine && enable->load() > 0.5f;
}

void SampleEditorBay::syncSampleSnapshot()
{
    const auto before = snapshot;
    const bool heldBefore = asset != nullptr;
    const bool classicBefore = classicButton.getToggleState(), grainBefore = grainButton.getToggleState();

    snapshot = sources.samples.getOscillatorSampleInfo (oscillator);
    // Take the published sample only when the oscillator's sample changed: a copy keeps the audio
    // alive, so one held past a clear would keep a large sample in memory.
    if (snapshot.status != OscSampleStatus::Loaded)
        asset.reset();
    else if (snapshot.generation != before.generation || before.status != snapshot.status || asset == nullptr)
        asset = sources.samples.getSamplePublication (oscillator).acquire();

    // The generation counts both oscillators' changes: only a sample of this oscillator's own is
    // worth a new build.
    if (asset != peaks.getSample())
        peaks.requestPeaks (asset);

    waveform->setSampleSnapshot (snapshot, asset);
    syncMarkersToStrip();
    refreshEngineView();
    updateControlStates();

    const bool changed = before.generation != snapshot.generation || before.status != snapshot.status
                         || before.displayName != snapshot.displayName || heldBefore != (asset != nullptr)
                         || classicBefore != classicButton.getToggleState() || grainBefore != grainButton.getToggleState();
    if (changed)
    {
        resized();
        repaint();
    }
}

void SampleEditorBay::refreshEngineView()
{
    const bool grain = isZerozizodaActive();
    auto* engine = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (paramId ("ENGINE_TYPE")));
    const bool sampleEngine = engine != nullptr && engine->getIndex() == kSampleEngine;
    classicButton.setToggleState (sampleEngine && ! grain, juce::dontSendNotification);
    grainButton.setToggleState (grain, juce::dontSendNotification);
    classicButton.getProperties().set ("ombrixPrimary", sampleEngine && ! grain);
    grainButton.getProperties().set ("ombrixPrimary", grain);
}

void SampleEditorBay::updateControlStates()
{
    const bool hasRecord = snapshot.hasRecord;
    const bool missing = snapshot.status == OscSampleStatus::Missing;
    loadButton.setEnabled (true);
    replaceButton.setEnabled (true);
    locateButton.setEnabled (missing || hasRecord);
    locateButton.getProperties().set ("ombrixPrimary", missing);
    clearButton.setEnabled (hasRecord || asset != nullptr);
}

void SampleEditorBay::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    if (selected)
        sources.samples.setFocusOscillator (oscillator);
    waveform->setActive (selected);
    strip->setActive (selected);
    repaint();
}

void SampleEditorBay::cancelActiveGesture()
{
    waveform->cancelMarkerDrag();
}

void SampleEditorBay::fitView()
{
    waveform->setViewRange (0.0f, 1.0f, true);
    strip->setViewRange (0.0f, 1.0f, false);
}

void SampleEditorBay::syncMarkersToStrip()
{
    const auto read = [this] (const char* suffix, float absent)
    {
        auto* raw = parameterState.getRawParameterValue (paramId (suffix));
        return juce::jlimit (0.0f, 1.0f, raw != nullptr ? raw->load() : absent);
    };
    strip->setMarkers (read ("SAMPLE_START", 0.0f), read ("SAMPLE_END", 1.0f), read ("SAMPLE_LOOP_START", 0.0f), read ("SAMPLE_LOOP_END", 1.0f));
}

void SampleEditorBay::reportUnsupportedFile (const juce::File& file)
{
    sources.samples.reportSampleError (oscillator, "Unsupported sample file: " + file.getFileName());
    syncSampleSnapshot();
}

void SampleEditorBay::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint (statusBounds);
}

void SampleEditorBay::mouseDown (const juce::MouseEvent&)
{
    if (onActivated)
        onActivated (oscillator);
}

void SampleEditorBay::buttonClicked (juce::Button* b)
{
    if (b == &loadButton || b == &replaceButton)
        chooseAndLoad (false);
    else if (b == &locateButton)
        chooseAndLoad (true);
    else if (b == &clearButton)
    {
        cancelActiveGesture();
        sources.samples.clearOscillatorSample (oscillator);
        syncSampleSnapshot();
    }
    else if (b == &classicButton)
        switchEngine (false);
    else if (b == &grainButton)
        switchEngine (true);
}

void SampleEditorBay::chooseAndLoad (bool locate)
{
    juce::Component::SafePointer<SampleEditorBay> safe (this);
    auto chosen = [safe, locate] (const juce::File& file)
    {
        if (safe == nullptr || file.getFullPathName().isEmpty() || ! file.existsAsFile())
            return;
        if (locate)
            safe->sources.samples.locateMissingSample (safe->oscillator, file.getFullPathName());
        else
            safe->sources.samples.loadOscillatorSample (safe->oscillator, file.getFullPathName());
        safe->syncSampleSnapshot();
    };
    if (sources.chooseFile)
    {
        sources.chooseFile (locate, std::move (chosen));
        return;
    }
    chooser = std::make_unique<juce::FileChooser> (locate ? "Locate Missing Sample" : "Select a Sample File", juce::File(),
                                                   "*.wav;*.aif;*.aiff;*.flac");
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [chosen] (const juce::FileChooser& fc)
                          { chosen (fc.getResult()); });
}

void SampleEditorBay::switchEngine (bool grain)
{
    auto* owner = grain ? &grainButton : &classicButton;
    const auto enableId = paramId ("ZEROZIZODA_ENABLE");

    if (sources.noteDna != nullptr && isDiscreteNoteDnaTarget (enableId))
    {
        auto& gesture = sources.noteDna->writeGesture;
        const auto result = gesture.begin (owner, juce::StringArray (enableId), kZerozizodaGestureName);
        if (result == 1)
        {
            const auto owned = [&gesture, owner]
            { return gesture.isActive() && gesture.getComponent() == owner; };
            const bool written = owned() && gesture.setDiscreteValue (enableId, grain ? 1 : 0);
            if (owned())
            {
                if (written)
                    gesture.finish();
                else
                    gesture.revert();
            }
        }
        if (result != 0)
        {
            syncSampleSnapshot();
            return;
        }
    }

    auto* engine = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (paramId ("ENGINE_TYPE")));
    auto* enable = parameterState.getParameter (enableId);
    if (engine == nullptr || enable == nullptr)
        return;

    // Three parameters, one undo step: the switch reads as one edit.
    if (sources.undo != nullptr)
        sources.undo->beginTransaction (kEngineStepName);
    if (auto* forge = parameterState.getParameter ("osc" + juce::String (oscillator) + "_forge_mode"))
        writeInGesture (*forge, 0.0f);
    writeInGesture (*engine, engine->convertTo0to1 ((float) kSampleEngine));
    writeInGesture (*enable, grain ? 1.0f : 0.0f);
    if (sources.undo != nullptr)
        sources.undo->endTransaction();

    syncSampleSnapshot();
}

juce::String SampleEditorBay::sampleInfoText() const
{
    return sampleInfoText (snapshot);
}

juce::String SampleEditorBay::sampleInfoText (const OscSampleInfo& info)
{
    auto text = info.displayName.isEmpty() ? juce::String ("No sample") : info.displayName;
    if (info.status == OscSampleStatus::Missing && info.originalPath.isNotEmpty())
        text << " / " << info.originalPath;
    if (info.lengthSamples > 0 && info.sourceSampleRate > 0.0)
        text << " / " << juce::String (info.sourceSampleRate / 1000.0, 1) << "k" << (info.numChannels > 1 ? " / Stereo" : " / Mono")
             << " / " << juce::String ((double) info.lengthSamples / info.sourceSampleRate, 2) << "s";
    return text;
}

bool SampleEditorBay::placeholderShown() const noexcept
{
    return snapshot.status == OscSampleStatus::Empty || snapshot.status == OscSampleStatus::Missing;
}
} // namespace OMBRIX::UI

/*
    The oscillator panel's side of its sample view: the state it shows, the
    mode and reverse taps, the marker drags and the pitch/time popup.
    Taps and drags write the parameter, or the targeted note's lock while
    Note DNA WRITE is armed.
*/
#include "processor/samples/OscillatorSamples.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorServices.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/sampleeditor/PitchTimePopup.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// The fallback covers an id that isn't registered, for which JUCE returns a null pointer. The
// value is the parameter's plain one, not the normalised 0..1.
float rawOr (const juce::AudioProcessorValueTreeState& state, const juce::String& id, float fallback)
{
    const auto* raw = state.getRawParameterValue (id);
    return raw != nullptr ? raw->load() : fallback;
}
} // namespace

// Connects the view's callbacks to the panel's methods. The sample view must already exist, as it
// is dereferenced at once.
void OscillatorPanel::bindSampleView()
{
    auto& view = *sampleView;
    juce::Component::SafePointer<OscillatorPanel> safe (this);
    // Wraps an action so that it runs only while the panel exists and isn't being destroyed. The
    // view's own arguments follow the panel, so onMarkerMoved with (kind, value) becomes action
    // (panel, kind, value). The actions capture nothing and reach the panel through that first
    // argument, which keeps the check in one place.
    auto guarded = [safe] (auto action)
    {
        return [safe, action] (auto... args)
        {
            if (safe != nullptr && ! safe->destroying.load())
                action (*safe, args...);
        };
    };
    view.onFileDropped = guarded ([] (OscillatorPanel& p, const juce::File& file)
                                  {
                                      // The engine comes first: if it is refused, the slot keeps
                                      // the sample it had.
                                      if (p.ensureSampleEngine())
                                      {
                                          p.sources.samples.loadOscillatorSample (p.oscillator, file.getFullPathName());
                                          p.refreshSampleState();
                                      } });
    view.onUnsupportedFile = guarded ([] (OscillatorPanel& p, const juce::File& file)
                                      { p.reportUnsupportedSampleFile (file); });
    view.onLoadRequested = guarded ([] (OscillatorPanel& p)
                                    { p.launchLoadChooser(); });
    view.onMenuRequested = guarded ([] (OscillatorPanel& p)
                                    { p.showSampleMenu(); });
    view.onDoubleClicked = guarded ([] (OscillatorPanel& p)
                                    { p.editor.showSampleEditor (p.oscillator); });
    view.onModeClicked = guarded ([] (OscillatorPanel& p)
                                  { p.cycleSampleMode(); });
    view.onReverseClicked = guarded ([] (OscillatorPanel& p)
                                     { p.toggleSampleReverse(); });
    view.onMarkerDragStarted = guarded ([] (OscillatorPanel& p, SampleHexWaveformComponent::MarkerKind k)
                                        { p.beginSampleMarkerEdit (k); });
    view.onMarkerMoved = guarded ([] (OscillatorPanel& p, SampleHexWaveformComponent::MarkerKind k, float v)
                                  { p.moveSampleMarker (k, v); });
    view.onMarkerDragEnded = guarded ([] (OscillatorPanel& p, SampleHexWaveformComponent::MarkerKind k)
                                      { p.endSampleMarkerEdit (k); });
    // The clicked rectangle is dropped, because the popup is anchored to the whole sample view.
    view.onPitchTimeClicked = guarded ([] (OscillatorPanel& p, juce::Rectangle<int>)
                                       { p.showPitchTimePopup(); });
    view.onClassicSampleClicked = guarded ([] (OscillatorPanel& p)
                                           { p.selectClassicSample(); });
    view.onZerozizodaClicked = guarded ([] (OscillatorPanel& p)
                                        { p.selectZerozizoda(); });
    view.onDirectionClicked = guarded ([] (OscillatorPanel& p)
                                       { p.cycleGrainDirection(); });
    view.onFreezeClicked = guarded ([] (OscillatorPanel& p)
                                    { p.toggleGrainFreeze(); });
    view.onGrainPositionDragStarted = guarded ([] (OscillatorPanel& p)
                                               { p.beginGrainPositionEdit(); });
    view.onGrainPositionChanged = guarded ([] (OscillatorPanel& p, float v)
                                           { p.moveGrainPosition (v); });
    view.onGrainPositionDragEnded = guarded ([] (OscillatorPanel& p)
                                             { p.endGrainPositionEdit(); });
}

// Carries the slot's info and the sample parameters over to the view. It needs a sample view;
// refreshSampleState checks for one and passes the info it has already read.
void OscillatorPanel::refreshSampleView (const OscSampleInfo& info)
{
    SampleViewState s;
    // A status outside 0..4 is shown as 0, so the view gets no number beyond that range.
    s.status = (int) info.status >= 0 && (int) info.status <= 4 ? (int) info.status : 0;
    s.displayName = info.displayName;
    s.detail = info.statusMessage;
    const auto conversion = sources.generatedWavetables.getOscillatorSampleSlotState (oscillator);
    const auto st = conversion.state;
    // A conversion's message replaces the sample's own status text in states 1 to 5 and 7, and
    // only when it isn't empty. In state 6, for example, the sample's text stays.
    if (((st >= 1 && st <= 5) || st == 7) && conversion.message.isNotEmpty())
        s.detail = conversion.message;
    s.reverse = rawOr (parameterState, prefix + "SAMPLE_REVERSE", 0.0f) > 0.5f;
    // The fallbacks show a forward sample over its full length, with start 0 and end 1, in mode 1.
    s.mode = (int) rawOr (parameterState, prefix + "SAMPLE_MODE", 1.0f);
    s.start = rawOr (parameterState, prefix + "SAMPLE_START", 0.0f);
    s.end = rawOr (parameterState, prefix + "SAMPLE_END", 1.0f);
    s.loopStart = rawOr (parameterState, prefix + "SAMPLE_LOOP_START", 0.0f);
    s.loopEnd = rawOr (parameterState, prefix + "SAMPLE_LOOP_END", 1.0f);
    s.length = info.lengthSamples;
    s.sampleRate = info.sourceSampleRate;
    s.generation = (std::int64_t) info.generation;

    // The view keeps its own copy of the sample while it shows one; a cleared slot lets it go.
    sampleView->setSampleSource (s.status == 2 || s.status == 1 || s.status == 4 ? sources.samples.getSamplePublication (oscillator).acquire() : nullptr,
                                 s.generation);
    sampleView->setViewState (s);

    // The settings may be absent, in which case both switches count as 0 and the caption reads
    // Repitch.
    const auto tempo = sources.samples.getSampleTempoSettings (oscillator);
    const auto keep = tempo.has_value() ? tempo->keepLength : 0;
    const auto fit = tempo.has_value() ? tempo->fitToProject : 0;
    // Fit is tested first, so it wins when both are 1. With fit 0 and keep 1 the caption is Keep
    // Length.
    const juce::String choice = fit == 1 ? "Fit to Project" : keep == 1 ? "Keep Length"
                                                                        : "Repitch";
    // The second argument is true when the settings exist and at least one switch isn't 0, so
    // plain Repitch gives false.
    sampleView->setPitchTimeCaption ("Pitch / Time: " + choice, tempo.has_value() && (keep != 0 || fit != 0));
}

// Runs one click as a complete edit and returns what beginGesture gave. On 0 the plain edit runs,
// on 1 the next value is worked out from the binding's current one and written, and on other
// results nothing is written. Both functions are called before this returns, so they aren't kept.
int OscillatorPanel::runNoteDnaTap (const juce::String& id, const juce::String& gestureName, juce::Component& writer,
                                    const std::function<int (int)>& next, const std::function<void()>& plainEdit)
{
    NoteDnaDiscreteBinding binding;
    binding.bind (sources.noteDna, &parameterState, id);
    const auto result = binding.beginGesture (writer, gestureName);
    if (result == 0)
        plainEdit();
    else if (result == 1)
    {
        // The gesture opened above is closed on both branches: kept when the value was written,
        // undone when the write was refused. Leaving it open would let the tap run on into the
        // next edit.
        if (binding.writeValue (next (binding.currentValue())))
            binding.finishGesture();
        else
            binding.revertGesture();
    }
    return result;
}

// Steps through 0, 1, 2 and back to 0, by way of the Note DNA binding or, failing that, the
// parameter.
void OscillatorPanel::cycleSampleMode()
{
    const auto id = prefix + "SAMPLE_MODE";
    juce::Component& writer = sampleView != nullptr ? static_cast<juce::Component&> (*sampleView) : *this;
    runNoteDnaTap (
        id, "Note DNA Sample Mode", writer, [] (int current)
        { return (current + 1) % 3; },
        [this, id]
        {
            // The cast gives null both for an unknown id and for a parameter of another type, and
            // then the tap changes nothing.
            if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (id)))
            {
                // The begin and end calls let the host record the change as one edit.
                choice->beginChangeGesture();
                *choice = (choice->getIndex() + 1) % 3;
                choice->endChangeGesture();
            }
        });
    // The view shows the mode from its view state, so it is refreshed whichever path the tap took.
    refreshSampleState();
}

void OscillatorPanel::toggleSampleReverse()
{
    const auto id = prefix + "SAMPLE_REVERSE";
    juce::Component& writer = sampleView != nullptr ? static_cast<juce::Component&> (*sampleView) : *this;
    runNoteDnaTap (
        id, "Note DNA Sample Reverse", writer, [] (int current)
        { return current == 0 ? 1 : 0; },
        [this, id]
        {
            if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameterState.getParameter (id)))
            {
                toggle->beginChangeGesture();
                // The toggle's present state picks the opposite end of the normalised range.
                toggle->setValueNotifyingHost (toggle->get() ? 0.0f : 1.0f);
                toggle->endChangeGesture();
            }
        });
    refreshSampleState();
}

// Kinds count from 1, so kind 3 gives the prefix followed by SAMPLE_LOOP_START. Others, such as 0
// or 5, give an empty string, which the marker methods take as no marker.
juce::String OscillatorPanel::markerParameterId (int kind) const
{
    static const char* const suffixes[] = { "SAMPLE_START", "SAMPLE_END", "SAMPLE_LOOP_START", "SAMPLE_LOOP_END" };
    return kind >= 1 && kind <= 4 ? prefix + suffixes[kind - 1] : juce::String();
}

// Opens a drag and returns its mode, which the caller must keep and hand to endContinuousEdit.
// Results 1 and 2 from the gesture service are passed through, and the host then sees no gesture
// on the parameter. Otherwise the host's change gesture is opened and the mode is 0, even if the
// id has no parameter.
int OscillatorPanel::beginContinuousEdit (const juce::String& id, const juce::String& gestureName)
{
    if (auto* service = sources.noteDna; service != nullptr && sampleView != nullptr)
    {
        // The gesture is opened in the sample view's name, which is why a panel without one goes
        // straight to the plain edit.
        const auto result = service->writeGesture.begin (sampleView.get(), { id }, gestureName);
        if (result == 1 || result == 2)
            return result;
    }
    if (auto* parameter = parameterState.getParameter (id))
        parameter->beginChangeGesture();
    return 0;
}

// The mode must be the one the drag began with, or the host gets an end without its begin. Mode 2
// opened nothing, so there is nothing to close.
void OscillatorPanel::endContinuousEdit (const juce::String& id, int mode)
{
    if (mode == 1)
    {
        // The gesture is finished only if it is still active and belongs to the sample view. One
        // that another component has opened in the meantime is left alone.
        if (auto* service = sources.noteDna;
            service != nullptr && service->writeGesture.isActive() && service->writeGesture.getComponent() == sampleView.get())
            service->writeGesture.finish();
    }
    else if (mode == 0)
    {
        if (auto* parameter = parameterState.getParameter (id))
            parameter->endChangeGesture();
    }
}

void OscillatorPanel::beginSampleMarkerEdit (int kind)
{
    const auto id = markerParameterId (kind);
    if (id.isNotEmpty())
        markerEditMode = beginContinuousEdit (id, "Note DNA Sample Marker");
}

// Limits the value first, then writes it where the drag's mode says. Callers may pass a raw
// position, even one outside 0..1.
void OscillatorPanel::moveSampleMarker (int kind, float value)
{
    const auto id = markerParameterId (kind);
    if (id.isEmpty())
        return;
    // Non-finite values are caught separately because a NaN fails both comparisons in jlimit and
    // would come through unchanged.
    value = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
    // Start and end keep the waveform editor's least span, whichever view moves them.
    constexpr auto span = SampleHexWaveformComponent::kLeastSpan;
    // With the start at 0.4, dragging the end to 0.3 puts it at 0.4 plus the span. The outer limit
    // has the last word, so the end stays at 1 even when the start is nearer than a span to it.
    // The loop markers match neither branch and are just held to 0..1.
    if (kind == SampleHexWaveformComponent::endMarker)
        value = juce::jmin (1.0f, juce::jmax (value, rawOr (parameterState, prefix + "SAMPLE_START", 0.0f) + span));
    else if (kind == SampleHexWaveformComponent::startMarker)
        value = juce::jmax (0.0f, juce::jmin (value, rawOr (parameterState, prefix + "SAMPLE_END", 1.0f) - span));
    if (markerEditMode == 1)
    {
        if (auto* service = sources.noteDna)
            service->writeGesture.setContinuousValue (id, value);
        // A Note DNA move leaves the parameter as it was, so the refresh at the end is skipped.
        return;
    }
    if (markerEditMode == 2)
        return;
    if (auto* parameter = parameterState.getParameter (id))
    {
        const auto normalised = parameter->convertTo0to1 (value);
        // Tiny moves aren't sent to the host: from 0.5 to 0.50003 is a step of 0.00003, under the
        // 0.00005 limit, while 0.5001 goes through.
        if (std::abs (normalised - parameter->getValue()) >= 5.0e-5f)
            parameter->setValueNotifyingHost (normalised);
    }
    refreshSampleState();
}

void OscillatorPanel::endSampleMarkerEdit (int kind)
{
    const auto id = markerParameterId (kind);
    // The mode is reset to 0 as it is read, ready for the next marker. An unknown kind leaves it
    // untouched, just as it did at the start.
    if (id.isNotEmpty())
        endContinuousEdit (id, std::exchange (markerEditMode, 0));
}

// Opens the popup over the whole host. The panel must lie inside that host, or the sample view's
// area couldn't be converted to its coordinates.
void OscillatorPanel::showPitchTimePopup()
{
    auto& host = editor.getPopupHost();
    if (! host.isParentOf (this) || sampleView == nullptr)
        return;

    // The on-screen keyboard shows the playback of the oscillator being edited.
    sources.samples.setFocusOscillator (oscillator);
    // The panel owns the popup, and assigning a new one destroys any popup still open from before.
    pitchTimePopup = std::make_unique<PitchTimePopup> (sources.samples, parameterState, oscillator, activity);
    juce::Component::SafePointer<OscillatorPanel> safe (this);
    pitchTimePopup->onClose = [safe]
    {
        // Closing drops the panel's pointer, which deletes the popup. If the panel is gone, its
        // own pointer has already done that.
        if (safe != nullptr)
            safe->pitchTimePopup.reset();
    };
    // The anchor is given in the host's coordinates, because the popup is a child of the host and
    // fills it.
    pitchTimePopup->anchorBounds = host.getLocalArea (sampleView.get(), sampleView->getLocalBounds());
    // addChildComponent doesn't make a component visible, so that is done here.
    pitchTimePopup->setVisible (true);
    host.addChildComponent (*pitchTimePopup);
    pitchTimePopup->setBounds (host.getLocalBounds());
    pitchTimePopup->toFront (false);
    // Focus comes last, since a component can take it only once it is on screen inside its parent.
    pitchTimePopup->grabKeyboardFocus();
}

// Switches to the Sample engine first and gives up if that is refused. The message names the file
// without its folder.
void OscillatorPanel::reportUnsupportedSampleFile (const juce::File& file)
{
    if (! ensureSampleEngine())
        return;
    sources.samples.reportSampleError (oscillator, "Unsupported sample file: " + file.getFileName());
    refreshSampleState();
}
} // namespace OMBRIX::UI

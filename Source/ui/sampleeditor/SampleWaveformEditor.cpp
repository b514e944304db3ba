/*
 * Turns mouse, wheel and file-drag input over the waveform into marker values, view range changes
 * and callbacks to the owner. Positions are fractions of the sample, and one pair of functions
 * converts them to and from x through the view range and the reversed flag, so hit testing,
 * dragging and painting agree. A press opens a write gesture, each drag step snaps, slows,
 * constrains and writes the value, and release writes once more before closing the gesture. Which
 * route a write takes is decided at the press and kept in noteDnaState until endDrag resets it.
 */
#include "ui/sampleeditor/SampleWaveformEditor.h"

#include "engine/samples/SampleAsset.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/oscillators/SampleMenu.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/sampleeditor/SamplePeakCache.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
using Marker = SampleWaveformEditor::Marker;

constexpr const char* kMarkerGestureName = "Note DNA Sample Marker";
// Readout kinds of a press and of a drag: both claim the card and show at once. The card's text
// follows every move of the marker (forced past the card's 12 Hz text limit), so it always names
// where the marker is.
constexpr int kPressReadout = 1, kDragReadout = 2;
// The order settles ties in hitTestMarker: of two markers at the same x, the earlier one here is
// picked. With Start and Loop Start both at 0, a press there takes Start.
constexpr Marker kMarkers[] = { Marker::start, Marker::end, Marker::loopStart, Marker::loopEnd };

// What differs between the markers: the suffix of the parameter ID, the texts of the readout and
// its chrome palette entry. The entries match the colours drawRegionsAndMarkers passes for the
// same markers, so a change belongs in both places.
struct MarkerFacts
{
    const char* suffix;
    const char* letter;
    const char* title;
    // Stands in for the value when the parameter tree has no parameter with the marker's ID.
    float absentValue;
    int colourEntry;
};

// Rows follow the enum order, shifted by one because none is 0: loopEnd (4) reads row 3. The clamp
// makes none read the Start row instead of indexing at -1.
const MarkerFacts& factsOf (Marker m)
{
    static const MarkerFacts facts[] = { { "SAMPLE_START", "S", "Sample Start", 0.0f, 30 },
                                         { "SAMPLE_END", "E", "Sample End", 1.0f, 61 },
                                         { "SAMPLE_LOOP_START", "L", "Loop Start", 0.0f, 62 },
                                         { "SAMPLE_LOOP_END", "R", "Loop End", 1.0f, 32 } };
    return facts[juce::jlimit (0, 3, (int) m - 1)];
}

// Relative paths are ruled out before a juce::File is built from them, since JUCE asserts on
// those. Folders fail existsAsFile and are passed over. With no match the result is a default
// File, which callers compare against.
juce::File firstExistingFile (const juce::StringArray& paths)
{
    for (const auto& path : paths)
        if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
            return juce::File (path);
    return {};
}
} // namespace

// The oscillator number is clamped to 1..2 because it becomes part of the parameter IDs. The
// service may be null, in which case markers are written straight to the host. The cache is held
// by reference and must outlive the editor, whose destructor still calls it.
SampleWaveformEditor::SampleWaveformEditor (juce::AudioProcessorValueTreeState& params, NoteDnaInteractionService* service, int n,
                                            SamplePeakCache& peakCache)
    : parameters (params), noteDna (service), oscillator (juce::jlimit (1, 2, n)), cache (peakCache)
{
    setWantsKeyboardFocus (true);
    cache.addChangeListener (this);
}

// Defined here because the header only forward-declares the readout class, and unique_ptr needs
// the complete type to delete it. A drag still open is closed first, so the host gets the end of
// its gesture.
SampleWaveformEditor::~SampleWaveformEditor()
{
    cancelMarkerDrag();
    cache.removeChangeListener (this);
    readout.reset();
}

void SampleWaveformEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}

void SampleWaveformEditor::setSampleSnapshot (const OscSampleInfo& newInfo, std::shared_ptr<const Sampling::SampleAsset> newSample)
{
    // Compared before the members are overwritten. The sample is compared by pointer, so a newly
    // decoded asset counts as a change even if its audio is the same.
    const bool changed = newInfo.generation != info.generation || newInfo.status != info.status || newInfo.displayName != info.displayName
                         || newSample != sample;
    info = newInfo;
    sample = std::move (newSample);
    if (changed)
        repaint();
}

void SampleWaveformEditor::setDisplayReversed (bool shouldReverse)
{
    if (std::exchange (reversed, shouldReverse) != shouldReverse)
        repaint();
}

void SampleWaveformEditor::setActive (bool shouldBeActive)
{
    if (std::exchange (active, shouldBeActive) != shouldBeActive)
        repaint();
}

void SampleWaveformEditor::setViewRange (float start, float end, bool notify)
{
    // A false return means the range did not move enough to count, so neither the callback nor a
    // repaint follows.
    if (! takeViewRange (viewStart, viewEnd, start, end))
        return;
    // The callback gets the stored range rather than the arguments, so a listener sees the limited
    // values. An owner that sets the range itself can pass notify as false and not be called back.
    if (notify && onViewRangeChanged)
        onViewRangeChanged (viewStart, viewEnd);
    repaint();
}

bool SampleWaveformEditor::isLoaded() const noexcept
{
    // Both are needed: the status alone does not prove that the decoded sample has been handed
    // over.
    return info.status == OscSampleStatus::Loaded && sample != nullptr;
}

juce::String SampleWaveformEditor::markerId (Marker m) const
{
    return "OSC" + juce::String (oscillator) + "_" + factsOf (m).suffix;
}

juce::Rectangle<float> SampleWaveformEditor::area() const
{
    return { 10.0f, 8.0f, (float) juce::jmax (getWidth() - 20, 0), (float) juce::jmax (getHeight() - 16, 0) };
}

// A pointer outside the area sticks to the nearer edge of the view. With a view of 0.2 to 0.6, the
// middle of the area gives 0.4, or 0.6 when reversed, because the view range is in display order
// and the mirroring comes last.
float SampleWaveformEditor::xToPosition (float x) const
{
    const auto a = area();
    const auto t = juce::jlimit (0.0f, 1.0f, (x - a.getX()) / juce::jmax (a.getWidth(), 1.0f));
    const auto d = viewStart + (viewEnd - viewStart) * t;
    return reversed ? 1.0f - d : d;
}

// Inverse of xToPosition, but unclamped: a position outside the view yields an x outside the area,
// and painting clamps or skips it. The floor on the span prevents a division by zero.
float SampleWaveformEditor::positionToX (float p) const
{
    const auto a = area();
    const auto d = reversed ? 1.0f - p : p;
    return (d - viewStart) / juce::jmax (viewEnd - viewStart, 1.0e-4f) * a.getWidth() + a.getX();
}

// Position 1 is the last sample, not one past it: with 1001 samples, 0.5 gives 500 and 1.0 gives
// 1000. Lengths below 2 give index 0.
std::int64_t SampleWaveformEditor::positionToSampleIndex (float p) const
{
    const auto m = info.lengthSamples < 2 ? (std::int64_t) 0 : info.lengthSamples - 1;
    return juce::jlimit ((std::int64_t) 0, m, (std::int64_t) std::llround ((double) m * (double) p));
}

float SampleWaveformEditor::getMarkerValue (Marker m) const
{
    if (m == Marker::none)
        return 0.0f;
    if (auto* raw = parameters.getRawParameterValue (markerId (m)))
        return raw->load();
    return factsOf (m).absentValue;
}

// Limits a value by the current values of the other markers, which it never moves. Start and End
// look only at each other and stay 0.001 apart; the loop markers stay inside the play region and
// 0.0006 apart. A missing loop parameter counts as the matching edge of the play region.
float SampleWaveformEditor::constrainMarker (Marker m, float x) const
{
    const auto s = getMarkerValue (Marker::start), e = getMarkerValue (Marker::end);
    const auto ls = parameters.getRawParameterValue (markerId (Marker::loopStart)) != nullptr ? getMarkerValue (Marker::loopStart) : s;
    const auto le = parameters.getRawParameterValue (markerId (Marker::loopEnd)) != nullptr ? getMarkerValue (Marker::loopEnd) : e;
    switch (m)
    {
        case Marker::start: return x < 0.0f ? 0.0f : juce::jmin (x, e - 0.001f);
        case Marker::end: return x < s + 0.001f ? s + 0.001f : juce::jmin (x, 1.0f);
        // With Start 0.2, End 0.8 and Loop End 0.5, asking for 0.7 gives 0.4994 and asking for 0.1
        // gives 0.2.
        case Marker::loopStart: return x < s ? s : juce::jmin (x, le - 0.0006f, e - 0.0006f);
        case Marker::loopEnd:
        {
            const auto g = juce::jmax (ls + 0.0006f, s + 0.0006f);
            return x < g ? g : juce::jmin (x, e);
        }
        case Marker::none: break;
    }
    return juce::jlimit (0.0f, 1.0f, x);
}

// Follows the route chosen by beginMarkerGesture: state 1 writes through Note DNA, state 2 drops
// the value, state 0 sets the host parameter.
void SampleWaveformEditor::setMarkerValue (Marker m, float x)
{
    const auto v = constrainMarker (m, x);
    if (noteDnaState == 1 && noteDna != nullptr)
    {
        noteDna->writeGesture.setContinuousValue (markerId (m), v);
        return;
    }
    if (noteDnaState == 2)
        return;
    if (auto* p = parameters.getParameter (markerId (m)))
    {
        const auto normalised = p->convertTo0to1 (v);
        // Differences this small are not sent, so the repeated write on release normally causes no
        // further host notification.
        if (std::abs (normalised - p->getValue()) > 2.0e-5f)
            p->setValueNotifyingHost (normalised);
    }
}

SampleWaveformEditor::Marker SampleWaveformEditor::hitTestMarker (juce::Point<float> point) const
{
    if (! isLoaded())
        return Marker::none;
    if (point.x < -2 || point.x >= (float) getWidth() + 2 || point.y < -4 || point.y >= (float) getHeight() + 4)
        return Marker::none;
    const auto radius = active ? 11.0f : 9.0f;
    // The marker being dragged keeps priority and 3 pixels of extra reach, so another marker it
    // passes cannot take over the hover.
    if (dragging && dragged != Marker::none && std::abs (point.x - positionToX (getMarkerValue (dragged))) <= radius + 3)
        return dragged;
    auto best = Marker::none;
    auto bestDistance = radius;
    for (const auto m : kMarkers)
    {
        const auto distance = std::abs (point.x - positionToX (getMarkerValue (m)));
        if (distance <= bestDistance && (best == Marker::none || distance < bestDistance))
        {
            best = m;
            bestDistance = distance;
        }
    }
    return best;
}

// Offers the marker to Note DNA first. Result 0 means it takes no part and a host gesture is
// opened instead; 1 makes it the write target; any other result blocks writes for the whole drag.
void SampleWaveformEditor::beginMarkerGesture (Marker m)
{
    cancelMarkerDrag();
    if (noteDna != nullptr)
    {
        const auto result = noteDna->writeGesture.begin (this, juce::StringArray (markerId (m)), kMarkerGestureName);
        if (result != 0)
        {
            noteDnaState = result == 1 ? 1 : 2;
            return;
        }
    }
    if ((gestureParameter = parameters.getParameter (markerId (m))) != nullptr)
        gestureParameter->beginChangeGesture();
}

// Closes whichever route is open. The Note DNA gesture is finished only while it still belongs to
// this component, and the exchange clears the parameter pointer so that each begin gets one end.
// With no drag open it only resets the state.
void SampleWaveformEditor::endDrag()
{
    if (noteDnaState == 1 && noteDna != nullptr && noteDna->writeGesture.isActive() && noteDna->writeGesture.getComponent() == this)
        noteDna->writeGesture.finish();
    if (auto* p = std::exchange (gestureParameter, nullptr))
        p->endChangeGesture();
    noteDnaState = 0;
    dragging = false;
    dragged = Marker::none;
}

void SampleWaveformEditor::cancelMarkerDrag()
{
    endDrag();
    if (readout != nullptr)
        readout->hideNow();
}

// Shown only for host writes in the native readout mode; in other cases a visible one is hidden.
// The overlay is created on first use.
void SampleWaveformEditor::updateReadout (int kind)
{
    if (noteDnaState != 0 || OmbrixNativeReadoutOverlay::readoutMode != ReadoutMode::Native || dragged == Marker::none)
    {
        if (readout != nullptr)
            readout->hideNow();
        return;
    }
    if (readout == nullptr)
        readout = std::make_unique<OmbrixNativeReadoutOverlay>();
    const auto a = area();
    const auto x = positionToX (dragValue);
    const auto percent = juce::String (dragValue * 100.0f, 1) + "%";
    juce::String value = percent;
    if (info.sourceSampleRate > 0.0)
    {
        // At 48000 Hz, index 48000 reads "1.00 s"; from 10 seconds on, one decimal is kept.
        // Without a sample rate the percentage serves as the value too.
        const auto t = (double) positionToSampleIndex (dragValue) / info.sourceSampleRate;
        value = juce::String (t, t < 10.0 ? 2 : 1) + " s";
    }
    const auto& facts = factsOf (dragged);
    readout->show (this, getTopLevelComponent(), { x, a.getCentreY() }, { x - 12, a.getY(), 24, a.getHeight() }, facts.title, value, percent,
                   facts.letter, chromeColour (facts.colourEntry).getARGB(), false, kind, true);
}

void SampleWaveformEditor::mouseMove (const juce::MouseEvent& e)
{
    hovered = hitTestMarker (e.position);
    setMouseCursor (hovered != Marker::none ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void SampleWaveformEditor::mouseExit (const juce::MouseEvent&)
{
    // During a drag the pointer may leave the component, and the marker stays highlighted.
    if (! dragging)
        hovered = Marker::none;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void SampleWaveformEditor::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        if (readout != nullptr)
            readout->hideNow();
        return;
    }
    // Activation and focus come before the loaded check, so clicking an empty editor still selects
    // its oscillator.
    if (onActivate)
        onActivate (oscillator);
    if (isShowing())
        grabKeyboardFocus();
    if (! isLoaded())
        return;
    const auto k = hitTestMarker (e.position);
    if (k == Marker::none)
        return;
    // Must come before the drag fields are set, because it cancels any earlier drag and thereby
    // clears them.
    beginMarkerGesture (k);
    // Starts from the stored value rather than the pointer, so a click without movement leaves the
    // marker where it was.
    dragValue = getMarkerValue (k);
    dragging = true;
    dragged = hovered = k;
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    updateReadout (kPressReadout);
    repaint();
}

void SampleWaveformEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || dragged == Marker::none)
        return;
    auto p = xToPosition (e.position.x);
    // Window managers take Alt+drag for themselves, so Ctrl+Shift also drags without snapping.
    const bool noSnap = e.mods.isAltDown() || (e.mods.isCtrlDown() && e.mods.isShiftDown());
    if (snapToZero && ! noSnap && info.lengthSamples > 1)
    {
        const auto j = cache.snapToZeroCrossing (positionToSampleIndex (p), e.mods.isShiftDown() ? kFineSnapTolerance : kSnapTolerance);
        const auto n = info.lengthSamples;
        // Back from index to fraction with the same n - 1 scale as positionToSampleIndex; the
        // length check above keeps the divisor from being zero.
        p = (float) ((double) juce::jlimit ((std::int64_t) 0, n - 1, j) / (double) (n - 1));
    }
    if (e.mods.isShiftDown())
    {
        const auto c = getMarkerValue (dragged);
        // Covers 22 % of the distance from the marker's current value to the target: from 0.5
        // towards 0.6 gives 0.522.
        p = c + (p - c) * kFineFactor;
    }
    // Constrained before it is stored, so the readout shows the value that is written.
    p = constrainMarker (dragged, p);
    dragValue = p;
    setMarkerValue (dragged, p);
    updateReadout (kDragReadout);
    repaint();
}

void SampleWaveformEditor::mouseUp (const juce::MouseEvent& e)
{
    // Remembered here because endDrag clears both fields. The final write has to precede endDrag
    // to fall inside the gesture.
    const bool wasDragging = dragging && dragged != Marker::none;
    if (wasDragging)
        setMarkerValue (dragged, constrainMarker (dragged, dragValue));
    endDrag();
    if (readout != nullptr)
    {
        if (wasDragging)
            readout->hideFor (this);
        else
            readout->hideNow();
    }
    // Refreshes the hover and cursor for where the pointer was released.
    mouseMove (e);
}

void SampleWaveformEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto span = viewEnd - viewStart;
    if (span <= 0.0f)
        return;
    if (e.mods.isCtrlDown() || e.mods.isCommandDown())
    {
        const auto a = area();
        // The view position under the pointer, which the zoom keeps in place. From a full view
        // with the pointer a quarter across, zooming in gives a span of 0.82 starting at 0.25 -
        // 0.25 * 0.82 = 0.045, so 0.25 is still a quarter across.
        const auto c = viewStart + span * juce::jlimit (0.0f, 1.0f, (e.position.x - a.getX()) / juce::jmax (a.getWidth(), 1.0f));
        const auto newSpan = juce::jlimit (0.01f, 1.0f, span * (wheel.deltaY > 0 ? 0.82f : 1.18f));
        const auto r = juce::jlimit (0.0f, 1.0f, (c - viewStart) / span);
        const auto start = c - r * newSpan;
        setViewRange (start, start + newSpan, true);
        return;
    }
    // The stronger wheel axis wins. One unit of delta scrolls 16 % of the visible span, so
    // zoomed-in views move in finer steps; the clamp on start keeps the span unchanged at either
    // end.
    const auto delta = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;
    const auto start = juce::jlimit (0.0f, juce::jmax (0.0f, 1.0f - span), viewStart - delta * span * 0.16f);
    setViewRange (start, start + span, true);
}

bool SampleWaveformEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    const auto file = firstExistingFile (files);
    if (file == juce::File())
        return false;
    dragAcceptable = isSupportedSampleFile (file);
    // Unsupported files are accepted as well, so the overlay can show the error colour and the
    // drop can reach onUnsupportedFileDropped.
    return true;
}

// The flag set here only picks the overlay colour in paint; filesDropped makes its own check.
void SampleWaveformEditor::fileDragEnter (const juce::StringArray& files, int, int)
{
    dragOver = true;
    dragAcceptable = false;
    for (const auto& path : files)
        if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile() && isSupportedSampleFile (juce::File (path)))
            dragAcceptable = true;
    repaint();
}

void SampleWaveformEditor::fileDragExit (const juce::StringArray&)
{
    dragOver = dragAcceptable = false;
    repaint();
}

// Only the first existing file counts, and it goes to one of the two callbacks. If none exists,
// the drop just clears the overlay.
void SampleWaveformEditor::filesDropped (const juce::StringArray& files, int, int)
{
    dragOver = false;
    const auto file = firstExistingFile (files);
    if (file != juce::File())
    {
        if (isSupportedSampleFile (file))
        {
            if (onFileDropped)
                onFileDropped (file);
        }
        else if (onUnsupportedFileDropped)
            onUnsupportedFileDropped (file);
    }
    repaint();
}

} // namespace OMBRIX::UI

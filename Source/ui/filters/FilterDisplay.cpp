/*
 * Shows one filter's response curve in a hexagon and lets a drag edit its cutoff and resonance. A
 * clock subscription calls refresh(), which takes a snapshot of the inputs and rebuilds the curve
 * paths when it differs from the last one; paint() just strokes the stored paths. mouseDown
 * decides whether a drag writes through the Note DNA gesture or the host parameters, and mouseDrag
 * and mouseUp keep to that route until the button is released.
 */
#include "ui/filters/FilterDisplay.h"

#include "engine/AudibleBand.h"

#include "engine/modulation/ModulationValueMapping.h"
#include "engine/wavetable/CutoffNormalisation.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <cmath>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
constexpr const char* kNoteDnaGestureName = "Note DNA Filter Display Gesture";
// The plot covers 48 dB, from -24 at the bottom edge to +24 at the top, so 24 is also the offset
// that lifts -24 dB to zero. The floor of -60 lies below the plot on purpose of the mapping: a
// deep cut runs out through the bottom instead of lying flat along it.
constexpr float kTopDb = 24.0f;
constexpr float kFloorDb = -60.0f;

struct Hexagon
{
    juce::Point<float> centre;
    float radius;

    // Uses just the size of the bounds, so the centre is in local coordinates. The hexagon sits 4
    // px above the middle and leaves a margin for the glow and shadows: 200 x 200 gives centre
    // (100, 96) and radius 82.
    explicit Hexagon (juce::Rectangle<int> bounds)
        : centre ((float) bounds.getWidth() * 0.5f, (float) bounds.getHeight() * 0.5f - 4.0f),
          radius ((float) juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f * 0.82f)
    {
    }

    juce::Path path (float scale) const
    {
        juce::Path p;
        p.addPolygon (centre, 6, radius * scale, juce::MathConstants<float>::pi / 6.0f);
        return p;
    }
};

// Compares floats exactly, so the smallest parameter movement counts as a change, while untouched
// parameters compare equal and cost no rebuild.
bool sameSettings (const OMBRIXFilters::FilterDisplaySettings& a, const OMBRIXFilters::FilterDisplaySettings& b) noexcept
{
    return a.type == b.type && a.cutoffHz == b.cutoffHz && a.resonance == b.resonance && a.drive == b.drive && a.character == b.character;
}
} // namespace

bool FilterDisplay::Inputs::operator== (const Inputs& o) const noexcept
{
    return sameSettings (own, o.own) && sameSettings (other, o.other) && modulatedCutoff == o.modulatedCutoff && sampleRate == o.sampleRate
           && linked == o.linked && width == o.width && height == o.height;
}

FilterDisplay::FilterDisplay (const FilterGraphSources& displaySources, juce::AudioProcessorValueTreeState& state, int index, ActivityClock& clock)
    : sources (displaySources),
      parameters (state),
      filterIndex (index == 0 ? 0 : 1)
{
    setTooltip ("Filter " + juce::String (filterIndex + 1)
                + " response: drag across for the cutoff, up and down for the resonance; double-click for the filter page");
    const auto prefix = OMBRIXFilters::filterParameterPrefix (filterIndex);
    cutoffParameter = parameters.getParameter (prefix + "CUTOFF");
    resonanceParameter = parameters.getParameter (prefix + "RESONANCE");
    // The raw value pointers are looked up once, so a refresh reads atomics instead of searching
    // by name. The subscription comes last, when what refresh() reads is in place.
    rawSettings = { findRawSettings (0), findRawSettings (1) };
    rawLink = parameters.getRawParameterValue ("FILTER_LINK");
    refreshes = clock.subscribe (*this, kTimerIntervalMs, [this]
                                 { refresh(); });
}

FilterDisplay::~FilterDisplay()
{
    // A display destroyed in mid-drag gets no mouseUp, so the service's gesture is finished here
    // instead of being left open.
    if (noteDnaDragActive)
        if (auto* service = sources.noteDna)
            service->writeGesture.finish();
}

FilterDisplay::RawSettings FilterDisplay::findRawSettings (int index) const
{
    const auto prefix = OMBRIXFilters::filterParameterPrefix (index);
    RawSettings raw;
    raw.type = parameters.getRawParameterValue (prefix + "TYPE");
    raw.cutoff = parameters.getRawParameterValue (prefix + "CUTOFF");
    raw.resonance = parameters.getRawParameterValue (prefix + "RESONANCE");
    raw.drive = parameters.getRawParameterValue (prefix + "DRIVE");
    raw.character = parameters.getRawParameterValue (prefix + "CHARACTER");
    return raw;
}

OMBRIXFilters::FilterDisplaySettings FilterDisplay::readSettings (int index) const
{
    // A parameter that was not found has a null pointer and falls back to a cutoff of 20000 Hz and
    // 0 for the rest. Type and character are stored as floats and rounded back to whole indices.
    const auto read = [] (const std::atomic<float>* value, float fallback)
    { return value != nullptr ? value->load() : fallback; };
    const auto& raw = rawSettings[(size_t) index];
    OMBRIXFilters::FilterDisplaySettings settings;
    settings.type = juce::roundToInt (read (raw.type, 0.0f));
    settings.cutoffHz = read (raw.cutoff, 20000.0f);
    settings.resonance = read (raw.resonance, 0.0f);
    settings.drive = read (raw.drive, 0.0f);
    settings.character = juce::roundToInt (read (raw.character, 0.0f));
    return settings;
}

FilterDisplay::Inputs FilterDisplay::readInputs() const
{
    Inputs inputs;
    inputs.own = readSettings (filterIndex);
    // The other filter's settings are read just while linked. Otherwise they keep their defaults,
    // so moving the other filter's controls does not trigger a rebuild here.
    inputs.linked = rawLink != nullptr && rawLink->load() > 0.5f;
    if (inputs.linked)
        inputs.other = readSettings (1 - filterIndex);
    inputs.modulatedCutoff = sources.telemetry.getDisplayCutoffHz (filterIndex);
    inputs.sampleRate = sources.audio.getSampleRate();
    inputs.width = getWidth();
    inputs.height = getHeight();
    return inputs;
}

juce::Rectangle<float> FilterDisplay::getPlotArea() const noexcept
{
    // Takes the bounds of the inner hexagon less 10 px at top and bottom. At 200 x 200 that is
    // about 157 x 116; the height stops at 0 for very small sizes.
    const auto inner = Hexagon (getLocalBounds()).path (0.96f).getBounds();
    return { inner.getX(), inner.getY() + 10.0f, inner.getWidth(), juce::jmax (0.0f, inner.getHeight() - 20.0f) };
}

void FilterDisplay::refresh()
{
    const auto inputs = readInputs();

    if (built && inputs == lastInputs)
        return;

    updateResponsePaths (inputs);
    repaint();
}

void FilterDisplay::resized()
{
    // One sample per whole pixel column. The arrays must be resized before the rebuild, because
    // buildResponsePath takes its point count from frequencies and has magnitudes filled to the
    // same length.
    const auto columns = (size_t) juce::jmax (0, (int) getPlotArea().getWidth());
    frequencies.resize (columns);
    magnitudes.resize (columns);
    built = false;
    updateResponsePaths (readInputs());
}

void FilterDisplay::updateResponsePaths (const Inputs& inputs)
{
    lastInputs = inputs;
    built = true;
    ++numRebuilds;
    buildResponsePath (responsePath, inputs.own, inputs.modulatedCutoff, inputs.sampleRate);
    // Cleared before the link is tested, so unlinking leaves no old curve behind.
    linkedResponsePath.clear();

    // The second curve is passed -1 in place of a modulated cutoff, since telemetry is read for
    // this display's own filter alone.
    if (inputs.linked)
        buildResponsePath (linkedResponsePath, inputs.other, -1.0f, inputs.sampleRate);
}

void FilterDisplay::buildResponsePath (juce::Path& path, const OMBRIXFilters::FilterDisplaySettings& settings, float cutoff, double sampleRate)
{
    path.clear();
    // With a sample rate of 0 the guard below returns and the path stays empty, which paint()
    // skips.
    const auto nyquist = sampleRate * 0.5;

    // Without its own parameters the display has no filter to show or edit.
    if (cutoffParameter == nullptr || resonanceParameter == nullptr || getWidth() <= 0 || getHeight() <= 0 || ! (nyquist > 0.0))
        return;

    const auto plot = getPlotArea();
    const auto count = (int) frequencies.size();

    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f || count == 0)
        return;

    // Spaces the frequencies evenly in log10 from 20 Hz up to one step short of Nyquist. At 48 kHz
    // with 200 columns, column 100 is 20 * sqrt (1200), about 693 Hz.
    const auto lowLog = std::log10 (20.0);
    const auto span = std::log10 (nyquist) - lowLog;
    for (int i = 0; i < count; ++i)
        frequencies[(size_t) i] = std::pow (10.0, lowLog + (double) i / count * span);

    OMBRIXFilters::computeFilterMagnitudes (settings, frequencies.data(), count, cutoff, sampleRate, magnitudes.data());

    const auto top = plot.getY();
    const auto bottom = plot.getBottom();

    for (int i = 0; i < count; ++i)
    {
        const auto m = magnitudes[(size_t) i];
        // A magnitude of 0 has no logarithm and goes straight to the floor. A magnitude of 1 is 0
        // dB and lands at half height; 0.5 is about -6 dB, so (-6 + 24) / 48 puts it at roughly
        // 0.375 of the height. Levels above +24 dB are held at the top edge.
        const auto db = m > 0.0 ? juce::jmax ((double) kFloorDb, 20.0 * std::log10 (m)) : (double) kFloorDb;
        const auto y = juce::jmax (top, bottom + (float) (db + kTopDb) * (top - bottom) / 48.0f);
        const auto x = plot.getX() + (float) i;

        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
}

void FilterDisplay::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto& graph = governingSkinPalette (this).graph;
    const Hexagon hexagon (getLocalBounds());
    const auto outer = hexagon.path (1.0f);
    const auto inner = hexagon.path (0.96f);
    const auto innerBounds = inner.getBounds();
    const auto c = hexagon.centre;
    const auto r = hexagon.radius;

    const auto glow = hexagon.path (1.1f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.85f), 14, { 0, 7 }).drawForPath (g, glow);
    juce::ColourGradient glowFill (graph.primaryLine.withAlpha (0.18f), glow.getBounds().getCentre(), juce::Colours::transparentBlack,
                                   glow.getBounds().getBottomRight(), true);
    glowFill.addColour (0.1, graph.primaryLine.withAlpha (0.18f));
    glowFill.addColour (0.9, juce::Colours::transparentBlack);
    g.setGradientFill (glowFill);
    g.fillPath (glow);

    juce::DropShadow (juce::Colours::black.withAlpha (0.8f), 8, { 0, 4 }).drawForPath (g, outer);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2e38), outer.getBounds().getTopLeft(), juce::Colour (0xff101218),
                                             outer.getBounds().getBottomRight(), false));
    g.fillPath (outer);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1a1d24), innerBounds.getTopLeft(), juce::Colour (0xff0b0c10), innerBounds.getBottomRight(), false));
    g.fillPath (inner);
    juce::DropShadow (juce::Colours::black.withAlpha (0.55f), 4, { 0, 2 }).drawForPath (g, inner);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.strokePath (inner, juce::PathStrokeType (1.6f));
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.strokePath (hexagon.path (0.96f * 0.965f), juce::PathStrokeType (1.2f));

    g.setColour (juce::Colour (0x40ffffff));
    for (int i = 0; i < 6; ++i)
    {
        const auto angle = juce::degreesToRadians (60.0f * (float) i);
        const auto from = 3.0f * (float) i + 0.35f * r + 8.0f;
        const auto to = 3.0f * (float) i + 0.35f * r + 23.0f;
        g.drawLine (c.x + from * std::cos (angle), c.y + from * std::sin (angle), c.x + to * std::cos (angle), c.y + to * std::sin (angle), 0.9f);
    }

    // From here on drawing is clipped to the inner hexagon, which also cuts off curve parts below
    // the plot. The saved state lifts the clip on leaving paint().
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (inner);
    g.setColour (graph.background);
    g.fillRect (innerBounds);

    const auto plot = getPlotArea();
    if (plot.getWidth() > 0.0f && plot.getHeight() > 0.0f)
    {
        // Nine lines over 48 dB are 6 dB apart, so j == 4 is the stronger 0 dB line. Positions are
        // rounded to whole pixels to keep the 1 px lines sharp.
        for (int j = 0; j <= 8; ++j)
        {
            const auto y = (float) juce::roundToInt (plot.getBottom() + (float) j * (plot.getY() - plot.getBottom()) / 8.0f);
            g.setColour (j == 4 ? graph.grid.withAlpha ((juce::uint8) 41) : graph.gridFaint.withAlpha ((juce::uint8) 20));
            g.fillRect (plot.getX(), y, plot.getWidth(), 1.0f);
        }

        g.setColour (graph.grid.withAlpha ((juce::uint8) 47));
        g.fillRect ((float) juce::roundToInt (plot.getCentreX()), plot.getY(), 1.0f, plot.getHeight());
    }

    if (lastInputs.linked && ! linkedResponsePath.isEmpty())
    {
        g.setColour (graph.secondaryLine);
        g.strokePath (linkedResponsePath, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    if (! responsePath.isEmpty())
    {
        // A copy is closed along the plot's bottom edge for the fill, so the outline stroked
        // afterwards stays an open curve without sides or a base line.
        auto area = responsePath;
        area.lineTo (responsePath.getBounds().getRight(), plot.getBottom());
        area.lineTo (plot.getX(), plot.getBottom());
        area.closeSubPath();
        g.setGradientFill (juce::ColourGradient (graph.primaryLine.withAlpha ((juce::uint8) 140), 0.0f, plot.getY(), graph.primaryLine.withAlpha ((juce::uint8) 0),
                                                 0.0f, plot.getBottom(), false));
        g.fillPath (area);
        g.setColour (graph.primaryLine.withAlpha ((juce::uint8) 38));
        g.strokePath (responsePath, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (graph.primaryLine);
        g.strokePath (responsePath, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void FilterDisplay::mouseDown (const juce::MouseEvent& e)
{
    // Without both parameters there is nothing to edit.
    if (e.getNumberOfClicks() > 1 || cutoffParameter == nullptr || resonanceParameter == nullptr)
        return;

    dragStartPosition = e.getMouseDownPosition();

    if (auto* service = sources.noteDna)
    {
        // The answer picks the route. Refused starts no drag, so mouseDrag does nothing; writing
        // sends the drag through the Note DNA gesture; another answer falls through to the host
        // parameters below.
        auto& gesture = service->writeGesture;
        const auto answer = gesture.begin (this, { cutoffParameter->paramID, resonanceParameter->paramID }, kNoteDnaGestureName);

        if (answer == NoteDnaWriteGesture::refused)
            return;

        if (answer == NoteDnaWriteGesture::writing)
        {
            auto current = [&gesture] (const juce::String& id)
            {
                const auto* target = gesture.findTarget (id);
                return target != nullptr ? target->currentValue : 0.0f;
            };

            const auto cutoff = current (cutoffParameter->paramID);
            // A target that is not found reads as 0, which is no valid frequency, so the drag then
            // starts from the low end of the scale.
            dragStartCutoff = cutoff > 0.0f ? cutoffHzToNormalised (cutoff) : 0.0f;
            dragStartResonance = resonanceParameter->convertTo0to1 (current (resonanceParameter->paramID));
            noteDnaDragActive = true;
            return;
        }
    }

    dragStartResonance = resonanceParameter->getValue();
    // Goes through Hz because the drag moves along the display's own cutoff scale, not the
    // parameter's normalised range. mouseDrag converts back the same way.
    dragStartCutoff = cutoffHzToNormalised (cutoffParameter->convertFrom0to1 (cutoffParameter->getValue()));
    dragGestures.begin (cutoffParameter);
    dragGestures.begin (resonanceParameter);
}

void FilterDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (! noteDnaDragActive && ! dragGestures.isOpen())
        return;

    // Values are worked out from the press position, not from the last event, so rounding does not
    // build up and returning to the start restores the old values. The full width is the full
    // range: on 200 px, 50 px to the right adds 0.25. Up is a smaller y, hence the reversed
    // subtraction for the resonance.
    const auto n = juce::jlimit (0.0f, 1.0f, dragStartCutoff + (float) (e.x - dragStartPosition.x) / (float) juce::jmax (1, getWidth()));
    const auto hz = juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, normalisedToCutoffHz (n));
    const auto r = juce::jlimit (0.0f, 1.0f, dragStartResonance + (float) (dragStartPosition.y - e.y) / (float) juce::jmax (1, getHeight()));

    if (noteDnaDragActive)
    {
        if (auto* service = sources.noteDna)
            service->writeGesture.setContinuousValues ({ { cutoffParameter->paramID, hz }, { resonanceParameter->paramID, resonanceParameter->convertFrom0to1 (r) } });
        repaint();
        return;
    }

    // The host route takes normalised values, while the Note DNA route above is given plain ones:
    // Hz and the converted resonance.
    cutoffParameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, cutoffParameter->convertTo0to1 (hz)));
    resonanceParameter->setValueNotifyingHost (r);
}

void FilterDisplay::mouseUp (const juce::MouseEvent&)
{
    // Clearing the flag ends this route, so neither a later mouseDrag nor the destructor uses the
    // finished gesture again.
    if (noteDnaDragActive)
    {
        if (auto* service = sources.noteDna)
            service->writeGesture.finish();
        noteDnaDragActive = false;
        repaint();
        return;
    }

    dragGestures.endAll();
}

void FilterDisplay::mouseDoubleClick (const juce::MouseEvent&)
{
    if (onDoubleClicked)
        onDoubleClicked();
}
} // namespace OMBRIX::UI

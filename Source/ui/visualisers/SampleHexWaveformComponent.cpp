#include "ui/visualisers/SampleHexWaveformComponent.h"

#include "engine/samples/SampleAsset.h"
#include "ui/lookandfeel/EmbeddedFonts.h"
#include "ui/lookandfeel/SkinPalette.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kMarkerReach = 6;

float finiteUnit (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}

juce::Path hexagonIn (juce::Rectangle<float> box)
{
    juce::Path p;
    p.addPolygon (box.getCentre(), 6, juce::jmin (box.getWidth() * 0.5f, box.getHeight() / std::sqrt (3.0f)), juce::MathConstants<float>::pi / 6.0f);
    return p;
}
} // namespace

bool SampleViewState::operator== (const SampleViewState& o) const noexcept
{
    return status == o.status && displayName == o.displayName && detail == o.detail && reverse == o.reverse && mode == o.mode && start == o.start
           && end == o.end && loopStart == o.loopStart && loopEnd == o.loopEnd && loopCrossfadeMs == o.loopCrossfadeMs && length == o.length
           && sampleRate == o.sampleRate && generation == o.generation;
}

SampleTraceColours SampleTraceColours::fromSkin (const SkinPalette& skin)
{
    SampleTraceColours c;
    if (! skin.isLight())
        return c;
    const auto& v = skin.visualizer;
    c.body = v.backgroundDeepest;
    c.trace = v.trace;
    c.loop = v.traceAlt;
    c.marker = v.text.withAlpha (1.0f);
    c.text = v.text;
    return c;
}

//==============================================================================
SampleHexWaveformComponent::SampleHexWaveformComponent (int n)
{
    setTitle (juce::String ("Oscillator ") + (n == 2 ? "B" : "A") + " sample");
    // The view's own presses and drags run through markers and hotspots here.
    grainView.compactStyle = 1;
    grainView.setInterceptsMouseClicks (false, false);
    addChildComponent (grainView);
}

SampleHexWaveformComponent::~SampleHexWaveformComponent() = default;

void SampleHexWaveformComponent::setSampleSource (const OMBRIX::Sampling::SampleAsset* sample, std::int64_t generation)
{
    if (sample == sourceKey && generation == sourceGeneration)
        return;
    sourceKey = sample;
    sourceGeneration = generation;

    const auto area = getWaveformArea();
    envelope.assign ((size_t) juce::jmax (1, area.getWidth()), 0.0f);
    if (sample != nullptr && sample->buffer.getNumSamples() > 0)
    {
        const auto length = (std::int64_t) sample->buffer.getNumSamples();
        const auto columns = (std::int64_t) envelope.size();
        for (int c = 0; c < sample->buffer.getNumChannels(); ++c)
        {
            const auto* data = sample->buffer.getReadPointer (c);
            for (std::int64_t i = 0; i < length; ++i)
            {
                auto& peak = envelope[(size_t) juce::jmin (columns - 1, i * columns / length)];
                peak = juce::jmax (peak, std::abs (data[i]));
            }
        }
    }
    ++cacheBuilds;
    repaint();
}

void SampleHexWaveformComponent::applySkinPalette (const SkinPalette& skin)
{
    colours = SampleTraceColours::fromSkin (skin);
    grainView.repaint();
    repaint();
}

void SampleHexWaveformComponent::setViewState (const SampleViewState& incoming)
{
    auto s = incoming;
    s.mode = juce::jlimit (0, 2, s.mode);
    for (auto* marker : { &s.start, &s.end, &s.loopStart, &s.loopEnd })
        *marker = finiteUnit (*marker);
    s.length = juce::jmax<std::int64_t> (0, s.length);
    s.sampleRate = std::isfinite (s.sampleRate) ? juce::jmax (0.0, s.sampleRate) : 0.0;
    if (s == viewState)
        return;
    viewState = s;
    repaint();
}

void SampleHexWaveformComponent::setPitchTimeCaption (const juce::String& text, bool accent)
{
    if (text == pitchTimeCaption && accent == pitchTimeAccent)
        return;
    pitchTimeCaption = text;
    pitchTimeAccent = accent;
    if (! zerozizoda)
        repaint (getHotspotBounds (Hotspot::pitchTime).expanded (6));
}

void SampleHexWaveformComponent::setZerozizodaMode (bool on)
{
    if (on == zerozizoda)
        return;
    zerozizoda = on;
    grainView.setVisible (on);
    grainView.setBounds (getWaveformArea());
    repaint();
}

void SampleHexWaveformComponent::setGrainBadges (int direction, bool freeze)
{
    direction = juce::jlimit (0, 3, direction);
    if (direction == grainDirection && freeze == grainFreeze)
        return;
    grainDirection = direction;
    grainFreeze = freeze;
    repaint();
}

//==============================================================================
juce::Rectangle<int> SampleHexWaveformComponent::getHexagonEdges() const
{
    // The view's hexagon has flat top and bottom edges, each half the view's width long.
    const auto w = getWidth(), h = getHeight();
    const auto r = juce::jmin ((float) w * 0.5f, (float) h / std::sqrt (3.0f));
    const auto halfHeight = juce::roundToInt (r * std::sqrt (3.0f) * 0.5f);
    return { w / 2 - juce::roundToInt (r * 0.5f), h / 2 - halfHeight, juce::roundToInt (r), 2 * halfHeight };
}

juce::Rectangle<int> SampleHexWaveformComponent::getWaveformArea() const
{
    const auto edges = getHexagonEdges();
    return { getWidth() / 8, edges.getY() + 42, getWidth() - getWidth() / 4, juce::jmax (0, edges.getHeight() - 86) };
}

juce::Rectangle<int> SampleHexWaveformComponent::getHotspotBounds (Hotspot h) const
{
    const auto classicOnly = h == Hotspot::mode || h == Hotspot::reverse || h == Hotspot::pitchTime;
    const auto grainOnly = h == Hotspot::direction || h == Hotspot::freeze;
    if ((classicOnly && zerozizoda) || (grainOnly && ! zerozizoda))
        return {};

    // Every badge lies inside the hexagon, along its top or bottom edge, clear of the panel's corners.
    const auto edges = getHexagonEdges();
    const auto cx = getWidth() / 2, top = edges.getY() + 4, bottom = edges.getBottom() - 24;
    switch (h)
    {
        case Hotspot::classic:
            return { cx - 26, top, 24, 20 };
        case Hotspot::zerozizoda:
            return { cx + 2, top, 24, 20 };
        case Hotspot::mode:
        case Hotspot::direction:
            return { cx - 40, bottom, 24, 20 };
        case Hotspot::reverse:
        case Hotspot::freeze:
            return { cx - 12, bottom, 24, 20 };
        case Hotspot::pitchTime:
            return { cx + 16, bottom, 24, 20 };
        case Hotspot::waveform:
            return getWaveformArea();
        case Hotspot::none:
            break;
    }
    return {};
}

float SampleHexWaveformComponent::fractionAt (int x) const
{
    const auto area = getWaveformArea();
    return area.getWidth() > 0 ? (float) (x - area.getX()) / (float) area.getWidth() : 0.0f;
}

float SampleHexWaveformComponent::markerValue (MarkerKind kind) const
{
    switch (kind)
    {
        case startMarker:
            return viewState.start;
        case endMarker:
            return viewState.end;
        case loopStartMarker:
            return viewState.loopStart;
        case loopEndMarker:
            return viewState.loopEnd;
        case noMarker:
            break;
    }
    return 0.0f;
}

SampleHexWaveformComponent::MarkerKind SampleHexWaveformComponent::markerAt (int x) const
{
    if (zerozizoda || viewState.status != 2)
        return noMarker;
    const auto area = getWaveformArea();
    auto best = noMarker;
    auto bestDistance = kMarkerReach + 1.0f;
    // Loop markers only count in loop mode, where they are drawn.
    for (const auto kind : { startMarker, endMarker, loopStartMarker, loopEndMarker })
    {
        if ((kind == loopStartMarker || kind == loopEndMarker) && viewState.mode != 1)
            continue;
        const auto d = std::abs ((float) area.getX() + markerValue (kind) * (float) area.getWidth() - (float) x);
        if (d <= (float) kMarkerReach && d < bestDistance)
        {
            best = kind;
            bestDistance = d;
        }
    }
    return best;
}

//==============================================================================
void SampleHexWaveformComponent::mouseDown (const juce::MouseEvent& e)
{
    stopTimer();
    pressHandled = true;
    if (e.mods.isPopupMenu())
    {
        if (onMenuRequested)
            onMenuRequested();
        return;
    }

    const auto p = e.getPosition();
    const std::pair<Hotspot, std::function<void()>*> taps[] = { { Hotspot::classic, &onClassicSampleClicked },
                                                                { Hotspot::zerozizoda, &onZerozizodaClicked },
                                                                { Hotspot::mode, &onModeClicked },
                                                                { Hotspot::reverse, &onReverseClicked },
                                                                { Hotspot::direction, &onDirectionClicked },
                                                                { Hotspot::freeze, &onFreezeClicked } };
    for (const auto& [spot, callback] : taps)
        if (getHotspotBounds (spot).contains (p))
        {
            if (*callback)
                (*callback)();
            return;
        }
    if (getHotspotBounds (Hotspot::pitchTime).contains (p))
    {
        if (onPitchTimeClicked)
            onPitchTimeClicked (getHotspotBounds (Hotspot::pitchTime));
        return;
    }

    if (zerozizoda && getWaveformArea().contains (p))
    {
        draggingGrain = true;
        if (onGrainPositionDragStarted)
            onGrainPositionDragStarted();
        if (onGrainPositionChanged)
            onGrainPositionChanged (finiteUnit (fractionAt (p.x)));
        return;
    }

    draggedMarker = markerAt (p.x);
    if (draggedMarker != noMarker)
    {
        if (onMarkerDragStarted)
            onMarkerDragStarted (draggedMarker);
        return;
    }
    pressHandled = false;
}

void SampleHexWaveformComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedMarker != noMarker && onMarkerMoved)
        onMarkerMoved (draggedMarker, fractionAt (e.x));
    else if (draggingGrain && onGrainPositionChanged)
        onGrainPositionChanged (finiteUnit (fractionAt (e.x)));
}

void SampleHexWaveformComponent::mouseUp (const juce::MouseEvent& e)
{
    if (draggedMarker != noMarker)
    {
        const auto kind = std::exchange (draggedMarker, noMarker);
        if (onMarkerDragEnded)
            onMarkerDragEnded (kind);
    }
    else if (draggingGrain)
    {
        draggingGrain = false;
        if (onGrainPositionDragEnded)
            onGrainPositionDragEnded();
    }
    else if (! pressHandled && e.getNumberOfClicks() < 2 && ! e.mouseWasDraggedSinceMouseDown())
    {
        // A plain click asks for a file only once it is clear that no double click follows.
        startTimer (juce::MouseEvent::getDoubleClickTimeout() + 20);
    }
}

void SampleHexWaveformComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    stopTimer();
    if (! e.mods.isPopupMenu() && onDoubleClicked)
        onDoubleClicked();
}

void SampleHexWaveformComponent::timerCallback()
{
    stopTimer();
    if (onLoadRequested)
        onLoadRequested();
}

bool SampleHexWaveformComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& path : files)
        if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
            return true;
    return false;
}

void SampleHexWaveformComponent::filesDropped (const juce::StringArray& files, int, int)
{
    juce::File unsupported;
    for (const auto& path : files)
    {
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
            continue;
        const juce::File file (path);
        const auto extension = file.getFileExtension().toLowerCase();
        if (extension == ".wav" || extension == ".aif" || extension == ".aiff" || extension == ".flac")
        {
            if (onFileDropped)
                onFileDropped (file);
            return;
        }
        if (unsupported == juce::File())
            unsupported = file;
    }
    if (unsupported != juce::File() && onUnsupportedFile)
        onUnsupportedFile (unsupported);
}

//==============================================================================
void SampleHexWaveformComponent::resized()
{
    grainView.setBounds (getWaveformArea());
    sourceKey = nullptr; // the envelope follows the new width on the next refresh
    sourceGeneration = -1;
}

void SampleHexWaveformComponent::drawBadge (juce::Graphics& g, Hotspot spot, const juce::String& text, bool lit) const
{
    const auto box = getHotspotBounds (spot).toFloat();
    if (box.isEmpty())
        return;
    const auto hex = hexagonIn (box);
    g.setColour (lit ? colours.marker.withAlpha (0.28f) : juce::Colours::black.withAlpha (0.45f));
    g.fillPath (hex);
    g.setColour (lit ? colours.marker : colours.text.withAlpha (0.5f));
    g.strokePath (hex, juce::PathStrokeType (1.0f));
    g.setFont (juce::Font (EmbeddedFonts::rajdhani, 9.0f, juce::Font::bold));
    g.drawText (text, box, juce::Justification::centred, false);
}

void SampleHexWaveformComponent::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (colours.body);
    g.fillPath (hexagonIn (bounds));

    drawBadge (g, Hotspot::classic, "SMP", ! zerozizoda);
    drawBadge (g, Hotspot::zerozizoda, "ZZ", zerozizoda);

    const auto area = getWaveformArea().toFloat();
    g.setFont (juce::Font (EmbeddedFonts::rajdhani, 11.0f, juce::Font::plain));
    g.setColour (colours.text);
    const auto title = viewState.status == 2 ? viewState.displayName : viewState.status == 1 ? juce::String ("Loading")
                                                                   : viewState.status == 3   ? "Missing: " + viewState.displayName
                                                                   : viewState.status == 4   ? juce::String ("Error")
                                                                                             : juce::String ("Drop or click to load a sample");
    const auto edges = getHexagonEdges();
    g.drawFittedText (title, { getWidth() / 4, edges.getY() + 25, getWidth() / 2, 14 }, juce::Justification::centred, 1, 1.0f);

    if (zerozizoda)
    {
        static const char* const directions[] = { "FWD", "REV", "ALT", "RND" };
        drawBadge (g, Hotspot::direction, directions[grainDirection], grainDirection != 0);
        drawBadge (g, Hotspot::freeze, "FRZ", grainFreeze);
        return;
    }

    if (viewState.status == 2 && ! envelope.empty())
    {
        g.setColour (colours.trace.withAlpha (0.8f));
        const auto mid = area.getCentreY();
        const auto column = area.getWidth() / (float) envelope.size();
        for (size_t i = 0; i < envelope.size(); ++i)
        {
            const auto h = juce::jlimit (0.0f, 1.0f, envelope[i]) * area.getHeight() * 0.48f;
            const auto x = area.getX() + (float) (viewState.reverse ? envelope.size() - 1 - i : i) * column;
            g.fillRect (x, mid - h, juce::jmax (column, 1.0f), h * 2.0f);
        }

        auto marker = [&] (float v, juce::Colour c)
        {
            g.setColour (c);
            g.drawVerticalLine (juce::roundToInt (area.getX() + v * area.getWidth()), area.getY(), area.getBottom());
        };
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRect (area.withRight (area.getX() + viewState.start * area.getWidth()));
        g.fillRect (area.withLeft (area.getX() + viewState.end * area.getWidth()));
        marker (viewState.start, colours.marker);
        marker (viewState.end, colours.marker);
        if (viewState.mode == 1)
        {
            marker (viewState.loopStart, colours.loop);
            marker (viewState.loopEnd, colours.loop);
        }
    }
    else if (viewState.detail.isNotEmpty())
    {
        g.setColour (colours.text.withAlpha (0.7f));
        g.drawFittedText (viewState.detail, area.toNearestInt(), juce::Justification::centred, 3, 1.0f);
    }

    static const char* const modes[] = { "1SH", "LOOP", "GATE" };
    drawBadge (g, Hotspot::mode, modes[viewState.mode], viewState.mode != 0);
    drawBadge (g, Hotspot::reverse, "REV", viewState.reverse);
    drawBadge (g, Hotspot::pitchTime, "P/T", pitchTimeAccent);
}
} // namespace OMBRIX::UI

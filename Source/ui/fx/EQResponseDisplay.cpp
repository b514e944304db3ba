/*
 * Polls five raw parameter values and draws the curve they describe. The values go from readRaw
 * through bandsFromRaw to responseDb, and gainToY and frequencyToX turn the results into pixels.
 * The poll only compares the values with shownRaw and asks for a repaint; paint rebuilds the
 * cached curve and then records in shownRaw what it was built from. The order low gain, mid
 * frequency, mid gain, high gain, mid Q is shared by the constructor's id list and paint's call of
 * bandsFromRaw, so both must change together.
 */
#include "ui/fx/EQResponseDisplay.h"

#include "platform/NumericHelpers.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
using OMBRIX::Math::finiteOr;

const juce::Colour kCurveColour (0xff4edba0);
const float kLogLow = std::log10 (20.0f), kLogHigh = std::log10 (20000.0f);

// The plot begins 6 px down, and gains beyond -18..+18 dB stick to its edges. With ph = 90, +12 dB
// takes 30/36 of the height, so y = 96 - 75 = 21, and 0 dB lands at 51.
float gainToY (float db, float ph)
{
    return 6.0f + ph - ph * juce::jlimit (0.0f, 1.0f, (db + 18.0f) / 36.0f);
}

// Not clamped: 20 Hz falls at x = 8, 20 kHz at 8 + pw, and 200 Hz, one of the three decades up, a
// third of the way across.
float frequencyToX (float hz, float pw)
{
    return 8.0f + pw * (std::log10 (hz) - kLogLow) / (kLogHigh - kLogLow);
}
} // namespace

EQResponseDisplay::EQResponseDisplay (OMBRIX::UI::ActivityClock& activity, juce::AudioProcessorValueTreeState& state, const juce::String& lowGainId,
                                      const juce::String& midFreqId, const juce::String& midGainId, const juce::String& highGainId,
                                      const juce::String& midQId)
{
    const juce::String* ids[] = { &lowGainId, &midFreqId, &midGainId, &highGainId, &midQId };
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = state.getRawParameterValue (*ids[i]);
    // Starting from the present values keeps the first poll from asking for a repaint when nothing
    // has moved.
    shownRaw = readRaw();
    polls = activity.subscribe (*this, kTimerMs, [this]
                                { tick(); });
}

EQResponseDisplay::~EQResponseDisplay() = default;

bool EQResponseDisplay::hasAllParameters() const noexcept
{
    for (auto* v : values)
        if (v == nullptr)
            return false;
    return true;
}

std::array<float, 5> EQResponseDisplay::readRaw() const
{
    std::array<float, 5> raw {};
    // A parameter that was not found reads as 0; paint checks hasAllParameters before it draws
    // anything from the values.
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = values[i] != nullptr ? values[i]->load (std::memory_order_relaxed) : 0.0f;
    return raw;
}

// A raw gain of 0.75 gives (0.75 - 0.5) * 24 = +6 dB, and a raw frequency of 0.5 gives 200 *
// sqrt(25) = 1000 Hz. The fallbacks of 0.5 and 1 land on the defaults of Bands. Gains are not
// clamped here.
EQResponseDisplay::Bands EQResponseDisplay::bandsFromRaw (float lowGain, float midFreq, float midGain, float highGain, float midQ)
{
    Bands b;
    b.lowDb = (finiteOr (lowGain, 0.5f) - 0.5f) * 24.0f;
    b.midHz = 200.0f * std::pow (25.0f, juce::jlimit (0.0f, 1.0f, finiteOr (midFreq, 0.5f)));
    b.midDb = (finiteOr (midGain, 0.5f) - 0.5f) * 24.0f;
    b.highDb = (finiteOr (highGain, 0.5f) - 0.5f) * 24.0f;
    b.midQ = juce::jlimit (0.1f, 8.0f, finiteOr (midQ, 1.0f));
    return b;
}

// Adds the three bands in dB. Each shelf has half its gain at its corner, so +12 dB of low shelf
// contributes 6 dB at 150 Hz. The bell's width is in decades, 1.3 at Q 1 and 0.1625 at Q 8, so
// midQ must not be 0; hz and midHz must be positive for the logarithms.
float EQResponseDisplay::responseDb (const Bands& b, float hz)
{
    const float L = std::log10 (hz);
    const float width = 1.3f / b.midQ;
    const float low = 1.0f / (1.0f + std::exp (4.0f * (L - std::log10 (kLowShelfHz)) / 0.9f));
    const float high = 1.0f / (1.0f + std::exp (-4.0f * (L - std::log10 (kHighShelfHz)) / 0.9f));
    const float z = (L - std::log10 (b.midHz)) / width;
    const float bell = std::exp (-0.5f * z * z);
    return low * b.lowDb + high * b.highDb + bell * b.midDb;
}

void EQResponseDisplay::tick()
{
    ++ticksRun;
    // The comparison is with the values last drawn, not those of the previous poll, so a slow
    // drift adds up: two steps of 0.00006 pass the threshold together.
    const auto raw = readRaw();
    for (size_t i = 0; i < raw.size(); ++i)
        if (! (std::abs (raw[i] - shownRaw[i]) <= kMoveThreshold)) // NaN counts as moved
        {
            repaint();
            return;
        }
}

void EQResponseDisplay::resized()
{
    // The cached path is in pixels, so a new size makes it stale even when no parameter has moved.
    curveValid = false;
}

void EQResponseDisplay::rebuildCurve (const Bands& bands, float pw, float ph)
{
    curve.clear();
    curve.preallocateSpace (3 * kCurvePoints + 3);
    for (int i = 0; i < kCurvePoints; ++i)
    {
        // Dividing by one less than the point count puts the last point exactly at 20 kHz. The
        // steps are equal on the log axis, so x is linear in t.
        const float t = (float) i / (float) (kCurvePoints - 1);
        const float hz = std::pow (10.0f, kLogLow + t * (kLogHigh - kLogLow));
        const juce::Point<float> p (8.0f + t * pw, gainToY (responseDb (bands, hz), ph));
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }
    curveValid = true;
}

void EQResponseDisplay::paint (juce::Graphics& g)
{
    ++paintCount;
    const float W = (float) getWidth(), H = (float) getHeight();
    if (W <= 0.0f || H <= 0.0f)
        return;
    juce::Path body;
    body.addRoundedRectangle (0.0f, 0.0f, W, H, 6.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour::fromFloatRGBA (0.07f, 0.09f, 0.12f, 1.0f), 0.0f, 0.0f,
                                             juce::Colour::fromFloatRGBA (0.01f, 0.02f, 0.05f, 1.0f), 0.0f, H, false));
    g.fillPath (body);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 102), W / 2.0f, H / 2.0f, juce::Colours::transparentBlack,
                                             0.0f, 0.0f, true));
    g.fillPath (body);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
    g.strokePath (body, juce::PathStrokeType (1.0f));

    const float pw = juce::jmax (0.0f, W - 16.0f), ph = juce::jmax (0.0f, H - 12.0f);
    if (pw <= 0.0f || ph <= 0.0f)
        return;

    // One reading serves both curve and markers, so they agree even if a parameter changes during
    // the paint.
    const auto raw = readRaw();
    const auto bands = bandsFromRaw (raw[0], raw[1], raw[2], raw[3], raw[4]);
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (juce::Rectangle<float> (8.0f, 6.0f, pw, ph).toNearestInt());
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 13));
        for (float hz : { 60.0f, 200.0f, 1000.0f, 4000.0f, 12000.0f })
            g.fillRect ((float) juce::roundToInt (frequencyToX (hz, pw)), 6.0f, 1.0f, ph);
        for (float db : { -12.0f, 0.0f, 12.0f })
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (db == 0.0f ? 46 : 18)));
            g.fillRect (8.0f, (float) juce::roundToInt (gainToY (db, ph)), pw, 1.0f);
        }
        if (hasAllParameters())
        {
            // Exact comparison, unlike the poll's threshold: a repaint for another reason also
            // picks up the smallest change.
            if (! curveValid || raw != shownRaw)
            {
                rebuildCurve (bands, pw, ph);
                shownRaw = raw;
            }
            g.setColour (kCurveColour.withAlpha ((juce::uint8) 26));
            g.strokePath (curve, juce::PathStrokeType (2.2f));
            g.setColour (kCurveColour.withAlpha ((juce::uint8) 242));
            g.strokePath (curve, juce::PathStrokeType (1.0f));
        }
    }
    if (! hasAllParameters())
        return;
    // Drawn after the clip is restored, so the dots may overlap the plot's edge. Each sits at its
    // band's own gain, not on the summed curve.
    const std::pair<float, float> markers[] = { { kLowShelfHz, bands.lowDb }, { bands.midHz, bands.midDb }, { kHighShelfHz, bands.highDb } };
    for (const auto& [hz, db] : markers)
    {
        const juce::Rectangle<float> dot (frequencyToX (hz, pw) - 4.0f, gainToY (db, ph) - 4.0f, 8.0f, 8.0f);
        g.setColour (kCurveColour.withAlpha ((juce::uint8) 89));
        g.fillEllipse (dot);
        g.setColour (kCurveColour.withAlpha ((juce::uint8) 230));
        g.drawEllipse (dot, 1.0f);
    }
}
} // namespace Vavavovuz

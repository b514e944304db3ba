// The performance telemetry: each live value normalised for drawing, the
// frame published whole and read from any thread, and the Parallax and
// Fracture rings left to their panels.
#include "ui/performance/genome/PerformanceTelemetry.h"

#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxTelemetryReaders.h"
#include "support/FxModuleFeed.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace
{
using namespace OMBRIX::UI::Genome;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST (PerformanceTelemetry, OscillatorRecordsAndMetersAreNormalisedForDrawing)
{
    struct Case
    {
        float cutoffHz, expectedCutoffHz, expectedCutoffNorm;
    };
    // The cutoff is held to 20 to 20000 Hz and placed on a logarithmic scale, so the middle is the
    // geometric mean: sqrt (20 * 20000) = 632.46 gives 0.5. A NaN cutoff lands at the top of the
    // scale, so no NaN reaches the drawing.
    for (const auto& c : { Case { 5.0f, 20.0f, 0.0f }, Case { 632.46f, 632.46f, 0.5f }, Case { 20000.0f, 20000.0f, 1.0f },
                           Case { 90000.0f, 20000.0f, 1.0f }, Case { kNaN, 20000.0f, 1.0f } })
    {
        OscillatorVisualTelemetry::Values record;
        record.cutoffHz = c.cutoffHz;
        PerformanceOscillatorTelemetry out;
        normaliseOscillatorTelemetry (out, record);
        EXPECT_NEAR (out.cutoffNorm, c.expectedCutoffNorm, 1.0e-5f) << c.cutoffHz;
        if (std::isfinite (c.cutoffHz))
        {
            EXPECT_FLOAT_EQ (out.cutoffHz, c.expectedCutoffHz) << c.cutoffHz;
        }
    }

    // One voice is the zero point and sixteen the full scale, so the norm is (voices - 1) / 15: 8
    // voices give 7 / 15. A count of 0 is held at 0 and does not go negative.
    for (const auto& [voices, expected] : { std::pair { 1, 0.0f }, std::pair { 16, 1.0f }, std::pair { 0, 0.0f }, std::pair { 8, 7.0f / 15.0f } })
    {
        OscillatorVisualTelemetry::Values record;
        record.unisonVoices = voices;
        PerformanceOscillatorTelemetry out;
        normaliseOscillatorTelemetry (out, record);
        EXPECT_FLOAT_EQ (out.unisonVoicesNorm, expected) << voices;
    }

    OscillatorVisualTelemetry::Values record;
    // Phases wrap instead of being clamped: -0.25 becomes 0.75 and 3.0 becomes 0, so a phase stays
    // below 1. The level is clamped, 1.7 to 1, and the cutoff change loses its sign because only
    // the amount of motion is drawn.
    record.lfoPhases = { { -0.25f, 1.25f, 0.5f, 3.0f } };
    record.level = 1.7f;
    record.cutoffChange = -0.4f;
    PerformanceOscillatorTelemetry out;
    normaliseOscillatorTelemetry (out, record);
    EXPECT_FLOAT_EQ (out.lfoPhase[0], 0.75f);
    EXPECT_FLOAT_EQ (out.lfoPhase[1], 0.25f);
    EXPECT_FLOAT_EQ (out.lfoPhase[2], 0.5f);
    EXPECT_FLOAT_EQ (out.lfoPhase[3], 0.0f);
    EXPECT_FLOAT_EQ (out.envelope, 1.0f);
    EXPECT_FLOAT_EQ (out.cutoffMotion, 0.4f);

    // The meter spans 72 dB: (-36 + 72) / 72 = 0.5. Values outside are clamped, and NaN reads as
    // silence, the opposite end from a NaN cutoff.
    for (const auto& [decibels, expected] : { std::pair { -36.0f, 0.5f }, std::pair { -72.0f, 0.0f }, std::pair { -100.0f, 0.0f },
                                              std::pair { 0.0f, 1.0f }, std::pair { 6.0f, 1.0f }, std::pair { kNaN, 0.0f } })
        EXPECT_FLOAT_EQ (normaliseMeterDecibels (decibels), expected) << decibels;
}

TEST (PerformanceTelemetry, AnOscillatorRecordIsReadWholeOrNotAtAll)
{
    OscillatorVisualTelemetry record;
    OscillatorVisualTelemetry::Values values;
    values.level = 0.25f;
    // The half-finished write is staged on one thread, so the refusal does not depend on timing. A
    // reader that gets false must go on using its earlier copy, which read leaves as it was.
    record.beginWrite();
    record.level.store (0.75f);
    EXPECT_FALSE (record.read (values)) << "a write is under way";
    EXPECT_FLOAT_EQ (values.level, 0.25f) << "and the copy is left alone";
    record.cutoffHz.store (440.0f);
    // Ending the write makes both stores readable together.
    record.endWrite();
    ASSERT_TRUE (record.read (values));
    EXPECT_FLOAT_EQ (values.level, 0.75f);
    EXPECT_FLOAT_EQ (values.cutoffHz, 440.0f);
}

class PerformanceTelemetryOnTheProcessor : public ProcessorFixture
{
protected:
    // The reader callbacks keep a pointer to the fixture and look up the processor when called, so
    // a source built from these must not outlive the test.
    PerformanceTelemetrySources sources()
    {
        return { processor->getDisplayPublisher(),
                 processor->getPerformance(),
                 processor->getEngineSettings(),
                 processor->parameters,
                 [this] (ParallaxTelemetryFrame& frame)
                 { return readParallaxTelemetry (*processor, frame); },
                 [this] (FractureTelemetryFrame& frame)
                 { return readFractureTelemetry (*processor, frame); } };
    }
};

TEST_F (PerformanceTelemetryOnTheProcessor, FramesAreNumberedAndPublishedWhole)
{
    PerformanceTelemetrySource source (sources());
    PerformanceVisualTelemetryFrame read;
    // The odd number shows that a failed read leaves the caller's frame untouched.
    read.sequence = 77;
    EXPECT_FALSE (source.readLatest (read));
    EXPECT_EQ (read.sequence, 77u) << "nothing published yet";

    setParameter ("MACRO3", 0.4f);
    render();
    PerformanceVisualTelemetryFrame frame;
    source.captureFrame (frame);
    EXPECT_EQ (frame.sequence, 1u);
    // Macros are counted from 0 in the frame, so MACRO3 is at index 2.
    EXPECT_NEAR (frame.macros[2], 0.4f, 1.0e-4f);
    // Bits 16 and 32 stand for Parallax and Fracture, as the next test shows; the other five are
    // set even with an empty rack.
    EXPECT_EQ (frame.validMask, 1u | 2u | 4u | 8u | 64u) << "no Parallax and no Fracture";
    EXPECT_FALSE (frame.parallaxValid);
    // Values without a module behind them are zero, except the repeat count, which rests at 1.
    for (auto value : frame.parallax)
        EXPECT_EQ (value, 0.0f);
    EXPECT_FALSE (frame.fractureValid);
    EXPECT_EQ (frame.fractureRepeatCount, 1u);
    EXPECT_DOUBLE_EQ (frame.tempoBpm, processor->getPerformance().displayTempo.load());
    EXPECT_FLOAT_EQ (frame.pitchWheel, 0.5f);

    // Each capture both fills the caller's frame and publishes it, so the reader gets frame 2 and
    // never sees frame 1. Numbering starts at 1 and rises by one for each capture.
    source.captureFrame (frame);
    ASSERT_TRUE (source.readLatest (read));
    EXPECT_EQ (read.sequence, 2u);
    EXPECT_EQ (read.captureTimeMs, frame.captureTimeMs);
}

TEST_F (PerformanceTelemetryOnTheProcessor, TheParallaxAndFracturePanelsMissNoFrameAtThirtyHertz)
{
    auto& rack = processor->getFxRack();
    ASSERT_FALSE (rack.addModule (0, "Parallax").isEmpty());
    ASSERT_FALSE (rack.addModule (1, "Fracture").isEmpty());
    const auto& engine = *rack.getFxEngine();
    PerformanceTelemetrySource source (sources());
    PerformanceVisualTelemetryFrame frame;

    // At 48 kHz a 33 ms tick lasts about three 512-sample windows: each tick the modules publish three
    // frames, the page captures, and then each panel drains its ring.
    for (int tick = 0; tick < 4; ++tick)
    {
        for (int window = 0; window < 3; ++window)
        {
            OMBRIX::Testing::feedFxModule (engine, 0);
            OMBRIX::Testing::feedFxModule (engine, 1);
        }
        // The capture must stay between the feeding and the draining. If it popped frames from the
        // module rings instead of only looking at them, the panels below would count fewer than
        // three.
        source.captureFrame (frame);
        EXPECT_TRUE (frame.parallaxValid);
        EXPECT_TRUE (frame.fractureValid);
        EXPECT_EQ (frame.validMask & (16u | 32u), 16u | 32u);

        int parallaxFrames = 0, fractureFrames = 0;
        ParallaxTelemetryFrame parallax;
        // Draining until the ring is empty makes the count exact: three means that the capture
        // took nothing and that the previous tick left nothing over.
        while (dynamic_cast<Parallax*> (engine.getSlot (0).module)->popTelemetry (parallax))
            ++parallaxFrames;
        FractureTelemetryFrame fracture;
        while (dynamic_cast<Fracture*> (engine.getSlot (1).module)->popTelemetry (fracture))
            ++fractureFrames;
        EXPECT_EQ (parallaxFrames, 3) << "tick " << tick;
        EXPECT_EQ (fractureFrames, 3) << "tick " << tick;
    }
    // This value is signed, unlike the 0 to 1 levels, so both ends are checked.
    EXPECT_GE (frame.parallax[4], -1.0f);
    EXPECT_LE (frame.parallax[4], 1.0f);
}
} // namespace

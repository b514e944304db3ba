/*
 * Moves audio from the audio thread through a sample ring to a background step, which turns it
 * into dB levels per band, and on through a frame ring to the message thread. Each ring has one
 * writer and one reader, and a position is published with release order only after the data it
 * covers is in place. The switch and its generation counter tie these threads together: setActive
 * changes them, and the step must see a new generation and restart before it analyses anything.
 */
#include "processor/telemetry/AdvancedFilterAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Visualization
{
namespace
{
constexpr int kMaxHopsPerStep = 4;
constexpr int kStarvedPollMs = 3;
constexpr double kDefaultRate = 44100.0;
constexpr double kLowestRate = 1000.0;
constexpr double kLowestFrequency = 20.0;
constexpr double kHighestFrequency = 20000.0;
// Equals 2 / kFftSize, so a peak bin magnitude of 1024 in both channels comes out as 1.0, or 0 dB.
constexpr float kMagnitudeScale = 1.0f / 1024.0f;
} // namespace

double AdvancedFilterAnalyzer::getTopFrequency (double sampleRate) noexcept
{
    const auto binWidth = sampleRate / kFftSize;
    // At 44100 Hz the 20 kHz limit wins; at 32000 Hz a bin is 15.625 Hz wide and the top is
    // 15984.375 Hz. The lower bound keeps the top above 20 Hz, so the band ratio stays above 1 at
    // very low rates.
    return juce::jmax (kLowestFrequency + 0.2, juce::jmin (sampleRate * 0.5 - binWidth, kHighestFrequency));
}

AdvancedFilterAnalyzer::BandTable AdvancedFilterAnalyzer::makeBandTable (double sampleRate) noexcept
{
    BandTable table;
    const auto binWidth = sampleRate / kFftSize;
    const auto ratio = getTopFrequency (sampleRate) / kLowestFrequency;

    for (int i = 0; i < kNumBands; ++i)
    {
        const auto low = kLowestFrequency * std::pow (ratio, (double) i / kNumBands);
        const auto high = kLowestFrequency * std::pow (ratio, (double) (i + 1) / kNumBands);
        // Low bands are narrower than a bin, so the limits give each at least one bin, and
        // neighbours may share it. At 44100 Hz band 0 spans about 20 to 21.1 Hz, bin 0.93 to 0.98,
        // and becomes [1, 2). Bin 0 (DC) is never used.
        const auto start = juce::jlimit (1, kFftSize / 2 - 1, (int) std::floor (low / binWidth));
        const auto end = juce::jlimit (start + 1, kFftSize / 2, (int) std::ceil (high / binWidth));
        table.start[(size_t) i] = start;
        table.end[(size_t) i] = end;
    }

    return table;
}

AdvancedFilterAnalyzer::AdvancedFilterAnalyzer()
    : bands (makeBandTable (kDefaultRate)),
      ticker (std::make_unique<OMBRIX::SharedTicker::Registration> ([this]
                                                                    { return tick(); }))
{
}

AdvancedFilterAnalyzer::~AdvancedFilterAnalyzer()
{
    active.store (false);
    ticker.reset();
}

void AdvancedFilterAnalyzer::allocateAnalysis()
{
    // Most instances never show the analyser: its rings, window and FFT plan
    // are made the first time it is switched on, before the flag that lets
    // the audio thread and the step touch them.
    if (fft != nullptr)
        return;

    ringA.assign ((size_t) kRingSize, 0.0f);
    ringB.assign ((size_t) kRingSize, 0.0f);
    frameA.assign ((size_t) kFftSize, 0.0f);
    frameB.assign ((size_t) kFftSize, 0.0f);
    magnitudesA.assign ((size_t) kFftSize / 2 + 1, 0.0f);
    magnitudesB.assign ((size_t) kFftSize / 2 + 1, 0.0f);
    window.resize ((size_t) kFftSize);

    for (int k = 0; k < kFftSize; ++k)
        window[(size_t) k] = (float) (0.5 - 0.5 * (double) std::cos (juce::MathConstants<float>::twoPi * (float) k / (float) (kFftSize - 1)));

    // Made last, because its presence is what tells the next call that every buffer is ready.
    fft = std::make_unique<OMBRIX::Platform::RealtimeFft> (kFftOrder);
}

void AdvancedFilterAnalyzer::setActive (bool shouldBeActive)
{
    if (shouldBeActive)
        allocateAnalysis();

    // The exchange returns the old state, so switching on twice neither starts a new generation
    // nor discards audio.
    const auto wasActive = active.exchange (shouldBeActive);

    if (shouldBeActive && ! wasActive)
        generation.fetch_add (1);
    else if (! shouldBeActive && wasActive)
        droppedSamples.store (0);

    ticker->wake();
}

void AdvancedFilterAnalyzer::prepare (double sampleRate)
{
    // The analyser stays off until setActive (true) is called again. If the step has already done
    // its idle reset, the new rate is picked up by the restart at that switch on.
    setActive (false);
    requestedRate.store (sampleRate > kLowestRate ? sampleRate : kDefaultRate);
    ticker->wake();
}

void AdvancedFilterAnalyzer::pushAudio (const juce::AudioBuffer<float>& buffer) noexcept
{
    // The acquire pairs with the exchange in setActive, so the rings allocated before the switch
    // are visible here.
    if (! active.load (std::memory_order_acquire))
        return;

    const auto blockGeneration = generation.load();
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = buffer.getNumChannels();

    if (numSamples <= 0 || numChannels <= 0)
        return;

    const auto write = writePosition.load (std::memory_order_relaxed);
    // With write at 40000 and read at 10000, 30000 samples are unread and 2768 fit: a block of
    // 4096 stores 2768 and counts 1328 as dropped.
    const auto pending = (std::uint64_t) (write - readPosition.load (std::memory_order_acquire));
    const auto freeSpace = kRingSize - (int) std::min (pending, (std::uint64_t) kRingSize);
    const auto count = juce::jmin (freeSpace, numSamples);

    const auto* left = buffer.getReadPointer (0);
    const auto* right = buffer.getReadPointer (numChannels > 1 ? 1 : 0);

    for (int i = 0; i < count; ++i)
    {
        // Positions only grow and are masked here, which needs kRingSize to be a power of two.
        const auto index = (size_t) ((write + i) & (kRingSize - 1));
        ringA[index] = left[i];
        ringB[index] = right[i];
    }

    // Leaving the write position alone abandons the copied samples; the next block overwrites
    // them.
    if (! active.load() || generation.load() != blockGeneration)
        return;

    if (count > 0)
        writePosition.store (write + count, std::memory_order_release);

    if (count < numSamples)
        droppedSamples.fetch_add (numSamples - count);
}

bool AdvancedFilterAnalyzer::popFrame (FilterGraphFrame& destination) noexcept
{
    auto read = frameReadIndex.load (std::memory_order_relaxed);
    auto any = false;

    while (read != frameWriteIndex.load (std::memory_order_acquire))
    {
        destination = frames[(size_t) read];
        read = (read + 1) % kNumFrameSlots;
        // Hands the slot back to the step, so it must follow the copy out of it.
        frameReadIndex.store (read, std::memory_order_release);
        any = true;
    }

    return any;
}

void AdvancedFilterAnalyzer::restart()
{
    // Runs on the step's thread only, which is why the plain fields below need no lock.
    readPosition.store (writePosition.load (std::memory_order_acquire), std::memory_order_release);
    fill = 0;
    frameCounter = 0;
    currentRate = requestedRate.load();
    bands = makeBandTable (currentRate);
}

int AdvancedFilterAnalyzer::tick()
{
    if (! active.load (std::memory_order_acquire))
    {
        // Once per switch off: what arrives next belongs to a new generation anyway.
        if (! idleReset)
        {
            restart();
            idleReset = true;
        }

        return OMBRIX::SharedTicker::NextRun::whenWoken;
    }

    idleReset = false;
    const auto current = generation.load();

    if (current != workerGeneration.load())
    {
        restart();
        std::fill (frameA.begin(), frameA.end(), 0.0f);
        std::fill (frameB.begin(), frameB.end(), 0.0f);
        // Stored after the restart: once isWorkerCurrent turns true, the jump of the read position
        // can no longer skip newly pushed audio.
        workerGeneration.store (current);
    }

    return takeHops();
}

int AdvancedFilterAnalyzer::takeHops()
{
    const auto stepGeneration = workerGeneration.load();

    // The limit of 4096 samples per run keeps a backlog from holding the shared thread for long.
    for (int hop = 0; hop < kMaxHopsPerStep; ++hop)
    {
        const auto read = readPosition.load (std::memory_order_relaxed);

        if (writePosition.load (std::memory_order_acquire) - read < kHopSize)
            return kStarvedPollMs;

        // The newer half becomes the older one; this and the offsets below rely on a hop being
        // exactly half a frame.
        std::copy (frameA.begin() + kHopSize, frameA.end(), frameA.begin());
        std::copy (frameB.begin() + kHopSize, frameB.end(), frameB.begin());

        for (int i = 0; i < kHopSize; ++i)
        {
            const auto index = (size_t) ((read + i) & (kRingSize - 1));
            frameA[(size_t) (kHopSize + i)] = ringA[index];
            frameB[(size_t) (kHopSize + i)] = ringB[index];
        }

        // From here the audio thread may overwrite these samples, so they must already be copied.
        readPosition.store (read + kHopSize, std::memory_order_release);
        fill = juce::jmin (fill + kHopSize, kFftSize);

        if (fill >= kFftSize)
            analyseFrame (stepGeneration);
    }

    return OMBRIX::SharedTicker::NextRun::now;
}

void AdvancedFilterAnalyzer::analyseFrame (std::int64_t frameGeneration)
{
    // Both channels share one FFT object, so the magnitudes are taken out before the next
    // transform. Bins are interleaved real and imaginary parts.
    auto transform = [this] (const std::vector<float>& frame, std::vector<float>& magnitudes)
    {
        auto* samples = fft->getSamples();
        for (size_t k = 0; k < (size_t) kFftSize; ++k)
            samples[k] = frame[k] * window[k];

        fft->forward();
        const auto* bins = fft->getBins();
        for (size_t k = 0; k < magnitudes.size(); ++k)
            magnitudes[k] = std::hypot (bins[2 * k], bins[2 * k + 1]);
    };

    transform (frameA, magnitudesA);
    transform (frameB, magnitudesB);

    auto stillCurrent = [this, frameGeneration]
    { return active.load() && generation.load() == frameGeneration; };

    if (! stillCurrent())
        return;

    const auto write = frameWriteIndex.load (std::memory_order_relaxed);
    const auto next = (write + 1) % kNumFrameSlots;

    // Three frames wait unread: the newest is the one lost.
    if (next == frameReadIndex.load (std::memory_order_acquire))
        return;

    auto& frame = frames[(size_t) write];
    frame.sampleRate = currentRate;
    // Counted after the full-ring check, so a frame lost there leaves no gap in the sequence.
    frame.sequence = ++frameCounter;
    frame.dropped = (std::uint64_t) droppedSamples.load();

    for (size_t b = 0; b < (size_t) kNumBands; ++b)
    {
        float peakA = 0.0f, peakB = 0.0f;

        for (int k = bands.start[b]; k < bands.end[b]; ++k)
        {
            peakA = juce::jmax (peakA, magnitudesA[(size_t) k]);
            peakB = juce::jmax (peakB, magnitudesB[(size_t) k]);
        }

        // Mean power of the two channel peaks, which may sit in different bins: 1024 in one
        // channel and silence in the other give 0.707, about -3 dB.
        const auto amplitude = std::sqrt ((peakA * peakA + peakB * peakB) * 0.5f) * kMagnitudeScale;
        frame.levels[b] = amplitude > 0.0f ? juce::jmax (kFloorDb, 20.0f * std::log10 (amplitude)) : kFloorDb;
    }

    // If a switch came meanwhile, the filled slot stays unpublished and is written again later.
    if (stillCurrent())
        frameWriteIndex.store (next, std::memory_order_release);
}
} // namespace OMBRIX::Visualization

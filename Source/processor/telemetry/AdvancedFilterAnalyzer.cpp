#include "processor/telemetry/AdvancedFilterAnalyzer.h"

#include "platform/FftFactory.h"

#include <cmath>

namespace OMBRIX::Visualization
{
AdvancedFilterAnalyzer::AdvancedFilterAnalyzer()
    : ticker (std::make_unique<OMBRIX::SharedTicker::Registration> ([this]
                                                                    { return tick(); }))
{
}

void AdvancedFilterAnalyzer::allocateAnalysis()
{
    // Most instances never show the analyser: its rings, window and FFT plan
    // are made the first time it is switched on.
    if (fft != nullptr)
        return;

    inputRings.setSize (2, kRingSize);
    inputRings.clear();
    window.resize ((size_t) kFftSize);
    fftData.resize ((size_t) kFftSize * 2);
    juce::dsp::WindowingFunction<float>::fillWindowingTables (window.data(), (size_t) kFftSize,
                                                              juce::dsp::WindowingFunction<float>::hann,
                                                              false);
    fft = OMBRIX::Platform::makeFft (kFftOrder);
}

AdvancedFilterAnalyzer::~AdvancedFilterAnalyzer()
{
    ticker.reset();
}

void AdvancedFilterAnalyzer::pushAudio (const juce::AudioBuffer<float>& buffer) noexcept
{
    if (! active.load() || buffer.getNumChannels() == 0)
        return;

    const auto numSamples = buffer.getNumSamples();
    const auto toWrite = juce::jmin (numSamples, inputFifo.getFreeSpace());
    droppedSamples.fetch_add (numSamples - toWrite);

    if (toWrite <= 0)
        return;

    const auto scope = inputFifo.write (toWrite);

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto source = juce::jmin (channel, buffer.getNumChannels() - 1);

        if (scope.blockSize1 > 0)
            inputRings.copyFrom (channel, scope.startIndex1, buffer, source, 0, scope.blockSize1);

        if (scope.blockSize2 > 0)
            inputRings.copyFrom (channel, scope.startIndex2, buffer, source, scope.blockSize1, scope.blockSize2);
    }
}

void AdvancedFilterAnalyzer::setActive (bool shouldBeActive)
{
    // Allocated before the flag is set: whoever sees the analyser active sees its buffers.
    if (shouldBeActive)
        allocateAnalysis();

    active.store (shouldBeActive);

    if (! shouldBeActive)
        inputFifo.reset();

    wake();
}

void AdvancedFilterAnalyzer::setSampleRate (double newSampleRate)
{
    if (std::isfinite (newSampleRate) && newSampleRate > 0.0)
        sampleRate.store (newSampleRate);

    wake();
}

bool AdvancedFilterAnalyzer::popFrame (SpectrumFrame& destination)
{
    if (frameFifo.getNumReady() == 0)
        return false;

    const auto scope = frameFifo.read (1);
    destination = frames[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
    return true;
}

int AdvancedFilterAnalyzer::tick()
{
    if (! active.load() || inputFifo.getNumReady() < kFftSize)
        return OMBRIX::SharedTicker::NextRun::whenWoken;

    analyseOneFrame();
    return OMBRIX::SharedTicker::NextRun::now;
}

void AdvancedFilterAnalyzer::analyseOneFrame()
{
    {
        const auto scope = inputFifo.read (kFftSize);
        auto writeMono = [this] (int ringStart, int count, int frameStart)
        {
            for (int i = 0; i < count; ++i)
            {
                const auto mid = 0.5f * (inputRings.getSample (0, ringStart + i) + inputRings.getSample (1, ringStart + i));
                fftData[(size_t) (frameStart + i)] = mid * window[(size_t) (frameStart + i)];
            }
        };

        writeMono (scope.startIndex1, scope.blockSize1, 0);
        writeMono (scope.startIndex2, scope.blockSize2, scope.blockSize1);
    }

    std::fill (fftData.begin() + kFftSize, fftData.end(), 0.0f);
    fft->performFrequencyOnlyForwardTransform (fftData.data(), true);

    // A full frame ring means the graph is not reading; the oldest unread frames stay.
    if (frameFifo.getFreeSpace() == 0)
        return;

    const auto scope = frameFifo.write (1);
    auto& frame = frames[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
    std::copy (fftData.begin(), fftData.begin() + (int) frame.magnitudes.size(), frame.magnitudes.begin());
    frame.sampleRate = sampleRate.load();
}
} // namespace OMBRIX::Visualization

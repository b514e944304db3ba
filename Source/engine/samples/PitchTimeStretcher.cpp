#include "engine/samples/PitchTimeStretcher.h"

#include "engine/samples/StretcherStartDelay.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>

namespace OMBRIX::Sampling
{
namespace
{
using RB = RubberBand::RubberBandStretcher;

// The library is fed and read in pieces of this many frames, so its internal buffers stay small.
constexpr int kFeedFrames = 2048;

RB::Options optionsFor (PitchTimeStretcher::Profile profile)
{
    // Renders run on worker threads of their own, two at a time: the library starts no threads itself.
    RB::Options options = RB::OptionProcessRealTime | RB::OptionThreadingNever | RB::OptionChannelsTogether
                          | RB::OptionPitchHighQuality;

    switch (profile)
    {
        case PitchTimeStretcher::Profile::cheaper: return options | RB::OptionEngineFiner | RB::OptionWindowShort;
        case PitchTimeStretcher::Profile::standard: break;
    }

    return options | RB::OptionEngineFiner | RB::OptionWindowStandard;
}
} // namespace

PitchTimeStretcher::PitchTimeStretcher() = default;
PitchTimeStretcher::~PitchTimeStretcher() = default;

juce::String PitchTimeStretcher::versionText()
{
    return juce::String ("rubberband@") + RUBBERBAND_VERSION + "+realtime";
}

void PitchTimeStretcher::configure (int channels, int sampleRate, Profile profile, int blockSamples, int intervalSamples)
{
    numChannels = juce::jlimit (1, 8, channels);
    block = blockSamples;
    interval = intervalSamples;
    setup.sampleRate = sampleRate;
    setup.options = (int) optionsFor (profile);
    setup.pitchScale = (double) transpose;
    setup.timeRatio = 1.0;
    setup.maxProcessFrames = kFeedFrames;
    library = makeStretcher (setup, numChannels);
    queue.assign ((size_t) numChannels, {});
    scratch.assign ((size_t) numChannels, std::vector<float> ((size_t) kFeedFrames));
    silence.assign ((size_t) kFeedFrames, 0.0f);
    queueHead = 0;
    setTransposeFactor (transpose);
}

void PitchTimeStretcher::setTransposeFactor (float factor)
{
    transpose = factor;
    setup.pitchScale = (double) factor;

    if (library == nullptr)
        return;

    library->setPitchScale ((double) factor);

    // The library's lag behind its input stays below its processing block plus the start pad (input
    // frames) and its start delay plus the pad again (output frames); asking for both ahead of time
    // leaves room for the block-wise bursts of its output.
    inputLag = (int) (library->getSamplesRequired() + library->getPreferredStartPad());
    outputLag = (int) (library->getStartDelay() + library->getPreferredStartPad());
}

int PitchTimeStretcher::outputSeekLength (float playbackRate) const noexcept
{
    return inputLag + (int) (playbackRate * (float) outputLag);
}

void PitchTimeStretcher::outputSeek (const float* const* inputs, int length, float playbackRate)
{
    if (library == nullptr)
        return;

    // The stretcher that renders is built afresh at its final ratio, as the measurement builds its own, so
    // that both run the same stream: a pad of silence, then the input. What comes out before the place of
    // the input's first sound is dropped (or silence goes first, where the library is early even so), and
    // the render lines up with its input from there on.
    setup.timeRatio = playbackRate > 0.0f ? 1.0 / (double) playbackRate : 1.0;
    library = makeStretcher (setup, numChannels);
    const auto delay = measureStartDelay (setup, firstSound);
    delayToDrop = std::max<std::int64_t> (0, delay);
    queueHead = 0;

    for (auto& channel : queue)
        channel.assign ((size_t) std::max<std::int64_t> (0, -delay), 0.0f);

    std::vector<const float*> pad ((size_t) numChannels, silence.data());

    for (auto remaining = (int) library->getPreferredStartPad(); remaining > 0; remaining -= kFeedFrames)
    {
        library->process (pad.data(), (size_t) std::min (remaining, kFeedFrames), false);
        collect();
    }

    feed (inputs, length);
}

bool PitchTimeStretcher::process (const float* const* inputs, int inputFrames, float* const* outputs, int outputFrames)
{
    feed (inputs, inputFrames);
    return take (outputs, outputFrames) == outputFrames;
}

void PitchTimeStretcher::flush (float* const* outputs, int outputFrames)
{
    if (library != nullptr)
    {
        std::vector<const float*> none ((size_t) numChannels, silence.data());
        library->process (none.data(), 0, true);
        collect();
    }

    take (outputs, outputFrames);
}

void PitchTimeStretcher::feed (const float* const* inputs, int frames)
{
    if (library == nullptr)
        return;

    std::vector<const float*> pointers ((size_t) numChannels);

    for (int done = 0; done < frames;)
    {
        const auto n = std::min (kFeedFrames, frames - done);

        for (size_t c = 0; c < pointers.size(); ++c)
            pointers[c] = inputs[c] + done;

        done += n;
        library->process (pointers.data(), (size_t) n, false);
        collect();
    }
}

void PitchTimeStretcher::collect()
{
    std::vector<float*> pointers ((size_t) numChannels);

    for (size_t c = 0; c < pointers.size(); ++c)
        pointers[c] = scratch[c].data();

    for (int available = library->available(); available > 0; available = library->available())
    {
        const auto got = (std::int64_t) library->retrieve (pointers.data(), (size_t) std::min (available, kFeedFrames));

        if (got <= 0)
            break;

        const auto dropped = std::min (got, delayToDrop);
        delayToDrop -= dropped;

        for (size_t c = 0; c < queue.size(); ++c)
            queue[c].insert (queue[c].end(), scratch[c].begin() + dropped, scratch[c].begin() + got);
    }
}

int PitchTimeStretcher::queued() const noexcept
{
    return queue.empty() ? 0 : (int) (queue[0].size() - queueHead);
}

int PitchTimeStretcher::take (float* const* outputs, int frames)
{
    const auto n = std::min (frames, queued());

    for (size_t c = 0; c < queue.size(); ++c)
    {
        std::copy_n (queue[c].begin() + (std::ptrdiff_t) queueHead, n, outputs[c]);
        std::fill (outputs[c] + n, outputs[c] + frames, 0.0f);
    }

    queueHead += (size_t) n;

    // Handed-out frames are dropped now and then, so the queue holds little more than the library's lead.
    if (queueHead > (size_t) (4 * kFeedFrames) && queueHead * 2 > queue[0].size())
    {
        for (auto& channel : queue)
            channel.erase (channel.begin(), channel.begin() + (std::ptrdiff_t) queueHead);

        queueHead = 0;
    }

    return n;
}
} // namespace OMBRIX::Sampling

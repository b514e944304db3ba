// Frame assignment, the built-in table, file loading and the mip build; see WavetableSet.h.
#include "engine/wavetable/WavetableSet.h"

#include "platform/NumericHelpers.h"
#include "platform/FftFactory.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

namespace OMBRIX::Wavetable
{
namespace
{
constexpr int frameSize = OMBRIX::kWavetableFrameSize;
// The transform size must equal the frame size: 2 to the power 11 is 2048.
constexpr int fftOrder = 11;
// Band-limiting can overshoot the source's peaks, as at the edges of a square, so levels may
// exceed 1 up to this value before they are scaled down.
constexpr float levelCeiling = 1.25f;
constexpr int harmonicLimits[OMBRIX::kWavetableMipLevels] = { 1024, 512, 256, 128, 64, 32, 16, 8, 4, 2, 1 };
// Each length is at least twice the harmonic limit of the same level, so taking every nth sample
// cannot alias. From 16 harmonics down the length stays at 64.
constexpr int levelLengths[OMBRIX::kWavetableMipLevels] = { 2048, 1024, 512, 256, 128, 64, 64, 64, 64, 64, 64 };

bool isUsableLevelLength (int length) noexcept
{
    // The last test makes the stride in buildMipLevels a whole number, and the power of two makes
    // length - 1 a valid mask.
    return length >= 64 && length <= frameSize && juce::isPowerOfTwo (length) && frameSize % length == 0;
}
} // namespace

using OMBRIX::Math::finiteOr;

//==============================================================================
int WavetableSet::levelHarmonicLimit (int level) noexcept
{
    // Levels out of range are clamped: -1 gives 1024 and 20 gives 1.
    return harmonicLimits[juce::jlimit (0, OMBRIX::kWavetableMipLevels - 1, level)];
}

int WavetableSet::levelLength (int level) noexcept
{
    return levelLengths[juce::jlimit (0, OMBRIX::kWavetableMipLevels - 1, level)];
}

//==============================================================================
bool WavetableSet::assignFrames (const std::vector<float>& flatFrames, const std::string& newName)
{
    // The name and source path change even when the list turns out too short; the set then ends
    // without frames or levels.
    name = newName.empty() ? std::string ("Basic Shapes") : newName;
    sourcePath.clear();
    clearMipLevels();

    if (flatFrames.size() < (size_t) frameSize)
    {
        frames.clear();
        return false;
    }

    // A list of 5000 samples gives two frames and drops the last 904 samples.
    replaceFrames (flatFrames.data(), flatFrames.size());
    buildMipLevels();
    return true;
}

bool WavetableSet::assignFrames (const std::vector<float>& flatFrames, const char* newName)
{
    // Building a std::string from a null pointer is undefined, so null is turned into an empty
    // text first.
    return assignFrames (flatFrames, std::string (newName != nullptr ? newName : ""));
}

// The samples must not lie in this set's own frames, because those are discarded before the copy.
// Levels are left alone, so callers clear them before and rebuild them after.
void WavetableSet::replaceFrames (const float* samples, size_t numSamples)
{
    const auto numFrames = numSamples / (size_t) frameSize;
    frames.assign (numFrames, {});

    for (size_t f = 0; f < numFrames; ++f)
        frames[f].assign (samples + f * (size_t) frameSize, samples + (f + 1) * (size_t) frameSize);
}

void WavetableSet::makeBasicShapes()
{
    clearMipLevels();
    frames.assign (4, std::vector<float> ((size_t) frameSize));

    for (int i = 0; i < frameSize; ++i)
    {
        // x runs from 0 up to 2047/2048, so the cycle's end does not repeat its start.
        const auto x = (float) i / (float) frameSize;
        frames[0][(size_t) i] = juce::jlimit (-1.0f, 1.0f, std::sin (x * 6.2831855f));
        frames[1][(size_t) i] = juce::jlimit (-1.0f, 1.0f, 2.0f * x - 1.0f);
        frames[2][(size_t) i] = x < 0.5f ? 1.0f : -1.0f;
        // The triangle starts at -1, crosses 0 at x = 0.25, peaks at 1 at x = 0.5 and falls back.
        frames[3][(size_t) i] = juce::jlimit (-1.0f, 1.0f, -(4.0f * std::abs (x - 0.5f) - 1.0f));
    }

    name = "Basic Shapes";
    sourcePath.clear();
    buildMipLevels();
}

bool WavetableSet::loadFromAudioFile (const juce::File& file, juce::String* errorMessage)
{
    // Every check runs before the set is touched, so a bad file changes nothing.
    auto fail = [errorMessage] (const juce::String& message)
    {
        if (errorMessage != nullptr)
            *errorMessage = message;

        return false;
    };

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        return fail ("The file " + file.getFileName() + " could not be read as audio.");

    const auto length = reader->lengthInSamples;

    if (length < frameSize)
        return fail ("The file " + file.getFileName() + " is shorter than one wavetable frame of 2048 samples.");

    const auto numFrames = length / frameSize;

    // The limit also bounds the sizes below: 1024 frames are 2097152 samples, so the narrowing to
    // int cannot overflow.
    if (numFrames > OMBRIX::kMaxWavetableFileFrames)
        return fail ("The file " + file.getFileName() + " holds " + juce::String (numFrames)
                     + " frames; a wavetable holds at most " + juce::String (OMBRIX::kMaxWavetableFileFrames) + ".");

    const auto numSamples = (int) (numFrames * frameSize);
    juce::AudioBuffer<float> buffer (1, numSamples);

    // The read goes into a separate buffer, so a failure halfway still leaves the old frames and
    // levels whole.
    if (! reader->read (&buffer, 0, numSamples, 0, true, false))
        return fail ("The file " + file.getFileName() + " could not be read to its end.");

    clearMipLevels();
    replaceFrames (buffer.getReadPointer (0), (size_t) numSamples);
    name = file.getFileNameWithoutExtension().toStdString();
    sourcePath = file.getFullPathName();
    buildMipLevels();
    return true;
}

//==============================================================================
void WavetableSet::buildGuardedLevels()
{
    // The first loop lays the copies out end to end and the second fills them, so the storage is
    // allocated once at its final size. With the standard lengths each frame takes 260 + 132 + 6 ×
    // 68 = 800 values.
    const auto numFrames = frames.size();
    size_t total = 0;

    for (auto& level : mipLevels)
    {
        level.guardedStart = -1;

        if (level.length <= kGuardedLevelLength)
        {
            // An offset, unlike a pointer, stays valid when the set is copied.
            level.guardedStart = (std::ptrdiff_t) total;
            total += (size_t) (level.length + 4) * numFrames;
        }
    }

    guardedLevels.assign (total, 0.0f);

    for (const auto& level : mipLevels)
    {
        if (level.guardedStart < 0)
            continue;

        const auto n = (size_t) level.length;

        for (size_t f = 0; f < numFrames; ++f)
        {
            const auto* frame = level.samples.data() + f * n;
            auto* out = guardedLevels.data() + (size_t) level.guardedStart + f * (n + 4);
            // Sample i of the frame lands at out[i + 1], so the four points around i are out[i] to
            // out[i + 3]. For a length of 64 and i = 63 that ends at out[66], which holds sample
            // 1.
            out[0] = frame[n - 1];
            std::copy (frame, frame + n, out + 1);
            std::copy (frame, frame + 3, out + n + 1);
        }
    }
}

void WavetableSet::clearMipLevels()
{
    mipLevels.clear();
    guardedLevels.clear();
    mipsBuilt = false;
}

void WavetableSet::buildMipLevels()
{
    // Old levels go first, so every early return below leaves a set with no levels and mipsBuilt
    // false, which the voice read answers from the base frames.
    clearMipLevels();

    if (frames.empty())
        return;

    for (const auto& frame : frames)
        if (frame.size() != (size_t) frameSize)
            return;

    // Allocation can throw. The handler drops partly filled levels, so a failed build looks the
    // same as one never made.
    try
    {
        const auto numFrames = frames.size();
        auto fft = OMBRIX::Platform::makeFft (fftOrder);
        // The real-only transforms work in place and need twice the transform size in floats.
        std::vector<float> spectrum ((size_t) (2 * frameSize), 0.0f);
        std::vector<float> work ((size_t) (2 * frameSize), 0.0f);
        const auto spectrumFloats = (size_t) (frameSize + 2); // bins 0 .. 1024, interleaved

        mipLevels.resize ((size_t) OMBRIX::kWavetableMipLevels);

        for (int k = 0; k < OMBRIX::kWavetableMipLevels; ++k)
        {
            auto& level = mipLevels[(size_t) k];
            level.harmonicLimit = harmonicLimits[k];
            level.length = levelLengths[k];
            level.mask = level.length - 1;

            if (! isUsableLevelLength (level.length))
            {
                clearMipLevels();
                return;
            }

            level.samples.assign ((size_t) level.length * numFrames, 0.0f);
        }

        // One forward transform per frame serves all eleven levels: each level
        // only differs in the bins it zeroes before its inverse transform.
        for (size_t f = 0; f < numFrames; ++f)
        {
            const auto& frame = frames[f];
            // The buffer still holds the previous frame's bins.
            std::fill (spectrum.begin(), spectrum.end(), 0.0f);
            double sum = 0.0;

            for (int i = 0; i < frameSize; ++i)
            {
                // One NaN or infinity would spread through the transform into every bin, so it is
                // replaced before the sum and the transform.
                const auto v = finiteOr (frame[(size_t) i], 0.0f);
                spectrum[(size_t) i] = v;
                sum += v;
            }

            // Removing the mean takes out any constant offset, so all levels are centred on zero.
            const auto mean = (float) sum * (1.0f / (float) frameSize);

            for (int i = 0; i < frameSize; ++i)
                spectrum[(size_t) i] -= mean;

            fft->performRealOnlyForwardTransform (spectrum.data(), true);

            for (auto& level : mipLevels)
            {
                // The inverse transform overwrites its input, so each level starts from a fresh
                // copy of the shared spectrum.
                std::copy (spectrum.begin(), spectrum.begin() + (std::ptrdiff_t) spectrumFloats, work.begin());
                work[0] = 0.0f;
                work[1] = 0.0f;
                const auto keep = std::min (std::max (level.harmonicLimit, 1), frameSize / 2);
                // Bin b occupies floats 2b and 2b + 1. A limit of 32 keeps bins up to 32 and
                // clears from float 66; a limit of 1024 starts at 2050, the end of the range, and
                // clears nothing.
                std::fill (work.begin() + 2 * (keep + 1), work.begin() + (std::ptrdiff_t) spectrumFloats, 0.0f);

                fft->performRealOnlyInverseTransform (work.data());

                auto peak = 0.0f;

                for (int i = 0; i < frameSize; ++i)
                {
                    work[(size_t) i] = finiteOr (work[(size_t) i], 0.0f);
                    peak = std::max (peak, std::abs (work[(size_t) i]));
                }

                // The gain is worked out per frame and level, and keeps the waveform's shape where
                // clipping would add harmonics. A peak of 1.5 gives about 0.833; a peak of 1.25 or
                // less is left as it is.
                const auto gain = peak > levelCeiling ? levelCeiling / peak : 1.0f;
                const auto stride = frameSize / level.length;
                auto* out = level.samples.data() + f * (size_t) level.length;

                for (int o = 0; o < level.length; ++o)
                {
                    // A level of 64 samples takes every 32nd sample of the full-length result.
                    const auto v = gain * work[(size_t) (o * stride)];
                    out[o] = std::isfinite (v) ? juce::jlimit (-levelCeiling, levelCeiling, v) : 0.0f;
                }
            }
        }

        // The guarded copies are taken from finished samples, and mipsBuilt is raised last, so it
        // is true only after every step has succeeded.
        buildGuardedLevels();
        mipsBuilt = true;
    }
    catch (...)
    {
        clearMipLevels();
    }
}
} // namespace OMBRIX::Wavetable

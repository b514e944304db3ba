/*
 * Takes an export from the click to the closing message. start() asks for a file and passes it to
 * exportTo(), which builds a Worker from a snapshot of the page and starts its thread. The worker
 * renders the sweep, encodes it in memory, writes it through a staged file that is checked by
 * reading it back, then posts finish() to the message thread. The worker pointer doubles as the
 * busy flag: it is set in exportTo() and cleared in finish(), so the result must travel with the
 * worker object until it has been reported.
 */
#include "ui/forge/ForgeWavetableExport.h"

#include "platform/StagedFileWrite.h"
#include "ui/forge/ForgeFileDialogs.h"
#include "ui/forge/ForgePanel.h"
#include "ui/forge/ForgeWavetableSweep.h"

#include <juce_audio_formats/juce_audio_formats.h>

using namespace OMBRIX::Forge;

namespace OMBRIX::UI
{
namespace
{
/** The worker checks its stop flag between frames; a frame of four heavy parents stays far below this. */
constexpr int kStopTimeoutMs = 5000;
/** One step of a 24-bit sample, with room for the writer's rounding. */
constexpr float kReadBackTolerance = 2.0f / 8388608.0f;

// Returns an empty block both when no writer can be made and when writing fails; the caller treats
// the two alike.
juce::MemoryBlock encodeWav (const juce::AudioBuffer<float>& samples)
{
    juce::MemoryBlock bytes;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::MemoryOutputStream (bytes, false),
                                                                             ForgeWavetableExport::kSampleRate, 1,
                                                                             ForgeWavetableExport::kBitsPerSample, {}, 0));
    if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
        return {};
    // The writer owns the stream, so this also ends the stream's use of the block; bytes must not
    // be read before it.
    writer.reset(); // completes the header
    return bytes;
}

/** The parents of a captured design, each rebuilt from its recipe and given its values. */
std::array<std::unique_ptr<Generators::IGenerator>, 4> parentsOf (const ForgeSnapshot& snapshot, const std::vector<RecipeBookEntry>& book)
{
    std::array<std::unique_ptr<Generators::IGenerator>, 4> parents;
    // With no recipes the four parents stay null, which the sweep renders as silence.
    if (book.empty())
        return parents;
    for (size_t i = 0; i < 4; ++i)
    {
        const auto& corner = snapshot.corners[i];
        // A recipe name that the book does not hold falls back to the book's first entry, so each
        // corner still gets a generator.
        const auto* entry = &book.front();
        for (const auto& candidate : book)
            if (candidate.name == corner.recipe)
            {
                entry = &candidate;
                break;
            }
        parents[i] = entry->makeGenerator();
        parents[i]->setParametersFromSnapshots (corner.tweaks);
    }
    return parents;
}
} // namespace

// Fails on the first difference, cheapest checks first. The expected samples have to lie within
// full scale: 24-bit samples cannot hold 1.2, so such a sample would read back near 1.0 and fail
// the file.
juce::Result checkForgeWavetableFile (const juce::File& file, const float* expected, int numSamples)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return juce::Result::fail ("The exported file does not read back as a WAV file.");
    if (reader->numChannels != 1 || reader->bitsPerSample != (unsigned int) ForgeWavetableExport::kBitsPerSample
        || reader->sampleRate != ForgeWavetableExport::kSampleRate || reader->lengthInSamples != numSamples)
        return juce::Result::fail ("The exported file reads back in another format or length.");
    juce::AudioBuffer<float> readBack (1, numSamples);
    if (! reader->read (&readBack, 0, numSamples, 0, true, false))
        return juce::Result::fail ("The exported file's samples do not read back.");
    const auto* got = readBack.getReadPointer (0);
    for (int s = 0; s < numSamples; ++s)
        if (std::abs (got[s] - expected[s]) > kReadBackTolerance)
            return juce::Result::fail ("The exported file's samples read back changed.");
    return juce::Result::ok();
}

//==============================================================================
class ForgeWavetableExport::Worker : public juce::Thread
{
public:
    // Runs on the thread that calls exportTo(), before the worker starts, so the generators are
    // built there and afterwards used by run() alone.
    Worker (juce::WeakReference<ForgeWavetableExport> owner, const ForgeSnapshot& snapshot, const std::vector<RecipeBookEntry>& book,
            juce::File file)
        : juce::Thread ("OMBRIX Forge Export"), exporter (std::move (owner)), parents (parentsOf (snapshot, book)), target (std::move (file))
    {
        settings.x = snapshot.xyPadX;
        settings.y = snapshot.xyPadY;
        // Sorted, so frame 0 is at the lower end: zStart 0.8 and zEnd 0.2 sweep from 0.2 up to
        // 0.8.
        settings.zLow = juce::jmin (snapshot.zStart, snapshot.zEnd);
        settings.zHigh = juce::jmax (snapshot.zStart, snapshot.zEnd);
        settings.finishMode = snapshot.finishMode;
    }

    // Joining here, and not in the base class, keeps parents, settings and target alive until
    // run() has returned.
    ~Worker() override { stopThread (kStopTimeoutMs); }

    void run() override
    {
        result = write();
        // A stop request means that the owner is already taking the worker down, so nothing is
        // posted.
        if (threadShouldExit())
            return;
        // finish() touches the page and destroys this worker, so it cannot run on this thread. The
        // weak reference is resolved on the message thread and is null if the exporter has gone by
        // then.
        juce::MessageManager::callAsync (
            [owner = exporter]
            {
                if (auto* e = owner.get())
                    e->finish();
            });
    }

private:
    juce::Result write()
    {
        juce::AudioBuffer<float> sweep;
        if (! renderForgeSweep (parents, settings, sweep, [this]
                                { return threadShouldExit(); }))
            return juce::Result::fail ("The export was stopped.");
        const auto bytes = encodeWav (sweep);
        if (bytes.isEmpty())
            return juce::Result::fail ("The WAV writer could not be made.");
        // Points into sweep, a local, so the check that captures it must run before write()
        // returns.
        const auto* expected = sweep.getReadPointer (0);
        const auto count = sweep.getNumSamples();
        const auto outcome = Platform::writeFileStaged (target, bytes,
                                                        [expected, count] (const juce::File& staged)
                                                        { return checkForgeWavetableFile (staged, expected, count); });
        return outcome.succeeded() ? juce::Result::ok() : juce::Result::fail (outcome.message);
    }

    juce::WeakReference<ForgeWavetableExport> exporter;
    std::array<std::unique_ptr<Generators::IGenerator>, 4> parents;
    ForgeSweepSettings settings;

public:
    const juce::File target;
    /** Written by the worker; read once it has finished. */
    juce::Result result = juce::Result::fail ("The export was stopped.");
};

//==============================================================================
ForgeWavetableExport::ForgeWavetableExport (ForgePanel& owner) : page (owner) {}

// Defined here because destroying the unique_ptr needs the complete Worker type, which the header
// only declares.
ForgeWavetableExport::~ForgeWavetableExport() = default;

void ForgeWavetableExport::start()
{
    if (isExporting())
        return;
    page.getFileDialogs().chooseFile (
        { "Export Wavetable (.wav)", forgeChooserStartFolder(), "*.wav", true, true },
        [self = juce::WeakReference<ForgeWavetableExport> (this)] (const juce::File& chosen)
        {
            if (self == nullptr || chosen == juce::File())
                return;
            // An existing extension is replaced: "lead.v2" becomes "lead.wav", which the chooser
            // has not asked about.
            const auto target = chosen.withFileExtension (".wav");
            // The chooser warned about the name it showed; a new extension may name another file.
            if (target == chosen || ! target.exists())
            {
                self->exportTo (target);
                return;
            }
            self->page.getFileDialogs().ask ("Replace File", target.getFileName() + " already exists. Do you want to replace it?",
                                             { "Replace", "Cancel" },
                                             [self, target] (int answer)
                                             {
                                                 // Any answer but 1 leaves the existing file alone.
                                                 if (self != nullptr && answer == 1)
                                                     self->exportTo (target);
                                             });
        });
}

void ForgeWavetableExport::exportTo (const juce::File& file)
{
    // Checked again because another export may have begun while a dialog was open.
    if (isExporting())
        return;
    worker = std::make_unique<Worker> (this, page.captureSnapshot(), page.getRecipeBook(), file);
    page.getExportButton().setEnabled (false);
    worker->startThread();
}

void ForgeWavetableExport::finish()
{
    if (worker == nullptr)
        return;
    // Moving the worker out first makes isExporting() false before the message is shown, while
    // done keeps its result and target alive until this method returns.
    const auto done = std::move (worker);
    done->stopThread (kStopTimeoutMs); // it has finished; this joins it
    page.getExportButton().setEnabled (true);
    if (done->result.wasOk())
        page.getFileDialogs().showMessage (juce::MessageBoxIconType::InfoIcon, "Export Successful",
                                           "Wavetable exported to:\n" + done->target.getFullPathName());
    else
        page.getFileDialogs().showMessage (juce::MessageBoxIconType::WarningIcon, "Export Failed",
                                           "Could not write to file:\n" + done->target.getFullPathName());
}
} // namespace OMBRIX::UI

/*
    EXPORT on the Forge page: the design swept into a 256-frame wavetable
    (2048 samples a frame) and written as a WAV file, one channel, 24 bits,
    44100 Hz.

    The design is captured when the file is chosen and rebuilt from that
    snapshot, parent by parent, so the export is what a send of the same
    moment would install, and the page may go on being edited. The sweep is
    rendered and the file written on the "OMBRIX Forge Export" thread: a
    thousand parent renders would stall the editor for seconds. The file is
    staged and read back (format, length, every sample) before it replaces
    an existing one, so a failed export never leaves a broken file or takes
    the old one with it. A chosen name whose ".wav" extension names another
    file that exists is confirmed first. One export runs at a time; EXPORT
    is disabled meanwhile.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace OMBRIX::UI
{
class ForgePanel;

class ForgeWavetableExport
{
public:
    static constexpr double kSampleRate = 44100.0;
    static constexpr int kBitsPerSample = 24;

    explicit ForgeWavetableExport (ForgePanel& page);
    /** Stops a running export (it checks between frames) and waits for its thread. */
    ~ForgeWavetableExport();

    /** EXPORT clicked: opens the chooser; does nothing while an export runs. */
    void start();

    /** Writes the page's current design to the file (".wav" as given) on the worker. */
    void exportTo (const juce::File& file);

    bool isExporting() const noexcept { return worker != nullptr; }

private:
    class Worker;
    void finish();

    ForgePanel& page;
    std::unique_ptr<Worker> worker;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ForgeWavetableExport)
    JUCE_DECLARE_NON_COPYABLE (ForgeWavetableExport)
};

/** Checks that a WAV file holds exactly the expected samples in one channel at 24 bits and 44100 Hz (within
    the 24-bit step); the sentence says what differs. */
juce::Result checkForgeWavetableFile (const juce::File& file, const float* expected, int numSamples);
} // namespace OMBRIX::UI

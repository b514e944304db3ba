/*
    A lean VST3 host: it loads a bundle's module with dlopen and drives the
    plug-in's component and processor through the SDK interfaces alone, as a
    DAW's audio engine does, without JUCE's hosting layer in between. Each
    block passes an event list, an empty list of parameter changes and an
    output list for the changes the plug-in reports, all of them without
    allocation.
*/
#pragma once

#include <memory>
#include <string>

class LeanVst3Host
{
public:
    LeanVst3Host();
    ~LeanVst3Host();

    LeanVst3Host (const LeanVst3Host&) = delete;
    LeanVst3Host& operator= (const LeanVst3Host&) = delete;

    /** Loads the bundle, creates and connects its component and controller, and starts processing; false with error set on failure. */
    bool open (const std::string& bundlePath, double sampleRate, int blockSize, std::string& error);

    /** Plays one block of blockSize stereo samples, with a note-on of the note at its start where note is 0..127. */
    bool processBlock (int note = -1);

    /** The largest magnitude of the last block's samples. */
    float lastBlockPeak() const noexcept;

    void close();

private:
    struct Session;
    std::unique_ptr<Session> session;
};

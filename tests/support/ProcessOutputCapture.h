/*
    Catches everything the test process writes while it is in place: its
    standard output and error, whichever thread writes them (the descriptors
    themselves are redirected to a file), and every line of the JUCE logger,
    so a test can search a whole run's output. What a failing test printed
    meanwhile is passed on to the real standard error when the capture ends
    without being read.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

namespace OMBRIX::Testing
{
class ProcessOutputCapture : private juce::Logger
{
public:
    /** Starts capturing into the file, which it replaces. */
    explicit ProcessOutputCapture (const juce::File& file);
    ~ProcessOutputCapture() override;

    /** Ends the capture and returns what was written: the descriptors' bytes, then the logger's lines. */
    juce::String finish();

private:
    void logMessage (const juce::String& message) override;
    void restore();

    const juce::File file;
    juce::Logger* const previousLogger;
    int savedOutput = -1, savedError = -1;
    bool restored = false;

    std::mutex lock; // the logger is called from any thread
    juce::StringArray loggedLines;

    JUCE_DECLARE_NON_COPYABLE (ProcessOutputCapture)
};
} // namespace OMBRIX::Testing

/*
 * Redirects the process's output descriptors to a file and takes the JUCE logger's place until
 * finish() or the destructor puts both back. Descriptor output collects in the file and logger
 * lines in memory; finish() joins the two, so their order relative to each other is not kept.
 */
#include "support/ProcessOutputCapture.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace OMBRIX::Testing
{
namespace
{
// Buffered text goes wherever the descriptor points when it is flushed, so this must run before
// each switch.
void flushStandardStreams()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush (stdout);
    std::fflush (stderr);
}
} // namespace

ProcessOutputCapture::ProcessOutputCapture (const juce::File& fileToUse)
    : file (fileToUse), previousLogger (juce::Logger::getCurrentLogger())
{
    flushStandardStreams();
    const int target = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // If the file can't be opened, the saved descriptors stay at -1 and only logger lines are
    // caught.
    if (target >= 0)
    {
        savedOutput = ::dup (STDOUT_FILENO);
        savedError = ::dup (STDERR_FILENO);
        ::dup2 (target, STDOUT_FILENO);
        ::dup2 (target, STDERR_FILENO);
        ::close (target);
    }
    juce::Logger::setCurrentLogger (this);
}

ProcessOutputCapture::~ProcessOutputCapture()
{
    // Already restored means that finish() has handed the text over, so nothing is repeated.
    if (restored)
        return;
    const auto unread = finish();
    std::cerr << unread << std::endl;
}

void ProcessOutputCapture::restore()
{
    if (restored)
        return;
    restored = true;
    juce::Logger::setCurrentLogger (previousLogger);
    flushStandardStreams();
    if (savedOutput >= 0)
    {
        ::dup2 (savedOutput, STDOUT_FILENO);
        ::close (savedOutput);
    }
    if (savedError >= 0)
    {
        ::dup2 (savedError, STDERR_FILENO);
        ::close (savedError);
    }
}

juce::String ProcessOutputCapture::finish()
{
    restore();
    // Another thread may still be inside logMessage.
    const std::lock_guard<std::mutex> held (lock);
    return file.loadFileAsString() + "\n" + loggedLines.joinIntoString ("\n");
}

void ProcessOutputCapture::logMessage (const juce::String& message)
{
    const std::lock_guard<std::mutex> held (lock);
    loggedLines.add (message);
}
} // namespace OMBRIX::Testing

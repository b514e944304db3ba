/*
 * Names the calling thread from within, cutting the name to 15 characters on Linux and nowhere
 * else.
 */
#include "processor/WorkerThreads.h"

namespace OMBRIX
{
void labelCurrentWorkerThread (const juce::String& threadName)
{
   #if JUCE_LINUX
    constexpr int kLinuxThreadNameLength = 15;
    juce::Thread::setCurrentThreadName (threadName.substring (0, kLinuxThreadNameLength));
   #else
    juce::Thread::setCurrentThreadName (threadName);
   #endif
}
} // namespace OMBRIX

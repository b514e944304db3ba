/*
    Many instances at once, as a host opens a project: processors created on
    several threads at the same time, each prepared and played for a few
    blocks on its thread (a note on a factory table) while the message thread
    runs their timers, then destroyed one by one in a shuffled order. The
    sanitizer test binaries run it to show that the data every instance
    shares is built once, raced on by no one, and freed by the last instance.
*/
#pragma once

#include <vector>

namespace OMBRIX::Testing
{
struct ConcurrentInstancesReport
{
    int tableLibraryBuilds = 0;      ///< built-in table libraries built during the run
    int layoutTableBuilds = 0;       ///< parameter layout tables built during the run
    int forgeTableBuilds = 0;        ///< initial Forge table sets built during the run
    int builtInTablesBuilt = 0;      ///< tables the shared library had built when the last instance played
    int factoryTablesPlayed = 0;     ///< distinct factory tables the instances asked for
    bool sharedDataReleased = false; ///< nothing shared is held once the last instance is gone
    std::vector<float> peaks;        ///< each instance's output peak, in creation order per thread
};

/** Runs numInstances processors on numThreads threads (numInstances a multiple of numThreads), each
    playing blocksPerInstance blocks of 256 samples; message thread. */
ConcurrentInstancesReport runConcurrentInstances (int numInstances, int numThreads, int blocksPerInstance);

/** The test's expectations of a run: one build of each shared part, each played table built once, all
    of it released by the last instance, and every instance heard. */
void expectOneBuildOfWhatIsShared (const ConcurrentInstancesReport& report, int numInstances);
} // namespace OMBRIX::Testing

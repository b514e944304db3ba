/*
 * Runs preset scans on a worker thread and merges their results into the index on the message
 * thread. startScan stops the old thread, copies the current folders into the request and starts a
 * new ScanThread; its completion posts the records back to applyResults, which replaces records,
 * releases the thread and starts the next queued request. The worker uses its own copy of the
 * request and reaches the index only through the weak reference in the posted message. Threads
 * that do not stop in time go to a process-wide list, from which a later startScan of any index
 * frees them.
 */
#include "processor/state/PresetIndex.h"

#include "platform/MessageThreadDelivery.h"
#include "platform/WorkerThreads.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetVerdictMemo.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace ombrix
{
namespace
{
constexpr const char* kScanThreadName = "OMBRIX Preset Scan Thread";

// The full check, handed to the memo as the way to get a verdict for a file. It keeps a file that
// gives no tree apart from one whose tree breaks the rules.
PresetVerdict checkPresetFile (const juce::File& file)
{
    const auto state = loadPresetStateTree (file);

    if (! state.isValid())
        return { PresetValidationState::Unparsable, "Preset XML could not be parsed." };

    const auto verdict = validatePresetState (state);
    return { verdict.isValid() ? PresetValidationState::Valid : PresetValidationState::Invalid, verdict.message };
}

using EmbeddedCopies = std::map<juce::String, const EmbeddedFactoryFile*>;

// A file that holds exactly the bytes of the program's own copy is valid
// without parsing it: that copy is checked when it is installed, and the
// whole embedded library is validated by the tests that build it.
PresetVerdict verdictOf (const juce::File& file, const EmbeddedCopies* embedded)
{
    // The name only finds the candidate; the bytes decide. A factory file that was edited under
    // its old name therefore takes the normal check below. User and pack scans pass no embedded
    // copies.
    if (embedded != nullptr)
        if (const auto found = embedded->find (file.getFileName()); found != embedded->end() && holdsEmbeddedCopy (file, *found->second))
            return { PresetValidationState::Valid, {} };

    return PresetVerdictMemo::forProcess().verdictFor (file, checkPresetFile);
}

// Appends one record per preset file directly in the folder and returns early on an exit request,
// leaving what was gathered so far in results.
void scanFolder (const juce::File& folder, PresetSourceType sourceType, const juce::String& label,
                 const std::function<bool()>& shouldExit, std::vector<PresetInfo>& results,
                 juce::StringArray* namesSeen = nullptr, const EmbeddedCopies* embedded = nullptr)
{
    if (shouldExit() || ! folder.isDirectory())
        return;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + kPresetFileExtension))
    {
        if (shouldExit())
            return;

        if (namesSeen != nullptr)
        {
            // The name counts before the file is checked, so even an invalid file in an earlier
            // folder hides a later one of the same name.
            if (namesSeen->contains (file.getFileName()))
                continue;
            namesSeen->add (file.getFileName());
        }

        auto record = readPresetMetadata (file);
        // The folder being scanned decides the source and label, whatever the metadata reader
        // filled in.
        record.sourceType = sourceType;
        record.packId = label;

        const auto verdict = verdictOf (file, embedded);
        record.validationState = verdict.state;
        record.validationMessage = verdict.message;
        results.push_back (std::move (record));
    }
}

// Scan threads that missed a stop's time-out: kept until they have ended,
// then freed by a later prune. Never destroyed itself, so a thread still
// running at exit is not waited for.
struct RetiredScans
{
    // Guards threads, since indexes in the same process share this one list.
    std::mutex mutex;
    std::vector<std::unique_ptr<PresetIndex::ScanThread>> threads;

    void prune()
    {
        const std::lock_guard<std::mutex> guard (mutex);
        // Only ended threads are destroyed: a running one still reads the request that its
        // ScanThread object owns.
        threads.erase (std::remove_if (threads.begin(), threads.end(),
                                       [] (const auto& thread)
                                       { return ! thread->isThreadRunning(); }),
                       threads.end());
    }
};

RetiredScans& retiredScans()
{
    static auto* retired = new RetiredScans();
    return *retired;
}
} // namespace

//==============================================================================
PresetIndex::ScanThread::ScanThread (PresetScanRequest requestToRun, Completion completion)
    : juce::Thread (kScanThreadName),
      request (std::move (requestToRun)),
      onComplete (std::move (completion))
{
}

PresetIndex::ScanThread::~ScanThread()
{
    // Owners wait for the thread or retire it; this only catches a mistake.
    jassert (! isThreadRunning());
}

std::vector<PresetInfo> PresetIndex::ScanThread::scan (const PresetScanRequest& request,
                                                       const std::function<bool()>& shouldExit)
{
    std::vector<PresetInfo> results;
    // Holds pointers into the request's vector, so the request must stay alive and unchanged
    // during the scan. If two embedded files share a name, the later one wins.
    EmbeddedCopies embedded;
    for (const auto& file : request.embeddedFactoryFiles)
        embedded[file.fileName] = &file;

    const auto scanFactory = [&]
    {
        // One name list spans the factory folder and all system folders, which is what gives the
        // factory folder precedence.
        juce::StringArray namesSeen;
        scanFolder (request.factoryFolder, PresetSourceType::Factory, kFactoryLabel, shouldExit, results, &namesSeen, &embedded);
        for (const auto& folder : request.systemFactoryFolders)
            scanFolder (folder, PresetSourceType::Factory, kFactoryLabel, shouldExit, results, &namesSeen, &embedded);
    };
    const auto scanPacks = [&] (bool onlyNamedPack)
    {
        for (const auto& pack : request.packFolders)
            if (! onlyNamedPack || pack.getFileName() == request.packId)
                scanFolder (pack, PresetSourceType::Pack, pack.getFileName(), shouldExit, results);
    };

    if (! request.partial)
    {
        // Both installs come before scanFactory, so files written now are listed in this same
        // scan. Partial scans skip them and only read.
        installMissingFactorySamples (request.factorySampleFolder, request.embeddedFactorySamples, shouldExit);
        installFactoryPresets (request.factoryFolder, request.embeddedFactoryFiles, getShippedFactoryVersions(), shouldExit);
        scanFactory();
        scanFolder (request.userFolder, PresetSourceType::User, kUserLabel, shouldExit, results);
        scanPacks (false);
    }
    else if (request.sourceType == PresetSourceType::Factory)
    {
        scanFactory();
    }
    else if (request.sourceType == PresetSourceType::User)
    {
        scanFolder (request.userFolder, PresetSourceType::User, kUserLabel, shouldExit, results);
    }
    else if (request.sourceType == PresetSourceType::Pack)
    {
        scanPacks (true);
    }

    return results;
}

void PresetIndex::ScanThread::run()
{
    OMBRIX::labelCurrentWorkerThread (getThreadName());
    auto results = scan (request, [this]
                         { return threadShouldExit(); });
    // Called on the scan thread, even after an exit request cut the scan short; applyResults drops
    // results whose generation is out of date.
    onComplete (std::move (results));
}

//==============================================================================
PresetIndex::PresetIndex() = default;

PresetIndex::~PresetIndex()
{
    // The scan is stopped before the weak references are cleared. A result message still waiting
    // in the queue then finds no index and does nothing.
    stopScan();
    masterReference.clear();
}

void PresetIndex::rescanAll()
{
    queuedScans.clear();
    // Only the kind of scan is set here; startScan fills in the folders.
    PresetScanRequest request;
    request.partial = false;
    startScan (request);
}

void PresetIndex::rescanSource (PresetSourceType sourceType, const juce::String& packId)
{
    if (sourceType == PresetSourceType::Favorites || sourceType == PresetSourceType::Recents)
        return;

    PresetScanRequest request;
    request.partial = true;
    request.sourceType = sourceType;
    request.packId = packId;

    if (! isScanning())
    {
        startScan (request);
        return;
    }

    // Two packs count as two sources, so each can wait in the queue. Only waiting requests are
    // compared: a request for the source being scanned right now is still queued, because that
    // scan may already have passed a file that has changed since.
    const auto sameSource = [&request] (const PresetScanRequest& queued)
    {
        return queued.sourceType == request.sourceType && queued.packId == request.packId;
    };

    if (std::none_of (queuedScans.begin(), queuedScans.end(), sameSource))
        queuedScans.push_back (request);
}

void PresetIndex::startNextQueuedScan()
{
    if (queuedScans.empty())
        return;

    // Taken as a copy, since the erase destroys the queued element.
    const auto next = queuedScans.front();
    queuedScans.erase (queuedScans.begin());
    startScan (next);
}

void PresetIndex::startScan (const PresetScanRequest& requestToStart)
{
    // The old thread must be stopped or retired before scanThread is overwritten below, because
    // destroying a running thread trips the assertion in its destructor.
    stopScan();
    retiredScans().prune();

    // The completion keeps this number. If scan 3 is late and scan 4 has started, the results of 3
    // no longer match scanGeneration and are dropped.
    const auto generation = ++scanGeneration;

    // The folders are read now and not when the request was made, so a queued rescan uses the
    // settings in force when it starts.
    auto request = requestToStart;
    request.factoryFolder = factoryFolder;
    request.embeddedFactoryFiles = embeddedFactoryFiles;
    request.factorySampleFolder = factorySampleFolder;
    request.embeddedFactorySamples = embeddedFactorySamples;
    request.systemFactoryFolders = systemFactoryFolders;
    request.userFolder = userFolder;
    request.packFolders = packFolders;

    juce::WeakReference<PresetIndex> weakThis (this);
    auto completion = [weakThis, request, generation] (std::vector<PresetInfo>&& results)
    {
        // The shared pointer lets the posted function be copied without copying the records. They
        // are moved out on delivery, so only one delivery can carry them.
        auto shared = std::make_shared<std::vector<PresetInfo>> (std::move (results));
        OMBRIX::Platform::postResult ([weakThis, request, generation, shared]
                                      {
                                          auto* index = weakThis.get();
                                          if (index == nullptr)
                                              return false;
                                          index->applyResults (std::move (*shared), request, generation);
                                          return true; });
    };

    const juce::ScopedLock sl (lock);
    scanThread = std::make_unique<ScanThread> (request, std::move (completion));
    scanThread->startThread();
}

void PresetIndex::stopScan()
{
    // Held during the wait as well. That cannot deadlock with the scan, because neither scan nor
    // its completion takes this lock.
    const juce::ScopedLock sl (lock);

    if (scanThread == nullptr)
        return;

    scanThread->signalThreadShouldExit();
    scanThread->notify();

    // After 2000 ms without an end, the thread object is handed over instead of destroyed, as the
    // running scan still uses its members.
    if (scanThread->waitForThreadToExit (kStopTimeoutMs))
        scanThread.reset();
    else
        retire (std::move (scanThread));
}

bool PresetIndex::isScanning() const
{
    const juce::ScopedLock sl (lock);
    return scanThread != nullptr || ! queuedScans.empty();
}

void PresetIndex::applyResults (std::vector<PresetInfo>&& results, const PresetScanRequest& request, int generation)
{
    // Dropped results also skip the queue; the newer scan starts the next request when its own
    // results arrive.
    if (generation != scanGeneration.load())
        return;

    {
        const juce::ScopedLock sl (lock);

        if (! request.partial)
        {
            records = std::move (results);
        }
        else
        {
            // packId matters for packs alone: rescanning pack A removes A's records and keeps pack
            // B's, while a User or Factory rescan replaces all records of that source.
            const auto replaced = [&request] (const PresetInfo& record)
            {
                return record.sourceType == request.sourceType
                       && (request.sourceType != PresetSourceType::Pack || record.packId == request.packId);
            };

            // The new records go to the end, so a rescanned source moves behind the others; a
            // reader must not rely on the order or keep an index into the list.
            records.erase (std::remove_if (records.begin(), records.end(), replaced), records.end());
            records.insert (records.end(), std::make_move_iterator (results.begin()), std::make_move_iterator (results.end()));
        }
    }

    sendChangeMessage();

    // If a newer scan has started, scanThread belongs to it and must not be waited for or released
    // here.
    if (generation == scanGeneration.load())
    {
        const juce::ScopedLock sl (lock);

        // The thread posted these results as its last act; it ends at once.
        if (scanThread != nullptr)
        {
            if (scanThread->waitForThreadToExit (kStopTimeoutMs))
                scanThread.reset();
            else
                retire (std::move (scanThread));
        }
    }

    // Comes after the release above, so that startScan has no finished thread left to stop.
    startNextQueuedScan();
}

void PresetIndex::retire (std::unique_ptr<ScanThread> thread)
{
    auto& retired = retiredScans();
    // Taken because another index may be adding to or pruning the same list.
    const std::lock_guard<std::mutex> guard (retired.mutex);
    retired.threads.push_back (std::move (thread));
}
} // namespace ombrix

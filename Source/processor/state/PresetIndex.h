/*
    PresetIndex: the in-memory library of every preset file in the factory
    folder, the user folder and the pack folders, one PresetInfo per file,
    filled from its side-car and marked with the outcome of validating its
    state.

    Reading and validating every preset takes long, so a scan runs on its own
    thread, "OMBRIX Preset Scan Thread", on a copy of the request; it touches
    nothing of the index. Its results come back to the message thread in one
    posted message and replace the records there in one step, under the
    index's lock, followed by one change broadcast. Every scan carries a
    generation number: starting a scan stops the running one, and results
    whose generation is no longer the newest are dropped, so only the most
    recently started scan can change the records. Readers of the records run
    on the message thread, the thread that replaces them.

    A full scan first writes the embedded factory files that the factory
    folder and the sample cache lack (never replacing a file there), so that this work, which
    on a fresh home takes longer than the rest of an instance's start,
    stays off the thread that constructs the instance. The start-up scan is
    otherwise kept cheap, since a state restore may run beside it: a
    factory file that holds exactly its embedded copy's bytes is valid
    without being parsed, and the verdicts of other unchanged files come
    from the process's PresetVerdictMemo, so only the first scan in a
    process parses them.

    A rescan of one source never stops a running scan: stopped, a start-up
    full scan would leave every other source empty until the next start.
    It waits in a queue instead and starts when the running scan's results
    are in; a full scan, started or queued, takes the queue's place, since
    it reads every source anyway.

    The scan checks for an exit request before every folder and every file,
    so stopping it (a new scan, or the index's destruction) takes no longer
    than the file at hand. A scan that still misses the stop's time-out is
    not killed: it is handed to a retirement list that frees it once it has
    ended, and its late results are dropped.
*/
#pragma once

#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetInfo.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace ombrix
{
/** What a scan is asked to do; copied into the scan thread and into its result. */
struct PresetScanRequest
{
    bool partial = false;                                 ///< true: scan one source and replace only its records
    PresetSourceType sourceType = PresetSourceType::User; ///< the source of a partial scan
    juce::String packId;                                  ///< for a partial Pack scan, the pack's label (folder name)
    juce::File factoryFolder;
    std::vector<EmbeddedFactoryFile> embeddedFactoryFiles;   ///< full scans write the missing ones first; a factory file equal to one is valid
    juce::File factorySampleFolder;                          ///< the sample cache the factory samples go into
    std::vector<EmbeddedFactoryFile> embeddedFactorySamples; ///< full scans write the missing ones first
    juce::Array<juce::File> systemFactoryFolders;
    juce::File userFolder;
    juce::Array<juce::File> packFolders;
};

class PresetIndex : public juce::ChangeBroadcaster
{
public:
    /** The label of factory presets. */
    static constexpr const char* kFactoryLabel = "FactoryCore";

    /** The label of user presets. */
    static constexpr const char* kUserLabel = "User";

    /** How long a stop waits for the scan thread, in milliseconds. */
    static constexpr int kStopTimeoutMs = 2000;

    /** The scan's worker thread. */
    class ScanThread : public juce::Thread
    {
    public:
        using Completion = std::function<void (std::vector<PresetInfo>&&)>;

        /** A stopped thread for the request; the completion receives the records, even of a stopped scan. */
        ScanThread (PresetScanRequest request, Completion onComplete);
        ~ScanThread() override;

        /** Scans the request's folders into a list of records, checking for exit before each folder and file. */
        static std::vector<PresetInfo> scan (const PresetScanRequest& request, const std::function<bool()>& shouldExit);

    private:
        void run() override;

        const PresetScanRequest request;
        const Completion onComplete;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScanThread)
    };

    /** An empty index without folders. */
    PresetIndex();

    /** Stops a running scan, then frees the records. */
    ~PresetIndex() override;

    //==============================================================================
    /** The folders a scan reads; set by the owner before it asks for a scan. */
    void setFactoryFolder (const juce::File& folder) { factoryFolder = folder; }
    /** Read-only factory folders scanned after the factory folder, in order; a file whose name an earlier
        factory folder already holds is that one's copy and is not listed again. */
    void setSystemFactoryFolders (const juce::Array<juce::File>& folders) { systemFactoryFolders = folders; }
    /** The factory library the program carries: a full scan writes the files the factory folder lacks before
        reading it, and a factory file holding exactly one of them is taken as valid without parsing it. */
    void setEmbeddedFactoryFiles (std::vector<EmbeddedFactoryFile> files) { embeddedFactoryFiles = std::move (files); }
    /** The samples the factory presets play: a full scan first writes those the sample cache lacks. */
    void setEmbeddedFactorySamples (const juce::File& sampleCacheFolder, std::vector<EmbeddedFactoryFile> files)
    {
        factorySampleFolder = sampleCacheFolder;
        embeddedFactorySamples = std::move (files);
    }
    void setUserFolder (const juce::File& folder) { userFolder = folder; }
    void setPackFolders (const juce::Array<juce::File>& folders) { packFolders = folders; }

    const juce::Array<juce::File>& getSystemFactoryFolders() const noexcept { return systemFactoryFolders; }
    const juce::File& getUserFolder() const noexcept { return userFolder; }
    const juce::Array<juce::File>& getPackFolders() const noexcept { return packFolders; }

    //==============================================================================
    /** Starts a full scan of the current folders, replacing every record when it ends. */
    void rescanAll();

    /** Starts a partial scan of one source: Factory, User or Pack (with the pack's label); Favorites and
        Recents are ignored, any other source scans nothing. While a scan runs, the request is queued behind
        it (once per source) and starts when its results are applied. */
    void rescanSource (PresetSourceType sourceType, const juce::String& packId = {});

    /** Stops the running scan and starts the request's; message thread. */
    void startScan (const PresetScanRequest& request);

    /** Asks the running scan to stop, waits for it at most kStopTimeoutMs and releases the thread. */
    void stopScan();

    //==============================================================================
    /** The indexed presets; message thread. */
    const std::vector<PresetInfo>& getRecords() const noexcept { return records; }

    /** The number of the latest scan started; 0 before the first. */
    int getScanGeneration() const noexcept { return scanGeneration.load(); }

    /** True while a scan thread is held (running, or finished with its results not yet applied) or a
        rescan waits behind it. */
    bool isScanning() const;

private:
    void applyResults (std::vector<PresetInfo>&& results, const PresetScanRequest& request, int generation);
    void startNextQueuedScan();
    static void retire (std::unique_ptr<ScanThread> thread);

    juce::File factoryFolder;
    std::vector<EmbeddedFactoryFile> embeddedFactoryFiles;
    juce::File factorySampleFolder;
    std::vector<EmbeddedFactoryFile> embeddedFactorySamples;
    juce::Array<juce::File> systemFactoryFolders;
    juce::File userFolder;
    juce::Array<juce::File> packFolders;
    std::vector<PresetInfo> records;
    std::atomic<int> scanGeneration { 0 };
    juce::CriticalSection lock;
    std::unique_ptr<ScanThread> scanThread;
    std::vector<PresetScanRequest> queuedScans; ///< message thread only

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetIndex)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetIndex)
};
} // namespace ombrix

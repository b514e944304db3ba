/*
 * Drives the upload of intent session logs from consent to the service's reply, against HTTP
 * servers on the loopback address. Session files in a data folder are read by an uploader pass,
 * sent as gzipped batches, and the outcome is kept in a state stored in the same folder. The tests
 * watch both ends: what the server received, and what the state and folder hold afterwards.
 * Uploads run on other threads, so results are polled with a time limit, and the absence of a
 * request is checked after a fixed wait. The service address has to be set before participation is
 * switched on, because switching it on starts a pass.
 */
#include "intent/GenesisDataSubmitter.h"

#include "intent/datalog/IntentDataFolder.h"
#include "intent/datalog/IntentDataLogger.h"
#include "intent/upload/SubmitterState.h"
#include "intent/upload/UploadPass.h"
#include "intent/upload/UploadTransport.h"
#include "platform/SharedWorkers.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/intent/IntentStateTree.h"
#include "support/DataLogFixture.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <utility>

using namespace OMBRIX::Processor;

using namespace ombrix::intent;
using OMBRIX::Testing::LoopbackHttpServer;

namespace
{
// Only composes the path and creates nothing, which matters because one test checks that the
// folder does not exist. FreshSettings deletes this folder with all its contents, so XDG_DATA_HOME
// must point to a scratch directory when these tests run.
juce::File intentDataFolderPath()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {})).getChildFile ("OMBRIX/OMBRIX/IntentDatasets");
}

bool waitFor (const std::function<bool()>& condition, int timeoutMs)
{
    // The condition is tried before the clock is looked at, so one that already holds succeeds
    // even with a time limit of zero. After that it is tried about every 10 ms, and a slow
    // condition can stretch the wait past the limit.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (10);
    }
    return true;
}

/** Settings as a fresh install has them, with the service at the server; put back afterwards. */
struct FreshSettings
{
    // Construct this after the server, whose address it needs, and before any processor or
    // uploader. Declared in that order, it is also destroyed before the server.
    explicit FreshSettings (const juce::String& serviceAddress)
    {
        auto& settings = getUiSettingsFile();
        // The key is removed instead of set to false, so the test sees what the code does when the
        // user was never asked.
        settings.removeValue ("genesisParticipationEnabled");
        settings.setValue (kServiceAddressSetting, serviceAddress);
        intentDataFolderPath().deleteRecursively();
    }

    ~FreshSettings()
    {
        auto& settings = getUiSettingsFile();
        settings.removeValue ("genesisParticipationEnabled");
        settings.removeValue (kServiceAddressSetting);
        // Written out at once, so that the address of a server that is about to vanish does not
        // stay in the settings file.
        settings.saveIfNeeded();
        intentDataFolderPath().deleteRecursively();
    }
};

// The smallest state with one parameter in it. Two calls with different values, such as 0.25 and
// 0.75, give the refinement log a difference to record.
juce::ValueTree stateWith (float value)
{
    juce::ValueTree state ("PARAMS_V2");
    state.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "FILTER1_CUTOFF", nullptr).setProperty ("value", value, nullptr), nullptr);
    return state;
}

/** A session as the panel writes it: a generation, a preview, an accept and a saved refinement. */
void writeSession (IntentDataLogger& logger, const juce::String& rawPrompt)
{
    // The raw pointer needs no delete: the juce::var made from it below takes a counted reference
    // and frees the object with the last one.
    auto* generate = new juce::DynamicObject();
    generate->setProperty ("prompt", logger.buildPromptObject (rawPrompt, "warm pad", hashText (rawPrompt)));
    logger.appendEvent ("generate", juce::var (generate));
    logger.logEvent ("preview", "candidate_0123456789abcdef", true, "Previewed.");
    logger.logAccept ("candidate_0123456789abcdef", 0, "Accepted.", stateWith (0.25f));
    logger.logRefinementDelta (stateWith (0.25f), stateWith (0.75f), "candidate_0123456789abcdef", rawPrompt,
                               "warm pad", hashText (rawPrompt));
}
} // namespace

TEST (DatasetUploaderConsent, AFreshInstallSendsNothingAndOptingInAndOutTakeEffectAtOnce)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return OMBRIX::Testing::storedEverything(); });
    const FreshSettings fresh (server.baseUrl());
    const juce::String rawPrompt = "my private pad for 1234 Elm Street";

    auto processor = std::make_unique<TarnwickAudioProcessor>();
    // This handle is on the same uploader that the processor asks for passes, so its pass count
    // and running state show what the processor set off.
    const auto uploader = acquireDatasetUploader();

    IntentDataLogger logger;
    // The logger does not follow the setting by itself here. The test copies the consent into it
    // again after each change, before it writes the next session.
    logger.enabled = isGenesisParticipationEnabled();
    writeSession (logger, rawPrompt);
    processor->getDatasetUploader()->requestUploadPass();

    // Something that must not happen cannot be waited for, so a wrongly started job gets 300 ms to
    // show itself.
    juce::Thread::sleep (300);
    EXPECT_FALSE (uploader->isRunning()) << "no job before the opt-in";
    EXPECT_EQ (uploader->getNumPassesRun(), 0);
    EXPECT_FALSE (intentDataFolderPath().exists()) << "no file before the opt-in";
    EXPECT_TRUE (server.requests().empty()) << "no connection before the opt-in";

    processor->setGenesisParticipationEnabled (true);
    // The logger was off until now, so there is no session to send yet: the opt-in alone has to
    // cause this one pass.
    EXPECT_TRUE (waitFor ([&]
                          { return uploader->getNumPassesRun() == 1; },
                          5000))
        << "opting in runs one pass";
    logger.enabled = isGenesisParticipationEnabled();
    writeSession (logger, rawPrompt);
    processor->getDatasetUploader()->requestUploadPass();
    // An assertion that ends the test, because the loop over the requests below would check
    // nothing if none had come.
    ASSERT_TRUE (server.waitForRequests ("/intent/ingest", 1, 8000));
    // The server sees the request before the uploader has read the reply and saved its state, so
    // the state is polled as well.
    EXPECT_TRUE (waitFor ([&]
                          { return SubmitterState::load (intentDataFolderPath()).lastStatus == "accepted"; },
                          5000));

    for (const auto& request : server.requests())
    {
        const auto body = OMBRIX::Testing::gunzipBody (request);
        EXPECT_FALSE (body.contains ("private")) << "the raw prompt stays local";
        EXPECT_FALSE (body.contains ("rawPrompt"));
        // A plain hash would let anyone who guesses the prompt confirm it by hashing the guess.
        EXPECT_FALSE (body.contains (hashText (rawPrompt))) << "only the salted hash leaves";
    }

    // Counted before the opt-out, so that any later request shows up as a difference at the end.
    const auto requestsBefore = server.requests().size();
    processor->setGenesisParticipationEnabled (false);
    logger.enabled = isGenesisParticipationEnabled();
    writeSession (logger, rawPrompt);
    EXPECT_TRUE (waitFor ([&]
                          { return SubmitterState::load (intentDataFolderPath()).lastStatus == "consent_disabled"; },
                          5000));
    // The session written after the opt-out left no file, and the earlier ones are no longer in
    // the folder itself: they went into the single archive directory checked next.
    EXPECT_EQ (findDataLogFiles (intentDataFolderPath()).size(), 0);
    EXPECT_EQ (intentDataFolderPath().findChildFiles (juce::File::findDirectories, false, "disabled_archive_*").size(), 1);

    processor->getDatasetUploader()->requestUploadPass();
    juce::Thread::sleep (1500);
    EXPECT_EQ (server.requests().size(), requestsBefore) << "nothing is sent after the opt-out";
    processor.reset();
}

TEST (DatasetUploader, StopCancelsAHangingUploadWithinItsTimeOut)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               {
                                   LoopbackHttpServer::Response response;
                                   response.hang = true;
                                   return response; });
    const OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::writeSessionFile (folder.get(), OMBRIX::Testing::sessionFileName (1),
                                       { OMBRIX::Testing::dataLogLine (1, "preview") });

    GenesisDataSubmitter submitter (folder.get());
    submitter.setServiceAddress (server.baseUrl());
    submitter.setParticipationEnabled (true);
    // The stop must be timed while a post is waiting for its reply; without this wait it could hit
    // an idle uploader and prove nothing.
    ASSERT_TRUE (server.waitForRequests ("/intent/ingest", 1, 5000));

    const auto started = juce::Time::getMillisecondCounterHiRes();
    submitter.shutdown();
    // Staying below the limit shows that the waiting post was cancelled, not sat out until the
    // time allowed for stopping ran out.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, GenesisDataSubmitter::kStopTimeoutMs);
    EXPECT_FALSE (submitter.isRunning());
}

TEST (DatasetUploader, InstancesShareOneUploaderThatLeavesTheWorkersFree)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               {
                                   LoopbackHttpServer::Response response;
                                   response.hang = true;
                                   return response; });
    const FreshSettings fresh (server.baseUrl());
    getUiSettingsFile().setValue ("genesisParticipationEnabled", true);
    // Written before the first instance starts, so that its pass finds something to send and gets
    // stuck on the silent server.
    OMBRIX::Testing::writeSessionFile (getIntentDataFolder(), OMBRIX::Testing::sessionFileName (1),
                                       { OMBRIX::Testing::dataLogLine (1, "preview") });

    std::vector<std::unique_ptr<OMBRIX::DatasetUploaderService>> instances;
    for (int i = 0; i < 4; ++i)
        instances.push_back (OMBRIX::startDatasetUploader (true));
    ASSERT_TRUE (server.waitForRequests ("/intent/ingest", 1, 5000));
    // These four requests arrive while the first post hangs; the count checked further down shows
    // that none of them opened a second one.
    for (auto& instance : instances)
        instance->requestUploadPass();

    // A load of another instance still finds a worker while the upload hangs.
    OMBRIX::SharedWorkers loads (1);
    std::atomic<bool> loaded { false };
    loads.addJob ([&]
                  { loaded = true; });
    EXPECT_TRUE (waitFor ([&]
                          { return loaded.load(); },
                          1000));
    EXPECT_EQ (server.countRequests ("/intent/ingest"), 1);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    // Releasing the last of the four has to end the shared uploader together with its hanging
    // post.
    instances.clear();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, GenesisDataSubmitter::kStopTimeoutMs);
}

TEST (DatasetUploader, TwoProcessesOnOneFolderStoreEachEventOnce)
{
    std::mutex seenLock;
    // A multiset keeps repeats, so an event delivered twice is counted twice. The server's handler
    // fills it while the test thread reads it, hence the lock.
    std::multiset<int> seen;
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request& request)
                               {
                                   const std::lock_guard<std::mutex> scoped (seenLock);
                                   for (const auto& line : OMBRIX::Testing::uploadedEvents (request))
                                       seen.insert ((int) juce::JSON::parse (line)["seq"]);
                                   return OMBRIX::Testing::storedEverything(); });
    const OMBRIX::Testing::ScopedTestFolder folder;
    for (int file = 0; file < 3; ++file)
    {
        juce::StringArray lines;
        // The three files get 1 to 40, 101 to 140 and 201 to 240, so all 120 numbers differ and a
        // repeat can only come from sending an event twice.
        for (int seq = 1; seq <= 40; ++seq)
            lines.add (OMBRIX::Testing::dataLogLine (seq + 100 * file, "preview"));
        OMBRIX::Testing::writeSessionFile (folder.get(), OMBRIX::Testing::sessionFileName (file), lines);
    }

    // Each stands for another process: its own uploader, its own lock file handle.
    GenesisDataSubmitter first (folder.get()), second (folder.get());
    for (auto* submitter : { &first, &second })
        submitter->setServiceAddress (server.baseUrl());
    first.setParticipationEnabled (true);
    second.setParticipationEnabled (true);

    // Takes the lock itself, so it must not be called with the lock held. It asks for at least
    // 120, so that repeats do not make the wait time out; the exact count is checked at the end.
    const auto storedAll = [&]
    {
        const std::lock_guard<std::mutex> scoped (seenLock);
        return seen.size() >= 120;
    };
    EXPECT_TRUE (waitFor ([&]
                          { return storedAll() && first.getNumPassesRun() >= 1 && second.getNumPassesRun() >= 1; },
                          8000))
        << SubmitterState::load (folder.get()).toText();
    // Whichever found the folder taken tries again a second later; that pass must find nothing left to send.
    juce::Thread::sleep (2 * kLockBusyRetryMs);
    const std::lock_guard<std::mutex> scoped (seenLock);
    EXPECT_EQ (seen.size(), 120u);
    // The two counts work together: one event lost and another sent twice would still total 120,
    // but leave only 119 different numbers.
    EXPECT_EQ (std::set<int> (seen.begin(), seen.end()).size(), 120u);
}

TEST (UploadTransport, HostileServersFailInBoundedTime)
{
    using Response = LoopbackHttpServer::Response;
    // It would answer with full success, so an upload that followed the redirect would not come
    // back as Failed.
    LoopbackHttpServer elsewhere ([] (const LoopbackHttpServer::Request&)
                                  { return OMBRIX::Testing::storedEverything(); });

    const auto withBody = [] (juce::String contentType, juce::MemoryBlock body, int status = 200)
    {
        Response response;
        response.status = status;
        response.contentType = std::move (contentType);
        response.body = std::move (body);
        return response;
    };
    const auto textBlock = [] (const juce::String& text)
    { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); };

    struct Row
    {
        const char* name;
        Response response;
    };
    std::vector<Row> rows;
    rows.push_back ({ "silent", []
                      { Response r; r.hang = true; return r; }() });
    // A byte each second keeps breaking the silence, so it takes the overall deadline to end this
    // one.
    rows.push_back ({ "one byte a second", [&]
                      { auto r = OMBRIX::Testing::storedEverything(); r.dripBytesPerSecond = 1; return r; }() });
    rows.push_back ({ "a redirect elsewhere", Response::redirect (302, elsewhere.baseUrl() + "/intent/ingest") });
    rows.push_back ({ "64 MiB", withBody ("application/json", juce::MemoryBlock (64 * 1024 * 1024, true)) });
    // Nesting this deep can exhaust the stack of a recursive parser. At 1,000,000 bytes the reply
    // is also well over the 64 KiB that the last test allows.
    rows.push_back ({ "a million [", withBody ("application/json", textBlock (juce::String::repeatedString ("[", 1000000))) });
    // Neither the status 200 nor the word "success" in the page may pass for the service's
    // confirmation.
    rows.push_back ({ "HTML with 200", withBody ("text/html", textBlock ("<html><body>success</body></html>")) });
    rows.push_back ({ "cut mid-body", []
                      { auto r = OMBRIX::Testing::storedEverything(); r.cutAfterBytes = 10; return r; }() });

    constexpr int kDeadlineMs = 3000;
    // Sized before the threads start: each thread writes only its own element and the vectors
    // never move, so no lock is needed.
    std::vector<UploadResult> results (rows.size());
    std::vector<double> elapsed (rows.size());
    std::vector<std::unique_ptr<LoopbackHttpServer>> servers;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        servers.push_back (std::make_unique<LoopbackHttpServer> ([response = rows[i].response] (const LoopbackHttpServer::Request&)
                                                                 { return response; }));
        // The index and the endpoint are copied, because the loop goes on while the thread runs.
        // What is captured by reference outlives the threads, which are joined below. Running the
        // rows side by side makes the whole test last about as long as its slowest row.
        threads.emplace_back ([&, i, endpoint = servers.back()->baseUrl() + "/intent/ingest"]
                              {
                                  OMBRIX::Platform::HttpExchange http;
                                  const auto started = juce::Time::getMillisecondCounterHiRes();
                                  results[i] = postTelemetryBatch (http, endpoint, gzipText ("{}\n{}\n"), 1, kDeadlineMs);
                                  elapsed[i] = juce::Time::getMillisecondCounterHiRes() - started; });
    }
    for (auto& thread : threads)
        thread.join();

    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ (results[i].outcome, UploadOutcome::Failed) << rows[i].name;
        // Two seconds of slack for a busy machine, so a row may take just under 5000 ms.
        EXPECT_LT (elapsed[i], kDeadlineMs + 2000) << rows[i].name;
    }
    EXPECT_EQ (elsewhere.countRequests ("/"), 0) << "the redirect is not followed";
}

TEST (UploadTransport, APostHasTwentySecondsAndFifteenOfSilenceAndAShorterDeadlineBoundsBoth)
{
    // The exchange runs the clock; the upload's part is to hand it the right limits, in milliseconds.
    const juce::MemoryBlock payload = gzipText ("{}\n");
    EXPECT_EQ (uploadRequest ("http://127.0.0.1:9/intent/ingest", payload).deadlineMs, 20'000) << "the default deadline";
    // The silence limit is the smaller of the deadline and 15,000 ms. The rows step across the
    // point where the two meet: 15,001 still gives 15,000, while 14,999 gives 14,999. Requests are
    // only built here, never sent.
    for (const auto& [deadlineMs, stallMs] : { std::pair { 20'000, 15'000 }, std::pair { 15'001, 15'000 },
                                               std::pair { 15'000, 15'000 }, std::pair { 14'999, 14'999 },
                                               std::pair { 3'000, 3'000 } })
    {
        SCOPED_TRACE (deadlineMs);
        const auto request = uploadRequest ("http://127.0.0.1:9/intent/ingest", payload, deadlineMs);
        EXPECT_EQ (request.deadlineMs, deadlineMs);
        EXPECT_EQ (request.stallTimeoutMs, stallMs);
    }
}

TEST (UploadTransport, TheServicesReplyIsReadToItsBoundOf64KiBAndRefusedOneBytePast)
{
    // The service's "stored everything", padded with blanks to the bound and a byte past it. The bound is
    // written out here, so that a bound moved in the code is noticed.
    constexpr juce::int64 bound = 64 * 1024;
    const juce::String stored (R"({"success": true, "allEventsStored": true})");
    // 65,536 bytes must be accepted and 65,537 refused.
    for (const auto& [size, outcome] : { std::pair { bound, UploadOutcome::Accepted }, { bound + 1, UploadOutcome::Failed } })
    {
        // Blanks after the closing brace leave the JSON valid, so the size alone decides the
        // outcome. The text is plain ASCII, so its length in characters is also its length in
        // bytes.
        LoopbackHttpServer server ([text = stored + juce::String::repeatedString (" ", (int) size - stored.length())] (const LoopbackHttpServer::Request&)
                                   { return LoopbackHttpServer::Response::json (text); });
        UploadResult result;
        std::thread worker ([&]
                            {
                                OMBRIX::Platform::HttpExchange http;
                                result = postTelemetryBatch (http, server.baseUrl() + "/intent/ingest", gzipText ("{}\n"), 1, 5000); });
        // Joined before the result is read, which therefore needs no lock, and before the server
        // and the result go out of scope.
        worker.join();
        EXPECT_EQ (result.outcome, outcome) << size << " bytes";
    }
}

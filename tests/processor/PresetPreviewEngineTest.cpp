// The preview player: approved URLs only, a stale load installing nothing,
// the browser's toggle (fade out, restart), stop-and-forget, the snapshot,
// and the audio side: fades at both ends at -6 dB, a stop fading out within
// 128 samples, and no lock or allocation while mixing. Then its load job
// against a real HTTP server on 127.0.0.1 (the loopback service): redirects
// by hand, the type, size, length and memory limits with their messages,
// mono on both channels, replay without a second download, and a cancel
// in the connect or the body that returns at once and reports nothing.
#include "processor/PresetPreviewEngine.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

using ombrix::online::PresetPreviewEngine;
using OMBRIX::Testing::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

namespace
{
// A response the server holds back for good, which keeps a load in state 1 or leaves it waiting
// for a response head.
Response hang()
{
    Response r;
    r.hang = true;
    return r;
}

// With a constant 1.0 in both channels, a mixed sample reads directly as the gain applied at that
// position, so fades can be checked by value. The caller gets ownership, which
// installDecodedPreview then takes over.
std::unique_ptr<juce::AudioBuffer<float>> constantPreview (int length, float value = 1.0f)
{
    auto buffer = std::make_unique<juce::AudioBuffer<float>> (2, length);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer->getWritePointer (c), value, length);
    return buffer;
}

// Drives the player without a download or a decode: play() opens a request that the silent server
// never completes, and the test installs a buffer under that request's id. The states seen here
// are 0 idle, 1 loading, 2 playing, 3 stopped or played out, and 4 failed.
class PreviewEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The loopback address has to be approved before the first play(), which would otherwise
        // end in state 4. The rate of 48000 fixes the arithmetic below: 48000 samples are one
        // second.
        engine.setApprovedHost ("127.0.0.1");
        engine.prepare (48000.0);
    }

    // Plays kUrl and installs a decoded preview for it.
    void playLoaded (int length)
    {
        // The id ties the buffer to this request. Installing under an id that is no longer current
        // returns false and leaves the player as it was.
        const auto request = engine.play (kUrl);
        ASSERT_EQ (engine.getStatus(), 1);
        ASSERT_TRUE (engine.installDecodedPreview (request, constantPreview (length)));
    }

    // Mixes one block into silence and returns it.
    juce::AudioBuffer<float> block (int length)
    {
        // Starting from silence, the returned samples are the preview's own contribution and
        // nothing else.
        juce::AudioBuffer<float> out (2, length);
        out.clear();
        engine.mixInto (out, length);
        return out;
    }

    // It never answers: an accepted load stays loading for as long as a test looks at it.
    LoopbackHttpServer silent { [] (const LoopbackHttpServer::Request&)
                                { return hang(); } };
    // Needs the server's port, so it must stay below silent. The engine comes last and is
    // destroyed first, while the server it may still be loading from exists.
    const juce::String kUrl = silent.baseUrl() + "/glass.mp3";
    PresetPreviewEngine engine;
};

TEST_F (PreviewEngine, OnlyHttpsOnTheApprovedHostLoads)
{
    struct Case
    {
        juce::String url;
        int status;
    };
    // The rule itself, https and the www label, has its own table (ApprovedServiceUrlTest); here the
    // loopback service takes http too.
    const auto base = silent.baseUrl();
    for (const auto& c : { Case { kUrl, 1 }, Case { "  " + base + "/a.mp3 ", 1 },
                           Case { "http://127.0.0.1.evil/a.mp3", 4 }, Case { "http://user@127.0.0.1/a.mp3", 4 },
                           Case { "https://previews.ombrix.test/a.mp3", 4 }, Case { "", 4 } })
    {
        // Nothing is reset between rows: a refused play() also replaces the load that the row
        // before it started.
        engine.play (c.url);
        const auto snapshot = engine.getSnapshot();
        EXPECT_EQ (snapshot.state, c.status) << c.url;
        // A refused URL is still shown, trimmed, next to its message.
        EXPECT_EQ (snapshot.url, c.url.trim());
        EXPECT_EQ (snapshot.message, c.status == 4 ? "Preview URL is not on an approved HTTPS host." : "") << c.url;
    }
}

TEST_F (PreviewEngine, AStaleLoadInstallsNothingAndAFailureNeedsACurrentRequest)
{
    const auto first = engine.play (kUrl);
    const auto second = engine.play (silent.baseUrl() + "/other.mp3");
    EXPECT_GT (second, first);
    EXPECT_FALSE (engine.installDecodedPreview (first, constantPreview (256)));
    // A late failure of the first request must not end the second, so the state stays 1. The same
    // call with the current id then moves it to 4 and keeps the message word for word.
    engine.failLoad (first, "Preview download failed (HTTP 404)");
    EXPECT_EQ (engine.getStatus(), 1);
    engine.failLoad (second, "Preview download failed (HTTP 404)");
    EXPECT_EQ (engine.getSnapshot().state, 4);
    EXPECT_EQ (engine.getSnapshot().message, "Preview download failed (HTTP 404)");
}

TEST_F (PreviewEngine, TogglingThePlayingUrlFadesOutThenRestarts)
{
    // One second of sound, of which 4800 samples are mixed: 4800 / 48000 gives the progress of
    // 0.1.
    playLoaded (48000);
    block (4800);
    EXPECT_NEAR (engine.getSnapshot().progress, 0.1, 1.0e-6);

    // The state turns to 3 at once, while the fade is still to be mixed by the next block. That
    // block therefore starts near the full gain of about 0.5 and is silent from sample 128 on.
    engine.togglePreview (kUrl);
    EXPECT_EQ (engine.getStatus(), 3);
    const auto faded = block (512);
    EXPECT_GT (faded.getSample (0, 0), 0.4f);
    EXPECT_EQ (faded.getSample (0, 128), 0.0f) << "silent within 128 samples";

    // The buffer is kept after a stop, so the same URL goes straight to 2 without passing through
    // 1.
    engine.togglePreview (kUrl);
    EXPECT_EQ (engine.getStatus(), 2);
    EXPECT_EQ (engine.getSnapshot().progress, 0.0);
    EXPECT_EQ (block (4).getSample (0, 0), 0.0f) << "restarts from the first, faded-in sample";

    // A different URL starts a new load.
    engine.togglePreview (silent.baseUrl() + "/next.mp3");
    EXPECT_EQ (engine.getStatus(), 1);
}

TEST_F (PreviewEngine, StopAndForgetLeavesIdleWithNothingShown)
{
    const auto request = engine.play (kUrl);
    // Unlike a toggle, this ends in 0 and clears the URL. It also retires the request id, so a
    // decode that finishes afterwards finds no request to install into.
    engine.stopAndForget();
    const auto snapshot = engine.getSnapshot();
    EXPECT_EQ (snapshot.state, 0);
    EXPECT_TRUE (snapshot.url.isEmpty());
    EXPECT_TRUE (snapshot.message.isEmpty());
    EXPECT_FALSE (engine.installDecodedPreview (request, constantPreview (64))) << "the load was cancelled";
}

TEST_F (PreviewEngine, APreviewFadesAtBothEndsAtMinusSixDecibelsAndFinishes)
{
    // The gain of -6 dB is 10^(-6/20) = 0.5011872 and a fade lasts 128 samples, so 64 samples in
    // from either end the gain is half of that. The second block starts at sample 512: its index
    // 424 is sample 936, 64 before the end, and index 488 is the first sample past it.
    playLoaded (1000);
    const auto first = block (512);
    const auto second = block (512);
    EXPECT_EQ (first.getSample (0, 0), 0.0f);
    EXPECT_NEAR (first.getSample (1, 64), 0.5011872f * 0.5f, 1.0e-6f);
    EXPECT_NEAR (first.getSample (0, 300), 0.5011872f, 1.0e-6f);
    EXPECT_NEAR (second.getSample (0, 1000 - 512 - 64), 0.5011872f * 0.5f, 1.0e-6f);
    EXPECT_EQ (second.getSample (0, 1000 - 512), 0.0f);
    EXPECT_EQ (engine.getStatus(), 3);
}

TEST_F (PreviewEngine, MixingTakesNoLockAndAllocatesNothing)
{
    playLoaded (48000);
    // Allocated before the counters start, so that the test's own buffer is not counted. Eight
    // blocks of 512 are 4096 of 48000 samples, which covers the fade-in and steady playing but not
    // the end of the preview.
    juce::AudioBuffer<float> out (2, 512);
    OMBRIX::Testing::ScopedAllocationCounter allocations;
    OMBRIX::Testing::ScopedLockCounter locks;
    for (int i = 0; i < 8; ++i)
        engine.mixInto (out, 512);
    EXPECT_EQ (allocations.count(), 0);
    EXPECT_EQ (locks.count(), 0);
}

//==============================================================================
juce::MemoryBlock fixture (const char* name)
{
    // The result of the load is not checked: a fixture that cannot be read comes back as an empty
    // block.
    juce::MemoryBlock bytes;
    juce::File (OMBRIX_PREVIEW_FIXTURE_DIR).getChildFile (name).loadFileAsData (bytes);
    return bytes;
}

Response mp3 (const juce::MemoryBlock& bytes, const juce::String& type = "audio/mpeg")
{
    Response r;
    r.contentType = type;
    r.body = bytes;
    return r;
}

// Runs the whole path: play() requests a URL, the server answers from routes, the engine decodes
// the body, and the test polls until the state leaves 1. A path without a route gets a 404.
class PreviewLoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine.setApprovedHost ("127.0.0.1");
        engine.prepare (48000.0);
    }

    // Adds or replaces the answer for one path. The lock is needed because the server's handler
    // may look up a route while the test is still adding others.
    void serve (const juce::String& path, Response response)
    {
        const std::lock_guard<std::mutex> lock (routesLock);
        routes[path] = std::move (response);
    }

    juce::String url (const juce::String& path) const { return server.baseUrl() + path; }

    /** Plays the path and waits until the load has ended (or the time is up); the snapshot then. */
    PresetPreviewEngine::Snapshot playAndWait (const juce::String& path, int timeoutMs = 10000)
    {
        // play() sets state 1 before it returns. Without that, the wait could end at once on the
        // state of the preview before.
        engine.play (url (path));
        return waitWhileLoading (timeoutMs);
    }

    // Polls every 5 ms. When the time runs out it returns a snapshot still in state 1, so a stuck
    // load fails the caller's check instead of hanging the test.
    PresetPreviewEngine::Snapshot waitWhileLoading (int timeoutMs = 10000)
    {
        const auto until = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
        while (engine.getStatus() == 1 && juce::Time::getMillisecondCounterHiRes() < until)
            juce::Thread::sleep (5);
        return engine.getSnapshot();
    }

    // Counts since the server started, not since the last play, so callers either compare two
    // readings or ask for a path used once.
    int gets (const juce::String& prefix = "/") const { return server.countRequests (prefix); }

    std::mutex routesLock;
    std::map<juce::String, Response> routes;
    // Declared below the lock and the map its handler uses, and above the engine, so that it
    // outlives the engine's loads and is gone before the routes are.
    LoopbackHttpServer server { [this] (const LoopbackHttpServer::Request& request)
                                {
                                    const std::lock_guard<std::mutex> lock (routesLock);
                                    const auto found = routes.find (request.path());
                                    // Returns a copy made under the lock, so a later serve()
                                    // cannot change a response that is being sent.
                                    return found != routes.end() ? found->second : Response::json ("{}", 404); } };
    PresetPreviewEngine engine;
};

TEST_F (PreviewLoads, RedirectsAreFollowedByHandThreeAtMostEachOnTheServiceHost)
{
    serve ("/tone.mp3", mp3 (fixture ("stereo-44k-1s.mp3")));
    // Builds a chain in which /hopN takes N redirects to reach the tone. /hop3 follows three and
    // fetches the file, four requests in all; /hop4 also makes four, but the last one answers with
    // a fourth redirect, which is refused before the tone is asked for.
    for (int hop = 1; hop <= 4; ++hop)
        serve ("/hop" + juce::String (hop), Response::redirect (302, url (hop == 1 ? "/tone.mp3" : "/hop" + juce::String (hop - 1))));
    serve ("/relative", Response::redirect (302, "/tone.mp3"));
    // Only the port is taken from the base URL. localhost reaches the same machine, yet it is not
    // the host that was approved, so plain http is refused for it.
    serve ("/plain", Response::redirect (301, "http://localhost:" + url ("").fromLastOccurrenceOf (":", false, false) + "/tone.mp3"));
    serve ("/elsewhere", Response::redirect (307, "https://elsewhere.ombrix.test/tone.mp3"));

    struct Case
    {
        const char* path;
        int state, requests;
        const char* message;
    };
    // A request count of 1 shows that the refused target was never contacted on this server.
    for (const auto& c : { Case { "/hop3", 2, 4, "" },
                           Case { "/hop4", 4, 4, "Preview redirect refused: redirect limit exceeded." },
                           Case { "/relative", 4, 1, "Preview redirect refused: target is not HTTPS." },
                           Case { "/plain", 4, 1, "Preview redirect refused: target is not HTTPS." },
                           Case { "/elsewhere", 4, 1, "Preview redirect refused: target is not on an approved HTTPS host." } })
    {
        const auto before = gets();
        const auto snapshot = playAndWait (c.path);
        EXPECT_EQ (snapshot.state, c.state) << c.path;
        EXPECT_EQ (snapshot.message, c.message) << c.path;
        EXPECT_EQ (gets() - before, c.requests) << c.path;
    }
}

TEST_F (PreviewLoads, EachRefusalEndsFailedWithItsMessage)
{
    const auto tone = fixture ("stereo-44k-1s.mp3");
    auto cut = mp3 (tone);
    // Half the body is sent and then the connection ends. This has to be reported as a connection
    // failure, not decoded as a shorter MP3.
    cut.cutAfterBytes = (juce::int64) tone.getSize() / 2;
    // 20 MiB is 20 * 1024 * 1024 = 20971520 bytes, which is still allowed; the second block is one
    // byte larger. Both are filled with zeros.
    juce::MemoryBlock atLimit (20971520, true), overLimit (20971521, true);
    auto unannounced = mp3 (overLimit);
    // Without a declared length the size cannot be refused from the headers, so the limit has to
    // hold while the body is being read.
    unannounced.declareLength = false;
    juce::MemoryBlock noise (4096);
    // The fixed seed gives the same noise on each run.
    juce::Random random (115);
    random.fillBitsRandomly (noise.getData(), noise.getSize());

    struct Case
    {
        const char* path;
        Response response;
        int state;
        const char* message;
    };
    // The type is compared without regard to case or to parameters after the semicolon. The two
    // wrong types carry a real MP3, which shows that the header alone is enough to refuse it.
    const Case cases[] = {
        { "/mixed-case-type", mp3 (tone, "Audio/MPEG; x=y"), 2, "" },
        { "/mp3-type", mp3 (tone, "audio/mp3"), 2, "" },
        { "/x-mp3-type", mp3 (tone, "audio/x-mp3"), 2, "" },
        { "/html", mp3 (tone, "text/html"), 4, "Preview response is not MPEG audio." },
        { "/octets", mp3 (tone, "application/octet-stream"), 4, "Preview response is not MPEG audio." },
        { "/missing", Response::json ("{}", 404), 4, "Preview download failed (HTTP 404)." },
        { "/empty", mp3 ({}), 4, "Preview download was empty." },
        { "/cut", cut, 4, "Preview connection failed." },
        // The size passes: the zeros then fail as audio, not as a size.
        { "/at-limit", mp3 (atLimit), 4, "Preview MP3 is malformed or unsupported." },
        { "/over-limit", mp3 (overLimit), 4, "Preview exceeds the 20 MiB limit." },
        { "/over-limit-unannounced", unannounced, 4, "Preview exceeds the 20 MiB limit." },
        { "/noise", mp3 (noise), 4, "Preview MP3 is malformed or unsupported." },
        { "/too-long", mp3 (fixture ("mono-8k-61s.mp3")), 4, "Preview exceeds the 60 second limit." },
    };
    for (const auto& c : cases)
        serve (c.path, c.response);
    for (const auto& c : cases)
    {
        const auto snapshot = playAndWait (c.path, 30000);
        EXPECT_EQ (snapshot.state, c.state) << c.path;
        EXPECT_EQ (snapshot.message, c.message) << c.path;
    }
    // A failed load keeps its URL in the snapshot; only forgetting clears it.
    EXPECT_EQ (engine.getSnapshot().url, url ("/too-long"));
}

TEST_F (PreviewLoads, TheDecodedLengthIsCappedAtTwoToTheTwentyThirdSamples)
{
    // 45 s: 2.16 M samples at 48 kHz, 8.64 M at 192 kHz.
    serve ("/long.mp3", mp3 (fixture ("mono-8k-45s.mp3")));
    EXPECT_EQ (playAndWait ("/long.mp3").state, 2);

    // The cap of 2^23 is 8388608 samples and is measured at the prepared rate, so the same file
    // passes at 48 kHz and fails at 192 kHz. At 45 seconds it stays below the 60 second limit,
    // which would otherwise answer first.
    engine.prepare (192000.0);
    const auto snapshot = playAndWait ("/long.mp3");
    EXPECT_EQ (snapshot.state, 4);
    EXPECT_EQ (snapshot.message, "Decoded preview exceeds the memory limit.");
}

TEST_F (PreviewLoads, AMonoPreviewSoundsOnBothChannelsAndReplaysWithoutASecondDownload)
{
    serve ("/mono.mp3", mp3 (fixture ("mono-22k-1s.mp3")));
    ASSERT_EQ (playAndWait ("/mono.mp3").state, 2);

    juce::AudioBuffer<float> out (2, 48000);
    out.clear();
    engine.mixInto (out, 48000);
    EXPECT_GT (out.getMagnitude (0, 0, 48000), 0.1f);
    // Checks about 500 positions across the second; the step of 97 keeps the loop short. The
    // comparison is exact because both channels carry the same mono signal.
    for (int i = 0; i < 48000; i += 97)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << i;

    // The decoded sound may run a little over one second, so the rest is mixed until the player
    // itself moves on from state 2.
    while (engine.getStatus() == 2)
        engine.mixInto (out, 4096);
    EXPECT_EQ (engine.getStatus(), 3);
    engine.togglePreview (url ("/mono.mp3"));
    EXPECT_EQ (engine.getStatus(), 2) << "restarted from the buffer it kept";
    // The toggle after the end must not reach the server again.
    EXPECT_EQ (gets ("/mono.mp3"), 1);
}

TEST_F (PreviewLoads, AStaleLoadChangesNothing)
{
    auto slow = mp3 (fixture ("stereo-44k-1s.mp3"));
    // Holds the first answer back long enough for the second load to overtake it.
    slow.delayMs = 400;
    serve ("/slow.mp3", slow);
    serve ("/fast.mp3", mp3 (fixture ("mono-22k-1s.mp3")));

    engine.play (url ("/slow.mp3"));
    // Makes sure the slow request is really under way; otherwise the second play() might replace
    // it before it was sent.
    ASSERT_TRUE (server.waitForRequests ("/slow.mp3", 1));
    const auto snapshot = playAndWait ("/fast.mp3");
    ASSERT_EQ (snapshot.state, 2);
    // Waits past the 400 ms delay, so an answer to the old request would have arrived by now and
    // shown up in the state, URL or id.
    juce::Thread::sleep (600);
    const auto later = engine.getSnapshot();
    EXPECT_EQ (later.state, 2);
    EXPECT_EQ (later.url, url ("/fast.mp3"));
    EXPECT_EQ (later.requestId, snapshot.requestId);
    EXPECT_TRUE (later.message.isEmpty());
}

TEST_F (PreviewLoads, ACancelInTheConnectOrTheBodyReturnsAtOnceAndReportsNothing)
{
    serve ("/hang.mp3", hang());
    auto drip = mp3 (fixture ("stereo-44k-1s.mp3"));
    // The head arrives at once and the body at 200 bytes a second, so this load is caught while
    // reading the body, whereas /hang.mp3 is caught before any answer.
    drip.dripBytesPerSecond = 200;
    drip.headAtOnce = true;
    serve ("/drip.mp3", drip);
    serve ("/tone.mp3", mp3 (fixture ("stereo-44k-1s.mp3")));

    for (const auto* path : { "/hang.mp3", "/drip.mp3" })
    {
        engine.play (url (path));
        ASSERT_TRUE (server.waitForRequests (path, 1)) << path;
        // The server has seen the request; the pause lets the client get as far as waiting for the
        // head or reading the slow body.
        juce::Thread::sleep (100);

        const auto started = juce::Time::getMillisecondCounterHiRes();
        // Must return without waiting for the load thread, which at this moment is blocked on the
        // network.
        engine.stopAndForget();
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 16.0) << path;

        // Gives the cancelled job time to wind down. If it reported its broken connection as a
        // failure, the idle state would turn into 4 with a message.
        juce::Thread::sleep (1500);
        const auto snapshot = engine.getSnapshot();
        EXPECT_EQ (snapshot.state, 0) << path;
        EXPECT_TRUE (snapshot.url.isEmpty() && snapshot.message.isEmpty()) << path;

        // The one load thread is free again: the cancelled job ended, nothing killed it.
        const auto next = juce::Time::getMillisecondCounterHiRes();
        EXPECT_EQ (playAndWait ("/tone.mp3", 5000).state, 2) << path;
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - next, 2000.0) << path;
    }

    // A new request aborts the running one in the same way.
    engine.play (url ("/hang.mp3"));
    // Waits for two because the loop above has already requested this path once; waiting for one
    // would return immediately.
    ASSERT_TRUE (server.waitForRequests ("/hang.mp3", 2));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    engine.play (url ("/tone.mp3"));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 16.0);
    EXPECT_EQ (waitWhileLoading (5000).state, 2);
}

// Mixes without pause on one thread while the other starts, toggles, cancels and forgets loads.
// The samples are not checked: what counts is that the rounds complete and a normal load still
// works afterwards.
TEST_F (PreviewLoads, TheAudioLoopRunsAgainstPlayCancelInstallAndToggle)
{
    serve ("/tone.mp3", mp3 (fixture ("stereo-44k-1s.mp3")));
    serve ("/mono.mp3", mp3 (fixture ("mono-22k-1s.mp3")));
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    // The thread uses the engine, running and blocks by reference, so it has to be joined before
    // the test returns.
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> out (2, 256);
                           while (running)
                           {
                               out.clear();
                               engine.mixInto (out, 256);
                               ++blocks;
                               std::this_thread::yield();
                           } });
    for (int round = 0; round < 40; ++round)
    {
        const auto path = round % 2 == 0 ? "/tone.mp3" : "/mono.mp3";
        // The path alternates with the same counter, so play and cancel fall on tone.mp3 rounds,
        // toggle and forget on mono.mp3 rounds.
        switch (round % 4)
        {
            case 0: engine.play (url (path)); break;
            case 1: engine.togglePreview (url (path)); break;
            case 2: engine.cancel(); break;
            default: engine.stopAndForget(); break;
        }
        // Each fifth round waits 60 ms, which gives a load more time to finish; the others
        // interrupt it after about 3 ms.
        juce::Thread::sleep (round % 5 == 0 ? 60 : 3);
        // Toggles whatever the round left behind, be it idle, loading, playing or stopped.
        engine.togglePreview (url (path));
    }
    // The loop mixes far faster than a device: the preview may have played out already.
    const auto last = playAndWait ("/tone.mp3");
    EXPECT_TRUE (last.state == 2 || last.state == 3) << last.state;
    EXPECT_TRUE (last.message.isEmpty());
    // Has to come before the join, which would otherwise wait for ever. The checks above are
    // EXPECTs, so a failing one still gets here.
    running = false;
    audio.join();
    // Shows that the audio thread really mixed, as the test would prove nothing without it.
    EXPECT_GT (blocks.load(), 0);
}
} // namespace

/*
    OnlineRequestThread: the worker thread of one online request. The
    request's HTTP stream is registered while it connects and reads, so
    abandon() can abort it from the message thread: it asks the thread to
    exit and cancels the stream, which makes a blocked connect or read
    return at once. Nothing waits in abandon(); finish() adds a bounded
    wait for owners that are going away. A derived class calls finish() in
    its destructor, before the members its run() reads are destroyed.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace ombrix::online
{
class OnlineRequestThread : public juce::Thread
{
public:
    explicit OnlineRequestThread (const juce::String& threadName);
    ~OnlineRequestThread() override;

    /** Asks the thread to exit and aborts its request in flight; returns at once. */
    void abandon();

    /** abandon(), then waits at most the time-out; true when the thread has stopped. */
    bool finish (int timeoutMs);

    /** What one request brought back. */
    struct Reply
    {
        bool connected = false; ///< false: no stream (name resolution, connection, time-out or cancelled)
        bool tooLarge = false;  ///< the body exceeded the limit and was cut off
        int status = 0;
        juce::StringPairArray headers;
        juce::MemoryBlock body; ///< empty when a sink took the body
    };

    struct Request
    {
        juce::URL url;
        bool post = false;
        juce::String headers;
        int timeoutMs = 10000;
        int redirectsToFollow = 5; ///< 0: a redirect is the reply, for a caller that checks each target itself
        juce::int64 maxBodyBytes = 4 * 1024 * 1024;
        juce::OutputStream* sink = nullptr; ///< takes the body instead of Reply::body when set
        std::function<void (juce::int64 done, juce::int64 total)> onBytes;
    };

protected:
    /** Runs the request on this thread; stops early when the thread is asked to exit. */
    Reply perform (const Request& request);

private:
    juce::CriticalSection streamLock;
    juce::WebInputStream* activeStream = nullptr;

    JUCE_DECLARE_NON_COPYABLE (OnlineRequestThread)
};

/** The superseded request threads of a client: abandoned when retired, deleted once they have ended, and
    joined (each with its bounded wait, after all were abandoned) when the holder goes. */
class RetiredRequestThreads
{
public:
    RetiredRequestThreads() = default;
    ~RetiredRequestThreads();

    /** Abandons the thread (when there is one) and keeps it until it has ended. */
    void retire (std::unique_ptr<OnlineRequestThread> thread);
    bool anyRunning() const;

private:
    std::vector<std::unique_ptr<OnlineRequestThread>> threads;

    JUCE_DECLARE_NON_COPYABLE (RetiredRequestThreads)
};
} // namespace ombrix::online

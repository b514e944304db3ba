#include "services/online/OnlineRequestThread.h"

namespace ombrix::online
{
OnlineRequestThread::OnlineRequestThread (const juce::String& threadName)
    : juce::Thread (threadName)
{
}

OnlineRequestThread::~OnlineRequestThread()
{
    jassert (! isThreadRunning()); // the derived class calls finish() first
}

void OnlineRequestThread::abandon()
{
    signalThreadShouldExit();
    const juce::ScopedLock lock (streamLock);
    if (activeStream != nullptr)
        activeStream->cancel();
}

bool OnlineRequestThread::finish (int timeoutMs)
{
    abandon();
    return waitForThreadToExit (timeoutMs);
}

OnlineRequestThread::Reply OnlineRequestThread::perform (const Request& request)
{
    Reply reply;
    if (threadShouldExit())
        return reply;

    juce::WebInputStream stream (request.url, request.post);
    stream.withExtraHeaders (request.headers).withConnectionTimeout (request.timeoutMs).withNumRedirectsToFollow (request.redirectsToFollow);
    {
        const juce::ScopedLock lock (streamLock);
        if (threadShouldExit())
            return reply;
        activeStream = &stream;
    }
    const auto unregister = [this]
    {
        const juce::ScopedLock lock (streamLock);
        activeStream = nullptr;
    };

    // A refused connection can still "connect" with no status at all.
    if (! stream.connect (nullptr) || stream.getStatusCode() <= 0 || threadShouldExit())
    {
        unregister();
        return reply;
    }
    reply.connected = true;
    reply.status = stream.getStatusCode();
    reply.headers = stream.getResponseHeaders();

    const auto total = juce::jmax ((juce::int64) 0, reply.headers.getValue ("Content-Length", {}).getLargeIntValue());
    juce::MemoryOutputStream memory (reply.body, false);
    auto& out = request.sink != nullptr ? *request.sink : static_cast<juce::OutputStream&> (memory);
    juce::HeapBlock<char> chunk (8192);
    juce::int64 done = 0;
    while (! threadShouldExit())
    {
        const auto read = stream.read (chunk.get(), 8192);
        if (read <= 0)
            break;
        if (done + read > request.maxBodyBytes)
        {
            reply.tooLarge = true;
            break;
        }
        if (! out.write (chunk.get(), (size_t) read))
            break;
        done += read;
        if (request.onBytes)
            request.onBytes (done, total);
    }
    out.flush();
    if (threadShouldExit())
        reply.connected = false;
    unregister();
    return reply;
}

RetiredRequestThreads::~RetiredRequestThreads()
{
    for (auto& thread : threads)
        thread->abandon();
}

void RetiredRequestThreads::retire (std::unique_ptr<OnlineRequestThread> thread)
{
    threads.erase (std::remove_if (threads.begin(), threads.end(), [] (const auto& t)
                                   { return ! t->isThreadRunning(); }),
                   threads.end());
    if (thread == nullptr)
        return;
    thread->abandon();
    threads.push_back (std::move (thread));
}

bool RetiredRequestThreads::anyRunning() const
{
    return std::any_of (threads.begin(), threads.end(), [] (const auto& t)
                        { return t->isThreadRunning(); });
}
} // namespace ombrix::online

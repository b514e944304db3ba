/*
    The request helper against servers that misbehave, on 127.0.0.1: one
    table (a silent server, one that drips its reply a byte a second, one
    that drips only its body with no length to check it by, one that
    drips fast enough to pass curl's stall check but never finishes,
    redirects to another server after a GET and after a POST, 64 MiB with
    and without a Content-Length, a million "[", HTML where JSON belongs, a
    reply cut mid-body, nobody listening), each row ending within its
    deadline and a second with the failure it names. The plain test binary
    and the AddressSanitizer one both run it.

    ThreadedExchange runs one exchange on a worker thread of its own, as
    every client does, so a test can cancel it from its own thread.
*/
#pragma once

#include "platform/HttpExchange.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace OMBRIX::Testing
{
class ThreadedExchange : private juce::Thread
{
public:
    /** Starts the request at once on a thread of its own. */
    explicit ThreadedExchange (OMBRIX::Platform::HttpRequest request);
    /** Cancels the exchange and joins the thread. */
    ~ThreadedExchange() override;

    OMBRIX::Platform::HttpExchange& exchange() noexcept { return http; }

    /** The reply once perform() has returned within the time; nothing otherwise. */
    std::optional<OMBRIX::Platform::HttpReply> waitForReply (int timeoutMs);

private:
    void run() override;

    const OMBRIX::Platform::HttpRequest request;
    OMBRIX::Platform::HttpExchange http;
    juce::WaitableEvent done;
    OMBRIX::Platform::HttpReply reply;
};

/** Runs every row of the hostile server table and checks each with GoogleTest expectations. */
void expectHostileServersFailClearly();
} // namespace OMBRIX::Testing

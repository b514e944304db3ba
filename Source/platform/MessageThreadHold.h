/*
    Holding the message thread still while another thread does its work.

    A Linux plug-in host calls the plug-in from threads of its own (it builds
    an instance and prepares it there) while the message thread inside the
    plug-in dispatches the instance's timers and posted calls. A hold posts a
    call in which the message thread waits until the hold ends, so it stops
    between two of its calls and never in one.

    On the message thread, on a thread that already holds it, and where there
    is no message manager, a hold costs nothing. A message thread that does
    not take the call within the time-out (it does not dispatch, or it waits
    for the holder: a host's UI thread blocked in a call into the plug-in) is
    not held, and the work runs as it would without a hold; the late call then
    returns at once. The holder must not wait for the message thread while it
    holds it.
*/
#pragma once

#include <memory>

namespace OMBRIX::Platform
{
class MessageThreadHold
{
public:
    static constexpr int kDefaultTimeoutMs = 1000;

    /** Holds the message thread once it has finished the call it is in, waiting up to timeoutMs. */
    explicit MessageThreadHold (int timeoutMs = kDefaultTimeoutMs);

    /** Lets the message thread go on. */
    ~MessageThreadHold();

    /** Whether the message thread waits in this hold (false where a hold costs nothing, or it gave up). */
    bool holdsTheMessageThread() const noexcept { return meeting != nullptr; }

private:
    struct Meeting;
    std::shared_ptr<Meeting> meeting;

    MessageThreadHold (const MessageThreadHold&) = delete;
    MessageThreadHold& operator= (const MessageThreadHold&) = delete;
};
} // namespace OMBRIX::Platform

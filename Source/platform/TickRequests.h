/*
    TickRequests: what a part that has work to do on its owner's thread for
    a while (deleting what the audio thread handed back, applying what still
    waits) asks of its owner: ticks at the part's interval, until the part
    says it is done. The part keeps no clock of its own, so it builds and
    runs without a message loop; the owner decides what drives the ticks
    (the plug-in a message-thread timer, MessageThreadTicks; a test its own
    hand).
*/
#pragma once

namespace OMBRIX::Platform
{
class TickRequests
{
public:
    virtual ~TickRequests() = default;

    /** Asks for ticks until the part's tick says it is done; asking while they run changes nothing.
        The owner's thread. */
    virtual void requestTicks() = 0;
};
} // namespace OMBRIX::Platform

/*
    RackAttachmentPoll: the one message-thread timer that polls every live
    rack knob attachment for values changed off the message thread. With a
    timer each, a rack of some forty knobs woke the message loop at as many
    moments of every 33 ms as their timers had been started at; one timer
    wakes it once. Held
    through a juce::SharedResourcePointer by each attachment, so it lives
    while any does. Message thread only.
*/
#pragma once

#include <juce_events/juce_events.h>

#include <vector>

namespace Vavavovuz
{
class RackSliderAttachment;

class RackAttachmentPoll : private juce::Timer
{
public:
    RackAttachmentPoll() = default;

    /** Starts polling the attachment (and the timer, with the first one). */
    void add (RackSliderAttachment& attachment);
    /** Stops polling it (and the timer, with the last one). */
    void remove (RackSliderAttachment& attachment);

    /** Polls every attachment now; the timer calls it. */
    void pollAll();

private:
    void timerCallback() override { pollAll(); }

    std::vector<RackSliderAttachment*> attachments;

    JUCE_DECLARE_NON_COPYABLE (RackAttachmentPoll)
};
} // namespace Vavavovuz

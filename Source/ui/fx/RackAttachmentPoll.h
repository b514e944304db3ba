/*
    RackAttachmentPoll: the one list of every live rack knob attachment,
    polled for values changed off the message thread. With a timer each, a
    rack of some forty knobs woke the message loop at as many moments of
    every 33 ms as their timers had been started at; the poll owns no timer
    at all: the FX bay polls it on its 33 ms frames of the editor's activity
    clock, which a parameter change (host automation included) wakes, so a
    rack at rest costs nothing and a hidden page's knobs catch up as soon as
    it shows. Held through a juce::SharedResourcePointer by each attachment
    and the bay, so it lives while any does. Message thread only.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Vavavovuz
{
class RackSliderAttachment;

class RackAttachmentPoll
{
public:
    RackAttachmentPoll() = default;

    /** Polls the attachment from now on. */
    void add (RackSliderAttachment& attachment);
    /** Stops polling it. */
    void remove (RackSliderAttachment& attachment);

    /** Polls every attachment now; the bay's frames call it. */
    void pollAll();

private:
    std::vector<RackSliderAttachment*> attachments;

    JUCE_DECLARE_NON_COPYABLE (RackAttachmentPoll)
};
} // namespace Vavavovuz

#include "ui/fx/RackAttachmentPoll.h"

#include "ui/fx/RackSliderAttachment.h"

#include <algorithm>

namespace Vavavovuz
{
void RackAttachmentPoll::add (RackSliderAttachment& attachment)
{
    attachments.push_back (&attachment);
}

void RackAttachmentPoll::remove (RackSliderAttachment& attachment)
{
    attachments.erase (std::remove (attachments.begin(), attachments.end(), &attachment), attachments.end());
}

void RackAttachmentPoll::pollAll()
{
    // A knob moved here notifies its listeners at once, and one of them may remove attachments:
    // the list is read afresh at each step, and an attachment polled twice moves nothing more.
    for (size_t i = 0; i < attachments.size(); ++i)
        attachments[i]->poll();
}
} // namespace Vavavovuz

#include "ui/controls/ShowingThisFrame.h"

namespace OMBRIX::UI
{
namespace
{
/** How long an answer about a window's minimised state is read again: the timers of six frames
    of 16 ms all read the same one. */
constexpr juce::uint32 kAnswerMs = 100;

struct MinimisedAnswer
{
    const juce::ComponentPeer* peer = nullptr; ///< compared only, never followed
    juce::uint32 askedAt = 0;
    bool minimised = false;
};
} // namespace

bool isVisibleUpToTop (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;
    return true;
}

bool isOnHiddenPage (const juce::Component& component)
{
    for (auto* c = &component; c->getParentComponent() != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return true;
    return false;
}

bool isShowingThisFrame (const juce::Component& component)
{
    if (! isVisibleUpToTop (component))
        return false;

    const auto* peer = component.getPeer();
    if (peer == nullptr)
        return false;

    JUCE_ASSERT_MESSAGE_THREAD
    static MinimisedAnswer answer;
    const auto now = juce::Time::getMillisecondCounter();
    if (answer.peer != peer || now - answer.askedAt >= kAnswerMs)
        answer = { peer, now, peer->isMinimised() };
    return ! answer.minimised;
}
} // namespace OMBRIX::UI

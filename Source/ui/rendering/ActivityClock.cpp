/*
 * Runs the frames of subscribed views from one timer and lets them come to rest when nothing
 * happens. Each tick reads the activity sources, advances animationMs by the elapsed time scaled
 * with liveness, derives liveness anew from the time since the last activity, and then runs the
 * frames that are due. Entries live in a registry owned by the clock; a Subscription holds only a
 * weak pointer and an id, so either may be destroyed first.
 */
#include "ui/rendering/ActivityClock.h"

#include "ui/controls/ShowingThisFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace OMBRIX::UI
{
namespace
{
/** A frame is due this much before its interval has fully passed, so that a timer that fires a
    little early does not skip a whole tick. */
constexpr double kDueSlackMs = 4.0;
} // namespace

struct ActivityClock::Subscription::Registry
{
    struct Entry
    {
        int id = 0;
        juce::Component::SafePointer<juce::Component> view;
        int intervalMs = kTickMs;
        // Zero means the view gets no frames at rest, apart from the one of the settling tick.
        int restIntervalMs = 0;
        // Far in the past, so a new entry is due at the first tick whatever its interval.
        double lastRunMs = -1.0e12;
        std::function<void()> frame;
        std::uint64_t framesRun = 0;
        bool removed = false;
    };

    // During a pass the entry is only marked, because a frame may end its own subscription and
    // erasing it would destroy the function being run. runFrames compacts afterwards.
    void remove (int id)
    {
        for (auto& entry : entries)
            if (entry->id == id)
                entry->removed = true;
        if (! iterating)
            compact();
    }

    void compact()
    {
        entries.erase (std::remove_if (entries.begin(), entries.end(), [] (const auto& e)
                                       { return e->removed; }),
                       entries.end());
    }

    // Held by pointer: a frame may subscribe another view, which grows the list under the loop.
    std::vector<std::unique_ptr<Entry>> entries;
    int nextId = 1;
    bool iterating = false;
};

//==============================================================================
ActivityClock::Subscription::Subscription (std::weak_ptr<Registry> r, int i) noexcept : registry (std::move (r)), id (i) {}

// The source's id becomes 0, so its destructor removes nothing.
ActivityClock::Subscription::Subscription (Subscription&& other) noexcept
    : registry (std::move (other.registry)), id (std::exchange (other.id, 0))
{
}

ActivityClock::Subscription& ActivityClock::Subscription::operator= (Subscription&& other) noexcept
{
    if (this != &other)
    {
        // The old subscription is ended first; otherwise its entry would keep running with no
        // handle left to remove it.
        reset();
        registry = std::move (other.registry);
        id = std::exchange (other.id, 0);
    }
    return *this;
}

ActivityClock::Subscription::~Subscription() { reset(); }

void ActivityClock::Subscription::reset()
{
    if (auto r = registry.lock(); r != nullptr && id != 0)
        r->remove (id);
    registry.reset();
    id = 0;
}

// This follows the handle and the clock, not the view: it stays true after the view is deleted and
// its entry dropped.
bool ActivityClock::Subscription::isSubscribed() const noexcept { return id != 0 && ! registry.expired(); }

//==============================================================================
ActivityClock::ActivityClock (ActivitySources s)
    : sources (std::move (s)), registry (std::make_shared<Subscription::Registry>())
{
    // Taking the counts now keeps changes made before the clock existed from passing as activity
    // at the first tick.
    if (sources.changeCount)
        lastChangeCount = sources.changeCount();
    if (sources.resultCount)
        lastResultCount = sources.resultCount();
    lastTickMs = lastActivityMs = lastPointerMs = getWallMs();
    startTimer (kTickMs);
}

ActivityClock::~ActivityClock()
{
    stopTimer();
}

double ActivityClock::getWallMs() const
{
    return timeSource ? timeSource() : juce::Time::getMillisecondCounterHiRes();
}

void ActivityClock::setTimeSource (std::function<double()> source)
{
    timeSource = std::move (source);
    // Stamps from the former source may use another zero point, so they are taken again.
    lastTickMs = lastActivityMs = lastPointerMs = getWallMs();
}

void ActivityClock::noteActivity()
{
    lastActivityMs = getWallMs();
    if (atRest)
    {
        // Wake at once rather than at the next tick: the first moving frame is due now.
        lastTickMs = lastActivityMs;
        atRest = false;
        liveness = 1.0f;
        if (onRestChanged)
            onRestChanged (false);
    }
}

void ActivityClock::notePointer()
{
    noteActivity();
    lastPointerMs = lastActivityMs;
}

ActivityClock::Subscription ActivityClock::subscribe (juce::Component& view, int intervalMs, std::function<void()> frame,
                                                      int restIntervalMs)
{
    auto entry = std::make_unique<Subscription::Registry::Entry>();
    entry->id = registry->nextId++;
    entry->view = &view;
    // At least 1, since runFrames reads an interval of 0 as no frames.
    entry->intervalMs = juce::jmax (1, intervalMs);
    entry->restIntervalMs = juce::jmax (0, restIntervalMs);
    entry->frame = std::move (frame);
    const auto id = entry->id;
    registry->entries.push_back (std::move (entry));
    return Subscription (registry, id);
}

void ActivityClock::setCoveringOverlay (juce::Component* overlay)
{
    coveringOverlay = overlay;
    noteActivity();
}

void ActivityClock::setCoveredPart (juce::Component* part, juce::Component* overlay)
{
    coveredPart = part;
    partOverlay = overlay;
    noteActivity();
}

bool ActivityClock::isCovered (const juce::Component& view) const
{
    // A view is not covered by an overlay that is the view itself or contains it.
    const auto outside = [&view] (const juce::Component* overlay)
    { return overlay != &view && ! overlay->isParentOf (&view); };
    if (auto* overlay = coveringOverlay.getComponent(); overlay != nullptr && outside (overlay))
        return true;
    // What holds the overlay (the layer a card lies in) is not under it.
    auto* part = coveredPart.getComponent();
    auto* overlay = partOverlay.getComponent();
    // Unlike the full overlay, which counts as long as it is set and alive, this one counts only
    // while visible.
    return part != nullptr && overlay != nullptr && overlay->isVisible() && (part == &view || part->isParentOf (&view))
           && outside (overlay) && ! view.isParentOf (overlay);
}

//==============================================================================
void ActivityClock::tick()
{
    // Must precede the copy of atRest: a wake-up found here is already reported by noteActivity,
    // and the comparison below would report it twice.
    readSources();

    const auto now = getWallMs();
    const auto wasAtRest = atRest;
    // A clock running backwards adds nothing, and a long stall adds at most kLongestStepMs, so the
    // animation does not jump.
    const auto step = juce::jlimit (0.0, kLongestStepMs, now - lastTickMs);
    lastTickMs = now;

    if (! wasAtRest)
        animationMs += step * (double) liveness;
    updateLiveness (now);
    if (atRest != wasAtRest && onRestChanged)
        onRestChanged (atRest);

    if (! atRest)
        runFrames (now, false);
    else if (! wasAtRest)
        runFrames (now, true); // the tick that settles: every view lays its still frame
    else
        runFrames (now, false);
}

void ActivityClock::readSources()
{
    if (sources.soundIsActive && sources.soundIsActive())
        noteActivity();

    const auto moved = [] (const std::function<std::uint64_t()>& source, std::uint64_t& last)
    {
        if (! source)
            return false;
        const auto count = source();
        return std::exchange (last, count) != count;
    };
    // Both counters are read before the test. Inside the || the second could be skipped and its
    // change would count as new activity one tick later.
    const auto changed = moved (sources.changeCount, lastChangeCount);
    const auto arrived = moved (sources.resultCount, lastResultCount);
    if (changed || arrived)
        noteActivity();
}

void ActivityClock::updateLiveness (double now)
{
    const auto quiet = now - lastActivityMs;
    if (quiet <= kSettleDelayMs)
    {
        liveness = 1.0f;
        atRest = false;
        return;
    }

    // u runs from 0 to 1 over the easing time; at u = 0.25 liveness is 0.84, at 0.5 it is 0.5.
    const auto u = (quiet - kSettleDelayMs) / kSettleEaseMs;
    if (u >= 1.0)
    {
        liveness = 0.0f;
        atRest = true;
        return;
    }

    // Smoothstep down: the motion slows from full speed to a stop with no kink at either end.
    liveness = (float) (1.0 - u * u * (3.0 - 2.0 * u));
    atRest = false;
}

std::uint64_t ActivityClock::getFramesRunFor (const juce::Component& view) const
{
    std::uint64_t frames = 0;
    // A view with several subscriptions gets their sum; ended ones no longer count.
    for (const auto& entry : registry->entries)
        if (! entry->removed && entry->view.getComponent() == &view)
            frames += entry->framesRun;
    return frames;
}

void ActivityClock::runFrames (double now, bool everyView)
{
    auto& entries = registry->entries;
    registry->iterating = true;

    // The size is read anew each round, so an entry added by a frame is reached in the same pass.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto* entry = entries[i].get();
        if (entry->removed)
            continue;

        auto* view = entry->view.getComponent();
        if (view == nullptr)
        {
            entry->removed = true;
            continue;
        }

        const auto interval = atRest && ! everyView ? entry->restIntervalMs : entry->intervalMs;
        if (interval <= 0)
            continue;
        // With interval 33 and a last run at 1000, time 1030 is due (30 + 4 >= 33) and 1028 is
        // not.
        if (! everyView && now - entry->lastRunMs + kDueSlackMs < (double) interval)
            continue;
        // Tested before lastRunMs is set, so a hidden view stays due and runs on the first tick
        // that shows it.
        if (isCovered (*view) || ! isShowingThisFrame (*view))
            continue;

        entry->lastRunMs = now;
        ++framesRun;
        ++entry->framesRun;
        entry->frame();
    }

    registry->iterating = false;
    registry->compact();
}
} // namespace OMBRIX::UI

/*
    VirtualDelayedCalls: a delayed-call poster on a virtual clock, for views
    that wait through a poster of the form (delayMs, call). Nothing runs
    until the test advances the clock; advance() runs every call that falls
    due, in the order of their due times (posting order among equal ones),
    including calls posted by the calls it runs.
*/
#pragma once

#include <functional>
#include <map>
#include <vector>
#include <utility>

namespace OMBRIX::Testing
{
class VirtualDelayedCalls
{
public:
    using Poster = std::function<void (int delayMs, std::function<void()> call)>;

    /** The poster to hand to the view; it must not outlive this object. */
    Poster poster()
    {
        return [this] (int delayMs, std::function<void()> call)
        { waiting.emplace (std::make_pair (nowMs + (delayMs > 0 ? delayMs : 0), serial++), std::move (call)); };
    }

    /** Moves the clock on by ms, running what falls due on the way. */
    void advance (int ms)
    {
        const auto until = nowMs + ms;
        while (! waiting.empty() && waiting.begin()->first.first <= until)
        {
            auto next = waiting.begin();
            nowMs = next->first.first;
            auto call = std::move (next->second);
            waiting.erase (next);
            call();
        }
        nowMs = until;
    }

    long long now() const noexcept { return nowMs; }
    size_t numWaiting() const noexcept { return waiting.size(); }

    /** The delays from now of the calls still waiting, soonest first. */
    std::vector<long long> waitingDelays() const
    {
        std::vector<long long> delays;
        for (const auto& entry : waiting)
            delays.push_back (entry.first.first - nowMs);
        return delays;
    }

private:
    long long nowMs = 0;
    long long serial = 0;
    std::map<std::pair<long long, long long>, std::function<void()>> waiting;
};
} // namespace OMBRIX::Testing

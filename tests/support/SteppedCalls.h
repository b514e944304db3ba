/*
    A message-thread timer whose time the test moves: the calls handed to
    AUTO's timing run in time order as the test advances it.
*/
#pragma once

#include "ui/oscillators/AutoMutation.h"

#include <functional>
#include <map>

namespace OMBRIX::Testing
{
struct SteppedCalls
{
    double now = 0.0;
    std::multimap<double, std::function<void()>> due;

    UI::AutoMutation::Timing timing()
    {
        return { [this] (int delayMs, std::function<void()> call)
                 { due.emplace (now + delayMs, std::move (call)); },
                 [this]
                 { return now; } };
    }

    void advance (double ms)
    {
        const auto end = now + ms;
        while (! due.empty() && due.begin()->first <= end)
        {
            now = due.begin()->first;
            auto call = std::move (due.begin()->second);
            due.erase (due.begin());
            call();
        }
        now = end;
    }
};
} // namespace OMBRIX::Testing

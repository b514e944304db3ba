// The process's polling thread for background readers; see SharedTicker.h.
#include "platform/SharedTicker.h"

#include "platform/ProcessShared.h"
#include "platform/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace OMBRIX
{
struct SharedTicker::Registration::Entry
{
    std::function<int()> step;
    // Atomic because getLastWish reads it without the ticker's lock.
    std::atomic<int> lastWish { SharedTicker::NextRun::whenWoken };
};

class SharedTicker::Registration::Ticker : private WorkerThread
{
public:
    Ticker() : WorkerThread ("OMBRIX Ticker") {}

    // The thread uses the lock and the entries, so it has to stop before these members are
    // destroyed.
    ~Ticker() override { stopWorker (kStopTimeoutMs); }

    void add (std::shared_ptr<Entry> entry)
    {
        {
            const std::lock_guard<std::mutex> held (lock);
            entries.push_back (std::move (entry));
        }

        // The entry is listed before the thread starts, so the first round already finds it. When
        // the thread was running, notify cuts its nap short instead.
        if (! isThreadRunning())
            startThread (juce::Thread::Priority::low);

        notify();
    }

    /** Takes the lock that every round holds, so a running step has finished when this returns. */
    void remove (const std::shared_ptr<Entry>& entry)
    {
        const std::lock_guard<std::mutex> held (lock);
        entries.erase (std::remove (entries.begin(), entries.end(), entry), entries.end());
    }

    void wakeUp() noexcept { notify(); }

    bool running() const { return isThreadRunning(); }

private:
    bool performWork() override
    {
        auto nap = SharedTicker::NextRun::whenWoken;

        {
            const std::lock_guard<std::mutex> held (lock);

            for (const auto& entry : entries)
            {
                if (threadShouldExit())
                    return true;

                const auto wish = entry->step();
                entry->lastWish.store (wish, std::memory_order_relaxed);

                // The smallest wish that is not whenWoken wins: -1, 20 and 5 give a nap of 5, and
                // a single 0 keeps it at 0.
                if (wish >= 0 && (nap < 0 || wish < nap))
                    nap = wish;
            }
        }

        if (nap == SharedTicker::NextRun::whenWoken)
            return false;

        // The nap is taken outside the lock, so add and remove need not wait it out. A wish above
        // kWorkerWakeIntervalMs is cut to that, and a nap of 0 goes straight to the next round.
        if (nap > 0)
            wait (juce::jmin (nap, kWorkerWakeIntervalMs));

        return true;
    }

    std::mutex lock;
    std::vector<std::shared_ptr<Entry>> entries;
};

SharedTicker::Registration::Registration (std::function<int()> step)
    : ticker (ProcessShared<Ticker>::acquire()),
      entry (std::make_shared<Entry>())
{
    // The step is set before the entry is added, because the ticker may run it as soon as it is
    // listed.
    entry->step = std::move (step);
    ticker->add (entry);
}

SharedTicker::Registration::~Registration()
{
    // The step is off the list before the members go; releasing the last ticker pointer then
    // destroys the Ticker, which stops the thread.
    ticker->remove (entry);
}

void SharedTicker::Registration::wake() noexcept
{
    ticker->wakeUp();
}

int SharedTicker::Registration::getLastWish() const noexcept
{
    return entry->lastWish.load (std::memory_order_relaxed);
}

bool SharedTicker::Registration::isTickerRunning() const
{
    return ticker->running();
}
} // namespace OMBRIX

/*
    SharedTicker: one thread per process, "OMBRIX Ticker", that runs the
    polling steps of every instance's background readers (the analysers,
    which look for audio the audio thread pushes without waking anyone)
    and watches the deadlines of the network exchanges in flight.

    A thread per reader would sit asleep nearly all the time and a host with
    many instances would carry several per instance; the process keeps one
    instead. Its thread starts with the first Registration and stops (with a
    time-out, cooperatively: it checks for exit between rounds) when the last
    one goes.

    A step does one bounded piece of work and says when it wants to run
    again: at once (more waits), after a short nap (it is active but nothing
    came), or only when woken (idle; it still runs at least every
    kWorkerWakeIntervalMs). The thread runs every step each round and then
    sleeps as long as the most eager one allows.

    A Registration is made and destroyed on the owner's thread; its
    destructor waits for a step that is running, so the step's data may be
    destroyed right after it. Steps run on the ticker's thread and must not
    make or destroy Registrations.
*/
#pragma once

#include <functional>
#include <memory>

namespace OMBRIX
{
class SharedTicker
{
public:
    /** A step's wish for its next run: at once, after napMs, or when woken. */
    struct NextRun
    {
        static constexpr int now = 0;
        static constexpr int whenWoken = -1;
    };

    /** One step on the ticker: runs until destroyed. */
    class Registration
    {
    public:
        /** Adds the step, which returns NextRun::now, a nap in ms or NextRun::whenWoken; starts the
            ticker's thread when it is the first. */
        explicit Registration (std::function<int()> step);

        /** Removes the step, waiting for it when it runs; stops the thread when it was the last. */
        ~Registration();

        /** Makes the ticker run its steps at once; any thread but the audio thread. */
        void wake() noexcept;

        /** What the step asked for on its last run (NextRun::now, a nap in ms or NextRun::whenWoken);
            whenWoken before its first run. Any thread. */
        int getLastWish() const noexcept;

        /** True while the ticker's thread runs. */
        bool isTickerRunning() const;

    private:
        class Ticker;
        struct Entry;

        std::shared_ptr<Ticker> ticker;
        std::shared_ptr<Entry> entry;

        Registration (const Registration&) = delete;
        Registration& operator= (const Registration&) = delete;
    };

    /** Time the thread is given to finish its round and stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 1500;
};
} // namespace OMBRIX

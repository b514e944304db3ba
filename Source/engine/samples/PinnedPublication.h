/*
    PinnedPublication: hands one shared, never-changing asset (a decoded
    sample, a set of prepared renders) from the message thread to the voices
    without a lock on the audio side.

    The writer wraps each asset it publishes in a holder and swaps the
    holder into an atomic pointer. A reader on the audio thread enters the
    reader window (an atomic count), loads the pointer, pins the holder (its
    own atomic count) and leaves the window; it then reads the asset through
    the holder for as long as it keeps the pin. A replaced holder waits in
    one of 16 retirement slots. The writer frees a retired holder only when
    nobody pins it and nobody is inside the window: since the pointer no
    longer leads to it, no reader can reach it afterwards. So the audio
    thread never frees, allocates, locks or waits, and an asset that voices
    still play stays alive and unchanged until the last of them lets go.

    Writers (publish, clear, reclaimRetired, destroy) run on one thread at a
    time, serialised by the writer mutex; acquire, pin and unpin run on any
    thread. Every atomic operation is sequentially consistent, which the
    free-only-when-both-counts-are-zero argument relies on.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace OMBRIX::Sampling
{
template <typename Asset>
class PinnedPublication
{
public:
    /** One published asset and the number of readers that pin it. */
    struct Holder
    {
        explicit Holder (std::shared_ptr<const Asset> s) : source (std::move (s)) {}

        const std::shared_ptr<const Asset> source; ///< never null
        mutable std::atomic<std::int32_t> pins { 0 };
    };

    /** Number of retirement slots. */
    static constexpr int kNumRetirementSlots = 16;

    /** Attempts clear() makes before it gives up. */
    static constexpr int kClearAttempts = 4096;

    PinnedPublication() = default;
    ~PinnedPublication() { destroy(); }

    //==============================================================================
    // Writer side, serialised by the writer mutex

    /** Makes the asset current (null withdraws the current one). False, with nothing changed, when a
        replaced asset would need a retirement slot and all 16 still hold pinned assets. */
    bool publish (std::shared_ptr<const Asset> asset)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        reclaimPass();

        auto slot = retired.end();

        if (owned != nullptr)
        {
            slot = firstEmptySlot();

            if (slot == retired.end())
                return false;
        }

        std::unique_ptr<Holder> fresh;

        if (asset != nullptr)
            fresh = std::make_unique<Holder> (std::move (asset));

        current.exchange (fresh.get());

        if (owned != nullptr)
            *slot = std::move (owned);

        owned = std::move (fresh);
        reclaimPass();
        return true;
    }

    /** Withdraws the current asset and disposes of its holder, yielding while readers are in the window.
        False after kClearAttempts tries; the asset is withdrawn even then, and its holder stays owned. */
    bool clear()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        current.exchange (nullptr);

        if (owned == nullptr)
        {
            reclaimPass();
            return true;
        }

        for (int attempt = 0; attempt < kClearAttempts; ++attempt)
        {
            if (readers.load() != 0)
            {
                std::this_thread::yield();
                continue;
            }

            reclaimPass();

            if (owned == nullptr)
                return true;

            if (owned->pins.load() == 0)
            {
                owned.reset();
                return true;
            }

            if (const auto slot = firstEmptySlot(); slot != retired.end())
            {
                *slot = std::move (owned);
                return true;
            }

            std::this_thread::yield();
        }

        return false;
    }

    /** Frees every retired holder that nobody pins. */
    void reclaimRetired()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        reclaimPass();
    }

    /** Withdraws and frees everything, pinned or not: only where no reader can exist any more. */
    void destroy()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        current.exchange (nullptr);
        owned.reset();

        for (auto& slot : retired)
            slot.reset();
    }

    //==============================================================================
    // Reader side, any thread, lock-free

    /** A copy of the current asset (null when none) that keeps it alive on its own; pins nothing.
        For readers off the audio thread (it copies a shared pointer). */
    std::shared_ptr<const Asset> acquire() const
    {
        readers.fetch_add (1);
        std::shared_ptr<const Asset> copy;

        if (const auto* holder = current.load())
            copy = holder->source;

        readers.fetch_sub (1);
        return copy;
    }

    /** Audio thread: pins and returns the current holder, or null; read its source until unpin(). */
    const Holder* pin() const noexcept
    {
        readers.fetch_add (1);
        const auto* holder = current.load();

        if (holder != nullptr)
            holder->pins.fetch_add (1);

        readers.fetch_sub (1);
        return holder;
    }

    /** Audio thread: releases a pin that pin() returned; null is ignored. */
    static void unpin (const Holder* holder) noexcept
    {
        if (holder != nullptr)
            holder->pins.fetch_sub (1);
    }

    //==============================================================================
    // For tests and diagnostics; writer thread

    /** Retirement slots that hold a holder. */
    int getNumRetired() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        int n = 0;

        for (const auto& slot : retired)
            n += slot != nullptr ? 1 : 0;

        return n;
    }

    /** True while a holder is owned (current, or withdrawn by a clear that could not dispose of it). */
    bool hasOwnedHolder() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return owned != nullptr;
    }

private:
    using Slots = std::array<std::unique_ptr<Holder>, kNumRetirementSlots>;

    typename Slots::iterator firstEmptySlot()
    {
        for (auto it = retired.begin(); it != retired.end(); ++it)
            if (*it == nullptr)
                return it;

        return retired.end();
    }

    // Frees nothing while a reader is between its load of current and its pin.
    void reclaimPass()
    {
        if (readers.load() != 0)
            return;

        for (auto& slot : retired)
            if (slot != nullptr && slot->pins.load() == 0)
                slot.reset();
    }

    std::atomic<const Holder*> current { nullptr };
    mutable std::atomic<std::int32_t> readers { 0 };
    std::unique_ptr<Holder> owned;
    Slots retired;
    mutable std::mutex mutex;

    JUCE_DECLARE_NON_COPYABLE (PinnedPublication)
};
} // namespace OMBRIX::Sampling

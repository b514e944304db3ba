/*
    WavetableFileDecodes: the decodes of file-backed wavetable slots that an
    oscillator chooses before they are decoded (a host's or an automation's
    change of its table parameter). Each runs on the process's shared
    workers, one at a time; the table is installed in the catalogue on the message
    thread when it arrives, and the owner is told so it can hand it to the
    voices. Until then the oscillator keeps playing what it played.

    Threads: requests and results on the message thread; only the decode
    itself, which reads nothing of the catalogue's, on the worker. The
    worker is stopped, cooperatively, before the catalogue goes.
*/
#pragma once

#include "engine/wavetable/WavetableCatalogEntry.h"
#include "platform/AsyncResultChannel.h"
#include "platform/SharedWorkers.h"

#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}
namespace OMBRIX::Processor
{
class WavetableCatalogue;
}

namespace OMBRIX::Processor
{
class WavetableFileDecodes
{
public:
    /** installed runs on the message thread after each decode, whether or not it gave a table. */
    WavetableFileDecodes (OMBRIX::Processor::WavetableCatalogue& catalogue, std::function<void (int slot)> installed);

    /** Drops the results still on their way and stops the worker. */
    ~WavetableFileDecodes();

    /** True when the slot's table is a file not decoded yet: its decode is under way (started now unless it
        already was), and the caller keeps the table it plays. False when the slot can be played at once, or
        never (its file vanished: the catalogue marks it missing), and for a file whose decode here failed,
        which the caller's own load then tries and reports. */
    bool requestDecode (int slot);

    /** True while the slot's decode is under way. */
    bool isDecodePending (int slot) const;

private:
    struct Decoded
    {
        OMBRIX::Wavetable::WavetableCatalogEntry entry;
        std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table;
    };

    void install (const Decoded& decoded);

    OMBRIX::Processor::WavetableCatalogue& catalogue;
    const std::function<void (int slot)> installed;
    std::vector<int> pendingSlots;
    std::vector<OMBRIX::Wavetable::WavetableCatalogEntry> failedFiles; ///< decodes that gave no table
    OMBRIX::AsyncResultChannel<Decoded> results;
    std::unique_ptr<OMBRIX::SharedWorkers> worker; ///< joined with the first decode, one at a time

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableFileDecodes)
};
} // namespace OMBRIX::Processor

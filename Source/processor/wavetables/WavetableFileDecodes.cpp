/*
 * Turns a request for an undecoded slot into a background job and brings its result back to the
 * message thread. A request copies the catalogue entry, notes the slot as pending and queues the
 * decode; the worker posts entry and table through the result channel, whose handler installs the
 * table or records the failure. The pending and failed lists need no lock because only the message
 * thread touches them.
 */
#include "processor/wavetables/WavetableFileDecodes.h"

#include "engine/wavetable/WavetableSet.h"
#include "processor/wavetables/SavedTableIds.h"
#include "processor/wavetables/WavetableCatalogue.h"
#include "platform/MessageThreadDelivery.h"

#include <algorithm>

namespace OMBRIX::Processor
{
using namespace OMBRIX::Wavetable;

WavetableFileDecodes::WavetableFileDecodes (WavetableCatalogue& catalogueToUse, std::function<void (int slot)> installedCallback)
    : catalogue (catalogueToUse),
      installed (std::move (installedCallback)),
      results (OMBRIX::Platform::messageThreadDelivery(), [this] (const Decoded& decoded)
               { install (decoded); })
{
}

WavetableFileDecodes::~WavetableFileDecodes()
{
    // Closed before the worker stops, so that a job finishing during the stop cannot have its
    // result installed into an object being destroyed.
    results.close();

    if (worker != nullptr)
        worker->stop (OMBRIX::SharedWorkers::kDefaultStopTimeoutMs);
}

bool WavetableFileDecodes::requestDecode (int slot)
{
    // If both oscillators choose slot 40, the second request joins the first decode instead of
    // queuing another.
    if (isDecodePending (slot))
        return true;

    WavetableCatalogEntry entry;

    if (! catalogue.findFileToDecode (slot, entry))
        return false;

    // A file that did not decode is not tried again here: the caller's own load reports it.
    for (const auto& failed : failedFiles)
        if (failed.slot == slot && failed.filePath == entry.filePath)
            return false;

    if (worker == nullptr)
        worker = std::make_unique<OMBRIX::SharedWorkers> (1);

    pendingSlots.push_back (slot);
    // The worker reads the file for its content hash too, so that the message thread never has to.
    worker->addJob ([this, entry]
                    {
                        auto table = WavetableCatalogue::decodeTableFile (entry);
                        auto decoded = entry;

                        // Without a table the entry keeps the hash it was copied with.
                        if (table != nullptr)
                            decoded.contentHash = OMBRIX::Catalogue::tableContentHash (entry);

                        results.post ({ decoded, std::move (table) }); });
    return true;
}

bool WavetableFileDecodes::isDecodePending (int slot) const
{
    return std::find (pendingSlots.begin(), pendingSlots.end(), slot) != pendingSlots.end();
}

void WavetableFileDecodes::install (const Decoded& decoded)
{
    // Cleared before the callback runs, so a callback that requests this slot again is not told
    // that the finished decode is still under way.
    pendingSlots.erase (std::remove (pendingSlots.begin(), pendingSlots.end(), decoded.entry.slot), pendingSlots.end());

    if (decoded.table == nullptr)
        failedFiles.push_back (decoded.entry);
    else
        catalogue.installDecodedSlot (decoded.entry, decoded.table);

    if (installed != nullptr)
        installed (decoded.entry.slot);
}
} // namespace OMBRIX::Processor

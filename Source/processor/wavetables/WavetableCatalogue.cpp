#include "processor/wavetables/WavetableCatalogue.h"
#include "engine/OscillatorNumbering.h"

#include "engine/wavetable/BuiltInWavetables.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/BoundedFileRead.h"
#include "processor/wavetables/WavetableCatalogText.h"

#include <algorithm>

using namespace OMBRIX;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using OMBRIX::indexOfSlot;

namespace
{
/** The menu group of factory slot 2..34; a later slot falls into "Spectral / Motion". */
const char* factoryGroup (int slot) noexcept
{
    switch (slot)
    {
        case 2:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 23:
        case 24: return "Classic / Analog";
        case 3:
        case 13:
        case 14:
        case 15: return "Digital / FM";
        case 4:
        case 10:
        case 16:
        case 22: return "Organic / Vocal";
        default: break;
    }

    return slot >= 25 && slot <= 34 ? "Omega Suite" : "Spectral / Motion";
}

WavetableCatalogEntry makeBuiltInEntry (int slot, const WavetableSet& table)
{
    WavetableCatalogEntry entry;
    entry.slot = slot;
    entry.displayName = juce::String::fromUTF8 (table.name.c_str());
    // A factory table not built yet is a placeholder without frames.
    entry.loaded = ! table.frames.empty();

    if (slot == 1)
    {
        entry.stableId = "ombrix.basic.shapes";
        entry.kind = (int) WavetableSourceKind::BuiltIn;
        entry.categoryPath = { "Basic" };
    }
    else
    {
        entry.stableId = "ombrix.factory.procedural.slot_" + juce::String (slot).paddedLeft ('0', 2);
        entry.kind = (int) WavetableSourceKind::FactoryProcedural;
        entry.categoryPath = { "Factory", "Procedural", factoryGroup (slot) };
    }

    return entry;
}

bool namesRegularFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) && OMBRIX::Platform::isRegularFile (juce::File (path));
}
} // namespace

//==============================================================================
WavetableCatalogue::WavetableCatalogue (WavetableSlotTable& slotTable, juce::CriticalSection& oscillatorTableLock,
                                        std::shared_ptr<OMBRIX::Wavetable::BuiltInWavetableLibrary> builtIns)
    : slots (slotTable), tableLock (oscillatorTableLock), builtInLibrary (std::move (builtIns))
{
}

WavetableCatalogue::~WavetableCatalogue() = default;

std::vector<WavetableCatalogEntry>::iterator WavetableCatalogue::findStableId (const juce::String& stableId)
{
    return std::find_if (entries.begin(), entries.end(), [&] (const auto& e)
                         { return e.stableId == stableId; });
}

//==============================================================================
int WavetableCatalogue::registerCatalogWavetable (WavetableCatalogEntry entry)
{
    if (entry.stableId.isEmpty())
        return 0;

    entry.fingerprint = OMBRIX::Catalogue::getFileFingerprint (entry);
    entry.missing = ! namesRegularFile (entry.filePath);
    entry.available = ! entry.missing;
    entry.loaded = false;

    {
        const juce::ScopedLock sl (catalogueLock);

        if (auto existing = findStableId (entry.stableId); existing != entries.end())
        {
            entry.slot = existing->slot;
            entry.serial = existing->serial;

            if (entry.missing)
            {
                // The slot stays with this entry's position, so no other table takes it over.
                const auto formerSlot = existing->slot;
                entry.slot = 0;
                entry.available = false;

                if (entry.serial == 0)
                    entry.serial = takeSerial();

                *existing = entry;

                if (formerSlot >= 1)
                    releaseWavetableSlot (formerSlot);

                return 0;
            }

            if (existing->slot >= 1)
            {
                if (existing->loaded && existing->fingerprint.isNotEmpty() && existing->fingerprint == entry.fingerprint)
                {
                    entry.loaded = true;
                    entry.available = existing->available;
                }
                else
                {
                    releaseWavetableSlot (existing->slot);
                }

                *existing = entry;
                return entry.slot;
            }

            // Found again after it was missing: it registers anew, keeping its serial.
            entries.erase (existing);
            entry.slot = 0;
        }

        if (entry.missing)
        {
            entry.slot = 0;

            if (entry.serial == 0)
                entry.serial = takeSerial();

            entries.push_back (entry);
            return 0;
        }
    }

    int slot = 0;
    {
        const juce::ScopedLock sl (tableLock);
        auto placeholder = std::make_shared<WavetableSet>();
        placeholder->name = entry.displayName.toStdString();
        placeholder->sourcePath = entry.filePath;

        if (slots.appendTable (std::move (placeholder)))
            slot = slots.getNumTables();
    }

    const juce::ScopedLock sl (catalogueLock);

    if (slot == 0)
    {
        entry.missing = true;
        entry.available = false;

        if (entry.serial == 0)
            entry.serial = takeSerial();

        warnings.add ("Wavetable slot capacity reached while registering " + entry.displayName);
        entries.push_back (entry);
        return 0;
    }

    entry.slot = slot;
    entries.push_back (entry);
    releaseWavetableSlot (slot);
    return slot;
}

int WavetableCatalogue::registerCatalogWavetableWithTable (WavetableCatalogEntry entry, std::shared_ptr<WavetableSet> table)
{
    if (table == nullptr)
        return 0;

    entry.fingerprint = OMBRIX::Catalogue::getFileFingerprint (entry);
    entry.loaded = true;
    entry.missing = false;
    entry.available = true;

    // Named before it is shared, so no reader sees the name change.
    table->name = entry.displayName.toStdString();
    table->sourcePath = entry.filePath;

    int slot = 0;
    {
        const juce::ScopedLock sl (catalogueLock);

        for (const auto& e : entries)
        {
            if (e.stableId == entry.stableId && e.slot >= 1)
            {
                slot = e.slot;
                break;
            }
        }
    }

    {
        const juce::ScopedLock sl (tableLock);

        if (slot >= 1)
        {
            if (! slots.replaceTable (indexOfSlot (slot), table))
                return 0;
        }
        else
        {
            if (! slots.appendTable (table))
                return 0;

            slot = slots.getNumTables();
        }
    }

    entry.slot = slot;
    {
        const juce::ScopedLock sl (catalogueLock);

        if (auto existing = findStableId (entry.stableId); existing != entries.end())
        {
            entry.serial = existing->serial;
            *existing = entry;
        }
        else
        {
            entries.push_back (entry);
        }
    }

    publishSlotTable (slot, std::move (table), entry);
    return slot;
}

void WavetableCatalogue::registerFactoryWavetables()
{
    const juce::ScopedLock catalogue (catalogueLock);
    const juce::ScopedLock tables (tableLock);

    entries.erase (std::remove_if (entries.begin(), entries.end(), [] (const auto& e)
                                   { return e.kind == (int) WavetableSourceKind::BuiltIn
                                            || e.kind == (int) WavetableSourceKind::FactoryProcedural; }),
                   entries.end());

    for (int position = 0; position < slots.getNumTables(); ++position)
    {
        const auto table = slots.getTable (position);

        if (table == nullptr)
            continue;

        entries.push_back (makeBuiltInEntry (position + 1, *table));
        publishSlotTable (position + 1, table, entries.back());
    }
}

void WavetableCatalogue::registerBuiltInWavetables()
{
    using OMBRIX::Wavetable::BuiltInWavetableLibrary;

    if (builtInLibrary == nullptr)
        return;

    {
        const juce::ScopedLock sl (tableLock);

        for (int index = 0; index < OMBRIX::kNumBuiltInWavetables; ++index)
        {
            auto table = builtInLibrary->getIfBuilt (index);

            if (table == nullptr)
            {
                table = std::make_shared<WavetableSet>();
                table->name = BuiltInWavetableLibrary::getName (index);
                table->isFactory = BuiltInWavetableLibrary::isFactoryIndex (index);
            }

            slots.appendTable (std::move (table));
        }
    }

    registerFactoryWavetables();
}

bool WavetableCatalogue::loadBuiltInSlot (int slot)
{
    // Built outside both locks: the first build of a table takes a while.
    auto table = builtInLibrary->get (indexOfSlot (slot));

    if (table == nullptr)
        return false;

    {
        const juce::ScopedLock sl (tableLock);

        if (! slots.replaceTable (indexOfSlot (slot), table))
            return false;
    }

    WavetableCatalogEntry updated;
    {
        const juce::ScopedLock sl (catalogueLock);

        for (auto& e : entries)
        {
            if (e.slot == slot)
            {
                e.loaded = true;
                updated = e;
                break;
            }
        }
    }

    publishSlotTable (slot, std::move (table), updated);
    return isCatalogEntryUsable (updated);
}

bool WavetableCatalogue::ensureSlotLoaded (int slot)
{
    const auto entry = getCatalogEntryForSlot (slot);

    if (slot < 1 || entry.slot != slot || entry.missing || ! entry.available)
        return false;

    if (! entry.loaded && entry.kind == (int) WavetableSourceKind::FactoryProcedural && builtInLibrary != nullptr)
        return loadBuiltInSlot (slot);

    if (entry.loaded || entry.filePath.isEmpty())
        return isCatalogEntryUsable (entry);

    // Decoding takes a while, so it runs outside both locks.
    WavetableCatalogEntry toDecode;
    return findFileToDecode (slot, toDecode) && installDecodedSlot (toDecode, decodeTableFile (toDecode));
}

bool WavetableCatalogue::findFileToDecode (int slot, WavetableCatalogEntry& entry)
{
    entry = getCatalogEntryForSlot (slot);

    if (slot < 1 || entry.slot != slot || entry.missing || ! entry.available || entry.loaded || entry.filePath.isEmpty()
        || (entry.kind == (int) WavetableSourceKind::FactoryProcedural && builtInLibrary != nullptr))
        return false;

    if (! namesRegularFile (entry.filePath))
    {
        entry = markEntry (slot, [this] (WavetableCatalogEntry& e)
                           {
                               e.missing = true;
                               e.available = false;
                               e.loaded = false;

                               if (e.serial == 0)
                                   e.serial = takeSerial(); });
        releaseWavetableSlot (slot);
        return false;
    }

    return true;
}

std::shared_ptr<WavetableSet> WavetableCatalogue::decodeTableFile (const WavetableCatalogEntry& entry)
{
    auto table = std::make_shared<WavetableSet>();

    if (! table->loadFromAudioFile (juce::File (entry.filePath)))
        return nullptr;

    table->name = entry.displayName.toStdString();
    table->sourcePath = entry.filePath;
    return table;
}

bool WavetableCatalogue::installDecodedSlot (const WavetableCatalogEntry& entry, std::shared_ptr<WavetableSet> table)
{
    const auto slot = entry.slot;
    const auto current = getCatalogEntryForSlot (slot);

    // The slot moved on while the file was decoded (a rescan, another file): the table is not its own.
    if (slot < 1 || current.slot != slot || current.stableId != entry.stableId || current.filePath != entry.filePath)
        return false;

    if (current.loaded)
        return isCatalogEntryUsable (current);

    if (table == nullptr)
    {
        releaseWavetableSlot (slot);
        return false;
    }

    {
        const juce::ScopedLock sl (tableLock);

        if (! slots.replaceTable (indexOfSlot (slot), table))
            return false;
    }

    const auto fingerprint = OMBRIX::Catalogue::getFileFingerprint (entry);
    const auto updated = markEntry (slot, [&fingerprint, &entry] (WavetableCatalogEntry& e)
                                    {
                                        e.loaded = true;
                                        e.missing = false;
                                        e.available = true;
                                        e.fingerprint = fingerprint;
                                        e.contentHash = entry.contentHash; });
    publishSlotTable (slot, std::move (table), updated);
    return isCatalogEntryUsable (updated);
}

WavetableCatalogEntry WavetableCatalogue::markEntry (int slot, const std::function<void (WavetableCatalogEntry&)>& change)
{
    const juce::ScopedLock sl (catalogueLock);

    for (auto& e : entries)
    {
        if (e.slot == slot)
        {
            change (e);
            return e;
        }
    }

    return {};
}

void WavetableCatalogue::reinstateEntry (WavetableCatalogEntry entry, std::shared_ptr<WavetableSet> table)
{
    {
        const juce::ScopedLock sl (catalogueLock);

        if (entry.missing)
        {
            entry.slot = 0;
            entry.serial = takeSerial();
        }

        entries.push_back (entry);
    }

    if (entry.missing || table == nullptr || entry.slot < 1 || entry.slot > kMaxWavetableSlots)
        return;

    {
        const juce::ScopedLock sl (tableLock);

        if (entry.slot <= slots.getNumTables())
            slots.replaceTable (entry.slot - 1, table);
    }

    publishSlotTable (entry.slot, std::move (table), entry);
}

void WavetableCatalogue::removeEntries (const std::function<bool (const WavetableCatalogEntry&)>& shouldRemove)
{
    const juce::ScopedLock sl (catalogueLock);
    entries.erase (std::remove_if (entries.begin(), entries.end(), shouldRemove), entries.end());
}

//==============================================================================
bool WavetableCatalogue::isCatalogEntryUsable (const WavetableCatalogEntry& entry) noexcept
{
    return entry.slot >= 1 && ! entry.missing && entry.available;
}

void WavetableCatalogue::publishSlotTable (int slot, std::shared_ptr<WavetableSet> table, const WavetableCatalogEntry& entry)
{
    if (slot < 1 || slot > kMaxWavetableSlots)
        return;

    if (slot == 1)
    {
        if (table != nullptr)
            slots.store (0, std::move (table));

        return;
    }

    if (table != nullptr && isCatalogEntryUsable (entry) && entry.loaded)
        slots.store (indexOfSlot (slot), std::move (table));
    else
        releaseWavetableSlot (slot);
}

void WavetableCatalogue::releaseWavetableSlot (int slot)
{
    if (slot >= 1 && slot <= kMaxWavetableSlots)
        slots.release (indexOfSlot (slot));
}

void WavetableCatalogue::refreshSlotTables()
{
    std::vector<WavetableCatalogEntry> copied;
    {
        const juce::ScopedLock sl (catalogueLock);
        copied = entries;
    }

    WavetableSlotTable::TableList tables;
    {
        const juce::ScopedLock sl (tableLock);
        tables = slots.copyTableList();
    }

    for (const auto& entry : copied)
    {
        if (entry.slot < 1 || entry.slot > kMaxWavetableSlots)
            continue;

        auto table = entry.slot <= (int) tables.size() ? tables[(size_t) entry.slot - 1] : nullptr;

        if (entry.slot == 1 && table == nullptr)
            continue;

        publishSlotTable (entry.slot, std::move (table), entry);
    }
}

std::shared_ptr<WavetableSet> WavetableCatalogue::getWavetableForSlotOrBasic (int index) const
{
    if (auto table = getWavetableForSlot (index))
        return table;

    return getWavetableForSlot (0);
}

//==============================================================================
std::vector<WavetableCatalogEntry> WavetableCatalogue::getCatalogEntries() const
{
    std::vector<WavetableCatalogEntry> copied;
    {
        const juce::ScopedLock sl (catalogueLock);
        copied = entries;
    }

    std::stable_sort (copied.begin(), copied.end(), OMBRIX::Catalogue::catalogEntryLess);
    return copied;
}

WavetableCatalogEntry WavetableCatalogue::getCatalogEntryForSlot (int slot) const
{
    if (slot <= 0)
        return {};

    const juce::ScopedLock sl (catalogueLock);

    for (const auto& entry : entries)
        if (entry.slot == slot)
            return entry;

    return {};
}

int WavetableCatalogue::findSlotForStableId (const juce::String& stableId) const
{
    if (stableId.isEmpty())
        return 0;

    const juce::ScopedLock sl (catalogueLock);

    for (const auto& entry : entries)
        if (entry.stableId == stableId && entry.slot >= 1 && ! entry.missing)
            return entry.slot;

    return 0;
}

juce::String WavetableCatalogue::getTableNameForIndex (int index) const
{
    const juce::ScopedLock sl (tableLock);

    if (const auto table = slots.getTable (index))
        return juce::String::fromUTF8 (table->name.c_str());

    return "Unknown";
}

int WavetableCatalogue::getNumEntries() const
{
    const juce::ScopedLock sl (catalogueLock);
    return (int) entries.size();
}

//==============================================================================
juce::StringArray WavetableCatalogue::getWarnings() const
{
    const juce::ScopedLock sl (catalogueLock);
    return warnings;
}

void WavetableCatalogue::addWarning (const juce::String& warning)
{
    const juce::ScopedLock sl (catalogueLock);
    warnings.add (warning);
}

void WavetableCatalogue::clearWarnings()
{
    const juce::ScopedLock sl (catalogueLock);
    warnings.clear();
}

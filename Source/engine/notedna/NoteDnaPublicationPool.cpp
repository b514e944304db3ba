#include "engine/notedna/NoteDnaPublicationPool.h"

NoteDnaPublicationPool::~NoteDnaPublicationPool()
{
    clear();
}

void NoteDnaPublicationPool::clear()
{
    const std::lock_guard<std::mutex> lock (mutex);
    current.store (nullptr);
    currentOwner.reset();

    for (auto& slot : retired)
        slot.reset();
}

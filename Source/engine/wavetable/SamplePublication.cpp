/*
 * Under one lock, clears the published pointer before releasing its owner and the retired slots.
 */
#include "engine/wavetable/SamplePublication.h"

SamplePublication::~SamplePublication()
{
    destroy();
}

void SamplePublication::destroy()
{
    const std::lock_guard<std::mutex> lock (mutex);
    current.store (nullptr);
    currentOwner.reset();

    for (auto& slot : retired)
        slot.reset();
}

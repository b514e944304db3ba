/*
 * Keeps one flag per thread: a scope saves the value it found, sets true and restores it, so it
 * must end on its own thread.
 */
#include "engine/forge/RdnaRealtimeSection.h"

namespace obdna
{
namespace
{
thread_local bool realtimeSectionFlag = false;
} // namespace

bool isRealtimeSection() noexcept
{
    return realtimeSectionFlag;
}

ScopedRealtimeSection::ScopedRealtimeSection() noexcept
    : wasSet (realtimeSectionFlag)
{
    realtimeSectionFlag = true;
}

ScopedRealtimeSection::~ScopedRealtimeSection()
{
    realtimeSectionFlag = wasSet;
}
} // namespace obdna

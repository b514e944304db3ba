#include "engine/forge/ForgeGenerationThread.h"

namespace OMBRIX::Forge
{
ForgeGenerationThread::ForgeGenerationThread()
    : OMBRIX::WorkerThread ("OMBRIX Forge Generator")
{
}

ForgeGenerationThread::~ForgeGenerationThread()
{
    stopWorker (kStopTimeoutMs);
}
} // namespace OMBRIX::Forge

#include "engine/forge/RdnaPreviewService.h"

namespace obfl
{
RdnaPreviewService::RdnaPreviewService()
    : OMBRIX::WorkerThread ("OMBRIX Diver Uror Preview")
{
    startThread();
}

RdnaPreviewService::~RdnaPreviewService()
{
    stopWorker (kStopTimeoutMs);
}

} // namespace obfl

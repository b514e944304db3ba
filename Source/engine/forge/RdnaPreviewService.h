/*
    RdnaPreviewService: renders Diver Uror previews for the Forge page on its
    own thread, "OMBRIX Diver Uror Preview".

    The Forge page creates it on demand and the processor owns it. The thread
    sleeps on its wake-up event until a preview is requested and checks for
    exit at least every 50 ms; the preview voices and their rendering grow
    here.
*/
#pragma once

#include "platform/WorkerThreads.h"

#include <juce_core/juce_core.h>

namespace obfl
{
class RdnaPreviewService : private OMBRIX::WorkerThread
{
public:
    /** Creates the service and starts its preview thread. */
    RdnaPreviewService();
    ~RdnaPreviewService() override;

    /** Time the preview thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 2000;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RdnaPreviewService)
};
} // namespace obfl

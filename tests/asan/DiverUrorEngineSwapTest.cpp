// Diver Uror engines swapped on the message thread while an audio thread
// renders sixteen voices: no voice reads an engine after it has been freed,
// and nothing leaks once the processor is gone.
#include <gtest/gtest.h>

#include "support/DiverUrorSwapStress.h"

TEST (DiverUrorEngineSwap, SwapsWhileSixteenVoicesPlayStaySound)
{
    EXPECT_GT (OMBRIX::Testing::runDiverUrorSwapStress (40, 128), 0);
}

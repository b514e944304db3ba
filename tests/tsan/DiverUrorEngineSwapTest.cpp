// Diver Uror engines swapped on the message thread while an audio thread
// renders sixteen voices: the hand-over of instances, the live values and the
// voices' counters race with nothing.
#include <gtest/gtest.h>

#include "support/DiverUrorSwapStress.h"

TEST (DiverUrorEngineSwap, SwapsWhileSixteenVoicesPlayStaySound)
{
    EXPECT_GT (OMBRIX::Testing::runDiverUrorSwapStress (40, 128), 0);
}

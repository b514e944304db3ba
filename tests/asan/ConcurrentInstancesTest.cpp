// Sixteen instances made on four threads at once, played on those threads
// while the message thread runs their timers, and destroyed in a shuffled
// order, under AddressSanitizer: no leak, no freed memory in use, and what they
// share freed by the last of them.
#include <gtest/gtest.h>

#include "support/ConcurrentInstances.h"

TEST (ConcurrentInstances, SixteenOnFourThreadsLeaveNothingBehind)
{
    OMBRIX::Testing::expectOneBuildOfWhatIsShared (OMBRIX::Testing::runConcurrentInstances (16, 4, 12), 16);
}

// Sixteen instances made on four threads at once, played on those threads
// while the message thread runs their timers, and destroyed in a shuffled
// order, under ThreadSanitizer: no race, and one build of what they share.
#include <gtest/gtest.h>

#include "support/ConcurrentInstances.h"

TEST (ConcurrentInstances, SixteenOnFourThreadsShareOneBuildWithoutARace)
{
    OMBRIX::Testing::expectOneBuildOfWhatIsShared (OMBRIX::Testing::runConcurrentInstances (16, 4, 12), 16);
}

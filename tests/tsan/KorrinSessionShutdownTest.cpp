// The Korrin session stopped in each of its states under ThreadSanitizer:
// within its bound, with one cancel and one lease release, and no race
// between the destructor, the worker and the calls it posted.
#include <gtest/gtest.h>

#include "support/KorrinSessionShutdown.h"

TEST (KorrinSessionShutdown, EveryStateStopsInTimeWithoutARace)
{
    OMBRIX::Testing::expectKorrinSessionStopsInEveryState();
}

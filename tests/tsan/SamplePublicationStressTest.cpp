// A million pins against a hundred thousand publishes under the sanitizer.
#include "support/SamplePublicationStress.h"

TEST (SamplePublicationStress, PinsAgainstPublishesNeverFreeAPinnedSample)
{
    OMBRIX::Testing::runSamplePublicationStress (1000000, 100000);
}

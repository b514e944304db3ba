// The test main: every test runs with JUCE initialised and a message manager
// on the main thread, as the plug-in and the standalone program have, and
// with its user folders in a temporary place.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/TestEnvironment.h"

int main (int argc, char** argv)
{
    OMBRIX::Testing::installTemporaryUserFolders();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    OMBRIX::Testing::temporaryUserRoot().deleteRecursively();
    return result;
}

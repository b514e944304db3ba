// The labels of the Community action codes, the installer states they
// stand for, and the byte sizes of the details pane.
#include "services/online/CommunityActionState.h"

#include "services/online/CommunityPresetInstaller.h"

#include <gtest/gtest.h>

using namespace ombrix::online;

TEST (CommunityActionState, CodesInstallStatesAndSizesReadAsTheDetailsPaneShowsThem)
{
    EXPECT_EQ (communityActionStateText (1), "Already included locally");
    EXPECT_EQ (communityActionStateText (16), "Package unavailable");
    // Gaps inside the range, 11 and 12, fall back to the same label as numbers outside it.
    for (const auto unknown : { -1, 11, 12, 99 })
        EXPECT_EQ (communityActionStateText (unknown), "Browse only") << unknown;

    EXPECT_EQ (actionStateForInstallState (installCancelled), 10) << "a cancelled install failed; it is not browse only";
    EXPECT_EQ (actionStateForInstallState (installUnsupportedClient), 13);
    EXPECT_EQ (actionStateForInstallState (installIdle), 0);
    // A state without an action of its own gives 0.
    EXPECT_EQ (actionStateForInstallState (6), 0);

    // The unit is chosen from the raw byte count, before rounding: 1048575 is below 1048576, so it
    // stays in KB, and 1048575 / 1024 = 1023.999 is shown as 1024.0. Zero and negative sizes give
    // no text.
    const std::pair<juce::int64, const char*> sizes[] = {
        { -1, "" },
        { 0, "" },
        { 1, "1 bytes" },
        { 1023, "1023 bytes" },
        { 1024, "1.0 KB" },
        { 1536, "1.5 KB" },
        { 1048575, "1024.0 KB" },
        { 1048576, "1.0 MB" },
        { 52428800, "50.0 MB" },
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ (formatCommunityByteSize (bytes), text) << bytes;
}

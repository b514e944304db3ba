// The Korrin session is idle until used, and takes its feedback ledger from
// OMBRIX_KORRIN_FEEDBACK_LEDGER only when that names an absolute path.
#include <gtest/gtest.h>

#include "services/korrin/KorrinSession.h"
#include "support/TestEnvironment.h"

#include <cstdlib>

namespace
{
juce::File ledgerWith (const char* environmentValue)
{
    if (environmentValue == nullptr)
        unsetenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER");
    else
        setenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER", environmentValue, 1);

    const auto root = OMBRIX::Testing::temporaryUserRoot();
    ombrix::korrin::KorrinSession session ({}, root.getChildFile ("KORRIN"), root.getChildFile ("default_ledger.json"), {});
    unsetenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER");
    return session.getFeedbackLedgerFile();
}
} // namespace

TEST (KorrinSession, FeedbackLedgerFollowsAnAbsoluteEnvironmentPathOnly)
{
    const auto defaultLedger = OMBRIX::Testing::temporaryUserRoot().getChildFile ("default_ledger.json");

    EXPECT_EQ (ledgerWith (nullptr), defaultLedger);
    EXPECT_EQ (ledgerWith (""), defaultLedger);
    EXPECT_EQ (ledgerWith ("relative/ledger.json"), defaultLedger);
    EXPECT_EQ (ledgerWith ("/tmp/ombrix-ledger.json"), juce::File ("/tmp/ombrix-ledger.json"));
}

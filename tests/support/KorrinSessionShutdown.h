/*
    Shared by the plain test binary and the ThreadSanitizer one: a Korrin
    session built for tests, and the check that it stops within its bound in
    every state (a lease held, a job running, a health check hanging, a
    launcher that never ends) with one cancel and one lease release, leaving
    no thread behind.
*/
#pragma once

#include "services/korrin/KorrinSession.h"

#include "support/ScopedTestFolder.h"

#include <memory>

namespace OMBRIX::Testing
{
/** A session with no host hooks, its results and ledger in the folder, at the address (empty: none). */
std::unique_ptr<ombrix::korrin::KorrinSession> makeTestKorrinSession (const ScopedTestFolder& folder,
                                                                      const juce::String& url,
                                                                      ombrix::korrin::KorrinClock clock = ombrix::korrin::korrinSteadyNowMs);

/** Destroys the session and returns how long that took, in milliseconds. */
double destroyTimedMs (std::unique_ptr<ombrix::korrin::KorrinSession>& session);

/** The session threads running in this process. */
int runningKorrinThreads();

/** Runs the shutdown table with GoogleTest expectations. */
void expectKorrinSessionStopsInEveryState();
} // namespace OMBRIX::Testing

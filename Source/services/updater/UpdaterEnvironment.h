/*
    The updater's outside world: the transport its requests go through, the
    clocks, the running system's version, its folders and random tokens.
    The coordinator and its workers reach nothing else, so a test can put a
    transport of its own or a fixed clock in place of any of them.

    The transport sends one GET at a time through the platform's request
    helper, which follows no redirect (a 3xx comes back with its Location
    for the caller to check and follow), bounds the whole exchange by a
    deadline and every silence by a stall limit, and caps the body. The
    transport also keeps the exchanges in flight, so that releasing the last
    client cancels them at once from any thread; a cancelled exchange
    returns within about a second and nothing is killed.
*/
#pragma once

#include "platform/HttpExchange.h"
#include "services/updater/UpdaterConfig.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tolvaran::updater
{
class IUpdaterTransport
{
public:
    virtual ~IUpdaterTransport() = default;

    /** One exchange on the calling worker thread; it ends cancelled when cancelRequested is set before it starts
        or cancelAll() comes while it runs. */
    virtual OMBRIX::Platform::HttpReply request (const OMBRIX::Platform::HttpRequest& request,
                                                 const std::atomic<bool>& cancelRequested) = 0;

    /** Cancels every exchange in flight; any thread, returns at once. */
    virtual void cancelAll() = 0;
};

/** The transport on the platform's request helper. */
std::shared_ptr<IUpdaterTransport> makeHttpExchangeTransport();

/** The time limits of the two transfers, in ms. */
struct TransferLimits
{
    int channelBudgetMs = 10000;
    int channelConnectMs = 5000;
    int downloadBudgetMs = 7200000;
    int downloadStallMs = 30000;
};

struct UpdaterEnvironment
{
    std::shared_ptr<IUpdaterTransport> transport;
    std::function<std::int64_t()> wallClockSeconds;         ///< Unix time in whole seconds
    std::function<double()> monotonicMillis;                ///< a monotonic clock in ms
    std::function<std::optional<OsVersion>()> osVersion;    ///< the C library's version on Linux
    std::function<juce::File()> downloadsFolder;            ///< where packages are saved
    std::function<juce::File()> stateFolder;                ///< where the state file lives
    std::function<juce::String()> randomToken;              ///< 32 lower-case hexadecimal digits
    std::function<bool (const juce::File&)> revealInFolder; ///< shows a saved package in the file browser
    TransferLimits limits;
};

/** One request of a transfer that began at startMs and may take budgetMs in all: refused with 14 when cancelled
    and 2 when the budget is spent, sent otherwise with the rest of the budget as its deadline and at most
    stallCapMs of silence. Returns 0 with the reply, or the error: 14 for a cancelled exchange, 2 for one that
    timed out or returned past the budget. */
int requestWithinBudget (const UpdaterEnvironment& environment, const std::atomic<bool>& cancelRequested,
                         OMBRIX::Platform::HttpRequest request, double startMs, int budgetMs, int stallCapMs,
                         OMBRIX::Platform::HttpReply& reply);

/** The running system's version: the GNU C library's ("2.36" reads as 2.36.0); empty when it cannot be read. */
std::optional<OsVersion> readGlibcVersion();

/** The environment of the running product. */
UpdaterEnvironment makeDefaultUpdaterEnvironment();
} // namespace tolvaran::updater

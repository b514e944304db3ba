/*
 * Turns a submission result into the title, text and success flag of the answer box.
 */
#include "ui/presetbrowser/ShareResultText.h"

namespace ombrix
{
ShareResultBox shareResultBox (const online::ObxShareSubmissionClient::Result& result)
{
    ShareResultBox box;
    box.success = result.ok;
    // Failure is tested first, so the status matters only on success; an unlisted or empty status
    // reads "Share Submitted".
    box.title = ! result.ok                         ? "Share Not Submitted"
                : result.status == "published"      ? "Share Published"
                : result.status == "pending_review" ? "Share Pending Review"
                                                    : "Share Submitted";
    box.message = result.message.isNotEmpty() ? result.message : online::shareSubmissionErrorMessage (result.code, result.serverMessage);
    if (result.ok)
    {
        // The slug is optional, but the refresh reminder follows every success.
        if (result.presetSlug.isNotEmpty())
            box.message << "\n\nPreset: " << result.presetSlug;
        box.message << "\n\nRefresh the Online Library to pull the latest Community catalog state.";
    }
    return box;
}
} // namespace ombrix

/*
 * Posts one feedback signal to the engine and turns the reply into an outcome to show.
 */
#include "services/korrin/KorrinFeedbackSending.h"

#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinProtocol.h"

namespace ombrix::korrin
{
KorrinFeedbackOutcome sendKorrinFeedback (KorrinEngineHttpClient& http, const juce::String& artifactId,
                                          const juce::String& signal, const juce::String& decision, int rating)
{
    KorrinFeedbackOutcome outcome;
    outcome.artifactId = artifactId;
    outcome.signal = signal;
    outcome.rating = rating;

    // Without an address or with an unfit id no request is made, and the untouched default reply
    // runs through the same steps below.
    KorrinHttpReply reply;
    if (http.getBaseUrl().isNotEmpty() && isSafeKorrinId (artifactId))
        reply = http.postJson ("/v1/artifacts/" + artifactId + "/feedback",
                               writeFeedbackJson (decision, "ombrix:" + signal, rating), kKorrinFeedbackTimeoutMs);

    // The body is parsed just for a 409, where its code tells a retained artifact from another
    // conflict.
    const auto code = reply.status == 409 ? parseErrorBody (reply.body).code : juce::String();
    outcome.sent = reply.status >= 200 && reply.status <= 299;
    outcome.retained = reply.status == 409 && code == "ARTIFACT_RETAINED";
    outcome.message = korrinFeedbackMessage (reply.status, code);
    return outcome;
}
} // namespace ombrix::korrin

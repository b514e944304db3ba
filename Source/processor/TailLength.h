/*
    The processor's tail length: how long the delay and reverb keep sounding
    after the input stops, from the latest engine settings. The host reads it
    on any thread, so it only reads plain values.
*/
#pragma once

namespace OMBRIX
{
struct EngineSettings;
}

namespace OMBRIX
{
/** Tail of the active delays and reverbs in seconds: 0, 15, 20 or 30. */
double computeTailLengthSeconds (const OMBRIX::EngineSettings& settings) noexcept;
} // namespace OMBRIX

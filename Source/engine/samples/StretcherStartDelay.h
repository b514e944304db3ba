/*
    The output delay of a Rubber Band real-time stretcher, measured rather
    than taken from the library's own figure. After the preferred start pad
    the library's getStartDelay() is trusted by its documentation, but its
    finer engine misreports it whenever the pitch moves: an octave down it
    drops a thousand frames too many, so a render starts early and loses its
    attack; upward shifts come out a few milliseconds early too.

    The engine also places a transient on its own hop grid, so the delay
    that holds for one input frame is off by up to a hop for another. The
    measurement therefore puts its click where the sound to be aligned
    begins: the start of the render then lines up with the start of its
    input exactly, and later transients keep the library's own spread.
*/
#pragma once

#include <cstdint>
#include <memory>

namespace RubberBand
{
class RubberBandStretcher;
}

namespace OMBRIX::Sampling
{
/** How to build the stretcher whose delay is measured: the same figures as the one that renders. */
struct StretcherSetup
{
    int sampleRate = 44100;
    int options = 0; ///< the library's option flags
    double pitchScale = 1.0;
    double timeRatio = 1.0; ///< output frames per input frame
    int maxProcessFrames = 2048;
};

/** Output frames, after the preferred start pad, that come before the place of input frame `frame` in a
    stretcher set up so: trimming that many aligns input frame `frame` (and, at the ratio, all of the
    input near it) with its place in the output. Negative when the library puts the frame early even
    untrimmed (its finer engine does so at high shifts with its short window): that much silence then
    goes first. Falls back to the library's own figure when the measurement finds nothing. */
std::int64_t measureStartDelay (const StretcherSetup& setup, std::int64_t frame);

/** The library's stretcher of a setup for the given channels, ready for its start pad. The renderer and
    the measurement build theirs alike, so that both run the same stream. */
std::unique_ptr<RubberBand::RubberBandStretcher> makeStretcher (const StretcherSetup& setup, int channels);
} // namespace OMBRIX::Sampling

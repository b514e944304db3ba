/*
    The last guard of a render: every NaN or infinite sample becomes 0, so
    that no stage hands one on. It runs four samples at a time, because
    x - x is 0 exactly when x is finite: the mask that test gives keeps a
    finite sample's bits as they are, -0 included, and clears the rest.
*/
#pragma once

namespace OMBRIX::DSP
{
/** Replaces every NaN or infinite one of the n samples by 0 and leaves the others' bits as they are. */
void zeroNonFinite (float* samples, int n) noexcept;
} // namespace OMBRIX::DSP

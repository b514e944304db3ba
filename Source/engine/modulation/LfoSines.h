// The sine of the LFOs' block render, eight cycles at a time where the
// processor has AVX2: the same operations per lane as the four-lane form in
// GlobalLfo.cpp, so both give the same values bit for bit.
#pragma once

namespace OMBRIX::Modulation
{
/** Replaces values[0 .. n) by sin (2 pi value), taken to 0.5 sin + 0.5 when unipolar, for the
    largest n <= count that is a multiple of eight, and returns n. Only on a processor with AVX2. */
int sinesOfCyclesAvx2 (float* values, int count, bool unipolar) noexcept;
} // namespace OMBRIX::Modulation

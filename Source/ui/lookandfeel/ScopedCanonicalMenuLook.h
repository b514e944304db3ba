/*
    ScopedCanonicalMenuLook: a counted installation of the canonical menu look
    as JUCE's default look-and-feel. The first holder makes it the default,
    clears JUCE's typeface cache (faces resolved before it may be DejaVu
    stand-ins) and sets the fallback font to "DejaVu Sans"; the last holder to
    go resets the default to none and the process-wide menu look to its
    first theme, so no editor leaves a look installed, or a theme set, that
    outlives it. Every editor and every GUI test holds one. Message thread.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI
{
class ScopedCanonicalMenuLook
{
public:
    ScopedCanonicalMenuLook();
    ~ScopedCanonicalMenuLook();

    /** Holders alive now. */
    static int getNumHolders() noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE (ScopedCanonicalMenuLook)
};
} // namespace OMBRIX::UI

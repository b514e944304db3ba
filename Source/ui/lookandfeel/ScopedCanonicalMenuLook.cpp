/*
 * Counts live holders so that overlapping instances share one installation of the menu look: only
 * the steps from 0 to 1 and back from 1 to 0 touch JUCE's global state.
 */
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"

#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"

namespace OMBRIX::UI
{
namespace
{
int& holders() noexcept
{
    // Changed only under the message-manager lock that constructor and destructor assert. With two
    // holders, destroying one takes it from 2 to 1 and the look stays installed.
    static int count = 0;
    return count;
}
} // namespace

ScopedCanonicalMenuLook::ScopedCanonicalMenuLook()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    if (holders()++ == 0)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&CanonicalMenuLookAndFeel::instance());
        juce::Font::setFallbackFontName ("DejaVu Sans");
        juce::Typeface::clearTypefaceCache();
    }
}

ScopedCanonicalMenuLook::~ScopedCanonicalMenuLook()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    if (--holders() == 0)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        CanonicalMenuLookAndFeel::instance().applyDefaultTheme();
        juce::Typeface::clearTypefaceCache();
    }
}

int ScopedCanonicalMenuLook::getNumHolders() noexcept
{
    return holders();
}
} // namespace OMBRIX::UI

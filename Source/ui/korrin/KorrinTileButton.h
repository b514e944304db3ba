/*
    KorrinTileButton: the chamfered tile of the Korrin dock's actions and of
    its make switch. Its text is drawn in upper case; a lit tile is drawn in
    its selected look. Clicking never toggles it: the owner sets lit. It
    takes no keyboard focus. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::korrin
{
class KorrinTileButton : public juce::Button
{
public:
    explicit KorrinTileButton (const juce::String& text);

    /** Drawn in the selected look; the owner repaints after a change. */
    bool lit = false;

    /** The font height for a tile of that height: 0.44 of it, within 9.5..11.5. */
    static float fontHeightFor (int tileHeight) noexcept;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinTileButton)
};
} // namespace ombrix::korrin

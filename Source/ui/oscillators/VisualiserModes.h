/*
    The oscillator panels' visualiser modes (the shared VISUALIZATION_MODE
    value: 0 Classic, 1 Advanced HUD, 2 Clockwork, 3 Orrery or Atlas WT,
    4 Alien Compass, 5 Hyper Core), their button texts, the mode menu and
    the mode button, which remembers the modifier keys of its press.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
namespace VisualiserMenuId
{
enum : int
{
    classic = 10,
    advancedHud = 11,
    clockwork = 12,
    orrery = 13,
    alienCompass = 14,
    hyperCore = 15,
    atlas = 16,
    /** Alt+click's camera switch, as an item: window managers often keep Alt+click for themselves. */
    trueIsometricCamera = 17
};
}

/** "CL", "AD", "CK", "OR"/"AT" (by the atlas), "AL", "HY"; "TR" while the Diver Uror terrain shows;
    any other mode reads as "CL". */
juce::String visualiserModeButtonText (int mode, bool atlasOn, bool terrainShown);

/** The tooltip name of a mode ("Classic" ... "Hyper Core"). */
juce::String visualiserModeName (int mode, bool atlasOn);

/** The mode menu: "Atlas WT" is greyed, with " (WT / Forge only)", when the engine has no atlas. */
juce::PopupMenu buildVisualiserMenu (int mode, bool atlasOn, bool atlasAllowed, int cameraOverride);

class VisualiserModeButton : public juce::ToggleButton
{
public:
    VisualiserModeButton() = default;

    /** The modifiers of the last press, cleared by the reading. */
    bool takeShiftAtPress() noexcept { return std::exchange (shiftAtPress, false); }
    bool takeAltAtPress() noexcept { return std::exchange (altAtPress, false); }

    void mouseDown (const juce::MouseEvent&) override;

private:
    bool shiftAtPress = false, altAtPress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualiserModeButton)
};
} // namespace OMBRIX::UI

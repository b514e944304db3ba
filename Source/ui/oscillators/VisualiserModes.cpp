/*
 * Turns the visualiser mode number and the atlas flag into button texts, names and a ticked menu,
 * and records the modifier keys of a press for a later reader. Mode 3 stands for two views, which
 * the atlas flag tells apart.
 */
#include "ui/oscillators/VisualiserModes.h"

namespace OMBRIX::UI
{
juce::String visualiserModeButtonText (int mode, bool atlasOn, bool terrainShown)
{
    // Terrain overrides the mode, whatever its number.
    if (terrainShown)
        return "TR";
    switch (mode)
    {
        case 1: return "AD";
        case 2: return "CK";
        case 3: return atlasOn ? "AT" : "OR";
        case 4: return "AL";
        case 5: return "HY";
        default: return "CL";
    }
}

juce::String visualiserModeName (int mode, bool atlasOn)
{
    switch (mode)
    {
        case 1: return "Advanced HUD";
        case 2: return "Clockwork";
        case 3: return atlasOn ? "Atlas WT" : "Orrery";
        case 4: return "Alien Compass";
        case 5: return "Hyper Core";
        default: return "Classic";
    }
}

juce::PopupMenu buildVisualiserMenu (int mode, bool atlasOn, bool atlasAllowed, int cameraOverride)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("VISUALIZER");
    menu.addItem (VisualiserMenuId::classic, "Classic Mandala", true, mode == 0);
    menu.addItem (VisualiserMenuId::advancedHud, "Advanced HUD", true, mode == 1);
    menu.addItem (VisualiserMenuId::clockwork, "Clockwork Viz", true, mode == 2);
    menu.addItem (VisualiserMenuId::orrery, "Orrery Viz", true, mode == 3 && ! atlasOn);
    // Shares mode 3 with the item above; opposite atlas tests keep both from being ticked at once.
    menu.addItem (VisualiserMenuId::atlas, atlasAllowed ? "Atlas WT" : "Atlas WT (WT / Forge only)", atlasAllowed, mode == 3 && atlasOn);
    menu.addItem (VisualiserMenuId::alienCompass, "Alien Compass", true, mode == 4);
    menu.addItem (VisualiserMenuId::hyperCore, "Hyper Core", true, mode == 5);
    menu.addSeparator();
    // Stays enabled while the atlas is on, even if it is not allowed.
    menu.addItem (VisualiserMenuId::trueIsometricCamera, "Atlas Camera: True Isometric", atlasAllowed || atlasOn, cameraOverride == 1);
    return menu;
}

void VisualiserModeButton::mouseDown (const juce::MouseEvent& e)
{
    // Saved before the base call, because a button set to trigger on mouse down runs its click
    // handlers inside it.
    shiftAtPress = e.mods.isShiftDown();
    altAtPress = e.mods.isAltDown();
    juce::ToggleButton::mouseDown (e);
}
} // namespace OMBRIX::UI

/*
    XY_PadComponent: the Forge page's two-dimensional pad. The user drags a
    puck, a live MandalaVisualizer, over a field whose four corners carry
    colours; the pad reports a position (x, y) in 0..1, (0, 0) top-left,
    and colours the puck with the blend of the corners under it and that
    colour's complement. A Ctrl- or middle-click fires its own action with a
    short orange flash and leaves the puck where it is.

    Message thread only; its timer runs only while a flash fades.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/MandalaVisualizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace OMBRIX::UI
{
class XY_PadComponent : public juce::Component, private juce::Timer
{
public:
    /** The puck animates on the editor's activity clock. */
    explicit XY_PadComponent (ActivityClock& clock);
    /** The puck animates on a clock of its own that never rests, for an owner without an editor. */
    XY_PadComponent();
    ~XY_PadComponent() override;

    /** After every position update from the mouse, also when the value did not change. */
    std::function<void()> onPositionChanged;
    /** A Ctrl- or middle-button press, with its modifier keys. */
    std::function<void (const juce::ModifierKeys&)> onModifierClick;
    /** Release after a drag that moved the position. */
    std::function<void()> onDragEnd;

    /** Top-left, top-right, bottom-left, bottom-right; the pad itself is not repainted. */
    void setCornerColours (juce::Colour topLeft, juce::Colour topRight, juce::Colour bottomLeft, juce::Colour bottomRight);
    /** Restores a stored position (clamped); no callback fires. */
    void setPosition (float x, float y);
    float getPositionX() const noexcept { return positionX; }
    float getPositionY() const noexcept { return positionY; }

    void applyPalette (const SkinPalette& skin, const ForgePagePalette& forge);
    void updatePuckColours();

    MandalaVisualizer& getPuck() noexcept { return *puck; }
    float getFlashLevel() const noexcept { return flashLevel; }
    bool isFlashing() const noexcept { return isTimerRunning(); }
    /** One 16 ms flash step; the timer calls it. */
    void timerCallback() override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void colourChanged() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;

private:
    explicit XY_PadComponent (std::unique_ptr<MandalaVisualizer> puck);

    static bool isSpecial (const juce::ModifierKeys& mods) noexcept { return mods.isCommandDown() || mods.isMiddleButtonDown(); }
    bool setPositionFromPoint (juce::Point<int> point);
    void updateCursor (const juce::ModifierKeys& mods);
    void setCursorIfDifferent (const juce::MouseCursor& cursor);
    /** Opaque while the field it paints is. */
    void updateOpacity();

    std::unique_ptr<MandalaVisualizer> puck;
    SurfaceColours surfaceColours;
    GraphColours graphColours;
    juce::Colour accentColour { 0xffff8c00 };
    bool skinThemed = false;
    float positionX = 0.5f, positionY = 0.5f;
    std::array<juce::Colour, 4> cornerColours { juce::Colour (0xff808080), juce::Colour (0xff808080), juce::Colour (0xff808080),
                                                juce::Colour (0xff808080) };
    float flashLevel = 0.0f;
    bool dragging = false;
    bool movedDuringDrag = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XY_PadComponent)
};
} // namespace OMBRIX::UI

/*
    Where everything of the performance page's chrome sits, recomputed from
    the page's size on every use: the painters draw these rectangles and the
    input code hit-tests the same ones, so a control is clicked where it is
    drawn. Control codes name the page's buttons, switches and settings
    segments; 0 is none. Pure functions.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI::Performance
{
using Rect = juce::Rectangle<float>;

/** The page's control codes. */
enum ControlCode
{
    noControl = 0,
    previousPreset = 1,
    nextPreset = 2,
    starBadge = 3,
    browse = 4,
    genesis = 5,
    openSettings = 6,
    exitPage = 7,
    surfaceSwitch = 9,
    orbitSwitch = 10,
    qualityLow = 11,    ///< 11..14: LOW, STD, HIGH, ULTRA
    brightnessDim = 15, ///< 15..17: DIM, NORMAL, BRIGHT
    bloomSwitch = 18,
    bloomLess = 19, ///< 19..21: LESS, NORMAL, MORE
    inspectorSwitch = 22,
    debugSwitch = 23,
    regenerate = 24,
    startupOverview = 25,
    startupFree = 26,
    autoOrbitSwitch = 27,
    stageOverview = 28, ///< 28..32: OVR, REG, DET, INS, FREE
    regionChip = 33,
    settingsPanelBody = 34
};

/** The preset strip's width, clamp(0.46 W, 560, 720), and its card. */
float presetStripWidth (float width) noexcept;
Rect presetStripCard (float width) noexcept;

/** The rectangle of a preset-strip or top-bar control (codes 1..7); empty for other codes. */
Rect topControlBounds (int code, float width) noexcept;

/** The camera stage card's switches (9, 10) and stage buttons (28..32); empty for other codes. */
Rect stageControlBounds (int code, float width) noexcept;

/** The camera stage card; empty below 520 x 320. */
Rect stageCard (float width, float height) noexcept;

/** The region chip; empty below 220 x 180. */
Rect regionChipBounds (float width, float height) noexcept;

/** The genome map card (16 high collapsed, 66 open) and its collapse toggle; empty below 360 x 240. */
Rect genomeMapBounds (float width, float height, bool collapsed) noexcept;
Rect genomeMapToggle (const Rect& map) noexcept;

/** The header card. */
Rect headerCard() noexcept;

/** The macro rings' size R = clamp(0.118 H, 92, 120) and lane i's centre (0..3 left, 4..7 right). */
float macroRingSize (float height) noexcept;
juce::Point<float> macroRingCentre (int lane, float width, float height) noexcept;

/** The lane whose ring the point is within max(0.64 R, 56) of, the first such; -1 for none. */
int macroLaneAt (juce::Point<float> point, float width, float height) noexcept;

/** The function inspector. */
Rect inspectorBounds (float width) noexcept;

/** The settings overlay, its rows 0..11 (empty for any other row) and the code of a point inside it:
    the segment, switch or button hit, else settingsPanelBody; noControl outside the overlay. Rows 8..11,
    the DEVELOPER section, belong to the overlay only with developerRows (the developer build's): without
    them it ends below row 7 and they hit nothing. */
Rect settingsPanel (float width, bool developerRows) noexcept;
Rect settingsRowBounds (int row, float width) noexcept;
int settingsCodeAt (juce::Point<float> point, float width, bool developerRows) noexcept;

/** The first settings row of the DEVELOPER section (its heading). */
inline constexpr int kFirstDeveloperSettingsRow = 8;

/** The segment k of n in a settings row, the switch of a row and the REGENERATE button. */
Rect settingsSegment (const Rect& row, int k, int n) noexcept;
Rect settingsSwitch (const Rect& row) noexcept;
Rect settingsButton (const Rect& row) noexcept;

/** The two frames of the software backdrop. */
Rect backdropOuterFrame (float width, float height) noexcept;
Rect backdropInnerFrame (float width, float height) noexcept;
} // namespace OMBRIX::UI::Performance

/*
    The editor's layout arithmetic, kept apart from the components so it can
    be checked by itself: the logical sizes and the scaled window size, the
    derived widths of one layout pass, the logical area of a scaled editor,
    the monitor fit, the clamping of floating panels, and the default
    places of the Zovodev panels and the Korrin overlay. All sizes are in
    the editor's logical pixels unless a name says screen.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI::EditorLayout
{
constexpr int kClosedWidth = 1170;     ///< logical width with the macro column closed
constexpr int kOpenWidth = 1340;       ///< logical width with the macro column open
constexpr int kHeight = 832;           ///< logical height
constexpr int kMacroColumnWidth = 170; ///< what the open column adds
constexpr float kMinScale = 0.5f;
constexpr float kMaxScale = 2.0f;

/** 1340 when the macro column is open, else 1170. */
int logicalWidth (bool macroPanelOpen) noexcept;

/** A logical length times the scale, taken to the nearest integer (ties to even). */
int scaledLength (int logical, float scale) noexcept;

/** The widths one layout pass derives from the macro column's progress (0 closed .. 1 open). */
struct Metrics
{
    int m = 0;            ///< the column's share of its 170 px, truncated
    int width = 0;        ///< W, the logical content width
    int leftWidth = 0;    ///< the page column
    int reactorWidth = 0; ///< the master strip's column
    int macroWidth = 0;   ///< the macro column
    int pageWidth = 0;
    juce::Rectangle<int> pageArea; ///< where the pages go: 670 high with a keyboard, else 782
};

Metrics computeMetrics (float macroAnimProgress, bool hasKeyboard) noexcept;

/** The editor's local bounds divided by the scale, each edge to the nearest integer (a scale of 0 or
    less counts as 1). */
juce::Rectangle<int> logicalArea (juce::Rectangle<int> editorBounds, float scale) noexcept;

/** The largest scale in steps of 0.01 at which the window fits the user area less 80 px each way,
    clamped to 0.5..2. */
float fitScaleToArea (juce::Rectangle<int> userArea, bool macroPanelOpen) noexcept;

/** Keeps a floating rectangle inside a container with 8 px free, or at least 40 px reachable when
    it is wider or taller than the container allows; empty inputs come back unchanged. */
juce::Rectangle<int> constrainFloatingBounds (juce::Rectangle<int> r, juce::Rectangle<int> container) noexcept;

/** The preset browser's card in the full area: 40 px in from every side, ending 10 px above the
    keyboard's top when there is one (keyboardTop below 0: none). */
juce::Rectangle<int> browserCardArea (juce::Rectangle<int> full, int keyboardTop) noexcept;

/** Where the Korrin overlay opens in the logical area: its current bounds once moved (and sized),
    else 560 x 372 at 120 px from the top, 40 px right of centre; then clamped as a floating panel. */
juce::Rectangle<int> korrinOverlayBounds (juce::Rectangle<int> area, juce::Rectangle<int> current, bool moved) noexcept;

/** What the Zovodev panel in use shows, for its preferred size and default place. */
struct GenesisPanelState
{
    bool compact = false; ///< the compact pane is the one in use
    bool technicalDetailsShown = false;
    bool noticeShown = false;             ///< compact: the welcome notice card
    bool participationEnabled = false;    ///< full panel: sharing is on (a notice, not a lock)
    bool welcomeSeen = false;             ///< full panel
    bool feedbackPopoverOpen = false;     ///< full panel
    bool feedbackSentimentChosen = false; ///< full panel: the open popover shows its tags
};

juce::Point<int> preferredGenesisSize (const GenesisPanelState& panel) noexcept;

/** The default place of the panel in content coordinates, in the logical area A. */
juce::Rectangle<int> defaultGenesisBoundsInContent (juce::Rectangle<int> area, const GenesisPanelState& panel,
                                                    bool performanceMode) noexcept;

/** The default place on the screen beside the editor's screen bounds at the given scale; the
    content default when those bounds are empty. */
juce::Rectangle<int> defaultGenesisBoundsOnScreen (juce::Rectangle<int> editorScreenBounds, float scale,
                                                   juce::Rectangle<int> contentArea, const GenesisPanelState& panel,
                                                   bool performanceMode) noexcept;
} // namespace OMBRIX::UI::EditorLayout

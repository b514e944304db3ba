/*
    The Note DNA page's fixed design canvas of 1217 x 770 units, scaled into
    the page keeping its proportions and centred, and the rectangles its
    drawing and its hit testing share: the page's regions, the five lock
    rows, the four table buttons, the halves of the mode switch and the two
    editor actions. Also what a point of the page hits. Pure geometry.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace OMBRIX::UI
{
/** What lies under a point of the Note DNA page. */
struct NoteDnaPanelHit
{
    enum Kind
    {
        none = 0,
        noteMap = 1,
        previousDnaNote = 2,
        nextDnaNote = 3,
        writeCard = 4,
        lockRow = 5,
        addLock = 6,
        copyNote = 7,
        pasteNote = 8,
        clearNote = 9,
        relativeMode = 10,
        absoluteMode = 11,
        valueField = 12,
        jumpToControl = 13,
        removeLock = 14
    };

    int kind = none;
    int row = -1; ///< index in the note's lock list for a lock row, else -1

    bool operator== (const NoteDnaPanelHit& other) const noexcept { return kind == other.kind && row == other.row; }
    bool operator!= (const NoteDnaPanelHit& other) const noexcept { return ! operator== (other); }
};

struct NoteDnaPanelLayout
{
    static constexpr float kDesignWidth = 1217.0f;
    static constexpr float kDesignHeight = 770.0f;
    static constexpr int kVisibleRows = 5;

    /** The layout of a page of the given size in pixels. */
    static NoteDnaPanelLayout forSize (float width, float height);

    /** A design rectangle in page pixels. */
    juce::Rectangle<float> designToScreen (float x, float y, float w, float h) const;
    juce::Point<float> designToScreen (float x, float y) const;

    /** Visible lock row 0..4. */
    juce::Rectangle<float> lockRowBounds (int visibleRow) const;

    /** "+ ADD LOCK", "COPY NOTE", "PASTE NOTE", "CLEAR NOTE", left to right. */
    std::array<juce::Rectangle<float>, 4> tableButtons() const;

    /** The REL (0) or ABS (1) half of the mode switch, 5 px in from its top and bottom. */
    juce::Rectangle<float> modeHalf (int half) const;

    /** JUMP TO CONTROL (left) and REMOVE LOCK (right) in the editor actions. */
    juce::Rectangle<float> jumpButton() const;
    juce::Rectangle<float> removeButton() const;

    /** The design rectangles of the note selector's arrows. */
    juce::Rectangle<float> previousArrow() const { return designToScreen (33, 93, 34, 34); }
    juce::Rectangle<float> nextArrow() const { return designToScreen (221, 93, 34, 34); }

    /** The 128-key strip inside the note map. */
    juce::Rectangle<float> keyStrip() const;

    /** The note 0..127 under page x on the note map. */
    int noteAtX (float x) const;

    float scale = 1.0f;
    juce::Point<float> origin; ///< page pixels of the design origin

    juce::Rectangle<float> canvas, headerBand, noteContextCard, noteSelector, noteMap, writeCard, lockTableCard,
        lockEditorCard, columnHeader, lockRows, tableActions, modeSwitch, valueField, lockReadoutArea, lockStateArea,
        editorActions;
};
} // namespace OMBRIX::UI

/*
 * Draws a captioned value with an optional suffix and note, and sorts mouse input into callbacks
 * for the whole cell and for the suffix. Painting lays the texts out from left to right and
 * records where the suffix landed; hit testing and the inline editor use that rectangle, so both
 * depend on the last paint. The inline editor is a child made for one edit, hidden when the edit
 * ends and deleted afterwards from the message loop. The owner supplies the texts and acts on the
 * callbacks.
 */
#include "ui/korrin/KorrinValueCell.h"

#include "ui/common/Fonts.h"
#include "ui/korrin/KorrinColours.h"
#include "ui/lookandfeel/ChromeDrawing.h"

#include <cmath>

namespace ombrix::korrin
{
KorrinValueCell::KorrinValueCell (const juce::String& captionText) : caption (captionText)
{
    setTitle (captionText);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (false);
}

KorrinValueCell::~KorrinValueCell() = default;

void KorrinValueCell::setTexts (const juce::String& value, const juce::String& suffix, const juce::String& note)
{
    if (value == valueText && suffix == suffixText && note == noteText)
        return;
    valueText = value;
    suffixText = suffix;
    noteText = note;
    setDescription (suffix.isEmpty() ? value : value + " " + suffix);
    repaint();
}

void KorrinValueCell::setShowsMenuArrow (bool shows)
{
    // exchange returns the old flag, so only a real change repaints.
    if (std::exchange (showsMenuArrow, shows) != shows)
        repaint();
}

void KorrinValueCell::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const bool enabled = isEnabled();
    // The width still free for content, with 8.5 px kept at each side. Each part drawn below takes
    // its share from it, so later parts shrink to nothing instead of leaving the cell.
    auto room = juce::jmax (w - 17.0f, 0.0f);
    const auto f = juce::jmax (h - 7.0f, 0.0f);
    OMBRIX::UI::drawChamferedChromeButton (g, { 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) },
                                           korrinAccent(), accentValue, hovered && enabled, false, enabled, 4.0f);
    if (showsMenuArrow)
    {
        // The arrow takes up to 12 px at the right end before the texts are laid out, so they
        // cannot run under it. In a cell 117 wide, room is 100, the chevron centres on 102.5 and
        // 88 is left.
        const auto c = juce::jmin (room, 12.0f);
        const auto cx = 8.5f + room - c / 2.0f, cy = f / 2.0f + 7.5f;
        juce::Path chevron;
        chevron.startNewSubPath (cx - 3.5f, cy - 2.0f);
        chevron.lineTo (cx, cy + 2.0f);
        chevron.lineTo (cx + 3.5f, cy - 2.0f);
        g.setColour (korrinAccent().withAlpha (enabled ? (hovered ? 0.95f : 0.7f) : 0.3f));
        g.strokePath (chevron, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        room -= c;
    }

    // The texts sit on the button's face, which stays dark on a light skin.
    const auto onFace = [enabled] (juce::Colour c)
    { return OMBRIX::UI::readableOnChromeButton (c, enabled, OMBRIX::UI::controlTextContrast (enabled)); };
    const auto secondary = korrinSecondaryText(), primary = korrinPrimaryText();
    // In a cell 34 high, f is 27: the caption takes 11 and the value line the remaining 16. A very
    // low cell gives the caption everything and the value line no height.
    const auto captionHeight = juce::jmin (f, 11.0f);
    g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold));
    g.setColour (onFace (secondary.withAlpha (enabled ? 0.92f : 0.45f)));
    g.drawText (caption.toUpperCase(), juce::Rectangle<float> (8.5f, 3.5f, room, captionHeight), juce::Justification::centredLeft, false);

    const auto y2 = 3.5f + captionHeight, h2 = f - captionHeight;
    const auto valueFont = ombrix::makeRajdhaniFont (12.5f, juce::Font::bold);
    g.setFont (valueFont);
    g.setColour (onFace ((accentValue ? korrinLightAccent() : primary).withAlpha (enabled ? 0.95f : 0.42f)));
    // Rounding up and adding 2 px leaves the text a little slack. When room is the smaller, the
    // text is squeezed to no less than 80% before it is shortened.
    const auto vw = juce::jmin (std::ceil (valueFont.getStringWidthFloat (valueText)) + 2.0f, room);
    g.drawFittedText (valueText, juce::Rectangle<float> (8.5f, y2, vw, h2).toNearestInt(), juce::Justification::centredLeft, 1, 0.8f);
    auto x = 8.5f + vw;
    room -= vw;

    // Cleared before the early return, so a cell that has lost its suffix no longer reacts where
    // it used to be.
    suffixBounds = {};
    if (suffixText.isEmpty())
        return;
    const auto separatorWidth = juce::jmin (room, 12.0f);
    g.setColour (onFace (secondary.withAlpha (enabled ? 0.7f : 0.35f)));
    g.drawText (juce::String::fromUTF8 (" \xc2\xb7 "), juce::Rectangle<float> (x, y2, separatorWidth, h2), juce::Justification::centred, false);
    x += separatorWidth;
    room -= separatorWidth;
    const auto sw = juce::jmin (std::ceil (valueFont.getStringWidthFloat (suffixText)) + 2.0f, room);
    g.setColour (onFace ((suffixHovered ? juce::Colour (0xffc297ff) : primary).withAlpha (enabled ? 0.95f : 0.42f)));
    suffixBounds = { x, y2, sw, h2 };
    g.drawText (suffixText, suffixBounds, juce::Justification::centredLeft, false);
    room -= sw;
    if (noteText.isNotEmpty())
    {
        g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold));
        g.setColour (onFace (secondary.withAlpha (enabled ? 0.75f : 0.35f)));
        // What is left after the suffix, less 4 px on either side.
        g.drawText (noteText.toUpperCase(), juce::Rectangle<float> (x + sw + 4.0f, y2, juce::jmax (room - 8.0f, 0.0f), h2),
                    juce::Justification::centredLeft, false);
    }
}

bool KorrinValueCell::hitsSuffix (juce::Point<float> p) const
{
    // This must come before the enlargement below: an empty rectangle grown by 4 and 6 on each
    // side would become 8 by 12 and catch clicks.
    if (suffixBounds.getWidth() <= 0.0f || suffixBounds.getHeight() <= 0.0f)
        return false;
    return suffixBounds.expanded (4.0f, 6.0f).contains (p);
}

void KorrinValueCell::mouseEnter (const juce::MouseEvent& e)
{
    hovered = true;
    suffixHovered = hitsSuffix (e.position);
    repaint();
}

void KorrinValueCell::mouseMove (const juce::MouseEvent& e)
{
    if (std::exchange (suffixHovered, hitsSuffix (e.position)) != suffixHovered)
        repaint();
}

void KorrinValueCell::mouseExit (const juce::MouseEvent&)
{
    hovered = suffixHovered = false;
    repaint();
}

void KorrinValueCell::mouseUp (const juce::MouseEvent& e)
{
    // The second release of a double-click is left to mouseDoubleClick. The first has already run
    // the click callback, so a double-click gives one click and then the double-click.
    if (! isEnabled() || e.mouseWasDraggedSinceMouseDown() || e.getNumberOfClicks() > 1)
        return;
    // A suffix without its own callback behaves as part of the cell, so the click falls through to
    // onClick.
    if (hitsSuffix (e.position) && onSuffixClick)
        onSuffixClick();
    else if (onClick)
        onClick();
}

void KorrinValueCell::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    if (hitsSuffix (e.position) && onSuffixDoubleClick)
        onSuffixDoubleClick();
    else if (onDoubleClick)
        onDoubleClick();
}

void KorrinValueCell::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The stronger axis gives the direction, with horizontal movement negated; onStep receives 1
    // or -1 however far the wheel turned.
    const auto d = std::abs (wheel.deltaY) >= std::abs (wheel.deltaX) ? wheel.deltaY : -wheel.deltaX;
    if (isEnabled() && d != 0.0f && onStep)
        onStep (d > 0.0f ? 1 : -1, e.mods.isShiftDown());
}

void KorrinValueCell::beginSuffixEdit (const juce::String& initialText, std::function<void (const juce::String&)> onCommit)
{
    inlineEditor = std::make_unique<juce::TextEditor>();
    // A fresh flag for each edit: the one left by an earlier edit is already true and would block
    // this one from finishing.
    editFinished = std::make_shared<bool> (false);
    commitEdit = std::move (onCommit);
    auto& editor = *inlineEditor;
    editor.setFont (ombrix::makeRajdhaniFont (12.5f, juce::Font::bold));
    editor.setJustification (juce::Justification::centredLeft);
    editor.setInputRestrictions (6, "0123456789.");
    editor.setColour (juce::TextEditor::backgroundColourId, korrinInputBackground());
    editor.setColour (juce::TextEditor::textColourId, korrinPrimaryText());
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x99b078ff));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, korrinAccent());
    editor.setText (initialText, juce::dontSendNotification);
    editor.selectAll();
    editor.onReturnKey = [this]
    { finishSuffixEdit (true); };
    editor.onFocusLost = [this]
    { finishSuffixEdit (true); };
    editor.onEscapeKey = [this]
    { finishSuffixEdit (false); };
    addAndMakeVisible (editor);
    const auto r = suffixBounds.toNearestInt();
    // The editor reaches 3 px past the suffix at the sides and 1 px above and below, but stays 2
    // px inside the cell. In a cell 100 wide, a suffix from 80 to 97 gives 77 to 98. If the edges
    // cross, the bounds are empty.
    const auto left = juce::jmax (r.getX() - 3, 2), right = juce::jmin (getWidth() - 2, r.getRight() + 3);
    const auto top = juce::jmax (r.getY() - 1, 2), bottom = juce::jmin (getHeight() - 2, r.getBottom() + 1);
    editor.setBounds (right < left || bottom < top ? juce::Rectangle<int>() : juce::Rectangle<int> (left, top, right - left, bottom - top));
    // Comes after the editor is visible and has its bounds, since a component that is not showing
    // cannot take the keyboard focus.
    editor.grabKeyboardFocus();
}

void KorrinValueCell::finishSuffixEdit (bool commit)
{
    // Return, Escape and focus loss all arrive here, and hiding the focused editor below makes it
    // lose focus and call back in. The flag is set before that, so only the first call counts and
    // an Escape is not followed by a commit.
    if (inlineEditor == nullptr || editFinished == nullptr || *editFinished)
        return;
    *editFinished = true;
    const auto text = inlineEditor->getText();
    // Never deleted from inside its own callback.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<KorrinValueCell> (this), editor = inlineEditor.get()]
                                     {
                                         // By the time this runs the cell may be gone, or a new
                                         // edit may have replaced the editor. The pointer
                                         // comparison leaves a newer editor alone.
                                         if (safe != nullptr && safe->inlineEditor.get() == editor)
                                             safe->inlineEditor.reset(); });
    inlineEditor->setVisible (false);
    if (commit && commitEdit)
        commitEdit (text);
}
} // namespace ombrix::korrin

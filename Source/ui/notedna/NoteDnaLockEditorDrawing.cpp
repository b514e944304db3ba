/*
 * Paints the selected-lock card in one of four forms: empty, legacy, discrete or continuous. The
 * entry function at the end picks the form from the view's lock and row pointers, draws the shared
 * header and mode switch itself and hands the rest to the helpers above it. Nothing is kept
 * between calls: positions come from the layout, colours and the scale s from the painter, values
 * and texts from the view. Within a helper the drawing order matters, since shadows and glows go
 * down first and sharper shapes cover them. The returned rectangle tells the caller which part
 * changes with the pulse.
 */
#include "ui/notedna/NoteDnaLockEditorDrawing.h"

#include "ui/controls/ParameterValueFormatting.h"
#include "ui/notedna/NoteDnaLockTexts.h"

#include <cmath>

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
// The bytes C2 B7 are the UTF-8 form of the middle dot. They go through fromUTF8 because a plain
// juce::String literal is expected to be ASCII.
const juce::String dotSeparator = juce::String::fromUTF8 (" \xc2\xb7 ");
const juce::String middleDot = juce::String::fromUTF8 ("\xc2\xb7");

// The inset is taken off each side before stroking, and the stroke is centred on that ellipse, so
// half the thickness lies outside it.
void ring (juce::Graphics& g, juce::Rectangle<float> r, float inset, juce::Colour colour, float thickness)
{
    g.setColour (colour);
    g.drawEllipse (r.reduced (inset), thickness);
}

// Angles run clockwise from twelve o'clock, as JUCE's addCentredArc counts them. An end beyond 360
// is intended: 225 to 495 sweeps 270 degrees over the top, while 225 to 135 would run back through
// the bottom.
juce::Path arc (juce::Point<float> centre, float radius, float fromDegrees, float toDegrees)
{
    juce::Path p;
    p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, juce::degreesToRadians (fromDegrees), juce::degreesToRadians (toDegrees), true);
    return p;
}

// The box is a translucent fill over the card's gradient, so there is no single background colour
// behind the texts.
void drawEmptyState (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto box = layout.designToScreen (835, 214, 347, 215);
    const auto boxFill = scaledAlpha (c.surface4, c.pick (0.48f, 0.34f));
    g.setColour (boxFill);
    g.fillRoundedRectangle (box, 6.0f);
    // The box fill is laid over the card's top and bottom colours to get the two extremes the
    // texts stand on; both go to drawText with the contrast wanted. A change of the box fill has
    // to reach this list too, which is why both use boxFill.
    const std::initializer_list<juce::Colour> inBox { painter.cardTop().overlaidWith (boxFill), painter.cardBottom().overlaidWith (boxFill) };
    outline (g, box, 0.5f, 6.0f, scaledAlpha (c.line1, c.pick (0.3f, 0.48f)), 0.7f);
    painter.drawText (g, "NO LOCK SELECTED", box.withHeight (0.45f * box.getHeight()), 16.0f, c.chromeText.withAlpha ((juce::uint8) 194),
                      juce::Justification::centred, 1, true, kReadableContrast, inBox);
    // The hint starts at the box's middle, just below the title, which is centred in the upper 45
    // percent.
    painter.drawText (g, "Select a stored Lock or add a new target to edit its per-note state.",
                      { box.getX() + 24.0f * s, box.getCentreY(), box.getWidth() - 48.0f * s, box.getHeight() * 0.5f }, 10.0f,
                      c.chromeTextMuted.withAlpha ((juce::uint8) 163), juce::Justification::centredTop, 4, false, kReadableContrast, inBox);
}

// Draws the stored value as a 270 degree dial; the effective and parent values appear only in the
// readouts and the travel bar.
void drawDial (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout, const NoteDnaLockEditorView& view,
               juce::Colour activeColour)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    // The shorter side decides, so the dial stays round and inside the field's size: a field of
    // 300 by 200 gives D = 160. The centre is a design point of its own and does not follow
    // valueField when that is moved.
    const auto D = 0.8f * juce::jmin (layout.valueField.getWidth(), layout.valueField.getHeight());
    const auto centre = layout.designToScreen (1009, 414);
    const auto face = juce::Rectangle<float> (D, D).withCentre (centre);
    // The margin takes in what is painted outside the face: the shadow reaches 3 * s to each side
    // and the rim 1.4 * s. Anything drawn farther out needs a larger margin here, or it is skipped
    // together with the dial.
    if (! NoteDnaPagePainter::reaches (g, face.expanded (6.0f * s)))
        return;
    const auto X = face.getX(), Y = face.getY();

    // Shadow, rim, face and rings are stacked from the outside in; the opaque parts of a later
    // layer hide the middle of the earlier one, so only its edge shows.
    g.setColour (scaledAlpha (c.overlay, c.pick (0.72f, 0.26f)));
    g.fillEllipse (X - 3.0f * s, Y, D + 6.0f * s, D + 6.0f * s);
    g.setColour (scaledAlpha (c.overlay, c.pick (0.36f, 0.12f)));
    g.fillEllipse (face.expanded (1.4f * s));
    g.setGradientFill (juce::ColourGradient (c.chromeFace.interpolatedWith (c.line3, c.pick (0.16f, 0.1f)), face.getTopLeft(),
                                             c.chromeFace.interpolatedWith (c.overlay, c.pick (0.26f, 0.05f)), face.getBottomRight(), false));
    g.fillEllipse (face);
    ring (g, face, 0.5f, scaledAlpha (c.chromeAccent, c.pick (0.72f, 0.58f)), 1.15f * s);
    ring (g, face, 3.0f * s, scaledAlpha (c.line3, c.pick (0.48f, 0.72f)), 0.8f * s);
    ring (g, face, 5.0f * s, scaledAlpha (c.overlay, c.pick (0.52f, 0.18f)), 1.0f * s);

    // With D = 160 the radius is 70.4, which leaves 9.6 px between the middle of the stroke and
    // the edge of the face.
    const auto radius = 0.44f * D;
    const juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::curved;
    const auto stroke = [&] (const juce::Path& path, juce::Colour colour, float width)
    {
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (width, joint, juce::PathStrokeType::rounded));
    };
    // The empty track covers the whole travel from lower left (225) over the top to lower right
    // (495), and the value arc is laid on it afterwards.
    const auto track = arc (centre, radius, 225.0f, 495.0f);
    stroke (track, scaledAlpha (c.overlay, c.pick (0.7f, 0.2f)), 6.2f * s);
    stroke (track, withAlphaOf (c.chromeShade, c.pick (0.76f, 0.48f)), 3.8f * s);
    // The clamp keeps the arc and the pointer on the track even if the view holds a position
    // outside 0..1. A position of 0.5 gives 225 + 135 = 360 degrees, straight up.
    const auto p = juce::jlimit (0.0f, 1.0f, view.storedPosition);
    const auto valueAngle = 225.0f + 270.0f * p;
    // At 0 the arc has no length, so it is left out and the pointer alone marks the start.
    if (p > 0.0f)
    {
        const auto value = arc (centre, radius, 225.0f, valueAngle);
        // The wide faint stroke is the glow and must come before the narrow one, which also turns
        // paler for a dormant lock.
        stroke (value, withAlphaOf (activeColour, c.pick (0.24f, 0.16f)), 7.0f * s);
        stroke (value, withAlphaOf (activeColour, view.active ? 0.98f : 0.68f), 3.8f * s);
    }
    const auto angle = juce::degreesToRadians (valueAngle);
    // Sine for x and negated cosine for y turn a clockwise angle from the top into screen
    // coordinates, where y grows downwards. At 225 degrees this gives about (-0.71, 0.71), the
    // lower left, matching the arc's start.
    const juce::Point<float> direction { std::sin (angle), -std::cos (angle) };
    g.setColour (withAlphaOf (activeColour, 0.92f));
    // The pointer ends at 0.39 * D, short of the arc's radius of 0.44 * D.
    g.drawLine ({ centre + direction * (0.3f * D), centre + direction * (0.39f * D) }, 2.0f * s);

    painter.drawText (g, view.dialText, face.reduced (14.0f * s), 13.8f, withAlphaOf (c.chromeText, 0.98f), juce::Justification::centred, 2);
    painter.drawText (g, "LOCAL", { X, Y + 0.68f * D, D, 0.32f * D }, 8.5f, withAlphaOf (c.chromeTextMuted, 0.64f), juce::Justification::centred);
}

// Captions take the upper 38 percent of the area and the values the rest. The row is read only for
// a discrete lock, so the caller must pass discrete as true only when there is a row.
void drawReadouts (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout, const NoteDnaLockEditorView& view,
                   bool discrete)
{
    const auto& c = painter.colours;
    const auto area = layout.lockReadoutArea;
    const auto captions = area.withHeight (0.38f * area.getHeight());
    const auto values = area.withTrimmedTop (0.38f * area.getHeight());
    const auto captionColour = withAlphaOf (c.chromeTextMuted, 0.7f);
    // A lock of the NextNote class gets a caption of its own, because its choice applies from the
    // next note on and not to the one sounding.
    const auto nextNote = discrete && view.row->lockClass == (std::uint8_t) NoteDnaLockClass::NextNote;
    painter.drawText (g, nextNote ? "LOCAL / NEXT NOTE" : "LOCAL / EFFECTIVE", captions, 8.8f, captionColour, juce::Justification::centredLeft);
    painter.drawText (g, "PARENT", captions, 8.8f, captionColour, juce::Justification::centredRight);
    const auto height = discrete ? 11.0f : 11.5f;
    // Each value text gets half the width, so a long local and effective pair cannot run into the
    // parent's value.
    const auto half = values.getWidth() * 0.5f;
    painter.drawText (g, view.storedText + "  /  " + view.effectiveText, values.withWidth (half), height, withAlphaOf (c.chromeText, 0.96f),
                      juce::Justification::centredLeft);
    painter.drawText (g, view.parentText, values.withTrimmedLeft (half), height, withAlphaOf (c.chromeTextSoft, 0.88f),
                      juce::Justification::centredRight);
}

// Marks the effective and the parent position on a common track. The result is the area that
// changes with the pulse, or an empty rectangle for a dormant lock, whose look does not depend on
// the pulse.
juce::Rectangle<float> drawTravelBar (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                      const NoteDnaLockEditorView& view, juce::Colour stateColour)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto area = layout.lockStateArea;
    const juce::Rectangle<float> box { area.getX(), area.getY() + 4.0f, area.getWidth(), area.getHeight() - 8.0f };
    g.setColour (scaledAlpha (c.overlay, c.pick (0.42f, 0.14f)));
    g.fillRoundedRectangle (box.translated (0.0f, 1.5f), 4.5f);
    fillVertical (g, box, 4.0f, c.surface4.interpolatedWith (c.overlay, c.pick (0.14f, 0.01f)),
                  c.surface4.interpolatedWith (c.surface2, c.pick (0.04f, 0.2f)));
    outline (g, box, 0.5f, 4.0f, scaledAlpha (c.line1, c.pick (0.36f, 0.62f)), 0.7f);

    // The 15 * s left free at each end keeps the markers inside the box at positions 0 and 1. With
    // s = 1 and a box 300 wide the track is 270 long, and position 0.5 lands 150 from the box's
    // left edge. The line sits 4 * s above the middle to leave room for the text below.
    const auto tw = box.getWidth() - 30.0f * s;
    const auto left = box.getX() + 15.0f * s;
    const auto line = box.getCentreY() - 4.0f * s;
    const juce::Rectangle<float> track { left, line - 2.5f * s, tw, 5.0f * s };
    g.setColour (scaledAlpha (c.overlay, c.pick (0.56f, 0.16f)));
    g.fillRoundedRectangle (track.expanded (1.0f * s), 5.0f * s);
    g.setColour (scaledAlpha (c.whiteText, c.pick (0.17f, 0.13f)));
    g.fillRoundedRectangle (track, 2.5f * s);
    g.setColour (scaledAlpha (c.line3, c.pick (0.16f, 0.32f)));
    g.drawLine (track.getX() + 2.0f * s, track.getY() + 0.5f * s, track.getRight() - 2.0f * s, track.getY() + 0.5f * s, 0.6f);

    // Only an active lock mixes the pulse in; a dormant one uses constants. At a pulse of 1 the
    // glow's alpha comes to 0.18 or 0.12 and the bar's to 0.98 or 0.96, depending on the pick.
    const auto p = view.pulse;
    const auto t = view.active ? c.pick (0.05f + 0.06f * p, 0.015f + 0.025f * p) : c.pick (0.05f, 0.015f);
    const auto glowAlpha = view.active ? c.pick (0.055f + 0.125f * p, 0.04f + 0.08f * p) : c.pick (0.095f, 0.055f);
    const auto barAlpha = view.active ? c.pick (0.86f + 0.12f * p, 0.87f + 0.09f * p) : 0.9f;
    const auto effective = c.blue.interpolatedWith (c.line3, t);
    const auto ex = left + tw * juce::jlimit (0.0f, 1.0f, view.effectivePosition);
    // The glow is the largest of the marker's three layers and encloses the other two, so its
    // rectangle alone covers all that the pulse changes. A wider bar or highlight would need a
    // wider glow.
    const juce::Rectangle<float> glow { ex - 3.0f * s, line - 11.0f * s, 6.0f * s, 22.0f * s };
    g.setColour (withAlphaOf (effective, glowAlpha));
    g.fillRoundedRectangle (glow, 2.0f * s);
    g.setColour (withAlphaOf (effective, barAlpha));
    g.fillRoundedRectangle ({ ex - 1.2f * s, line - 9.0f * s, 2.4f * s, 18.0f * s }, 1.0f * s);
    g.setColour (scaledAlpha (c.line3, c.pick (0.3f, 0.38f)));
    g.fillRoundedRectangle ({ ex - 0.45f * s, line - 7.5f * s, 0.9f * s, 15.0f * s }, 0.45f * s);

    // The parent marker is drawn after the effective one and is slightly larger, so amber is what
    // shows where both positions coincide.
    const auto parent = c.amber.interpolatedWith (c.line3, c.pick (0.055f, 0.015f));
    const auto px = left + tw * juce::jlimit (0.0f, 1.0f, view.parentPosition);
    g.setColour (withAlphaOf (parent, c.pick (0.14f, 0.075f)));
    g.fillRoundedRectangle ({ px - 3.4f * s, line - 12.0f * s, 6.8f * s, 24.0f * s }, 2.0f * s);
    g.setColour (withAlphaOf (parent, 0.94f));
    g.fillRoundedRectangle ({ px - 1.4f * s, line - 10.0f * s, 2.8f * s, 20.0f * s }, 1.0f * s);
    g.setColour (scaledAlpha (c.line3, c.pick (0.26f, 0.34f)));
    g.fillRoundedRectangle ({ px - 0.5f * s, line - 8.2f * s, 1.0f * s, 16.4f * s }, 0.5f * s);

    auto text = view.active ? "ACTIVE" + dotSeparator + "SOUNDING HERE" : "DORMANT" + dotSeparator + "STORED" + dotSeparator + "INACTIVE HERE";
    // A relative lock adds its stored offset to the state line; an absolute lock has no offset to
    // show.
    if (! view.lock->absolute)
        text << "  " << middleDot << "  " << noteDnaDeltaSign() << " " << formatSignedPercent (view.lock->value, 0);
    painter.drawText (g, text, box.reduced (10.0f * s, 4.0f * s), 8.8f, withAlphaOf (stateColour, 0.9f), juce::Justification::centredBottom);
    return view.active ? glow : juce::Rectangle<float>();
}

// Takes the dial's place for a discrete lock, whose value is one of several named choices and has
// no position on a scale.
void drawChoiceField (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout, const NoteDnaLockEditorView& view)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto field = layout.valueField.reduced (18.0f * s);
    g.setColour (scaledAlpha (c.overlay, c.pick (0.46f, 0.16f)));
    g.fillRoundedRectangle (field.translated (0.0f, 2.0f * s), 6.0f * s);
    g.setColour (withAlphaOf (c.raisedFace, 0.98f));
    g.fillRoundedRectangle (field, 6.0f * s);
    outline (g, field, 0.5f * s, 6.0f * s, view.active ? withAlphaOf (c.gold, 0.84f) : withAlphaOf (c.amber, 0.54f), 1.0f * s);

    const auto inner = field.reduced (12.0f * s, 0.0f);
    const auto h = field.getHeight();
    // The three texts share the field's height: in a field 100 high the caption takes 0 to 34, the
    // choice's name 30 to 78 and the note below it 78 to 100.
    painter.drawText (g, "ABS CHOICE  " + middleDot + "  CLICK TO SELECT", inner.withHeight (0.34f * h), 8.8f, withAlphaOf (c.chromeTextMuted, 0.72f),
                      juce::Justification::centred);
    painter.drawText (g, view.storedText, { inner.getX(), field.getY() + 0.3f * h, inner.getWidth(), 0.48f * h }, 15.0f,
                      withAlphaOf (c.chromeText, 0.98f), juce::Justification::centred, 2);
    painter.drawText (g, "Stored as native structural identity, not continuous travel",
                      { field.getX() + 10.0f * s, field.getY() + 0.78f * h, field.getWidth() - 20.0f * s, 0.22f * h }, 8.2f,
                      withAlphaOf (c.chromeTextMuted, 0.62f), juce::Justification::centredTop, 2, false);
}

// The counterpart of the travel bar for a discrete lock, in the same box but without markers or
// pulse.
void drawChoiceState (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout, const NoteDnaLockEditorView& view,
                      juce::Colour stateColour)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto area = layout.lockStateArea;
    const juce::Rectangle<float> box { area.getX(), area.getY() + 4.0f, area.getWidth(), area.getHeight() - 8.0f };
    g.setColour (withAlphaOf (c.surface4, 0.94f));
    g.fillRoundedRectangle (box, 4.0f);
    outline (g, box, 0.5f, 4.0f, scaledAlpha (c.line1, c.pick (0.36f, 0.62f)), 0.7f);
    // Dormant is tested first, since the lock class only matters while the lock is active. The row
    // is read without a check, so it must not be null here.
    const auto text = ! view.active                                                      ? "DORMANT" + dotSeparator + "STORED" + dotSeparator + "INACTIVE HERE"
                      : view.row->lockClass == (std::uint8_t) NoteDnaLockClass::NextNote ? "ACTIVE" + dotSeparator + "APPLIES ON NEXT NOTE"
                                                                                         : "ACTIVE" + dotSeparator + "SOUNDING HERE";
    painter.drawText (g, text, box.reduced (10.0f * s, 4.0f * s), 8.8f, withAlphaOf (stateColour, 0.9f), juce::Justification::centred);
}

// Fills the value field for a lock without a catalogue row, so it uses neither the row nor any
// value of the view.
void drawLegacyNotice (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto field = layout.valueField;
    g.setColour (scaledAlpha (c.overlay, c.pick (0.34f, 0.12f)));
    g.fillRoundedRectangle (field.translated (0.0f, 1.5f), 5.5f);
    g.setColour (withAlphaOf (c.red, c.pick (0.11f, 0.06f)));
    g.fillRoundedRectangle (field, 5.0f);
    outline (g, field, 0.5f, 5.0f, withAlphaOf (c.red, 0.7f), 0.8f);
    painter.drawText (g, "UNKNOWN LEGACY TARGET\nStored identity is preserved. It can be removed safely.", field.reduced (20.0f * s), 12.0f,
                      withAlphaOf (c.red, 0.86f), juce::Justification::centred, 4);
    const auto actions = layout.editorActions;
    // Removal is the one action drawn here, in the right 48 percent of the action area: with 300
    // px it starts at 156 and is 144 wide.
    painter.drawButton (g, actions.withTrimmedLeft (0.52f * actions.getWidth()), "REMOVE LOCK", true, false, true);
}
} // namespace

juce::Rectangle<float> drawNoteDnaLockEditor (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                              const NoteDnaLockEditorView& view)
{
    // This has to stay first, because everything below reads view.lock without checking it again.
    if (view.lock == nullptr)
    {
        drawEmptyState (g, painter, layout);
        return {};
    }
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto* row = view.row;

    const auto mark = layout.designToScreen (851, 224);
    ring (g, juce::Rectangle<float> (18.0f * s, 18.0f * s).withCentre (mark), 0.0f, c.gold.withAlpha ((juce::uint8) 240), 1.7f * s);
    g.setColour (c.gold.withAlpha ((juce::uint8) 250));
    g.fillEllipse (juce::Rectangle<float> (4.6f * s, 4.6f * s).withCentre (mark));
    // Without a row there is no display name, so the lock's stored target text serves as the
    // title.
    painter.drawText (g, row != nullptr ? juce::String (row->displayName) : view.lock->targetText, layout.designToScreen (872, 207, 310, 32), 17.0f,
                      c.chromeText.withAlpha ((juce::uint8) 252), juce::Justification::centredLeft);
    painter.drawText (g,
                      view.noteName + " NOTE STATE" + dotSeparator + (row != nullptr ? noteDnaSectionName (row->section) : juce::String ("LEGACY TARGET")),
                      layout.designToScreen (872, 234, 310, 17), 9.0f, c.chromeTextMuted.withAlpha ((juce::uint8) 178), juce::Justification::centredLeft);
    g.setColour (scaledAlpha (c.sheen, c.pick (0.28f, 0.46f)));
    g.drawLine ({ layout.designToScreen (835, 249), layout.designToScreen (1182, 249) }, 0.7f * s);

    // True only when there is a row, so the code that depends on it may read the row freely.
    const auto discrete = row != nullptr && row->isDiscrete != 0;
    // The stored mode is shown as chosen, and the last argument tells whether the target permits
    // that mode. A discrete target never offers relative, whatever its row says, and a legacy lock
    // offers neither.
    painter.drawSegmentButton (g, layout.modeHalf (0), "RELATIVE", ! view.lock->absolute, row != nullptr && ! discrete && row->allowsRelative != 0);
    painter.drawSegmentButton (g, layout.modeHalf (1), "ABSOLUTE", view.lock->absolute, row != nullptr && row->allowsAbsolute != 0);
    const auto hint = discrete              ? "Discrete state is ABS-only. Click the choice field to select a named value."
                      : view.lock->absolute ? "ABS keeps a fixed note-local value."
                                            : "REL follows parent changes.";
    painter.drawText (g, hint, layout.designToScreen (835, 308, 346, 18), 8.8f, c.chromeTextMuted.withAlpha ((juce::uint8) 178),
                      juce::Justification::centredLeft, 1, false);

    // The legacy card ends here. From this point on the row is known to exist, which the discrete
    // helpers rely on.
    if (row == nullptr)
    {
        drawLegacyNotice (g, painter, layout);
        return {};
    }

    const auto stateColour = view.active ? c.green : c.amber;
    // Stays empty for a discrete lock, which tells the caller that nothing on the card pulses.
    juce::Rectangle<float> pulseArea;
    if (discrete)
    {
        drawChoiceField (g, painter, layout, view);
        drawReadouts (g, painter, layout, view, true);
        drawChoiceState (g, painter, layout, view, stateColour);
    }
    else
    {
        drawDial (g, painter, layout, view, view.active ? c.gold : c.amber);
        drawReadouts (g, painter, layout, view, false);
        pulseArea = drawTravelBar (g, painter, layout, view, stateColour);
    }
    // The jump button depends on whether the target's control can be shown, while removal is
    // offered for every lock.
    painter.drawButton (g, layout.jumpButton(), "JUMP TO CONTROL", view.canJump, false, false);
    painter.drawButton (g, layout.removeButton(), "REMOVE LOCK", true, false, true);
    return pulseArea;
}
} // namespace OMBRIX::UI

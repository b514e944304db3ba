#include "ui/notedna/NoteDnaLockEditorDrawing.h"

#include "engine/notedna/NoteDnaController.h"
#include "ui/controls/ParameterValueFormatting.h"
#include "ui/notedna/NoteDnaLockList.h"
#include "ui/notedna/NoteDnaLockTexts.h"
#include "ui/notedna/NoteDnaValueConversions.h"

namespace OMBRIX::UI
{
namespace
{
const juce::String middleDot = juce::String::fromUTF8 ("\xc2\xb7");
const juce::String dotSeparator = juce::String::fromUTF8 (" \xc2\xb7 ");
const juce::String deltaSign = juce::String::fromUTF8 ("\xce\x94");

constexpr float degrees (float d) { return juce::degreesToRadians (d); }

/** Everything the card's parts read of the selected lock. */
struct Selected
{
    const NoteDnaLockView& lock;
    const NoteDnaTargetInfo* row; ///< null for a legacy lock
    bool active;
    int note;
};

void fillEllipse (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (r);
}

void strokeEllipse (juce::Graphics& g, juce::Rectangle<float> r, float inset, juce::Colour colour, float thickness)
{
    g.setColour (colour);
    g.drawEllipse (r.reduced (inset), thickness);
}

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float from, float to, juce::Colour colour, float thickness)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, degrees (from), degrees (to), true);
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void fillRounded (juce::Graphics& g, juce::Rectangle<float> r, float radius, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRoundedRectangle (r, radius);
}

/** The LOCAL / EFFECTIVE and PARENT readouts: captions in the top 38 %, values below. */
void drawReadouts (juce::Graphics& g, const NoteDnaPagePainter& p, juce::Rectangle<float> area, const juce::String& leftCaption,
                   const juce::String& local, const juce::String& parent, float valueHeight)
{
    const auto& c = p.colours;
    auto left = area.withWidth (area.getWidth() * 0.5f);
    auto right = area.withTrimmedLeft (area.getWidth() * 0.5f);
    const auto captionHeight = area.getHeight() * 0.38f;
    p.drawText (g, leftCaption, left.removeFromTop (captionHeight), 8.8f, withAlphaOf (c.chromeTextMuted, 0.7f), juce::Justification::centredLeft);
    p.drawText (g, "PARENT", right.removeFromTop (captionHeight), 8.8f, withAlphaOf (c.chromeTextMuted, 0.7f), juce::Justification::centredRight);
    p.drawText (g, local, left, valueHeight, withAlphaOf (c.chromeText, 0.96f), juce::Justification::centredLeft);
    p.drawText (g, parent, right, valueHeight, withAlphaOf (c.chromeTextSoft, 0.88f), juce::Justification::centredRight);
}

juce::Rectangle<float> stateBox (const NoteDnaPanelLayout& layout)
{
    const auto& a = layout.lockStateArea;
    return { a.getX(), a.getY() + 4.0f, a.getWidth(), juce::jmax (0.0f, a.getHeight() - 8.0f) };
}

juce::Colour stateColour (const NoteDnaPageColours& c, bool active)
{
    return active ? c.green : c.amber;
}

juce::String dormantText()
{
    return "DORMANT" + dotSeparator + "STORED" + dotSeparator + "INACTIVE HERE";
}

//==============================================================================
void drawDial (juce::Graphics& g, const NoteDnaPagePainter& p, const NoteDnaPanelLayout& layout, const Selected& selected,
               float stored, const juce::String& centreText)
{
    const auto& c = p.colours;
    const auto s = p.s;
    const auto diameter = 0.8f * juce::jmin (layout.valueField.getWidth(), layout.valueField.getHeight());
    const auto centre = layout.designToScreen (1009, 414);
    const auto dial = juce::Rectangle<float> (diameter, diameter).withCentre (centre);
    const auto x = dial.getX(), y = dial.getY();

    fillEllipse (g, { x - 3.0f * s, y, diameter + 6.0f * s, diameter + 6.0f * s }, scaledAlpha (c.overlay, c.pick (0.72f, 0.26f)));
    fillEllipse (g, dial.expanded (1.4f * s), scaledAlpha (c.overlay, c.pick (0.36f, 0.12f)));
    g.setGradientFill (juce::ColourGradient (c.chromeFace.interpolatedWith (c.line3, c.pick (0.16f, 0.1f)), x, y,
                                             c.chromeFace.interpolatedWith (c.overlay, c.pick (0.26f, 0.05f)), dial.getRight(), dial.getBottom(), false));
    g.fillEllipse (dial);
    strokeEllipse (g, dial, 0.5f, scaledAlpha (c.chromeAccent, c.pick (0.72f, 0.58f)), 1.15f * s);
    strokeEllipse (g, dial, 3.0f * s, scaledAlpha (c.line3, c.pick (0.48f, 0.72f)), 0.8f * s);
    strokeEllipse (g, dial, 5.0f * s, scaledAlpha (c.overlay, c.pick (0.52f, 0.18f)), 1.0f * s);

    // Arcs clockwise from twelve o'clock: the track over 270 degrees, the value along it.
    const auto radius = 0.44f * diameter;
    strokeArc (g, centre, radius, 225.0f, 495.0f, scaledAlpha (c.overlay, c.pick (0.7f, 0.2f)), 6.2f * s);
    strokeArc (g, centre, radius, 225.0f, 495.0f, withAlphaOf (c.chromeShade, c.pick (0.76f, 0.48f)), 3.8f * s);
    const auto position = normaliseNoteDnaValue (*selected.row, stored);
    const auto activeColour = selected.active ? c.gold : c.amber;
    const auto valueAngle = 225.0f + 270.0f * position;
    if (position > 0.0f)
    {
        strokeArc (g, centre, radius, 225.0f, valueAngle, withAlphaOf (activeColour, c.pick (0.24f, 0.16f)), 7.0f * s);
        strokeArc (g, centre, radius, 225.0f, valueAngle, withAlphaOf (activeColour, selected.active ? 0.98f : 0.68f), 3.8f * s);
    }
    const auto along = [&] (float distance)
    { return centre.getPointOnCircumference (distance, degrees (valueAngle)); };
    g.setColour (withAlphaOf (activeColour, 0.92f));
    g.drawLine ({ along (0.3f * diameter), along (0.39f * diameter) }, 2.0f * s);

    p.drawText (g, centreText, dial.reduced (14.0f * s), 13.8f, withAlphaOf (c.chromeText, 0.98f), juce::Justification::centred, 2);
    p.drawText (g, "LOCAL", { x, y + 0.68f * diameter, diameter, 0.32f * diameter }, 8.5f, withAlphaOf (c.chromeTextMuted, 0.64f),
                juce::Justification::centred);
}

/** The travel bar with the effective and parent markers; returns the pulsing glow. */
juce::Rectangle<float> drawTravelBar (juce::Graphics& g, const NoteDnaPagePainter& p, const NoteDnaPanelLayout& layout, const Selected& selected,
                                      float effective, float parent, float pulse)
{
    const auto& c = p.colours;
    const auto s = p.s;
    const auto& row = *selected.row;
    const auto box = stateBox (layout);
    fillRounded (g, box.translated (0.0f, 1.5f), 4.5f, scaledAlpha (c.overlay, c.pick (0.42f, 0.14f)));
    fillVertical (g, box, 4.0f, c.surface4.interpolatedWith (c.overlay, c.pick (0.14f, 0.01f)),
                  c.surface4.interpolatedWith (c.surface2, c.pick (0.04f, 0.2f)));
    outline (g, box, 0.5f, 4.0f, scaledAlpha (c.line1, c.pick (0.36f, 0.62f)), 0.7f);

    const auto trackWidth = box.getWidth() - 30.0f * s;
    const auto trackLeft = box.getX() + 15.0f * s;
    const auto middle = box.getCentreY() - 4.0f * s;
    const juce::Rectangle<float> track { trackLeft, middle - 2.5f * s, trackWidth, 5.0f * s };
    fillRounded (g, track.expanded (1.0f * s), 5.0f * s, scaledAlpha (c.overlay, c.pick (0.56f, 0.16f)));
    fillRounded (g, track, 2.5f * s, scaledAlpha (c.whiteText, c.pick (0.17f, 0.13f)));
    g.setColour (scaledAlpha (c.line3, c.pick (0.16f, 0.32f)));
    g.drawLine (track.getX() + 2.0f * s, track.getY() + 0.5f * s, track.getRight() - 2.0f * s, track.getY() + 0.5f * s, 0.6f);

    juce::Rectangle<float> pulseArea;
    {
        const auto x = trackLeft + trackWidth * normaliseNoteDnaValue (row, effective);
        const auto t = selected.active ? c.pick (0.05f + 0.06f * pulse, 0.015f + 0.025f * pulse) : c.pick (0.05f, 0.015f);
        const auto glowAlpha = selected.active ? c.pick (0.055f + 0.125f * pulse, 0.04f + 0.08f * pulse) : c.pick (0.095f, 0.055f);
        const auto barAlpha = selected.active ? c.pick (0.86f + 0.12f * pulse, 0.87f + 0.09f * pulse) : 0.9f;
        const auto colour = c.blue.interpolatedWith (c.line3, t);
        const juce::Rectangle<float> glow { x - 3.0f * s, middle - 11.0f * s, 6.0f * s, 22.0f * s };
        fillRounded (g, glow, 2.0f * s, withAlphaOf (colour, glowAlpha));
        fillRounded (g, { x - 1.2f * s, middle - 9.0f * s, 2.4f * s, 18.0f * s }, 1.0f * s, withAlphaOf (colour, barAlpha));
        fillRounded (g, { x - 0.45f * s, middle - 7.5f * s, 0.9f * s, 15.0f * s }, 0.45f * s, scaledAlpha (c.line3, c.pick (0.3f, 0.38f)));
        if (selected.active)
            pulseArea = glow;
    }
    {
        const auto x = trackLeft + trackWidth * normaliseNoteDnaValue (row, parent);
        const auto colour = c.amber.interpolatedWith (c.line3, c.pick (0.055f, 0.015f));
        fillRounded (g, { x - 3.4f * s, middle - 12.0f * s, 6.8f * s, 24.0f * s }, 2.0f * s, withAlphaOf (colour, c.pick (0.14f, 0.075f)));
        fillRounded (g, { x - 1.4f * s, middle - 10.0f * s, 2.8f * s, 20.0f * s }, 1.0f * s, withAlphaOf (colour, 0.94f));
        fillRounded (g, { x - 0.5f * s, middle - 8.2f * s, 1.0f * s, 16.4f * s }, 0.5f * s, scaledAlpha (c.line3, c.pick (0.26f, 0.34f)));
    }

    auto text = selected.active ? "ACTIVE" + dotSeparator + "SOUNDING HERE" : dormantText();
    if (! selected.lock.absolute)
        text << "  " << middleDot << "  " << deltaSign << " " << formatSignedPercent (selected.lock.value, 0);
    p.drawText (g, text, box.reduced (10.0f * s, 4.0f * s), 8.8f, withAlphaOf (stateColour (c, selected.active), 0.9f),
                juce::Justification::centredBottom);
    return pulseArea;
}

juce::Rectangle<float> drawContinuousBody (juce::Graphics& g, const NoteDnaPagePainter& p, const NoteDnaPanelLayout& layout,
                                           const NoteDnaLockEditorScene& scene, const Selected& selected)
{
    const auto& row = *selected.row;
    const auto stored = scene.list.storedNativeValue (selected.lock, row);
    const auto effective = scene.controller.getEffectiveValue (selected.note, row.id);
    const auto parent = scene.controller.getTargetValue (row.id);
    const auto text = [&] (float v)
    { return noteDnaNativeValueText (row, v, scene.parameters); };

    drawDial (g, p, layout, selected, stored, selected.lock.absolute ? text (stored) : formatSignedPercent (selected.lock.value, 1));
    drawReadouts (g, p, layout.lockReadoutArea, "LOCAL / EFFECTIVE", text (stored) + "  /  " + text (effective), text (parent), 11.5f);
    return drawTravelBar (g, p, layout, selected, effective, parent, scene.pulse);
}

void drawDiscreteBody (juce::Graphics& g, const NoteDnaPagePainter& p, const NoteDnaPanelLayout& layout, const NoteDnaLockEditorScene& scene,
                       const Selected& selected)
{
    const auto& c = p.colours;
    const auto s = p.s;
    const auto& row = *selected.row;
    const auto name = [&] (int index)
    { return noteDnaDiscreteText (row, index, scene.parameters); };
    const auto stored = scene.list.storedDiscreteIndex (selected.lock, row);
    const auto nextNote = row.lockClass == (std::uint8_t) NoteDnaLockClass::NextNote;

    const auto field = layout.valueField.reduced (18.0f * s);
    fillRounded (g, field.translated (0.0f, 2.0f * s), 6.0f * s, scaledAlpha (c.overlay, c.pick (0.46f, 0.16f)));
    fillRounded (g, field, 6.0f * s, withAlphaOf (c.raisedFace, 0.98f));
    outline (g, field, 0.5f * s, 6.0f * s, selected.active ? withAlphaOf (c.gold, 0.84f) : withAlphaOf (c.amber, 0.54f), 1.0f * s);

    const auto inner = field.reduced (12.0f * s, 0.0f);
    const auto h = field.getHeight();
    p.drawText (g, "ABS CHOICE  " + middleDot + "  CLICK TO SELECT", inner.withHeight (0.34f * h), 8.8f, withAlphaOf (c.chromeTextMuted, 0.72f),
                juce::Justification::centred);
    p.drawText (g, name (stored), inner.withTop (field.getY() + 0.3f * h).withBottom (field.getBottom() - 0.22f * h), 15.0f,
                withAlphaOf (c.chromeText, 0.98f), juce::Justification::centred, 2);
    p.drawText (g, "Stored as native structural identity, not continuous travel", field.reduced (10.0f * s, 0.0f).withTop (field.getY() + 0.78f * h),
                8.2f, withAlphaOf (c.chromeTextMuted, 0.62f), juce::Justification::centredTop, 2, false);

    drawReadouts (g, p, layout.lockReadoutArea, nextNote ? "LOCAL / NEXT NOTE" : "LOCAL / EFFECTIVE",
                  name (stored) + "  /  " + name (scene.controller.getEffectiveDiscreteIndex (selected.note, row.id)),
                  name (scene.controller.getTargetDiscreteIndex (row.id)), 11.0f);

    const auto box = stateBox (layout);
    fillRounded (g, box, 4.0f, withAlphaOf (c.surface4, 0.94f));
    outline (g, box, 0.5f, 4.0f, scaledAlpha (c.line1, c.pick (0.36f, 0.62f)), 0.7f);
    const auto text = ! selected.active ? dormantText()
                      : nextNote        ? "ACTIVE" + dotSeparator + "APPLIES ON NEXT NOTE"
                                        : "ACTIVE" + dotSeparator + "SOUNDING HERE";
    p.drawText (g, text, box.reduced (10.0f * s, 4.0f * s), 8.8f, withAlphaOf (stateColour (c, selected.active), 0.9f), juce::Justification::centred);
}

void drawLegacyBody (juce::Graphics& g, const NoteDnaPagePainter& p, const NoteDnaPanelLayout& layout)
{
    const auto& c = p.colours;
    const auto& field = layout.valueField;
    fillRounded (g, field.translated (0.0f, 1.5f), 5.5f, scaledAlpha (c.overlay, c.pick (0.34f, 0.12f)));
    fillRounded (g, field, 5.0f, withAlphaOf (c.red, c.pick (0.11f, 0.06f)));
    outline (g, field, 0.5f, 5.0f, withAlphaOf (c.red, 0.7f), 0.8f);
    p.drawText (g, "UNKNOWN LEGACY TARGET\nStored identity is preserved. It can be removed safely.", field.reduced (20.0f * p.s), 12.0f,
                withAlphaOf (c.red, 0.86f), juce::Justification::centred, 4);
    const auto& actions = layout.editorActions;
    p.drawButton (g, actions.withTrimmedLeft (0.52f * actions.getWidth()), "REMOVE LOCK", true, false, true);
}

void drawEmptyState (juce::Graphics& g, const NoteDnaPagePainter& p, const NoteDnaPanelLayout& layout)
{
    const auto& c = p.colours;
    const auto s = p.s;
    const auto box = layout.designToScreen (835, 214, 347, 215);
    fillRounded (g, box, 6.0f, scaledAlpha (c.surface4, c.pick (0.48f, 0.34f)));
    outline (g, box, 0.5f, 6.0f, scaledAlpha (c.line1, c.pick (0.3f, 0.48f)), 0.7f);
    p.drawText (g, "NO LOCK SELECTED", box.withHeight (0.45f * box.getHeight()), 16.0f, c.chromeText.withAlpha ((juce::uint8) 194),
                juce::Justification::centred);
    p.drawText (g, "Select a stored Lock or add a new target to edit its per-note state.",
                { box.getX() + 24.0f * s, box.getCentreY(), box.getWidth() - 48.0f * s, box.getHeight() * 0.5f }, 10.0f,
                c.chromeTextMuted.withAlpha ((juce::uint8) 163), juce::Justification::centredTop, 4, false);
}
} // namespace

juce::Rectangle<float> drawNoteDnaLockEditor (juce::Graphics& g, const NoteDnaPagePainter& p, const NoteDnaPanelLayout& layout,
                                              const NoteDnaLockEditorScene& scene)
{
    const auto& c = p.colours;
    const auto s = p.s;
    p.drawCard (g, layout.lockEditorCard, 7.0f, true, false);
    p.drawText (g, "SELECTED LOCK", layout.designToScreen (835, 187, 150, 16), 9.0f, c.chromeTextMuted.withAlpha ((juce::uint8) 194),
                juce::Justification::centredLeft);

    const auto* lock = scene.list.selectedLock();
    if (lock == nullptr)
    {
        drawEmptyState (g, p, layout);
        return {};
    }
    const Selected selected { *lock, scene.list.selectedTarget(), scene.list.isLockActive (*lock), scene.list.currentNote() };
    const auto* row = selected.row;
    const auto discrete = row != nullptr && row->isDiscrete != 0;

    const auto mark = layout.designToScreen (851, 224);
    strokeEllipse (g, juce::Rectangle<float> (18.0f * s, 18.0f * s).withCentre (mark), 0.0f, c.gold.withAlpha ((juce::uint8) 240), 1.7f * s);
    fillEllipse (g, juce::Rectangle<float> (4.6f * s, 4.6f * s).withCentre (mark), c.gold.withAlpha ((juce::uint8) 250));
    p.drawText (g, row != nullptr ? juce::String (row->displayName) : lock->targetText, layout.designToScreen (872, 207, 310, 32), 17.0f,
                c.chromeText.withAlpha ((juce::uint8) 252), juce::Justification::centredLeft);
    p.drawText (g, scene.noteName + " NOTE STATE" + dotSeparator + (row != nullptr ? noteDnaSectionName (row->section) : juce::String ("LEGACY TARGET")),
                layout.designToScreen (872, 234, 310, 17), 9.0f, c.chromeTextMuted.withAlpha ((juce::uint8) 178), juce::Justification::centredLeft);
    g.setColour (scaledAlpha (c.sheen, c.pick (0.28f, 0.46f)));
    g.drawLine ({ layout.designToScreen (835, 249), layout.designToScreen (1182, 249) }, 0.7f * s);

    p.drawSegmentButton (g, layout.modeHalf (0), "RELATIVE", ! lock->absolute, row != nullptr && ! discrete && row->allowsRelative != 0);
    p.drawSegmentButton (g, layout.modeHalf (1), "ABSOLUTE", lock->absolute, row != nullptr && row->allowsAbsolute != 0);
    const auto* hint = discrete         ? "Discrete state is ABS-only. Click the choice field to select a named value."
                       : lock->absolute ? "ABS keeps a fixed note-local value."
                                        : "REL follows parent changes.";
    p.drawText (g, hint, layout.designToScreen (835, 308, 346, 18), 8.8f, c.chromeTextMuted.withAlpha ((juce::uint8) 178),
                juce::Justification::centredLeft, 1, false);

    if (row == nullptr)
    {
        drawLegacyBody (g, p, layout);
        return {};
    }
    juce::Rectangle<float> pulseArea;
    if (discrete)
        drawDiscreteBody (g, p, layout, scene, selected);
    else
        pulseArea = drawContinuousBody (g, p, layout, scene, selected);

    p.drawButton (g, layout.jumpButton(), "JUMP TO CONTROL", scene.canJumpToControl, false, false);
    p.drawButton (g, layout.removeButton(), "REMOVE LOCK", true, false, true);
    return pulseArea;
}
} // namespace OMBRIX::UI

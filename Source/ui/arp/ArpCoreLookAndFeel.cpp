/*
 * Draws the arpeggiator's buttons, toggles and linear sliders from one palette, and supplies their
 * fonts, text boxes and caret. Components choose variants through named properties, which are
 * looked up at each call. The drawing methods layer a well, then edges or fills, then a focus
 * ring, and clamp sizes at zero so that very small components stay valid.
 */
#include "ui/arp/ArpCoreLookAndFeel.h"

#include "ui/arp/ArpDrawing.h"
#include "ui/arp/ArpFont.h"
#include "ui/common/EditorCaret.h"

namespace OMBRIX::UI::ArpCore
{
namespace
{
using E = ArpPalette::Entry;

// A property that was never set counts as false.
bool flag (const juce::Component& c, const char* name)
{
    return (bool) c.getProperties().getWithDefault (name, false);
}

// Passing true also counts focus in a child, so a slider shows its ring while its text box is
// being edited.
bool focusWithin (const juce::Component& c)
{
    return c.hasKeyboardFocus (true);
}

} // namespace

LookAndFeel::LookAndFeel()
{
    setDefaultSansSerifTypefaceName ("Rajdhani");
    setPalette (defaultArpPalette());
}

// The drawing methods read the palette at each paint and follow a change at the next one. A
// slider's text box gets its colours when it is created, so one that already exists keeps the old
// ones until it is made again.
void LookAndFeel::setPalette (const ArpPalette& newPalette)
{
    palette = newPalette;
    setColour (juce::Slider::textBoxTextColourId, palette[E::textBright]);
    setColour (juce::Slider::textBoxBackgroundColourId, palette[E::wellDeep]);
    setColour (juce::Slider::textBoxOutlineColourId, palette[E::veilFaint]);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The size follows the height between two limits: 30 px gives 11.4, 26 px gives 9.88 and so
    // 10, 40 px gives 15.2 and so 12.5. drawButtonText() sets its own fixed size and does not ask
    // this method.
    return makeRajdhaniFontKerned (juce::jlimit (10.0f, 12.5f, 0.38f * (float) buttonHeight), juce::Font::bold, 0.025f);
}

juce::Font LookAndFeel::getLabelFont (juce::Label& label)
{
    // The property's presence decides, not its value: set to false, it still selects the small
    // font.
    if (label.getProperties().contains ("arpCoreSmall"))
        return makeRajdhaniFontKerned (10.5f, juce::Font::bold, 0.055f);
    return makeRajdhaniFontKerned (11.5f, juce::Font::plain, 0.015f);
}

juce::Label* LookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The base class builds the box and this restyles it; the slider that asked for it takes
    // ownership.
    auto* box = LookAndFeel_V4::createSliderTextBox (slider);
    box->setFont (makeRajdhaniFontKerned (11.5f, juce::Font::plain, 0.01f));
    box->setJustificationType (juce::Justification::centred);
    box->setColour (juce::Label::backgroundColourId, palette[E::wellDeep]);
    box->setColour (juce::Label::textColourId, palette[E::textBright]);
    box->setColour (juce::Label::outlineColourId, palette[E::veilFaint]);
    return box;
}

juce::Slider::SliderLayout LookAndFeel::getSliderLayout (juce::Slider& slider)
{
    // Only sliders with this flag get the fixed layout: 45 px for the track and 24 px for the text
    // box below, 69 px in all. The properties move and size the box horizontally; by default it
    // spans 34 to 124.
    if (! flag (slider, "arpCoreFooterLinear"))
        return LookAndFeel_V4::getSliderLayout (slider);
    const auto x = (int) slider.getProperties().getWithDefault ("arpCoreTextX", 34);
    const auto w = (int) slider.getProperties().getWithDefault ("arpCoreTextW", 90);
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, slider.getWidth(), 45 };
    layout.textBoxBounds = { x, 45, w, 24 };
    return layout;
}

void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    // The well is inset by 0.75 px on each side, hence 1.5 px off the size. Each layer below moves
    // in by one more pixel and shrinks by two, so the outline, pressed fill and focus ring nest.
    const auto w = juce::jmax (0.0f, (float) button.getWidth() - 1.5f);
    const auto h = juce::jmax (0.0f, (float) button.getHeight() - 1.5f);
    const bool quiet = flag (button, "arpCoreQuiet");
    drawArpWell (g, { 0.75f, 0.75f, w, h }, palette, 4.0f);

    // A quiet button brightens by the opacity of its rule colour, the others by that of the warm
    // accent.
    g.setColour (quiet ? scaleColourAlpha (palette[E::rule], highlighted ? 1.0f : 0.72f)
                       : palette[E::accentWarm].withAlpha (highlighted ? 0.9f : 0.64f));
    g.drawRoundedRectangle (1.75f, 1.75f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), 3.5f, down ? 1.6f : 1.05f);
    if (down)
    {
        g.setColour (alphaByte (palette[E::accentWarm], 26));
        g.fillRoundedRectangle (2.75f, 2.75f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 3.0f);
    }
    if (focusWithin (button))
    {
        g.setColour (alphaByte (palette[E::accentLight], 178));
        g.drawRoundedRectangle (3.75f, 3.75f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 6.0f), 3.0f, 1.0f);
    }
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (readableOnArpWell (flag (button, "arpCoreQuiet") ? palette[E::text] : palette[E::textBright], palette));
    g.setFont (makeRajdhaniFontKerned (11.5f, juce::Font::bold, 0.035f));
    g.drawFittedText (button.getButtonText(), 8, 2, juce::jmax (0, button.getWidth() - 16), juce::jmax (0, button.getHeight() - 4),
                      juce::Justification::centred, 1);
}

// One method draws two looks: a plain toggle with centred text, and a power button that gives up
// room on the left for its symbol. State, hover and focus are separate layers, so they can show
// together.
void LookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto w = juce::jmax (0.0f, (float) button.getWidth() - 2.0f);
    const auto h = juce::jmax (0.0f, (float) button.getHeight() - 2.0f);
    const bool on = button.getToggleState();
    const bool power = flag (button, "arpCorePower");
    drawArpWell (g, { 1.0f, 1.0f, w, h }, palette, power ? 3.0f : 4.0f);

    const auto edge = juce::Rectangle<float> (2.5f, 2.5f, juce::jmax (0.0f, w - 3.0f), juce::jmax (0.0f, h - 3.0f));
    if (! on)
    {
        g.setColour (palette[E::veilFaint]);
        g.drawRoundedRectangle (edge, 3.0f, 1.0f);
    }
    else
    {
        g.setColour (palette[E::accentWarm].withAlpha (down ? 0.22f : 0.13f));
        g.fillRoundedRectangle (3.0f, 3.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 3.0f);
        g.setColour (alphaByte (palette[E::accentWarm], 235));
        g.drawRoundedRectangle (edge, 3.0f, 1.25f);
    }
    if (highlighted)
    {
        g.setColour (alphaByte (on ? palette[E::accentWarm] : palette[E::accent], 46));
        g.drawRoundedRectangle (4.0f, 4.0f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 6.0f), 3.0f, 1.0f);
    }
    if (focusWithin (button))
    {
        g.setColour (alphaByte (palette[E::accentLight], 184));
        g.drawRoundedRectangle (4.5f, 4.5f, juce::jmax (0.0f, w - 7.0f), juce::jmax (0.0f, h - 7.0f), 2.75f, 1.0f);
    }

    // The height of the text area, which starts at 3. The power symbol is centred in the same
    // span: for a button 30 px high, m is 24, gy is 6, and both centres lie at 15.
    const auto m = juce::jmax (0.0f, h - 4.0f);
    auto textX = 8.0f, textW = juce::jmax (0.0f, w - 14.0f);
    if (power)
    {
        // a is the width shared by symbol and text, u the symbol's part of at most 25 px. A button
        // 100 px wide has w 98, a 78 and u 25, so the circle starts at 14.5 and the text at 36
        // with 53 px. On a narrow one the text's width falls to 0 first.
        const auto a = juce::jmax (0.0f, w - 20.0f);
        const auto u = juce::jmin (a, 25.0f);
        const auto gx = (u - 18.0f) * 0.5f + 11.0f, gy = (m - 18.0f) * 0.5f + 3.0f;
        g.setColour ((on ? palette[E::accentWarm] : palette[E::veilStrong]).withAlpha (on ? 0.98f : 0.55f));
        g.drawEllipse (gx, gy, 18.0f, 18.0f, 1.6f);
        // The power sign's stroke runs from just above the circle to just past its centre.
        g.drawLine (gx + 9.0f, gy - 1.0f, gx + 9.0f, gy + 10.0f, 1.6f);
        textX = 11.0f + u;
        textW = a - u;
    }
    g.setColour (readableOnArpWell (on ? palette[E::textBright] : palette[E::text], palette));
    g.setFont (makeRajdhaniFontKerned (power ? 12.0f : 11.0f, juce::Font::bold, 0.035f));
    g.drawFittedText (button.getButtonText(), juce::roundToInt (textX), 3, juce::roundToInt (textW), juce::roundToInt (m),
                      juce::Justification::centred, 1);
}

void LookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                                    float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Vertical, two-value and other styles keep the stock drawing.
    if (style != juce::Slider::LinearHorizontal && style != juce::Slider::LinearBar)
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }
    // The track is 27 px high and starts 10 px down; with the handle reaching 2 px beyond it, it
    // ends at 39, inside the 45 px that getSliderLayout() reserves.
    const auto tx = (float) x + 3.0f, ty = (float) y + 10.0f, tw = (float) width - 6.0f;
    drawArpWell (g, { tx, ty, tw, 27.0f }, palette, 3.0f);
    // The inner jmax keeps the upper limit from falling below the lower one when the slider is
    // narrower than 6 px.
    const auto p = juce::jlimit (tx, juce::jmax (tx, tx + tw), sliderPos);
    // The fill starts 2 px inside the track and ends 2 px before the handle's centre. With tx 3
    // and p 50, f is 43: the fill covers 5 to 48 and the handle 48.5 to 51.5.
    const auto f = juce::jmax (0.0f, juce::jmax (0.0f, p - tx) - 4.0f);
    // A fill of half a pixel or less is left out.
    if (f > 0.5f)
    {
        g.setGradientFill (juce::ColourGradient (alphaByte (palette[E::accent], 143), tx + 2.0f, ty + 13.5f,
                                                 alphaByte (palette[E::accentLight], 245), tx + 2.0f + f, ty + 13.5f, false));
        g.fillRoundedRectangle (tx + 2.0f, ty + 2.0f, f, 23.0f, 1.5f);
    }
    g.setColour (alphaByte (palette[E::accentWarm], 240));
    g.fillRoundedRectangle (p - 1.5f, ty - 2.0f, 3.0f, 31.0f, 1.0f);
    if (focusWithin (slider))
    {
        g.setColour (alphaByte (palette[E::accentLight], 163));
        g.drawRoundedRectangle (tx - 2.0f, ty - 2.0f, juce::jmax (0.0f, tw + 4.0f), 31.0f, 3.0f, 1.0f);
    }
}

juce::CaretComponent* LookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    return makeEditorCaret (keyFocusOwner);
}
} // namespace OMBRIX::UI::ArpCore

/*
 * Lays out, paints and listens to the strip, keeping the query itself out of this class. setMode
 * rebuilds the chips, the sort items and the placeholder from the mode's vocabulary, then lays the
 * bar out again. getPreferredHeight and resized both run flowChips, the first to count rows and
 * the second to place chips, so the height asked for matches the rows drawn. resized stores
 * titleArea and searchFrame, and paint later draws into them; the text field is a transparent
 * child inside the painted frame. Child events end in the std::function members, and an unset one
 * is skipped.
 */
#include "ui/presetbrowser/BrowserTopBar.h"

#include "ui/common/ColourHelpers.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"

namespace ombrix
{
using OMBRIX::UI::atAlpha;

namespace
{
// Typed or pasted search text is cut at this many characters by the field's input filter.
constexpr int kMaxSearchLength = 256;
const juce::String kTitle { "OMBRIX" };

// getTitleAreaWidth measures with this font and paint draws with it. A size changed in one place
// alone would let the title run into the mode label.
juce::Font titleFont (bool compact)
{
    return makeRajdhaniFontKerned (compact ? 21.0f : 25.0f, juce::Font::bold, 0.46f);
}

juce::Font modeFont (bool compact)
{
    return makeRajdhaniFontKerned (compact ? 12.5f : 14.0f, juce::Font::bold, 0.36f);
}

int titleGap (bool compact)
{
    return compact ? 12 : 16;
}

/** The search field's hint: the skin's muted text, or its nearest shade that reads on the bar. */
juce::Colour placeholderColour (const BrowserPalette& p)
{
    return OMBRIX::UI::readableOn (p.textMuted.brighter (0.25f), p.panel);
}

/** The baseline that centres a line of the font on the vertical centre. */
float centredBaseline (const juce::Font& font, float centreY)
{
    // The baseline sits below the centre by half of ascent minus descent. With ascent 18, descent
    // 6 and centre 29 it is 35: the line spans 17 to 41, whose middle is 29 again.
    return (float) juce::roundToInt (centreY + 0.5f * (font.getAscent() - font.getDescent()));
}
} // namespace

BrowserTopBar::BrowserTopBar()
{
    // Starting colours. applyBrowserStyle assigns them again from the palette in force at that
    // time, and there the field's background becomes transparent.
    const auto& p = browserPaletteFor (this);

    searchField.setTextToShowWhenEmpty ("Search...", p.textDim);
    searchField.setColour (juce::TextEditor::textColourId, p.text);
    searchField.setColour (juce::TextEditor::backgroundColourId, p.panel.darker (0.3f));
    searchField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    searchField.setInputRestrictions (kMaxSearchLength);
    searchField.setFont (makeRajdhaniFont (15.0f, juce::Font::plain));
    searchField.setJustification (juce::Justification::centredLeft);
    // No inner offset, so the text starts exactly at the left edge that resized gives the field
    // beside the magnifier.
    searchField.setIndents (0, 0);
    searchField.addListener (this);
    addAndMakeVisible (searchField);

    clearButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    clearButton.setColour (juce::TextButton::textColourOffId, p.textDim);
    // The button does not take the keyboard focus, so pressing CLEAR does not make it the target
    // of further typing.
    clearButton.setWantsKeyboardFocus (false);
    clearButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    clearButton.addListener (this);
    addAndMakeVisible (clearButton);

    sortBox.addItemList (topBarVocabulary (TopBarMode::Presets).sortItems, 1);
    sortBox.setSelectedId (1, juce::dontSendNotification);
    sortBox.setTextWhenNothingSelected ("Sort");
    sortBox.addListener (this);
    sortBox.setColour (juce::ComboBox::textColourId, p.textDim);
    sortBox.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    sortBox.setWantsKeyboardFocus (false);
    sortBox.setTooltip ("Sort the list");
    addAndMakeVisible (sortBox);

    // Comes last because it refills the sort box and runs resized, which places the controls set
    // up above.
    setMode (TopBarMode::Presets);
}

//==============================================================================
void BrowserTopBar::setMode (TopBarMode newMode)
{
    mode = newMode;
    // The array owns the chips, so this deletes them and they leave the component tree. A pointer
    // kept from getChips is dangling after a mode change.
    chips.clear();
    sortBox.clear (juce::dontSendNotification);

    const auto& words = topBarVocabulary (mode);
    for (const auto& token : words.chips)
        addChip (token);
    searchField.setTextToShowWhenEmpty (words.placeholder, placeholderColour (browserPaletteFor (this)));
    // Ids start at 1 because a ComboBox keeps 0 for "nothing selected". comboBoxChanged subtracts
    // 1 and casts, so the items must stand in the order of the QuerySort values: the first item is
    // value 0.
    sortBox.addItemList (words.sortItems, 1);
    sortBox.setSelectedId (1, juce::dontSendNotification);

    // The bar's own bounds have not changed, so JUCE would not call this by itself and the new
    // chips would stay without bounds. The number of chip rows may differ now, so the owner has to
    // ask getPreferredHeight again.
    resized();
    repaint();
}

void BrowserTopBar::addChip (const juce::String& token)
{
    auto* chip = chips.add (new TagChip (token));
    chip->addListener (this);
    addAndMakeVisible (chip);
}

void BrowserTopBar::applyBrowserStyle()
{
    const auto& p = browserPaletteFor (this);

    // The hint's colour is passed along with its text, so a theme change has to set both again.
    searchField.setTextToShowWhenEmpty (topBarVocabulary (mode).placeholder, placeholderColour (p));
    searchField.setColour (juce::TextEditor::textColourId, p.text);
    // Transparent because paint fills the rounded frame behind the field; an opaque field would
    // show as a rectangle inside it.
    searchField.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::highlightColourId, p.accentSoft);
    searchField.setColour (juce::CaretComponent::caretColourId, p.accent);
    // textColourId applies to text inserted from now on; what is already typed has to be
    // recoloured separately.
    searchField.applyColourToAllText (p.text);

    styleBrowserButton (clearButton, "ghost", juce::Colours::transparentBlack, p.textDim, juce::Colours::transparentBlack);

    sortBox.setColour (juce::ComboBox::textColourId, atAlpha (p.text, 0xe0));
    sortBox.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    sortBox.setColour (juce::ComboBox::backgroundColourId, p.controlFill);
    sortBox.setColour (juce::ComboBox::arrowColourId, p.textDim);

    for (auto* chip : chips)
        chip->repaint();
    repaint();
}

TagSet BrowserTopBar::getSelectedTags() const
{
    // Collects the labels in chip order and lets tagSetForChips translate them, with the mode,
    // since the labels belong to that mode's vocabulary.
    juce::StringArray on;
    for (const auto* chip : chips)
        if (chip->getToggleState())
            on.add (chip->label);
    return tagSetForChips (mode, on);
}

//==============================================================================
TopBarMetrics BrowserTopBar::getMetrics() const
{
    // The values are matched by position to the fields of TopBarMetrics, here padding 12, first
    // row 46, controls 30 and so on. A field added or moved in the struct needs both rows changed.
    if (compact)
        return { 12, 46, 30, 214, 136, 58, 20, 5, 5, 0, 6 };
    return { 14, 58, 34, 252, 150, 62, 22, 6, 6, 2, 8 };
}

// Example with the normal metrics, left 14, width 300 and three chips 100 wide: they start at 14,
// 120 and 226, but the third would end at 326, past the limit of 314. It moves to x 14, 28 px
// lower, and the result is 2 rows.
int BrowserTopBar::flowChips (int left, int top, int width, const std::function<void (TagChip&, juce::Rectangle<int>)>& place) const
{
    const auto m = getMetrics();
    const auto limit = left + width;
    auto x = left;
    auto y = top;
    auto rows = chips.isEmpty() ? 0 : 1;
    auto firstOnRow = true;
    for (auto* chip : chips)
    {
        const auto w = chip->getPreferredWidth();
        // The first chip on a row is placed even if it is too wide; otherwise a chip wider than
        // the bar would leave an empty row above it.
        if (x + w > limit && ! firstOnRow)
        {
            x = left;
            y += m.chipHeight + m.chipRowGap;
            ++rows;
        }
        // getPreferredHeight passes an empty function to count rows without moving a chip.
        if (place)
            place (*chip, { x, y, w, m.chipHeight });
        x += w + m.chipGap;
        firstOnRow = false;
    }
    return rows;
}

int BrowserTopBar::getPreferredHeight (int width) const
{
    const auto m = getMetrics();
    const auto available = width - 2 * m.padding;
    // Without chips, or without width to put them in, the gap above the chips is dropped as well.
    if (chips.isEmpty() || available <= 0)
        return m.bottomPadding + m.firstRowHeight;

    const auto rows = flowChips (m.padding, 0, available, {});
    // Two rows in the normal metrics give 8 + 58 + 2 * 22 + 1 * 6 + 2 = 118 px.
    return m.bottomPadding + m.firstRowHeight + rows * m.chipHeight + (rows - 1) * m.chipRowGap + m.gapAboveChips;
}

int BrowserTopBar::getTitleAreaWidth() const
{
    const auto modeFontNow = modeFont (compact);
    const auto label = measuredTextWidth (modeFontNow, topBarVocabulary (mode).modeLabel);
    const auto title = measuredTextWidth (titleFont (compact), kTitle);
    // Rounded up so that no fraction of a glyph is lost. The label font's height plus 6 px is
    // spare room, which falls after the label because paint starts at the left edge.
    return (int) std::ceil (label + title + (float) titleGap (compact) + modeFontNow.getHeight() + 6.0f);
}

void BrowserTopBar::resized()
{
    const auto m = getMetrics();
    const auto h = juce::jmin (getHeight(), m.firstRowHeight);
    const auto available = juce::jmax (getWidth() - 2 * m.padding, 0);

    const auto needed = getTitleAreaWidth();
    // The title gets what it needs, but beyond the minimum no more than half the bar. Needing 300
    // with a minimum of 252, it gets 300 of 972 available px but 252 of 500.
    const auto title = needed < m.minTitleWidth ? m.minTitleWidth : juce::jmin (needed, juce::jmax (m.minTitleWidth, available / 2));
    titleArea = { m.padding, 0, juce::jmin (available, title), h };

    // The controls right to left: CLEAR, a gap, the sort menu; the search frame takes the rest.
    const auto y = (h - m.controlHeight) / 2;
    // Each control takes at most what remains, so on a narrow bar CLEAR is served first, then the
    // sort menu, and no width goes negative.
    auto remaining = available - titleArea.getWidth();
    const auto clearW = juce::jmin (remaining, m.clearWidth);
    auto right = m.padding + available;
    clearButton.setBounds (right - clearW, y, clearW, m.controlHeight);
    remaining -= clearW;
    right -= clearW;

    const auto gap = juce::jmin (remaining, 6);
    remaining -= gap;
    right -= gap;
    const auto sortW = juce::jmin (remaining, m.sortWidth);
    sortBox.setBounds (right - sortW, y, sortW, m.controlHeight);
    remaining -= sortW;

    // Example in the normal metrics: 502 px remaining gives a space of 488, a frame of 470 and a
    // leftover of 18, so the frame starts 9 px after the title. On a narrow bar the space can be
    // negative; the widths below are then clamped to 0 and paint skips the frame.
    const auto space = remaining - (compact ? 10 : 14);
    const auto frameW = juce::jmin (compact ? 420 : 470, space);
    const auto leftover = space - frameW;
    const auto frameX = titleArea.getRight() + (leftover > 1 ? leftover / 2 : 0);
    searchFrame = { frameX, y, juce::jmax (frameW, 0), m.controlHeight };

    // Leaves room for the magnifier that paint draws at the frame's left end.
    const auto fieldInset = compact ? 32 : 36;
    const auto fieldH = juce::jmin (m.controlHeight, 24);
    searchField.setBounds (frameX + fieldInset, y + (m.controlHeight - fieldH) / 2, juce::jmax (frameW - fieldInset - 12, 0), fieldH);

    // The gap shrinks to nothing when the bar is no taller than its first row. Left edge and width
    // must equal those in getPreferredHeight, or the rows would wrap differently from the height
    // reserved.
    const auto chipTop = h + juce::jmin (getHeight() - h, m.gapAboveChips);
    flowChips (m.padding, chipTop, available, [] (TagChip& chip, juce::Rectangle<int> bounds)
               { chip.setBounds (bounds); });
}

//==============================================================================
void BrowserTopBar::paint (juce::Graphics& g)
{
    const auto& p = browserPaletteFor (this);

    if (! titleArea.isEmpty())
    {
        const auto centreY = (float) titleArea.getCentreY();
        const auto tFont = titleFont (compact);
        g.setColour (p.text);
        g.setFont (tFont);
        g.drawSingleLineText (kTitle, titleArea.getX(), (int) centredBaseline (tFont, centreY));

        const auto mFont = modeFont (compact);
        const auto labelX = (float) titleArea.getX() + measuredTextWidth (tFont, kTitle) + (float) titleGap (compact);
        g.setColour (p.warm);
        g.setFont (mFont);
        g.drawSingleLineText (topBarVocabulary (mode).modeLabel, juce::roundToInt (labelX), (int) centredBaseline (mFont, centreY) + 1);
    }

    if (! searchFrame.isEmpty())
    {
        const auto frame = searchFrame.toFloat();
        // Inset by half a pixel so that the 1 px outline, centred on its path, covers whole
        // pixels. A 34 px frame gives a shape 33 high with a corner of 16.5, which makes both ends
        // half circles.
        const juce::Rectangle<float> shape { frame.getX() + 0.5f, frame.getY() + 0.5f, juce::jmax (frame.getWidth() - 1.0f, 0.0f),
                                             juce::jmax (frame.getHeight() - 1.0f, 0.0f) };
        const auto corner = shape.getHeight() * 0.5f;
        g.setColour (p.controlFill);
        g.fillRoundedRectangle (shape, corner);
        const auto focused = searchField.hasKeyboardFocus (true);
        g.setColour (focused ? atAlpha (p.accent, 0x8c) : (p.isLight ? p.surfaceBorder : p.surfaceBorder.brighter (0.3f)));
        g.drawRoundedRectangle (shape, corner, 1.0f);

        // The magnifier: a ring and a handle to its lower right.
        const auto s = compact ? 12.0f : 13.0f;
        const auto boxX = frame.getX() + (compact ? 17.0f : 19.0f) - s * 0.5f;
        const auto boxY = frame.getY() + frame.getHeight() * 0.5f - s * 0.5f;
        // At s = 13 the ring is 8 px across and spans 1 to 9 in its box; the handle runs from 8.8
        // to 12.5, so it starts at the ring's edge.
        const auto d = juce::jmax (juce::jmax (s - 2.0f, 0.0f) - 3.0f, 0.0f);
        g.setColour (p.textDim);
        g.drawEllipse (boxX + 1.0f, boxY + 1.0f, d, d, 1.4f);
        g.drawLine (boxX + s - 4.2f, boxY + s - 4.2f, boxX + s - 0.5f, boxY + s - 0.5f, 1.6f);
    }
}

void BrowserTopBar::focusOfChildComponentChanged (FocusChangeType)
{
    // paint reads the focus while drawing, so a repaint of the frame is enough to switch the
    // outline.
    repaint (searchFrame);
}

//==============================================================================
void BrowserTopBar::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor != &searchField)
        return;
    if (onSearchChanged)
        onSearchChanged (searchField.getText());
    repaint (searchFrame);
}

void BrowserTopBar::buttonClicked (juce::Button* button)
{
    if (button == &clearButton)
    {
        // TextEditor::clear sends no text change, so onSearchChanged stays silent here and
        // onCleared tells the owner that the text is gone.
        searchField.clear();
        // Switched off silently, so that this method is not entered again for each chip and the
        // empty selection is reported once.
        for (auto* chip : chips)
            chip->setToggleState (false, juce::dontSendNotification);
        if (onTagsChanged)
            onTagsChanged (getSelectedTags());
        if (onCleared)
            onCleared();
        return;
    }
    // The other buttons this bar listens to are the chips, so a click here has changed the
    // selection.
    if (onTagsChanged)
        onTagsChanged (getSelectedTags());
}

void BrowserTopBar::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &sortBox && onSortChanged)
        onSortChanged ((QuerySort) (sortBox.getSelectedId() - 1));
}
} // namespace ombrix

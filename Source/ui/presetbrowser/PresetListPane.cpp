/*
 * Shows the presets as rows under a painted header and turns mouse and keyboard input into
 * callbacks. setPresets replaces the rows and restores the selection by key; painting and input
 * then index the same vector, with isRow as the guard. A plain arrow key selects at once but loads
 * only when the timer fires, whereas a click loads immediately and cancels that timer. Heart
 * clicks are caught by a component lying over each row and do not reach the selection. Presets are
 * copied before a callback gets them, because the receiver may replace the rows.
 */
#include "ui/presetbrowser/PresetListPane.h"

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/DisplayText.h"
#include "ui/presetbrowser/GenreLabels.h"
#include "ui/presetbrowser/PresetCovers.h"
#include "ui/presetbrowser/PresetRowLayout.h"

namespace ombrix
{
using OMBRIX::UI::atAlpha;

namespace
{
// Height of the strip above a row's body that carries the COMMUNITY heading; setPresets has to
// leave room for it in the row height.
constexpr int kGroupBandHeight = 14;

bool isInstalled (const PresetInfo& preset)
{
    return preset.sourceType == PresetSourceType::Installed;
}

// Both states are treated alike in a row: the name turns orange and the note replaces the author.
bool isBroken (const PresetInfo& preset)
{
    return preset.validationState == PresetValidationState::Unparsable
           || preset.validationState == PresetValidationState::Invalid;
}

// Counts from one and pads to three digits: row 0 gives "001", row 41 gives "042", and row 999
// gives "1000", as padding never cuts.
juce::String rowNumberText (int row)
{
    return juce::String (row + 1).paddedLeft ('0', 3);
}
} // namespace

//==============================================================================
PresetListPane::KeyboardAwareListBox::~KeyboardAwareListBox()
{
    onArrowSelection = nullptr;
}

// The base class moves the selection first, and comparing the row before and after tells whether
// it really moved. Up on the first row therefore reports nothing, and neither do arrows with
// Shift, Ctrl or Alt. The return value stays the base class's own.
bool PresetListPane::KeyboardAwareListBox::keyPressed (const juce::KeyPress& key)
{
    const auto before = getSelectedRow();
    const auto used = juce::ListBox::keyPressed (key);
    const auto after = getSelectedRow();

    const auto arrow = key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey);
    const auto mods = key.getModifiers();
    const auto plain = ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
    if (arrow && plain && after != before && after >= 0 && getModel() != nullptr && after < getModel()->getNumRows()
        && onArrowSelection)
        onArrowSelection (after);
    return used;
}

//==============================================================================
PresetListPane::PresetListPane()
{
    listBox.setModel (this);
    listBox.setRowHeight (40);
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    listBox.setOutlineThickness (0);
    // Each arrow step restarts the timer, so holding the key down loads nothing until the
    // selection has rested for the whole delay.
    listBox.onArrowSelection = [this] (int row)
    {
        if (isRow (row))
            startTimer (kKeyboardLoadDelayMs);
    };
    addAndMakeVisible (listBox);
}

// The list box is a member and outlives this body, so it must lose its model and its callback
// here, before it could call into a pane that is partly destroyed.
PresetListPane::~PresetListPane()
{
    stopTimer();
    listBox.onArrowSelection = nullptr;
    listBox.setModel (nullptr);
}

// Stopping first makes the timer fire once per start. The row is read now and not when the key was
// pressed, so after a refresh the preset selected at this moment is loaded, or none if nothing is
// selected.
void PresetListPane::timerCallback()
{
    stopTimer();
    const auto row = listBox.getSelectedRow();
    if (isRow (row) && onPresetClicked)
    {
        const auto preset = rows[(size_t) row];
        onPresetClicked (preset);
    }
}

// The selection is carried over by key, because a row number may mean another preset after
// filtering or sorting. The key has to be read before rows is replaced.
void PresetListPane::setPresets (std::vector<PresetInfo> presets)
{
    juce::String selectedKey;
    const auto selected = listBox.getSelectedRow();
    if (isRow (selected))
        selectedKey = presetRowKey (rows[(size_t) selected]);

    // Read from the argument before it is moved from. A list box has one height for all rows, so a
    // single Installed preset makes every row taller, not only the one with the heading.
    groupBand = std::any_of (presets.begin(), presets.end(), isInstalled);
    listBox.setRowHeight (groupBand ? (compact ? 46 : 54) : bodyHeight());
    rows = std::move (presets);
    // The list box must learn the new row count before selectRow, which ignores rows beyond the
    // count it knows.
    listBox.updateContent();

    int found = -1;
    if (selectedKey.isNotEmpty())
        for (int i = 0; i < (int) rows.size() && found < 0; ++i)
            if (presetRowKey (rows[(size_t) i]) == selectedKey)
                found = i;

    // If duplicates share a key, the first one is selected. When the preset has moved to another
    // row, selectRow leads to selectedRowsChanged and so reports the selection again; deselecting
    // reports no preset.
    if (found >= 0)
        listBox.selectRow (found);
    else
        listBox.deselectAllRows();
    repaint();
}

void PresetListPane::setEmptyMessage (const juce::String& message)
{
    emptyMessage = message;
    repaint();
}

// The width without the scroll bar, or the full list width while the list has not been laid out.
// The header and the click zones both use it, so they line up with the painted rows.
int PresetListPane::visibleRowWidth() const
{
    const auto width = listBox.getVisibleRowWidth();
    return width > 0 ? width : listBox.getWidth();
}

//==============================================================================
int PresetListPane::getNumRows()
{
    return (int) rows.size();
}

namespace
{
/** 4.5:1 against the list's own colour, with room for what the rows lay under their text (the
    pane's translucent panel over the browser, a hover or selection tint). */
constexpr float kRowTextContrast = 5.0f;
} // namespace

void PresetListPane::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // JUCE may ask for rows past the end of the list, so the index is checked before use.
    if (! isRow (row))
        return;
    const auto& preset = rows[(size_t) row];
    const auto& p = browserPaletteFor (this);
    const auto bodyH = bodyHeight();

    // The heading appears only when the very first preset is Installed. Its line starts 8 px after
    // the text, which itself starts at 10, and runs at half the band's height.
    if (isInstalled (preset) && row == 0)
    {
        const auto font = makeRajdhaniFontKerned (10.0f, juce::Font::bold, 0.16f);
        const juce::String title ("COMMUNITY");
        g.setFont (font);
        g.setColour (atAlpha (p.accent, 0.8f));
        g.drawText (title, juce::Rectangle<int> (10, 0, width - 20, kGroupBandHeight), juce::Justification::centredLeft, false);
        g.setColour (atAlpha (p.accent, 0.22f));
        g.drawHorizontalLine (7, measureText (font, title).getWidth() + 18.0f, (float) width - 10.0f);
    }
    // With a band, the body sits at the bottom of the row: a 54 px row with a 40 px body starts it
    // at y = 14. Rows without a heading leave the strip blank.
    const auto body = groupBand ? juce::Rectangle<int> (0, height - bodyH, width, bodyH) : juce::Rectangle<int> (0, 0, width, height);

    if (selected)
    {
        const juce::Rectangle<float> area ((float) body.getX() + 2.0f, (float) body.getY() + 1.5f,
                                           juce::jmax ((float) body.getWidth() - 4.0f, 0.0f),
                                           juce::jmax ((float) body.getHeight() - 3.0f, 0.0f));
        g.setGradientFill (juce::ColourGradient (atAlpha (p.warm, p.isLight ? 0.14f : 0.17f), area.getX(), 0.0f,
                                                 atAlpha (p.warm, 0.04f), area.getRight(), 0.0f, false));
        g.fillRoundedRectangle (area, 5.0f);
        g.setColour (atAlpha (p.warm, 0.85f));
        g.drawRoundedRectangle (area, 5.0f, 1.0f);
    }
    else
    {
        g.setColour (p.sheen);
        g.drawHorizontalLine (body.getBottom() - 1, 6.0f, (float) width - 6.0f);
    }

    // The layout starts at y = 0, so each column is moved down to the body. An empty column
    // rectangle means that the column is not shown, and its content is skipped.
    const auto columns = computeColumnLayout (width, body.getHeight(), compact);
    const auto at = [&body] (juce::Rectangle<int> column)
    { return column.translated (0, body.getY()); };
    const auto smallFont = makeRajdhaniFontKerned (compact ? 12.5f : 13.5f, juce::Font::plain, 0.02f);

    if (! columns.index.isEmpty())
    {
        g.setFont (smallFont);
        // The row's small texts take the nearest shade of their colour that reads on the list.
        g.setColour (OMBRIX::UI::readableOn (selected ? p.warm : p.textMuted.brighter (0.2f), p.panel, kRowTextContrast));
        g.drawText (rowNumberText (row), at (columns.index), juce::Justification::centredLeft, false);
    }

    drawPresetCoverTile (g, at (columns.tile).toFloat(), makePresetCoverSpec (preset), selected, 1.0f);

    const auto broken = isBroken (preset);
    g.setFont (makeRajdhaniFontKerned (compact ? 14.5f : 16.0f, selected ? juce::Font::bold : juce::Font::plain, 0.02f));
    g.setColour (broken ? atAlpha (juce::Colours::orange, selected ? 1.0f : 0.86f) : p.text);
    g.drawText (preset.name, at (columns.name), juce::Justification::centredLeft, true);

    if (! columns.category.isEmpty())
    {
        const auto tag = firstNonEmptyTag (preset);
        const auto label = genreDisplayName (tag).toLowerCase();
        if (tag.isNotEmpty() && label.isNotEmpty())
        {
            // A fully transparent result stands for a tag without a colour of its own, and the
            // accent colour fills in.
            auto colour = categoryAccentColour (tag);
            if (colour.getAlpha() == 0)
                colour = p.accent;
            const auto font = makeRajdhaniFontKerned (compact ? 11.5f : 12.5f, juce::Font::bold, 0.04f);
            const auto pillH = compact ? 18 : 22;
            const auto minimumW = compact ? 52 : 62;
            const auto category = at (columns.category);
            const auto labelW = juce::roundToInt (measureText (font, label).getWidth());
            // The pill is as wide as its label plus 22 px, but at least the minimum and at most
            // the column less 6. In the normal layout a 30 px label gives 62 and a 60 px label 82,
            // or 74 if the column is only 80 wide.
            const juce::Rectangle<int> pill (category.getX(), category.getY() + (category.getHeight() - pillH) / 2,
                                             juce::jmax (0, juce::jmin (juce::jmax (minimumW, labelW + 22), category.getWidth() - 6)),
                                             pillH);
            const auto radius = (float) pillH * 0.5f;
            g.setColour (atAlpha (colour, 0.13f));
            g.fillRoundedRectangle (pill.toFloat(), radius);
            g.setColour (atAlpha (colour, 0.42f));
            const auto f = pill.toFloat();
            g.drawRoundedRectangle ({ f.getX() + 0.5f, f.getY() + 0.5f, juce::jmax (0.0f, f.getWidth() - 1.0f),
                                      juce::jmax (0.0f, f.getHeight() - 1.0f) },
                                    radius, 1.0f);
            g.setFont (font);
            // Contrast is measured against the pill's tint laid over the panel, since that is what
            // lies behind the label. The 0.13 here has to match the fill above.
            g.setColour (OMBRIX::UI::readableOn (p.isLight ? colour.interpolatedWith (juce::Colours::black, 0.4f)
                                                           : colour.interpolatedWith (juce::Colours::white, 0.35f),
                                                 p.panel.overlaidWith (atAlpha (colour, 0.13f)), kRowTextContrast));
            g.drawText (label, pill, juce::Justification::centred, true);
        }
    }

    // In the author column a broken preset shows its note, even an empty one, and never the
    // author; for other presets a note that is not empty replaces the author.
    const auto note = presetRowNote (preset);
    const auto noteColour = OMBRIX::UI::readableOn (broken ? atAlpha (juce::Colours::orange, 0.86f) : p.textDim, p.panel, kRowTextContrast);
    if (! columns.author.isEmpty())
    {
        g.setFont (smallFont);
        g.setColour (noteColour);
        g.drawText (broken || note.isNotEmpty() ? note : preset.author, at (columns.author),
                    juce::Justification::centredLeft, true);
    }
    else if (note.isNotEmpty())
    {
        const auto name = at (columns.name);
        // Without an author column the note moves to the right end of the name column, using half
        // its width but no more than 140 px: 200 gives 100, 400 gives 140.
        const auto j = juce::jmin (name.getWidth() / 2, 140, name.getWidth());
        g.setFont (makeRajdhaniFontKerned (11.0f, juce::Font::plain, 0.02f));
        g.setColour (noteColour);
        g.drawText (note, name.withLeft (name.getRight() - j), juce::Justification::centredRight, true);
    }

    if (! columns.date.isEmpty())
    {
        // The modification time wins and the creation time is the fallback; with neither above
        // zero the cell stays blank.
        const auto time = preset.modifiedUtc > 0 ? preset.modifiedUtc : preset.createdUtc;
        if (time > 0)
        {
            g.setFont (smallFont);
            g.setColour (OMBRIX::UI::readableOn (p.textDim.withMultipliedAlpha (0.92f), p.panel, kRowTextContrast));
            g.drawText (formatMonthYear (time), at (columns.date), juce::Justification::centredLeft, false);
        }
    }

    const auto heart = at (columns.heart);
    const juce::Rectangle<float> cell ((float) heart.getX() + 3.0f, (float) heart.getY() + 4.0f,
                                       juce::jmax (0.0f, (float) heart.getWidth() - 6.0f),
                                       juce::jmax (0.0f, (float) heart.getHeight() - 8.0f));
    drawHeartIcon (g, cell.withSizeKeepingCentre (14.0f, 13.0f), preset.favorite,
                   preset.favorite ? p.warm : atAlpha (p.textDim, 0.55f));
}

/** Lies over a row and takes the clicks on its heart cell only, before the list box sees
    them: a heart toggles the favourite and leaves the selection (and what the details pane
    shows) alone. Every other point of the row passes through to the row. */
class PresetListPane::HeartCell : public juce::Component
{
public:
    explicit HeartCell (PresetListPane& o) : owner (o) { setOpaque (false); }

    int row = -1;

    // Only the right-hand strip counts as a hit, so a press elsewhere falls through to the row
    // beneath, where selecting and loading happen.
    bool hitTest (int x, int) override { return x >= getWidth() - kPresetRowHeartCell; }

    // The second click of a double click is ignored, otherwise it would undo the first one's
    // toggle. The press must begin in the heart strip, but the release counts anywhere within the
    // row.
    void mouseUp (const juce::MouseEvent& e) override
    {
        if (e.getNumberOfClicks() == 1 && getLocalBounds().contains (e.getPosition()))
            owner.toggleFavouriteOf (row);
    }

private:
    PresetListPane& owner;
};

// The list box owns the component returned here and passes it back for reuse. One that is not
// returned must be deleted, which covers both a row past the end and a component of another type.
juce::Component* PresetListPane::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    auto* cell = dynamic_cast<HeartCell*> (existing);
    if (! isRow (row))
    {
        delete existing;
        return nullptr;
    }
    if (cell == nullptr)
    {
        delete existing;
        cell = new HeartCell (*this);
    }
    // Components are recycled for other rows while scrolling, so the number is set on every call;
    // a stale one would toggle the wrong preset.
    cell->row = row;
    return cell;
}

void PresetListPane::toggleFavouriteOf (int row)
{
    if (isRow (row) && onFavouriteToggled)
    {
        const auto preset = rows[(size_t) row];
        onFavouriteToggled (preset);
    }
}

// Ignores context-menu clicks and the second click of a double click, whose first click has
// already loaded the preset. The action zone at the right end of the row does not load either.
void PresetListPane::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (! isRow (row))
        return;
    const auto width = (float) visibleRowWidth();
    const auto x = e.position.x;
    const auto preset = rows[(size_t) row];

    if (e.mods.isPopupMenu() || e.getNumberOfClicks() > 1)
        return;

    if (x < width - (float) kPresetRowActionZone)
    {
        stopTimer(); // a click load supersedes a keyboard load still waiting
        // Reports an Installed preset explicitly because clicking a row that is already selected
        // causes no selectedRowsChanged. The receiver is told of the selection before
        // onPresetClicked follows.
        if (isInstalled (preset))
        {
            listBox.selectRow (row, true);
            if (onSelectionChanged)
                onSelectionChanged (preset);
        }
        if (onPresetClicked)
            onPresetClicked (preset);
    }
}

// Comes after the single click's onPresetClicked, so a double click outside the action zone first
// loads and then activates the preset.
void PresetListPane::listBoxItemDoubleClicked (int row, const juce::MouseEvent& e)
{
    if (isRow (row) && e.position.x < (float) (visibleRowWidth() - kPresetRowActionZone) && onPresetActivated)
    {
        const auto preset = rows[(size_t) row];
        onPresetActivated (preset);
    }
}

// Runs for every change of selection, by mouse, by keyboard or from setPresets, and only reports
// it; loading takes the other paths. A call with -1 after deselecting is dropped.
void PresetListPane::selectedRowsChanged (int lastRowSelected)
{
    if (isRow (lastRowSelected) && onSelectionChanged)
    {
        const auto preset = rows[(size_t) lastRowSelected];
        onSelectionChanged (preset);
    }
}

void PresetListPane::returnKeyPressed (int lastRowSelected)
{
    if (isRow (lastRowSelected) && onPresetActivated)
    {
        // Cancels an arrow-key load still waiting, which would otherwise fire after the preset has
        // been activated.
        stopTimer();
        const auto preset = rows[(size_t) lastRowSelected];
        onPresetActivated (preset);
    }
}

//==============================================================================
void PresetListPane::paint (juce::Graphics& g)
{
    const auto& p = browserPaletteFor (this);
    drawBrowserPanelSurface (g, p, getLocalBounds().toFloat(), false);

    // The header occupies the strip directly above the list that resized leaves free. It uses the
    // same column computation and row width as the rows, so titles stay above their columns when a
    // scroll bar narrows the rows.
    const auto list = listBox.getBounds();
    const auto headerH = headerHeight();
    const auto rowWidth = visibleRowWidth();
    const auto columns = computeColumnLayout (rowWidth, headerH, compact);
    const auto at = [&] (juce::Rectangle<int> column)
    { return column.translated (list.getX(), list.getY() - headerH); };

    // The column titles read as the rows do, on dark skins and on the light one's paper alike.
    const auto colour = OMBRIX::UI::readableOn (p.textMuted.brighter (0.25f), p.panel, kRowTextContrast);
    g.setFont (makeRajdhaniFontKerned (compact ? 12.5f : 13.5f, juce::Font::plain, 0.04f));
    g.setColour (colour);
    const auto title = [&] (const juce::Rectangle<int>& column, const char* text)
    {
        if (! column.isEmpty())
            g.drawText (text, at (column), juce::Justification::centredLeft, false);
    };
    title (columns.index, "#");
    g.drawText ("Name", at (columns.name), juce::Justification::centredLeft, false);
    title (columns.category, "Category");
    title (columns.author, "Author");
    title (columns.date, "Date");
    drawHeartIcon (g, at (columns.heart).toFloat().withSizeKeepingCentre (11.0f, 10.0f), false, colour);

    if (rowWidth - 12 > 0)
    {
        g.setColour (p.sheen.withMultipliedAlpha (1.6f));
        g.drawHorizontalLine (list.getY() - 1, (float) list.getX() + 6.0f, (float) (list.getX() + rowWidth) - 6.0f);
    }
}

// Drawn over the children because the list box covers this area. The message shows only while
// there are no rows, so it may stay set when presets arrive.
void PresetListPane::paintOverChildren (juce::Graphics& g)
{
    if (! rows.empty() || emptyMessage.isEmpty())
        return;
    const auto& p = browserPaletteFor (this);
    g.setFont (makeRajdhaniFontKerned (15.0f, juce::Font::bold, 0.02f));
    g.setColour (p.textDim.withAlpha ((juce::uint8) 0xcc));
    g.drawFittedText (emptyMessage, getLocalBounds().reduced (20), juce::Justification::centred, 4);
}

// Leaves headerHeight() free above the list for paint. In a pane lower than the header the list
// gets no height.
void PresetListPane::resized()
{
    auto inner = getLocalBounds().reduced (compact ? 4 : 6);
    inner.removeFromTop (juce::jmin (inner.getHeight(), headerHeight()));
    listBox.setBounds (inner);
}
} // namespace ombrix

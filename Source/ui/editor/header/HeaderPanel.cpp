/*
 * Builds and lays out the header bar, keeps its lit buttons and tooltips in step with the state it
 * is given, and turns clicks into callbacks or preset loads. The constructor wires the buttons to
 * listeners and looks, and the destructor undoes that before the members go. State setters return
 * early when nothing changes; otherwise they store the new flags and repaint the area concerned. A
 * theme change rebuilds the palette first, since the menu look and the button colours are both
 * derived from it. Clicks arrive in buttonClicked, except those of the Note DNA button, which is
 * watched through mouse events.
 */
#include "ui/editor/header/HeaderPanel.h"

#include "processor/StartupConstants.h"
#include "processor/state/PresetManager.h"
#include "ui/common/ColourHelpers.h"
#include "ui/editor/header/HeaderShades.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/SkinPaletteNames.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// Shared by the constructor and noteDnaTooltip. A new header needs it set directly, because
// setNoteDnaState returns early for three false flags, the state the header starts in.
const juce::String noteDnaTooltipIdle { "Click: Arm Note DNA WRITE | Double-click: Open Full Panel | Right-click: Menu" };

juce::String noteDnaTooltip (bool armed, bool noteSelected, bool capturing)
{
    // The flags are tested in order and an earlier one outranks the later ones: unarmed gives the
    // idle text even with a note selected, and armed without a note gives "waiting" even if
    // capturing is true.
    if (! armed)
        return noteDnaTooltipIdle;
    if (! noteSelected)
        return "Note DNA WRITE - waiting for note | Double-click: Open Full Panel | Right-click: Menu";
    if (! capturing)
        return "Note DNA WRITE - note selected | Double-click: Open Full Panel | Right-click: Menu";
    return "Note DNA WRITE - capturing local Lock | Double-click: Open Full Panel | Right-click: Menu";
}

juce::Colour withScaledAlpha (juce::Colour colour, float factor)
{
    // An alpha of 255 with a factor of 0.85 gives 216.75, rounded to 217. The cap matters for
    // factors above 1, where the cast to eight bits would wrap round. The cast also picks the
    // withAlpha overload that takes 0 to 255 rather than the one that takes 0.0 to 1.0.
    const auto alpha = std::min (255, (int) std::lround (colour.getAlpha() * factor));
    return colour.withAlpha ((juce::uint8) alpha);
}

// A rectangle shrunk by dx and dy on each side, never to a negative size.
juce::Rectangle<int> shrunk (juce::Rectangle<int> r, int dx, int dy)
{
    // A 56 pixel cell with dx 2 becomes 52 wide. One of 3 pixels becomes 0 wide, though its left
    // edge still moves by 2.
    return { r.getX() + dx, r.getY() + dy, std::max (0, r.getWidth() - 2 * dx), std::max (0, r.getHeight() - 2 * dy) };
}

void makeTransparent (juce::TextButton& button)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00000000));
}
} // namespace

//==============================================================================
HeaderPanel::HeaderPanel (PresetManager& presets)
    : presetManager (presets),
      currentTheme (getThemeRegistry().front()),
      skinPalette (buildSkinPalette (currentTheme)),
      communityInviteUrl (Links::communityInvite),
      developerShortcuts (Build::developerShortcuts)
{
    // The order here is the order on screen from left to right, and it follows neither the targets
    // nor the pages: FORGE comes first with target 6 and page 5. The table points at member
    // buttons, so it lives exactly as long as they do.
    navEntries = { { &forgeButton, Forge, 5 }, { &synthButton, Synth, 0 }, { &sampleButton, Sample, -1 }, { &filterButton, Filter, -1 }, { &matrixButton, Matrix, 1 }, { &arpButton, Arpeggiator, 2 }, { &fxButton, FX, 3 }, { &globalButton, Global, 4 } };

    for (auto& entry : navEntries)
    {
        auto& button = *entry.button;
        addAndMakeVisible (button);
        button.addListener (this);
        button.setClickingTogglesState (true);
        // The shared group id makes the tabs exclusive: a click on one switches the others off,
        // and a click on the lit one leaves it lit.
        button.setRadioGroupId (1);
        button.setLookAndFeel (&navLookAndFeel);
        makeTransparent (button);
        button.setWantsKeyboardFocus (false);
    }
    setSelectedNav (0);

    for (auto* button : { &undoButton, &redoButton, &helpButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
        // Help alone stays down after a click; undo and redo are momentary.
        button->setClickingTogglesState (button == &helpButton);
        button->setButtonText ({});
        button->setLookAndFeel (&menuLookAndFeel);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    }
    undoButton.setTooltip ("Undo");
    redoButton.setTooltip ("Redo");
    helpButton.setTooltip ("Help Mode");

    addAndMakeVisible (mainMenuButton);
    mainMenuButton.addListener (this);
    mainMenuButton.setTooltip ("Main Menu");
    mainMenuButton.setLookAndFeel (&menuLookAndFeel);
    mainMenuButton.setButtonText ({});
    makeTransparent (mainMenuButton);

    for (auto* button : { &genomeButton, &genesisButton, &noteDnaButton, &korrinButton })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&menuLookAndFeel);
        button->setButtonText ({});
        button->setWantsKeyboardFocus (false);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        makeTransparent (*button);
    }
    genomeButton.addListener (this);
    genesisButton.addListener (this);
    korrinButton.addListener (this);
    // This button has no click listener, because its gestures depend on the mouse button and the
    // click count, which buttonClicked does not receive. The false leaves out events from
    // components nested in the button.
    noteDnaButton.addMouseListener (this, false);
    genomeButton.setTooltip ("Open Genome");
    genesisButton.setTooltip ("Open Zovodev");
    noteDnaButton.setTooltip (noteDnaTooltipIdle);
    korrinButton.setTooltip ("Open KORRIN: generate samples into OSC A and B");

    addAndMakeVisible (presetNameButton);
    presetNameButton.addListener (this);
    presetNameButton.setTooltip ("Open Preset Browser");
    presetNameButton.setLookAndFeel (&menuLookAndFeel);
    makeTransparent (presetNameButton);

    prevPresetButton.setTooltip ("Previous preset");
    nextPresetButton.setTooltip ("Next preset");
    saveButton.setTooltip ("Save the sound as a preset");
    deleteButton.setTooltip ("Delete this user preset");
    for (auto* button : { &prevPresetButton, &nextPresetButton, &saveButton, &deleteButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
        button->setLookAndFeel (&menuLookAndFeel);
        makeTransparent (*button);
    }

    // The palette was already built in the initialiser list, which works because currentTheme is
    // declared before skinPalette in the class. Swapping those two members would build the palette
    // from an unconstructed theme.
    menuLookAndFeel.applyPalette (skinPalette, currentTheme.basePalette.accent);
    applyButtonColours();
    refreshPresetName();
}

HeaderPanel::~HeaderPanel()
{
    // A dialog still open would answer into a header that is gone; its result handler sees the
    // header's safe pointer cleared, and deleting it here keeps it from lingering on screen.
    for (auto* dialog : { saveDialog.getComponent(), deleteDialog.getComponent() })
        delete dialog;

    // These lists mirror the registrations in the constructor, so a button added there needs its
    // place here too. noteDnaButton is left out of them because it is registered just as a source
    // of mouse events.
    for (auto& entry : navEntries)
        entry.button->removeListener (this);
    for (auto* button : { &undoButton, &redoButton, &helpButton, &mainMenuButton, &genomeButton, &genesisButton,
                          &korrinButton, &presetNameButton, &prevPresetButton, &nextPresetButton, &saveButton,
                          &deleteButton })
        button->removeListener (this);
    noteDnaButton.removeMouseListener (this);

    // The buttons are members declared after the looks, so they go first; they also let go of them here.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

//==============================================================================
void HeaderPanel::setSelectedNav (int page)
{
    // The test for pageIndex >= 0 matters for page -1: without it, SAMPLE and FILTER, which both
    // carry -1, would match a request to light nothing.
    for (auto& entry : navEntries)
        entry.button->setToggleState (entry.pageIndex >= 0 && entry.pageIndex == page, juce::dontSendNotification);
    // The marks of the tabs belong to the header's own drawing, so repainting the buttons alone
    // would not move them.
    repaint();
}

void HeaderPanel::setSelectedNavTarget (NavigationTarget target)
{
    for (auto& entry : navEntries)
        entry.button->setToggleState (entry.target == target, juce::dontSendNotification);
    repaint();
}

int HeaderPanel::getSelectedNav() const noexcept
{
    // A lit SAMPLE tab gives -1 here, just like no lit tab at all; getSelectedNavTarget tells the
    // two apart, with 1 and -1.
    for (auto& entry : navEntries)
        if (entry.button->getToggleState())
            return entry.pageIndex;
    return -1;
}

int HeaderPanel::getSelectedNavTarget() const noexcept
{
    for (auto& entry : navEntries)
        if (entry.button->getToggleState())
            return entry.target;
    return -1;
}

void HeaderPanel::repaintAround (const juce::Component& button)
{
    const auto b = button.getBounds();
    // The margin is 3 pixels on each side: a button at x 100 with width 30 repaints from 97 to
    // 133.
    repaint (b.getX() - 3, b.getY() - 3, std::max (0, b.getWidth() + 6), std::max (0, b.getHeight() + 6));
}

void HeaderPanel::setHelpModeActive (bool on)
{
    // Both the flag and the button are compared, so a button whose toggle state has drifted from
    // the flag is still corrected.
    if (on == helpModeActive && on == helpButton.getToggleState())
        return;
    helpModeActive = on;
    helpButton.setToggleState (on, juce::dontSendNotification);
    helpButton.setTooltip (on ? "Exit Help Mode" : "Help Mode");
    repaintAround (helpButton);
}

void HeaderPanel::toggleHelpMode()
{
    // JUCE has already flipped the toggle state when the click is reported, so the new mode is
    // read from the button, not inverted here. The callback comes last, so code it calls sees the
    // new mode, and a setHelpModeActive with the same value returns early.
    helpModeActive = helpButton.getToggleState();
    helpButton.setTooltip (helpModeActive ? "Exit Help Mode" : "Help Mode");
    repaintAround (helpButton);
    if (onHelpModeChanged)
        onHelpModeChanged (helpModeActive);
}

void HeaderPanel::setGenomeGenesisOpen (bool genome, bool genesis)
{
    if (genome == genomeOpen && genesis == genesisOpen)
        return;
    genomeOpen = genome;
    genesisOpen = genesis;

    // One repaint covers both buttons. Before the first layout their bounds are empty, and a
    // button without a size does not contribute to the area.
    auto area = genomeButton.getBounds();
    if (area.isEmpty())
        area = genesisButton.getBounds();
    else if (! genesisButton.getBounds().isEmpty())
        area = area.getUnion (genesisButton.getBounds());
    repaint (area.expanded (3));
}

void HeaderPanel::setKorrinActive (bool active)
{
    if (active == korrinActive)
        return;
    korrinActive = active;
    repaintAround (korrinButton);
}

void HeaderPanel::setNoteDnaState (bool armed, bool noteSelected, bool capturing)
{
    if (armed == noteDnaWriteArmed && noteSelected == noteDnaNoteSelected && capturing == noteDnaCapturing)
        return;
    noteDnaWriteArmed = armed;
    noteDnaNoteSelected = noteSelected;
    noteDnaCapturing = capturing;
    // The tooltip is changed here alone after construction. The armed flag stored above also
    // decides whether the NOTE DNA menu offers "Arm WRITE" or "Disarm WRITE".
    noteDnaButton.setTooltip (noteDnaTooltip (armed, noteSelected, capturing));
    repaintAround (noteDnaButton);
}

void HeaderPanel::applyTheme (const ThemeEntry& entry)
{
    currentTheme = entry;
    // The order matters: the palette is built from the theme just stored, and the two colour steps
    // below read that palette. Run earlier, they would apply the previous theme's colours.
    skinPalette = buildSkinPalette (currentTheme);
    ++skinRevision;
    menuLookAndFeel.applyPalette (skinPalette, currentTheme.basePalette.accent);
    applyButtonColours();
    repaint();
}

void HeaderPanel::refreshPresetName()
{
    // Nothing here watches the PresetManager, so whatever changes the current preset has to call
    // this afterwards. Otherwise the old name stays and DELETE keeps the state of the preset
    // before.
    presetNameButton.setButtonText (presetManager.getCurrentPresetName());
    deleteButton.setEnabled (presetManager.canDeleteUserPreset (presetManager.getCurrentPreset()));
}

//==============================================================================
void HeaderPanel::applyButtonColours()
{
    const HeaderSkinColours skin (skinPalette);
    const HeaderShades shades (skinPalette);
    // The well's colours are renewed together with the tab texts, because the navigation look
    // weighs a disabled tab's words against them.
    navLookAndFeel.wellTop = shades.navWellTop();
    navLookAndFeel.wellBottom = shades.navWellBottom();

    for (auto& entry : navEntries)
    {
        // The skin's list texts read just under 4.5:1 on some headers (the light skin's crimson on its
        // selected tab too): their nearest readable shades.
        entry.button->setColour (juce::TextButton::textColourOffId, readableOn (skin.navTextOff, skin.surfaceRaised));
        entry.button->setColour (juce::TextButton::textColourOnId, readableOn (skin.navTextOn, skin.surfaceRaised));
    }

    juce::Colour off, on;
    if (skin.lightSkin)
    {
        // Opaque: a disabled button (DELETE on a factory preset) draws it at half, which must still read at 3:1.
        off = skin.buttonTextDim.withAlpha ((juce::uint8) 0xff);
        on = skin.buttonText.withAlpha ((juce::uint8) 0xf5);
    }
    else
    {
        // For an opaque text colour the factors give alphas of 217 and 242. The second one shows
        // on the help button while it is lit, the one button of this group whose clicks toggle it.
        off = withScaledAlpha (skin.textPrimary, 0.85f);
        on = withScaledAlpha (skin.textPrimary, 0.95f);
    }

    for (auto* button : { &undoButton, &redoButton, &helpButton, &prevPresetButton, &nextPresetButton, &saveButton,
                          &deleteButton })
    {
        button->setColour (juce::TextButton::textColourOffId, off);
        button->setColour (juce::TextButton::textColourOnId, on);
    }

    // The button holds the preset name as its text but must not draw it, since the header paints
    // the preset display itself. Visible colours here would show the name twice.
    presetNameButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0x00000000));
    presetNameButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0x00000000));
}

void HeaderPanel::resized()
{
    const int contentWidth = std::max (0, getWidth() - 24);
    const int contentHeight = std::max (0, getHeight() - 8);
    // The right-hand group takes 48 percent of the content, held between 390 and 560, but never
    // more than there is. A bar 1200 wide has 1176 of content; 48 percent is 564, so the group
    // gets 560.
    const int rightWidth = std::min (contentWidth, juce::jlimit (390, 560, contentWidth * 48 / 100));

    // The 8 is the number of entries in navEntries and must change with it. At 1200 wide, 1176 -
    // 560 - 12 leaves 604, so each tab is 75 wide. They run from 18 to 618, and the right-hand
    // group starts at 628.
    const int navWidth = std::max (0, (contentWidth - rightWidth - 12) / 8);
    int x = 18;
    for (auto& entry : navEntries)
    {
        entry.button->setBounds (x, 6, navWidth, std::max (0, contentHeight - 4));
        x += navWidth;
    }

    juce::Rectangle<int> right (12 + contentWidth - rightWidth, 4, rightWidth, contentHeight);

    // From here on each call cuts its strip off the remaining rectangle, so the order of the calls
    // is the order on screen. The four cells and the three gaps between them take 137 pixels.
    for (auto* button : { &genomeButton, &genesisButton, &noteDnaButton, &korrinButton })
    {
        button->setBounds (shrunk (right.removeFromLeft (32), 1, 2));
        if (button != &korrinButton)
            right.removeFromLeft (3);
    }
    right.removeFromLeft (7);

    for (auto* button : { &undoButton, &redoButton, &helpButton })
    {
        const auto cell = shrunk (right.removeFromLeft (28), 2, 2);
        // The button is a square centred in its cell. In a bar 56 high the cell is 24 by 44, so
        // the side is 24 and the top lies 10 pixels down in the cell.
        const int side = std::max (0, std::min (cell.getWidth(), contentHeight - 4));
        button->setBounds (cell.getX() + (cell.getWidth() - side) / 2, cell.getY() + (cell.getHeight() - side) / 2, side, side);
    }
    right.removeFromLeft (6);

    // These are cut from the right edge inwards, so they read backwards: DELETE is outermost and
    // the main menu button ends up next to the preset name.
    deleteButton.setBounds (shrunk (right.removeFromRight (56), 2, 2));
    right.removeFromRight (4);
    saveButton.setBounds (shrunk (right.removeFromRight (56), 2, 2));
    right.removeFromRight (8);
    nextPresetButton.setBounds (shrunk (right.removeFromRight (32), 2, 2));
    right.removeFromRight (2);
    prevPresetButton.setBounds (shrunk (right.removeFromRight (32), 2, 2));
    right.removeFromRight (8);
    mainMenuButton.setBounds (shrunk (right.removeFromRight (34), 2, 2));
    right.removeFromRight (3);

    // The name gets whatever the others leave, so it is the part that gives way as the group
    // narrows. Of 560 pixels, 469 are used by then, and the inset of 2 on each side turns the
    // remaining 91 into 87.
    presetNameButton.setBounds (shrunk (right, 2, 3));
}

//==============================================================================
void HeaderPanel::buttonClicked (juce::Button* button)
{
    const auto call = [] (const std::function<void()>& callback)
    {
        if (callback)
            callback();
    };

    if (button == &mainMenuButton)
        showMainMenu();
    else if (button == &genomeButton)
        call (onOpenGenome);
    else if (button == &genesisButton)
        call (onOpenGenesis);
    else if (button == &korrinButton)
        call (onOpenKorrin);
    else if (button == &presetNameButton)
        call (onOpenPresetBrowser);
    else if (button == &undoButton)
        call (onUndo);
    else if (button == &redoButton)
        call (onRedo);
    else if (button == &helpButton)
        toggleHelpMode();
    else if (button == &prevPresetButton || button == &nextPresetButton)
    {
        if (button == &prevPresetButton)
            presetManager.loadPreviousPreset();
        else
            presetManager.loadNextPreset();
        // The name is refreshed before any failure is reported, so the bar is already up to date
        // behind the message. showLoadFailure is called after successful steps too and stays
        // silent then.
        refreshPresetName();
        showLoadFailure();
    }
    else if (button == &saveButton)
        showSavePresetDialog();
    else if (button == &deleteButton)
        showDeletePresetDialog();
    else
    {
        const auto entry = std::find_if (navEntries.begin(), navEntries.end(), [button] (const NavEntry& e)
                                         { return e.button == button; });
        // JUCE's radio group first reports the lit button being switched off; only the
        // button switched on is where the user went.
        if (entry == navEntries.end() || ! button->getToggleState())
            return;
        // onNavigate takes precedence and onPageSelected is the fallback, with different numbers:
        // FORGE sends target 6 to the first but page 5 to the second. With the fallback alone,
        // SAMPLE and FILTER do nothing, as they have no page. A click on the tab already lit
        // reaches this point too and sends its request again.
        if (onNavigate)
            onNavigate (entry->target);
        else if (entry->pageIndex >= 0 && onPageSelected)
            onPageSelected (entry->pageIndex);
    }
}
} // namespace OMBRIX::UI

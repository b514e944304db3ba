/*
 * Builds and lays out a column of radio buttons, one per preset source, and reports the chosen one
 * through onSourceSelected. Every entry is made by addEntry, which records its source and key in
 * two maps keyed by the button's address; lookups, section headers and the click handler all read
 * those maps. A user's click arrives in buttonClicked, while code lights an entry through
 * selectSource. resized places the visible buttons and stores the header rectangles that paint
 * draws later, so a change to which entries exist or show must be followed by a layout.
 */
#include "ui/presetbrowser/SourceTreePane.h"

#include "ui/common/ColourHelpers.h"

#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"

namespace ombrix
{
namespace
{
constexpr int kRadioGroup = 1;
// Only the button text carries the prefix: for the id "abc" the text is "Pack: abc", while "abc"
// is painted and serves as the key.
const juce::String kPackPrefix { "Pack: " };

// The numbers must agree with the indices drawSourceIcon understands. A value outside the seven
// cases drops out of the switch to -1, for which no icon is drawn.
int iconOf (PresetSourceType source)
{
    switch (source)
    {
        case PresetSourceType::Factory: return 0;
        case PresetSourceType::User: return 1;
        case PresetSourceType::Favorites: return 2;
        case PresetSourceType::Recents: return 3;
        case PresetSourceType::Installed: return 4;
        case PresetSourceType::OnlineCatalog: return 5;
        case PresetSourceType::Pack: return 7;
    }
    return -1;
}

// resized starts a new header wherever this text differs from that of the visible entry before, so
// the entries of one section must stay adjacent in buttons.
juce::String sectionOf (PresetSourceType source)
{
    if (source == PresetSourceType::Pack)
        return "PACKS";
    if (source == PresetSourceType::OnlineCatalog)
        return "ONLINE";
    return "LIBRARY";
}

juce::Font headerFont (bool compact)
{
    return makeRajdhaniFontKerned (compact ? 10.5f : 11.5f, juce::Font::bold, 0.16f);
}
} // namespace

SourceTreePane::SourceTreePane()
{
    // The order of these calls is the display order, and packs are appended after them. Factory
    // and User have a key; a lookup of the other four must pass an empty one.
    addSourceButton ("Factory", PresetSourceType::Factory, "FactoryCore");
    addSourceButton ("User", PresetSourceType::User, "User");
    addSourceButton ("Favorites", PresetSourceType::Favorites, {});
    addSourceButton ("Recents", PresetSourceType::Recents, {});
    addSourceButton ("Installed", PresetSourceType::Installed, {});
    addSourceButton ("Community", PresetSourceType::OnlineCatalog, {});

    if (auto* user = findButton (PresetSourceType::User, "User"))
        user->setToggleState (true, juce::dontSendNotification);
}

SourceRailButton& SourceTreePane::addEntry (const juce::String& text, const juce::String& shownText, PresetSourceType source,
                                            const juce::String& key)
{
    const auto& p = browserPaletteFor (this);
    // The array owns the button; both maps and the component hierarchy only point to it, which is
    // why setPacks clears those before deleting.
    auto* button = buttons.add (new SourceRailButton (text, iconOf (source), shownText));
    button->setClickingTogglesState (true);
    button->setRadioGroupId (kRadioGroup);
    button->setToggleState (false, juce::dontSendNotification);
    button->addListener (this);
    button->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button->setColour (juce::TextButton::textColourOffId, p.textDim);
    button->setColour (juce::TextButton::textColourOnId, p.accent);
    sourceOfButton[button] = source;
    keyOfButton[button] = key;
    addAndMakeVisible (button);
    return *button;
}

void SourceTreePane::addSourceButton (const juce::String& label, PresetSourceType source, const juce::String& key)
{
    auto& button = addEntry (label, {}, source, key);
    button.setWantsKeyboardFocus (false);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

//==============================================================================
void SourceTreePane::setPacks (const juce::StringArray& packIds)
{
    juce::String litPack;
    auto packWasLit = false;
    // Runs backwards because removing entry i shifts the later ones down. Only pack entries are
    // rebuilt, so the fixed ones keep their lit and hidden states.
    for (int i = buttons.size(); --i >= 0;)
    {
        auto* button = buttons[i];
        if (getSourceOf (*button) != PresetSourceType::Pack)
            continue;
        if (button->getToggleState())
        {
            packWasLit = true;
            litPack = getKeyOf (*button);
        }
        // The pointer must leave the parent and both maps first, since buttons.remove deletes the
        // button.
        removeChildComponent (button);
        sourceOfButton.erase (button);
        keyOfButton.erase (button);
        buttons.remove (i);
    }

    for (const auto& id : packIds)
        addEntry (kPackPrefix + id, id, PresetSourceType::Pack, id);
    // The layout comes before the relighting below, so a handler called by selectSource finds the
    // rail complete.
    resized();

    if (! packWasLit)
        return;
    // Keep the lit pack when it is still there; otherwise light User and say so.
    if (auto* same = findButton (PresetSourceType::Pack, litPack))
        same->setToggleState (true, juce::dontSendNotification);
    else
        selectSource (PresetSourceType::User, "User");
}

bool SourceTreePane::selectSource (PresetSourceType source, const juce::String& key)
{
    auto* button = findButton (source, key);
    if (button == nullptr)
        return false;
    button->setToggleState (true, juce::dontSendNotification);
    // Reports even when the entry was lit already. getKeyOf returns a copy, so the handler's key
    // stays valid even if it rebuilds the pack entries.
    if (onSourceSelected)
        onSourceSelected (source, getKeyOf (*button));
    return true;
}

SourceRailButton* SourceTreePane::findButton (PresetSourceType source, const juce::String& key) const
{
    for (auto* button : buttons)
        if (getSourceOf (*button) == source && getKeyOf (*button) == key)
            return button;
    return nullptr;
}

PresetSourceType SourceTreePane::getSourceOf (const juce::Button& button) const
{
    const auto found = sourceOfButton.find (&button);
    // An unknown button counts as User with an empty key, so buttonClicked checks that the button
    // is in the map before asking.
    return found != sourceOfButton.end() ? found->second : PresetSourceType::User;
}

juce::String SourceTreePane::getKeyOf (const juce::Button& button) const
{
    const auto found = keyOfButton.find (&button);
    return found != keyOfButton.end() ? found->second : juce::String();
}

void SourceTreePane::buttonClicked (juce::Button* button)
{
    // Lighting an entry switches the lit one off through the radio group, which reports a
    // click on it too: only the entry that is now lit is the chosen source.
    if (sourceOfButton.count (button) == 0 || ! button->getToggleState())
        return;
    // A click on the entry already lit leaves it lit, as a radio button does not switch itself
    // off, and reports the same source again.
    if (onSourceSelected)
        onSourceSelected (getSourceOf (*button), getKeyOf (*button));
}

//==============================================================================
void SourceTreePane::resized()
{
    const auto margin = compact ? 6 : 8;
    const auto innerWidth = juce::jmax (getWidth() - 2 * margin, 0);
    auto remaining = juce::jmax (getHeight() - 2 * margin, 0);
    sectionHeaders.clear();

    // A first pass counts visible entries and the headers they need, because the row height
    // depends on both. A section whose entries are all hidden gets no header.
    auto sections = 0;
    auto shownButtons = 0;
    juce::String previous;
    for (auto* button : buttons)
    {
        if (! button->isVisible())
            continue;
        ++shownButtons;
        const auto section = sectionOf (getSourceOf (*button));
        if (section != previous)
            ++sections;
        previous = section;
    }

    const auto headerHeight = compact ? 18 : 24;
    const auto sectionGap = compact ? 2 : 4;
    const auto minRow = compact ? 24 : 26;
    const auto maxRow = compact ? 32 : 40;
    // The height left after the headers is shared out, then held between minRow and maxRow. With
    // height 260, not compact, and six entries in two sections, remaining is 244 and (244 - 28 *
    // 2) / 6 gives rows of 31; at height 400 the result 54 is cut to 40.
    const auto fitted = (remaining - (headerHeight + sectionGap) * sections) / juce::jmax (shownButtons, 1);
    const auto rowHeight = fitted < minRow ? minRow : juce::jmin (fitted, maxRow);

    for (auto* button : buttons)
    {
        // compact is a plain field, and setBounds with unchanged bounds paints nothing, so each
        // button is told to repaint.
        button->compact = compact;
        button->repaint();
    }

    auto y = margin;
    previous = {};
    for (auto* button : buttons)
    {
        if (! button->isVisible())
            continue;
        const auto section = sectionOf (getSourceOf (*button));
        if (section != previous)
        {
            if (previous.isNotEmpty())
            {
                const auto gap = juce::jmin (remaining, sectionGap);
                y += gap;
                remaining -= gap;
            }
            const auto h = juce::jmin (remaining, headerHeight);
            sectionHeaders.emplace_back (juce::Rectangle<int> (margin, y, innerWidth, h), section);
            y += h;
            remaining -= h;
            previous = section;
        }
        // When even the minimum rows do not fit, the last ones shrink, down to zero height,
        // instead of running past the margin. At height 200 with the same six entries, five rows
        // of 26 and the second header leave 2 pixels for Community.
        const auto h = juce::jmin (remaining, rowHeight);
        button->setBounds (margin, y, innerWidth, h);
        y += h;
        remaining -= h;
    }
}

void SourceTreePane::setOnlineShown (bool shown)
{
    for (auto* button : buttons)
        if (getSourceOf (*button) == PresetSourceType::OnlineCatalog)
            button->setVisible (shown);
    resized();
    // The headers are painted by the pane and not by child components, so moving the buttons alone
    // would not redraw all of them.
    repaint();
}

void SourceTreePane::paint (juce::Graphics& g)
{
    const auto& p = browserPaletteFor (this);
    drawBrowserPanelSurface (g, p, getLocalBounds().toFloat(), false);

    const auto font = headerFont (compact);
    const auto inset = compact ? 8 : 12;
    // The rule is 1.6 times as opaque as the sheen, capped before the cast to eight bits: alpha 40
    // becomes 64, while 200 would give 320 and becomes 255.
    const auto lineColour = p.sheen.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (1.6f * (float) p.sheen.getAlpha())));
    for (const auto& [area, label] : sectionHeaders)
    {
        const juce::Rectangle<int> text { area.getX() + inset, area.getY(), juce::jmax (area.getWidth() - 2 * inset, 0),
                                          juce::jmax (area.getHeight(), 0) };
        g.setFont (font);
        // The muted text, or the nearest shade of it that reads on the panel's surface.
        g.setColour (OMBRIX::UI::readableOn (p.textMuted, p.surface));
        g.drawText (label, text, juce::Justification::centredLeft, false);

        // The rule begins 10 pixels after the label, measured in the font it was drawn with, and
        // is left out when the label takes up the width.
        const auto lineStart = (float) text.getX() + measuredTextWidth (font, label) + 10.0f;
        const auto lineEnd = (float) text.getRight();
        if (lineEnd - lineStart > 0.0f)
        {
            g.setColour (lineColour);
            g.fillRect (juce::Rectangle<float> (lineStart, (float) (area.getY() + area.getHeight() / 2 + 1), lineEnd - lineStart, 1.0f));
        }
    }
}
} // namespace ombrix

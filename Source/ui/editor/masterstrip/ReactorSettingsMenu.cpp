// REACTOR SETTINGS, the master strip's right-click menu, and the look that
// draws it. Built afresh on every opening so its ticks show the strip's
// state at that moment; every item carries its own action, which holds a
// SafePointer so that a menu left open past the strip does nothing.
#include "ui/editor/masterstrip/MasterReactorPanel.h"

#include "ui/lookandfeel/ThemeRegistry.h"

namespace OMBRIX::UI
{
// The call returns before anything is chosen, so no result is read here; a choice takes effect
// through the action stored in its item.
void MasterReactorPanel::showSettingsMenu()
{
    buildSettingsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this));
}

juce::PopupMenu MasterReactorPanel::buildSettingsMenu()
{
    refreshMenuTheme();
    const juce::Component::SafePointer<MasterReactorPanel> safe (this);
    // Turns an action that takes a panel into the parameterless callback an item needs. The
    // pointer is tested when the item is clicked, and the action receives the live panel through
    // its argument instead of capturing this.
    const auto act = [safe] (auto action)
    {
        return [safe, action]
        {
            if (safe != nullptr)
                action (*safe);
        };
    };
    const auto addItem = [] (juce::PopupMenu& menu, const juce::String& text, bool ticked, std::function<void()> action)
    {
        juce::PopupMenu::Item item (text);
        // JUCE reserves the id 0 for a menu closed without a choice, so the items need some other
        // value. They can share one because the action, not the id, says what was picked.
        item.itemID = -1;
        item.isTicked = ticked;
        item.action = std::move (action);
        menu.addItem (std::move (item));
    };

    juce::PopupMenu menu;
    // The menu does not own its look, so menuLook has to live as long as the menu is open. The
    // Themes submenu is given the same look below.
    menu.setLookAndFeel (&menuLook);
    menu.addSectionHeader ("REACTOR CORE");
    addItem (menu, "Plasma Meter", visualMode == PlasmaMeter, act ([] (MasterReactorPanel& p)
                                                                   { p.requestVisualMode (PlasmaMeter); }));
    addItem (menu, "Hyper-Flux Core", visualMode == HyperFluxCore, act ([] (MasterReactorPanel& p)
                                                                        { p.requestVisualMode (HyperFluxCore); }));
    menu.addSeparator();

    juce::PopupMenu themes;
    themes.setLookAndFeel (&menuLook);
    for (const auto& entry : getListedThemes())
    {
        // The key is captured by value, because the action runs long after this loop and its entry
        // are gone.
        const auto key = entry.key;
        addItem (themes, entry.displayName, entry.key == themeKey, act ([key] (MasterReactorPanel& p)
                                                                        { p.selectTheme (key); }));
    }
    // The submenu is taken by value, so it has to be filled before this call; items added to it
    // later would not show.
    menu.addSubMenu ("Themes", themes, true);
    menu.addSeparator();

    menu.addSectionHeader ("REACTOR SETTINGS");
    addItem (menu, "Skin: Micro-Etched", etchedSkin, act ([] (MasterReactorPanel& p)
                                                          { p.toggleEtchedSkin(); }));
    addItem (menu, "Floating HUD", floatingHud, act ([] (MasterReactorPanel& p)
                                                     {
                                                         // Flips the state found at the time of the click,
                                                         // not the one the tick showed. paintOverChildren
                                                         // reads the flag, hence the repaint.
                                                         p.floatingHud = ! p.floatingHud;
                                                         p.repaint(); }));
    menu.addSeparator();

    menu.addSectionHeader ("INTERFACE SCALE");
    addItem (menu, "Scale to Monitor Size", scaleToMonitor, act ([] (MasterReactorPanel& p)
                                                                 {
                                                                     // Only passes the wanted state on; the panel's own
                                                                     // flag is not changed here. With no callback set,
                                                                     // the click does nothing.
                                                                     if (p.onScaleToMonitorChanged)
                                                                         p.onScaleToMonitorChanged (! p.scaleToMonitor); }));
    menu.addSeparator();
    // The steps are 0.25 apart and the tolerance is 0.01, so at most one is ticked. A scale of 1.1
    // ticks none of them.
    for (const auto scale : { 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f })
        addItem (menu, juce::String (juce::roundToInt (scale * 100.0f)) + "%", std::abs (uiScale - scale) < 0.01f,
                 act ([scale] (MasterReactorPanel& p)
                      {
                          if (p.onUiScaleChosen)
                              p.onUiScaleChosen (scale); }));

    return menu;
}

//==============================================================================
void MasterReactorPanel::ReactorMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 31));
    g.drawRect (0, 0, width, height, 1);
    // The accent bar goes on after the outline and covers its left edge.
    g.setColour (menuAccentBarColour (getSkinPalette()));
    g.fillRect (0, 0, 2, height);
}

// The shortcut text, icon and custom text colour that JUCE passes in are unnamed and ignored, so
// setting them on an item has no effect in this menu.
void MasterReactorPanel::ReactorMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                    bool isSeparator, bool isActive, bool isHighlighted,
                                                                    bool isTicked, bool hasSubMenu, const juce::String& text,
                                                                    const juce::String&, const juce::Drawable*,
                                                                    const juce::Colour*)
{
    if (isSeparator)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 26));
        // A one pixel line at the top of the row, 5 pixels in from each side; the clamp covers a
        // row narrower than 10.
        g.fillRect (area.getX() + 5, area.getY(), juce::jmax (0, area.getWidth() - 10), 1);
        return;
    }

    auto r = area.reduced (2);
    r.setSize (juce::jmax (0, r.getWidth()), juce::jmax (0, r.getHeight()));
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r.toFloat(), 3.0f);
    }

    auto textColour = findColour (isHighlighted ? juce::PopupMenu::highlightedTextColourId : juce::PopupMenu::textColourId);
    // An inactive row is dimmed to about 38 percent and, by the test above, gets no highlight
    // behind it.
    if (! isActive)
        textColour = textColour.withAlpha ((juce::uint8) 97);

    auto rest = r;
    juce::Rectangle<int> arrow;
    // Taking the arrow from rest shortens only rest; r keeps the full row for the highlight and
    // the tick.
    if (hasSubMenu)
        arrow = rest.removeFromRight (juce::jmin (24, rest.getWidth()));

    g.setColour (textColour);
    g.setFont (getPopupMenuFont());
    // The text ends 4 pixels before the arrow. In a row 200 wide, r spans 2 to 198 and rest ends
    // at 174 with an arrow, so the text runs from 10 to 170; longer text is cut with an ellipsis.
    g.drawText (text, juce::Rectangle<int> (r.getX() + 8, r.getY(), juce::jmax (0, rest.getRight() - 4 - (r.getX() + 8)), r.getHeight()),
                juce::Justification::centredLeft, true);

    if (isTicked)
    {
        g.setColour (menuTickColour (getSkinPalette()));
        // A ticked item shows a 3 pixel bar at the left instead of a check mark. The text starts 8
        // pixels in, so ticked and unticked rows line up.
        g.fillRect (r.getX(), r.getY() + 4, 3, r.getHeight() - 8);
    }

    if (hasSubMenu && ! arrow.isEmpty())
    {
        const auto c = arrow.toFloat().getCentre();
        juce::Path triangle;
        triangle.addTriangle (c.x - 3.0f, c.y - 4.0f, c.x - 3.0f, c.y + 4.0f, c.x + 4.0f, c.y);
        g.setColour (textColour);
        g.fillPath (triangle);
    }
}

void MasterReactorPanel::ReactorMenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                                            int standardMenuItemHeight, int& idealWidth,
                                                                            int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = juce::jmax (4, standardMenuItemHeight / 2);
        return;
    }
    // The 54 covers the 40 pixels that drawPopupMenuItem takes for margins and arrow, with 14 to
    // spare. A text 100 wide asks for 154, one of 20 is raised to 88 and one of 400 is held at
    // 360, where it is shortened when drawn.
    idealWidth = juce::jlimit (88, 360, juce::roundToInt (getPopupMenuFont().getStringWidthFloat (text)) + 54);
    // The floor also covers a standard height passed as zero or less, as the 4 does for
    // separators.
    idealHeight = juce::jmax (20, standardMenuItemHeight);
}
} // namespace OMBRIX::UI

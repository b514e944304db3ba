/*
    CanonicalMenuLookAndFeel: the look of popup menus that no themed panel
    draws (menus the editor opens itself, the Korrin overlay's, the Reredo
    Rivoze synapses'), and of the alert windows no panel draws (the header's
    Save Preset and Delete). It is lighter than the shared look: it holds only a
    base palette and a skin's menu colours, and it draws menus the same way
    in every theme (no light-skin variant; an item's own text colour wins).

    Each editor owns one in its own theme, re-themes it whenever it applies a
    theme and sets it on the menus its children open (menuLookFor), so two
    editors in two themes each get their own menus. The process-wide
    instance() serves menus that no editor owns; an editor re-themes it too,
    and it returns to "ombrix.black" when the last ScopedCanonicalMenuLook
    goes, so no editor's theme outlives every editor.

    While an editor (or a test) holds a ScopedCanonicalMenuLook, instance()
    is also JUCE's default look-and-feel, which on JUCE 7 is what resolves
    every Font: so it resolves the embedded faces too.
*/
#pragma once

#include "ui/lookandfeel/PopupMenuDrawing.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class CanonicalMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** A menu look in the colours of "ombrix.black", for an owner to re-theme. */
    CanonicalMenuLookAndFeel();

    /** The process-wide menu look for menus no editor owns: built on first use in the
        colours of "ombrix.black" and destroyed at process exit; callers never delete it. */
    static CanonicalMenuLookAndFeel& instance();

    /** Takes the base palette and the skin's menu colours and sets the four popup-menu
        colour ids from them. Menus already open keep their colours until they repaint. */
    void applyTheme (const SkinPalette& skin, const ThemeBasePalette& base);

    /** Back to the colours of "ombrix.black", the look a new one is built in. */
    void applyDefaultTheme();

    /** The active theme's base colours (the drawing reads its accent). */
    const ThemeBasePalette& getBasePalette() const noexcept { return basePalette; }

    /** The active menu colours. */
    const MenuColours& getMenuColours() const noexcept { return menu; }

    //==============================================================================
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;

    /** "Rajdhani", height 16, plain. */
    juce::Font getPopupMenuFont() override;

    /** JUCE's alert box, with its icon kept above the window's first field or box: JUCE sizes the icon
        by the window's height, so in Save Preset its "?" ran under the name field. */
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;

    /** The embedded Rajdhani and Orbitron faces for those families (and "Verdana"). */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

private:
    MenuPaintStyle paintStyle() const;

    ThemeBasePalette basePalette;
    MenuColours menu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CanonicalMenuLookAndFeel)
};

/** A component (the editor) that owns a menu look for the menus its children open. */
class MenuLookOwner
{
public:
    virtual ~MenuLookOwner() = default;

    /** The owner's menu look, in the owner's theme. */
    virtual CanonicalMenuLookAndFeel& getMenuLook() = 0;
};

/** The menu look of the nearest MenuLookOwner among the component and its parents, or the
    process-wide instance() when there is none (or the component is null). A component
    that opens a PopupMenu of its own passes the result to PopupMenu::setLookAndFeel. */
CanonicalMenuLookAndFeel& menuLookFor (juce::Component* component);
} // namespace OMBRIX::UI

// The header's menus, built afresh on every opening so ticks, shown items
// and the Library lists reflect that moment: the main menu with its
// Appearance & Interface and Library sub-menus, the category sub-menus of
// the Library, and the right-click NOTE DNA menu. Also the Note DNA
// button's gestures and the hidden right click on the bar.
#include "ui/editor/header/HeaderPanel.h"

#include "platform/ExternalLinks.h"
#include "processor/state/PresetManager.h"
#include "platform/ProductVersion.h"
#include "ui/editor/PageRequests.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace OMBRIX::UI
{
namespace
{
// A category with 31 presets lists them all. One with 32 lists the first 31 by name, then a
// separator and an item that leads to the full browser.
constexpr int kLibraryItemsPerCategory = 31;

// An item whose action calls the header's callback, read when the item is chosen.
template <typename Callback>
juce::PopupMenu::Item callbackItem (const juce::String& text, juce::Component::SafePointer<HeaderPanel> header,
                                    Callback HeaderPanel::*callback, bool ticked = false)
{
    juce::PopupMenu::Item item (text);
    item.setTicked (ticked);
    // The action keeps a safe pointer and a pointer to the member, not a copy of the
    // std::function. A callback replaced while the menu is open is therefore called in its new
    // form, and one that was cleared makes the item do nothing.
    item.setAction ([header, callback]
                    {
                        if (header != nullptr && (header.getComponent()->*callback))
                            (header.getComponent()->*callback)(); });
    return item;
}
} // namespace

//==============================================================================
juce::PopupMenu HeaderPanel::buildMainMenu()
{
    // The menu is shown asynchronously, so an action can run after this method has returned and
    // even after the header is deleted. The actions that touch the header hold this safe pointer
    // and test it first, where a captured "this" would dangle.
    const juce::Component::SafePointer<HeaderPanel> self (this);
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);

    menu.addSectionHeader ("Actions");
    if (onOpenGenome)
        menu.addItem (callbackItem ("Open Genome", self, &HeaderPanel::onOpenGenome));
    if (onOpenGenesis)
        menu.addItem (callbackItem ("Open Zovodev", self, &HeaderPanel::onOpenGenesis));
    if (onOpenGenome || onOpenGenesis)
        menu.addSeparator();
    menu.addItem ("Save Changes", true, false, [self]
                  {
                      if (self != nullptr)
                          self->saveChanges(); });
    // Loading the init preset does not go through buttonClicked, so the action refreshes the name
    // display and the state of DELETE itself.
    menu.addItem ("Initialize Preset", true, false, [self]
                  {
                      if (self == nullptr)
                          return;
                      self->presetManager.loadInitPreset();
                      self->refreshPresetName(); });

    // Each sub-menu is filled and given its look before addSubMenu, which takes the menu by value.
    // Items added to the local object afterwards would not show up in the parent.
    juce::PopupMenu appearance;
    addAppearanceMenu (appearance);
    menu.addSubMenu ("Appearance & Interface", appearance, true);

    menu.addSeparator();
    menu.addSectionHeader ("Library");
    addLibraryMenus (menu, presetManager.getIndex().getRecords());
    menu.addSeparator();
    menu.addItem (callbackItem ("Open Full Browser...", self, &HeaderPanel::onOpenPresetBrowser));
    if (onOpenCommunityPresets)
        menu.addItem (callbackItem ("Open Community Presets...", self, &HeaderPanel::onOpenCommunityPresets));

    // Each row pairs a text with the member it calls, and the row order is the menu order. A new
    // entry needs just a row here, since both the test for the heading and the loop below read the
    // table.
    const std::pair<const char*, std::function<void()> HeaderPanel::*> gettingStarted[] = {
        { "Replay Welcome", &HeaderPanel::onReplayWelcome }, { "Replay Synth Tour", &HeaderPanel::onReplaySynthTour }, { "Replay Forge Tour", &HeaderPanel::onReplayForgeTour }, { "Reset Synth Tour", &HeaderPanel::onResetSynthTour }, { "Reset Forge Tour", &HeaderPanel::onResetForgeTour }
    };
    if (std::any_of (std::begin (gettingStarted), std::end (gettingStarted), [this] (const auto& row)
                     { return (bool) (this->*row.second); }))
    {
        menu.addSeparator();
        menu.addSectionHeader ("Getting Started");
        for (const auto& [text, callback] : gettingStarted)
            if (this->*callback)
                menu.addItem (callbackItem (text, self, callback));
    }

    // The help items are gathered in a menu of their own so that their number is known before the
    // heading is added. This menu is never shown itself; its items are copied into the main menu,
    // which is why it gets no look.
    juce::PopupMenu help;
    if (onOpenSynthManual)
        help.addItem (callbackItem ("Open Synth Manual", self, &HeaderPanel::onOpenSynthManual));
    if (onOpenForgeManual)
        help.addItem (callbackItem ("Open Forge Manual", self, &HeaderPanel::onOpenForgeManual));
    if (onCheckForUpdates)
        help.addItem (callbackItem ("Check for Updates... (current v" + OMBRIX::Platform::getProductVersionString() + ")",
                                    self, &HeaderPanel::onCheckForUpdates));
    // Hidden while the build names no invite, like every item with nothing to open.
    if (Platform::approvedLink (communityInviteUrl).isNotEmpty())
        help.addItem ("Join the Community (Discord)...", true, false, [address = communityInviteUrl]
                      { Platform::openApprovedLink (address); });
    // A section header with nothing under it would only promise something.
    if (help.getNumItems() > 0)
    {
        menu.addSeparator();
        menu.addSectionHeader ("Help & Community");
        for (juce::PopupMenu::MenuItemIterator item (help); item.next();)
            menu.addItem (item.getItem());
    }
    return menu;
}

void HeaderPanel::addAppearanceMenu (juce::PopupMenu& appearance)
{
    const juce::Component::SafePointer<HeaderPanel> self (this);
    appearance.setLookAndFeel (&menuLookAndFeel);

    juce::PopupMenu themes;
    themes.setLookAndFeel (&menuLookAndFeel);
    // The captured key is the item's own copy, so it does not depend on the theme list staying
    // unchanged. The lambda is mutable because onThemeSelected takes the key by non-const
    // reference, and the captures of a plain lambda are const.
    for (const auto& entry : getListedThemes())
        themes.addItem (entry.displayName, true, entry.key == currentTheme.key, [self, key = entry.key]() mutable
                        {
                            if (self != nullptr && self->onThemeSelected)
                                self->onThemeSelected (key); });
    appearance.addSubMenu ("Theme", themes, true);

    juce::PopupMenu scale;
    scale.setLookAndFeel (&menuLookAndFeel);
    const bool toMonitor = getScaleToMonitor ? getScaleToMonitor() : false;
    // The action asks for the opposite of the state that was ticked when the menu opened. With the
    // tick shown, toMonitor is true and the callback receives false.
    scale.addItem ("Scale to Monitor Size", true, toMonitor, [self, toMonitor]
                   {
                       if (self != nullptr && self->onScaleToMonitorChanged)
                           self->onScaleToMonitorChanged (! toMonitor); });
    scale.addSeparator();
    const float current = getUiScale ? getUiScale() : 1.0f;
    // The tick allows a difference just under 0.01, so a stored scale of 1.2499 still ticks
    // "125%", while 1.1 ticks no entry at all. "value = value" copies the number into the action,
    // because C++17 does not let a structured binding be captured by its plain name.
    for (const auto& [text, value] : { std::pair { "75%", 0.75f }, std::pair { "100%", 1.0f }, std::pair { "125%", 1.25f },
                                       std::pair { "150%", 1.5f }, std::pair { "175%", 1.75f }, std::pair { "200%", 2.0f } })
        scale.addItem (text, true, std::abs (value - current) < 0.01f, [self, value = value]
                       {
                           if (self != nullptr && self->onUiScaleSelected)
                               self->onUiScaleSelected (value); });
    appearance.addSubMenu ("Interface Scale", scale, true);

    // The settings of a view come with it: the editor sets their callbacks once the view is built.
    if (onGenomeCameraChanged)
    {
        juce::PopupMenu camera, genome;
        camera.setLookAndFeel (&menuLookAndFeel);
        genome.setLookAndFeel (&menuLookAndFeel);
        // Without a getter the camera counts as free. The comparison with each choice below then
        // ticks exactly one of the two entries.
        const bool free = getGenomeCameraFree ? getGenomeCameraFree() : true;
        for (const auto& [text, choice] : { std::pair { "Free", true }, std::pair { "Overview", false } })
            camera.addItem (text, true, free == choice, [self, choice = choice]
                            {
                                if (self != nullptr && self->onGenomeCameraChanged)
                                    self->onGenomeCameraChanged (choice); });
        genome.addSubMenu ("Startup Camera", camera, true);
        appearance.addSubMenu ("Genome", genome, true);
    }

    // This sub-menu appears whether or not its callbacks are set; with an unset one the item can
    // be chosen but does nothing. A missing getter leaves the item unticked, whereas the terrain
    // item below is ticked by default.
    juce::PopupMenu reactor;
    reactor.setLookAndFeel (&menuLookAndFeel);
    reactor.addItem (callbackItem ("Micro-Etched Skin", self, &HeaderPanel::onToggleEtchedSkin,
                                   getEtchedSkinEnabled ? getEtchedSkinEnabled() : false));
    reactor.addItem (callbackItem ("Floating HUD", self, &HeaderPanel::onToggleFloatingHud,
                                   getFloatingHudEnabled ? getFloatingHudEnabled() : false));
    appearance.addSubMenu ("Master Reactor", reactor, true);

    if (onToggleTerrainAnimation)
    {
        juce::PopupMenu diver;
        diver.setLookAndFeel (&menuLookAndFeel);
        diver.addItem (callbackItem ("Animate TERRAIN with Modulation", self, &HeaderPanel::onToggleTerrainAnimation,
                                     getTerrainAnimationEnabled ? getTerrainAnimationEnabled() : true));
        appearance.addSubMenu ("Diver Uror", diver, true);
    }
}

void HeaderPanel::showMainMenu()
{
    // The call returns at once and the choice arrives later through the item's action. Building
    // the menu right here, on each call, is what keeps its ticks current.
    buildMainMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&mainMenuButton));
}

void HeaderPanel::addLibraryMenus (juce::PopupMenu& menu, const std::vector<ombrix::PresetInfo>& allRecords)
{
    // A copy: the index may rescan while the menu is open.
    std::vector<ombrix::PresetInfo> factory, user;
    for (const auto& record : allRecords)
    {
        if (record.sourceType == ombrix::PresetSourceType::Factory)
            factory.push_back (record);
        else if (record.sourceType == ombrix::PresetSourceType::User)
            user.push_back (record);
    }
    // Both sub-menus are added even when a source has no presets. JUCE then disables the empty
    // one, so "User" stays visible but cannot be opened before a first user preset exists.
    for (auto [name, records] : { std::pair { "Factory", &factory }, std::pair { "User", &user } })
    {
        juce::PopupMenu source;
        source.setLookAndFeel (&menuLookAndFeel);
        addPresetCategoryMenus (source, *records);
        menu.addSubMenu (name, source, true);
    }
}

void HeaderPanel::addPresetCategoryMenus (juce::PopupMenu& menu, const std::vector<ombrix::PresetInfo>& records)
{
    // The map holds pointers into the records passed in, so it is valid just during this call. A
    // preset is filed under its first type alone, and "Uncategorized" is sorted among the other
    // categories rather than placed last.
    std::map<juce::String, std::vector<const ombrix::PresetInfo*>> categories;
    for (const auto& record : records)
        categories[record.descriptors.type.isEmpty() ? juce::String ("Uncategorized") : record.descriptors.type[0]].push_back (&record);

    const juce::Component::SafePointer<HeaderPanel> self (this);
    for (auto& [category, members] : categories)
    {
        // std::sort is not stable, so presets with equal names may appear in either order.
        std::sort (members.begin(), members.end(), [] (const auto* a, const auto* b)
                   { return a->name < b->name; });

        juce::PopupMenu sub;
        sub.setLookAndFeel (&menuLookAndFeel);
        const auto listed = std::min ((int) members.size(), kLibraryItemsPerCategory);
        // Each action stores a full copy of its PresetInfo. A pointer from members would dangle by
        // the time an item is chosen, because the vectors it points into belong to addLibraryMenus
        // and end with it.
        for (int i = 0; i < listed; ++i)
            sub.addItem (members[(size_t) i]->name, true, false, [self, info = *members[(size_t) i]]
                         {
                             if (self == nullptr)
                                 return;
                             juce::String message;
                             auto& manager = self->presetManager;
                             // The slot is read when the item is chosen, so the preset goes to the
                             // slot that is current at that moment. A failed load leaves the shown
                             // name alone and reports the failure instead.
                             if (manager.loadPreset (info, manager.getCurrentSlot(), &message))
                                 self->refreshPresetName();
                             else
                                 self->showLoadFailure(); });
        if ((int) members.size() > kLibraryItemsPerCategory)
        {
            sub.addSeparator();
            sub.addItem (callbackItem ("... (More in Browser)", self, &HeaderPanel::onOpenPresetBrowser));
        }
        menu.addSubMenu (category, sub, true);
    }
}

//==============================================================================
juce::PopupMenu HeaderPanel::buildNoteDnaMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("NOTE DNA");
    // These items carry ids instead of actions, and handleNoteDnaMenuResult matches on the same 1
    // and 2, so the two methods must change together. An item without its callback stays visible
    // but greyed out.
    menu.addItem (1, "Open Full Panel", (bool) onOpenNoteDnaPanel, false);
    menu.addItem (2, noteDnaWriteArmed ? "Disarm WRITE" : "Arm WRITE", (bool) onToggleNoteDnaWrite, false);
    return menu;
}

void HeaderPanel::handleNoteDnaMenuResult (int result)
{
    // The callbacks are tested again here because they may have been cleared since the menu was
    // built. A result of 0, from a dismissed menu, matches neither branch.
    if (result == 1 && onOpenNoteDnaPanel)
        onOpenNoteDnaPanel();
    else if (result == 2 && onToggleNoteDnaWrite)
        onToggleNoteDnaWrite();
}

void HeaderPanel::showNoteDnaMenu()
{
    buildNoteDnaMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&noteDnaButton),
                                      [self = juce::Component::SafePointer<HeaderPanel> (this)] (int result)
                                      {
                                          if (self != nullptr)
                                              self->handleNoteDnaMenuResult (result);
                                      });
}

void HeaderPanel::mouseDown (const juce::MouseEvent& event)
{
    // Presses on the Note DNA button arrive here because the constructor registers the header as
    // its mouse listener; eventComponent tells them apart from presses on the bar itself.
    if (event.eventComponent == &noteDnaButton)
    {
        if (event.mods.isPopupMenu())
            showNoteDnaMenu();
        else if (event.mods.isLeftButtonDown() && (event.getNumberOfClicks() == 1 || event.getNumberOfClicks() == 2))
        {
            // A double click comes as two presses, with click counts 1 and 2, and each calls the
            // toggle. A callback that flips the state thus arms on the first and disarms on the
            // second, which then also opens the panel. Further presses in a quick series, from
            // count 3 on, are ignored.
            if (onToggleNoteDnaWrite)
                onToggleNoteDnaWrite();
            if (event.getNumberOfClicks() == 2 && onOpenNoteDnaPanel)
                onOpenNoteDnaPanel();
        }
        // Returning here keeps a right click on the button from also asking for a developer page
        // below.
        return;
    }

    // The developer pages leave Note DNA disarmed, so only developer builds offer them here.
    if (developerShortcuts && onPageSelected && event.mods.isRightButtonDown())
        onPageSelected (event.mods.isCtrlDown() ? kTestPageRequest : kRdPageRequest);
}
} // namespace OMBRIX::UI

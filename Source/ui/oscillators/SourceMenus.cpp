/*
 * Fills the wavetable and Forge Library boxes and works out the texts they show. For wavetables,
 * the flat catalogue is first filed into a tree of categories, which is then walked depth first to
 * make nested menus. The walk also records whether the current slot was found and which missing
 * item stands for the current table. The tree points into the caller's entry list, so it lives no
 * longer than the one build. Recipes need no tree: an item's id is its place in the recipe array
 * plus one.
 */
#include "ui/oscillators/SourceMenus.h"

#include <memory>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::UI
{
namespace
{
/** One level of the category tree; entries are borrowed from the list the tree is built from. */
struct CategoryNode
{
    juce::String name;
    std::vector<const WavetableCatalogEntry*> entries;
    std::vector<std::unique_ptr<CategoryNode>> children;

    // Finds or appends, so children keep the order in which the catalogue first names them. The
    // nodes sit behind unique_ptr, so a returned reference stays valid when the vector grows.
    CategoryNode& child (const juce::String& childName)
    {
        for (auto& c : children)
            if (c->name == childName) // case-sensitive: "Factory" and "factory" are two
                return *c;
        children.push_back (std::make_unique<CategoryNode>());
        children.back()->name = childName;
        return *children.back();
    }
};

const juce::String kUncategorised ("Uncategorised");
const juce::String kGeneratedPrefix ("generated:sample:");

void fileCatalogEntry (CategoryNode& root, const WavetableCatalogEntry& entry)
{
    auto* node = &root;
    // Without this the entry would stay on the root, whose own entries buildWavetableMenu does not
    // show.
    if (entry.categoryPath.isEmpty())
        node = &node->child (kUncategorised);
    for (const auto& level : entry.categoryPath)
    {
        const auto name = level.trim();
        node = &node->child (name.isEmpty() ? kUncategorised : name);
    }
    node->entries.push_back (&entry);
}

bool isMissing (const WavetableCatalogEntry& e) { return e.missing || e.slot <= 0; }

bool namesCurrentTable (const WavetableCatalogEntry& e, const juce::String& stableId, const juce::String& generatedKey)
{
    // A key "k7" also matches the stable id "generated:sample:k7". The emptiness test stops a bare
    // prefix from matching when no generated table plays.
    return e.stableId == stableId || (generatedKey.isNotEmpty() && e.stableId == kGeneratedPrefix + generatedKey);
}

// Passed down the recursion by const reference, yet result can still be written, because it refers
// to the caller's object.
struct MenuContext
{
    int currentSlot;
    const juce::String& stableId;
    const juce::String& generatedKey;
    WavetableMenuResult& result;
};

bool addCatalogEntryItem (juce::PopupMenu& menu, const WavetableCatalogEntry& entry, const MenuContext& context)
{
    const auto text = entry.displayName.isNotEmpty() ? entry.displayName : entry.stableId;
    const auto missing = isMissing (entry);
    // A missing entry has no usable slot, so its serial becomes the item id. Without a positive
    // serial it gets no item, and false tells the caller that nothing was added.
    if (missing && entry.serial <= 0)
        return false;

    const auto id = missing ? entry.serial : entry.slot;
    const auto current = ! missing && entry.slot == context.currentSlot;
    menu.addItem (id, missing ? "Missing: " + text : text, ! missing && entry.loaded, current);
    if (current)
        context.result.currentFound = true;
    // If several missing entries match, the last one added wins.
    if (missing && namesCurrentTable (entry, context.stableId, context.generatedKey))
        context.result.missingId = id;
    return true;
}

bool buildCategorySubMenu (juce::PopupMenu& menu, const CategoryNode& node, const MenuContext& context)
{
    auto any = false;
    // The call stands before "|| any" on purpose: the other way round, short-circuiting would skip
    // each entry after the first one added.
    for (const auto* entry : node.entries)
        any = addCatalogEntryItem (menu, *entry, context) || any;
    for (const auto& child : node.children)
    {
        juce::PopupMenu sub;
        // The sub-menu is filled before it is attached, because addSubMenu takes a copy. A branch
        // that ends up with no items is left out, and so is a parent holding nothing else.
        if (buildCategorySubMenu (sub, *child, context))
        {
            menu.addSubMenu (child->name, sub);
            any = true;
        }
    }
    return any;
}

juce::String lastPathPart (const juce::String& path)
{
    return path.fromLastOccurrenceOf (juce::File::getSeparatorString(), false, false);
}
} // namespace

WavetableMenuResult buildWavetableMenu (juce::ComboBox& box, const std::vector<WavetableCatalogEntry>& entries, int currentSlot,
                                        const juce::String& currentStableId, const juce::String& generatedKey)
{
    box.clear (juce::dontSendNotification);
    CategoryNode root;
    for (const auto& entry : entries)
        fileCatalogEntry (root, entry);

    WavetableMenuResult result;
    const MenuContext context { currentSlot, currentStableId, generatedKey, result };
    // Items go into the box's own root menu, since the box's item calls offer no nesting.
    auto* menu = box.getRootMenu();
    for (const auto& top : root.children)
    {
        juce::PopupMenu sub;
        if (buildCategorySubMenu (sub, *top, context))
            menu->addSubMenu (top->name, sub);
    }
    return result;
}

juce::String catalogEntryDisplayText (const WavetableCatalogEntry& entry)
{
    // "Pads/Warm" gives "Warm", and a name without a slash is kept whole. A name ending in a slash
    // leaves nothing, hence the fallback below.
    const auto text = (entry.displayName.isNotEmpty() ? entry.displayName : entry.stableId).fromLastOccurrenceOf ("/", false, false).trim();
    return text.isEmpty() ? juce::String ("Wavetable") : text;
}

juce::String currentWavetableText (const std::vector<WavetableCatalogEntry>& entries, int currentSlot, const juce::String& currentStableId,
                                   const juce::String& generatedKey)
{
    // Two passes, so an available entry in the current slot wins even when a matching missing
    // entry stands earlier in the list.
    for (const auto& e : entries)
        if (! e.missing && e.slot == currentSlot)
            return catalogEntryDisplayText (e);
    for (const auto& e : entries)
        if (e.missing && namesCurrentTable (e, currentStableId, generatedKey))
            return "Missing: " + catalogEntryDisplayText (e);
    return {};
}

void showWavetableBoxText (juce::ComboBox& box, const juce::String& text)
{
    // An empty text leaves the box as it was instead of blanking it.
    if (text.isNotEmpty() && text != box.getText())
        box.setText (text, juce::dontSendNotification);
}

juce::String tooltipNamingShortenedText (juce::ComboBox& box, const juce::String& tip)
{
    const auto text = box.getText();
    // The box's text is drawn by a child label, so the fit is measured with that label's font and
    // its width less the border.
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            // The box's label draws its text with an ellipsis where it does not fit its area.
            auto& look = label->getLookAndFeel();
            const auto area = look.getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
            if (text.isNotEmpty() && look.getLabelFont (*label).getStringWidthFloat (text) > (float) area.getWidth())
                return tip + ": " + text;
        }
    return tip;
}

juce::String recipeItemText (const juce::File& file)
{
    const auto name = lastPathPart (file.getFullPathName());
    // "Pad.v2.ombrixforge" gives "Pad.v2". A dot at 0 leads the name, and cutting there would
    // leave an empty text.
    const auto dot = name.lastIndexOfChar ('.');
    return dot <= 0 ? name : name.substring (0, dot);
}

void buildForgeLibraryMenu (juce::ComboBox& box, const juce::Array<juce::File>& recipes, const juce::String& rememberedFileName)
{
    box.setTooltip ("Load User Forge Recipe");
    box.setTextWhenNothingSelected ("Select User Recipe...");
    box.clear (juce::dontSendNotification);
    if (recipes.isEmpty())
    {
        box.addItem ("- Empty Library -", kForgeEmptyItemId);
        box.setItemEnabled (kForgeEmptyItemId, false);
        box.setSelectedId (kForgeEmptyItemId, juce::dontSendNotification);
        return;
    }

    // A recipe with an empty text is skipped but its number is not reused, so id - 1 is still its
    // index in recipes.
    for (int i = 0; i < recipes.size(); ++i)
        if (const auto text = recipeItemText (recipes[i]); text.isNotEmpty())
            box.addItem (text, i + 1);

    if (rememberedFileName.isEmpty())
        return;
    // Compares whole file names, extension included, not the shortened item texts. The first match
    // is selected.
    for (int i = 0; i < recipes.size(); ++i)
        if (lastPathPart (recipes[i].getFullPathName()) == rememberedFileName)
        {
            box.setSelectedId (i + 1, juce::dontSendNotification);
            return;
        }

    box.addSeparator();
    // "Pad.ombrixforge" is shown as "Missing: Pad"; a remembered name without that ending is shown
    // whole.
    const auto cut = rememberedFileName.lastIndexOf (".ombrixforge");
    box.addItem ("Missing: " + (cut < 0 ? rememberedFileName : rememberedFileName.substring (0, cut)), kForgeMissingItemId);
    box.setItemEnabled (kForgeMissingItemId, false);
    box.setSelectedId (kForgeMissingItemId, juce::dontSendNotification);
}
} // namespace OMBRIX::UI

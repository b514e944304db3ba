// The FX bay's catalogue of cards, and the drags that start on its cards and slots and end on the page.
#include "ui/fx/FXBayCard.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzPanel.h"

namespace Vavavovuz
{
namespace
{
// The 72 pitch leaves 8 pixels between cards 64 high: the first three sit at y 10, 82 and 154.
constexpr int kCardPitch = 72;
constexpr int kCardHeight = 64;

// A drag image is a window of its own; over another window without a compositor it becomes
// an opaque rectangle, so the bay's drags stay inside the editor.
constexpr bool kDragToOtherWindows = false;
} // namespace

// Detaches the old cards from the list before destroying them, then makes one card per catalogue
// row. The cards get the page's colours and skin at this point, so both must be set before the
// call.
void VavavovuzPanel::buildCatalogue()
{
    listContent.removeAllChildren();
    cards.clear();
    for (const auto& row : catalogueRows())
    {
        const auto name = moduleTypeName (row.uiType);
        auto card = std::make_unique<FXBayCard> (row.uiType, name, row.category, juce::Colour (row.accent));
        card->bayColours = bayColours;
        card->lightSkin = lightSkin;
        card->setTooltip ("Add " + name);
        const int type = row.uiType;
        // In the overview a click appends at the end of the chain. In the focused view the card of
        // the focused type leads back, and the other cards do nothing.
        card->onClick = [this, type] (const juce::MouseEvent&)
        {
            if (focusedSlot == nullptr)
                addModule (type, slots.size());
            else if (focusedSlot->uiType == type)
                returnToOverview();
        };
        // Taken before the move below empties the unique_ptr. The card stays at the same address
        // and owns the callback, so the pointer lasts as long as the callback does.
        auto* raw = card.get();
        card->onDragStart = [this, raw, type] (const juce::MouseEvent& e)
        { beginCatalogueDrag (*raw, type, e); };
        listContent.addAndMakeVisible (*card);
        cards.push_back (std::move (card));
    }
    layoutCatalogue();
}

void VavavovuzPanel::layoutCatalogue()
{
    // The floor of 120 keeps the cards at least 92 wide while the viewport has no size yet.
    const int L = juce::jmax (listViewport.getWidth(), 120);
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i]->setBounds (10, 10 + kCardPitch * (int) i, L - 28, kCardHeight);
    // With eleven cards the content is 10 + 792 + 2 = 804 high. The last card ends at 794, so the
    // margin below it matches the 10 above the first.
    listContent.setSize (L, juce::jmax (listViewport.getHeight(), 10 + kCardPitch * (int) cards.size() + 2));
}

// Derives everything from focusedSlot and the number of slots, so it has to run after either of
// them changes.
void VavavovuzPanel::updateCardStates()
{
    const bool focusMode = focusedSlot != nullptr;
    const bool chainFull = slots.size() >= kMaxChainModules;
    for (auto& card : cards)
    {
        card->focusMode = focusMode;
        card->isFocusedType = focusMode && card->uiType == focusedSlot->uiType;
        const auto name = moduleTypeName (card->uiType);
        // A full chain refuses every add, so its cards say so instead of inviting a click that does nothing.
        card->setEnabled (focusMode || ! chainFull);
        if (focusMode)
            card->setTooltip (card->isFocusedType ? juce::String ("Return to overview") : name + " unavailable while focused");
        else
            card->setTooltip (chainFull ? juce::String ("Chain full (8 modules)") : "Add " + name);
        card->repaint();
    }
}

void VavavovuzPanel::updateCardCounts()
{
    for (auto& card : cards)
    {
        int count = 0;
        for (auto* slot : slots)
            count += slot->uiType == card->uiType ? 1 : 0;
        card->instanceCount = count;
        card->repaint();
    }
}

// The drag carries the module's type name after the prefix, and itemDropped turns that name back
// into a UI type.
void VavavovuzPanel::beginCatalogueDrag (FXBayCard& card, int uiType, const juce::MouseEvent& e)
{
    if (focusedSlot != nullptr)
        return;
    startDragging (juce::String (kModuleDragPrefix) + moduleTypeName (uiType), &card, juce::ScaledImage(), kDragToOtherWindows, nullptr,
                   &e.source);
}

// The drag text is the bare prefix; the slot itself travels in reorderSource, which
// completeReorderDrop reads and clears. Removing the slot or rebuilding the rack clears it too, so
// it does not point at a deleted slot.
void VavavovuzPanel::beginReorderDrag (FXModuleComponent* slot)
{
    if (focusedSlot != nullptr || slot == nullptr)
        return;
    reorderSource = slot;
    startDragging (kReorderDragPrefix, slot, juce::ScaledImage(), kDragToOtherWindows);
}

// Converts the page x to the scrolled rack content first: with the rack at x 200 and scrolled by
// 300, a drop at 350 is content x 450. The number of slots as a result means append.
int VavavovuzPanel::insertionIndexAt (juce::Point<int> pagePoint) const
{
    const int x = pagePoint.x - rackViewport.getX() + rackViewport.getViewPositionX();
    for (int i = 0; i < slots.size(); ++i)
        if (slots[i]->getX() + slots[i]->getWidth() / 2 > x)
            return i;
    return slots.size();
}

bool VavavovuzPanel::isInterestedInDragSource (const SourceDetails& details)
{
    const auto text = details.description.toString();
    return text.startsWith (kModuleDragPrefix) || text.startsWith (kModSourceDragPrefix) || text.startsWith (kReorderDragPrefix);
}

void VavavovuzPanel::itemDragEnter (const SourceDetails& details)
{
    dragHover = true;
    dragPosition = details.localPosition;
    repaint();
}

void VavavovuzPanel::itemDragMove (const SourceDetails& details)
{
    dragPosition = details.localPosition;
    repaint();
}

void VavavovuzPanel::itemDragExit (const SourceDetails&)
{
    dragHover = false;
    repaint();
}

// The hover state goes first, so that the early returns below also leave the page repainted
// without it.
void VavavovuzPanel::itemDropped (const SourceDetails& details)
{
    dragHover = false;
    repaint();
    const auto text = details.description.toString();
    const bool module = text.startsWith (kModuleDragPrefix), reorder = text.startsWith (kReorderDragPrefix);
    if (focusedSlot != nullptr && (module || reorder))
        return;
    if (module)
    {
        // A card let go of outside the rack (back over the catalogue) was not put anywhere.
        if (! rackViewport.getBounds().contains (details.localPosition))
            return;
        addModule (moduleTypeFromName (text.fromFirstOccurrenceOf (kModuleDragPrefix, false, false)), insertionIndexAt (details.localPosition));
    }
    else if (reorder)
    {
        completeReorderDrop (details.localPosition);
    }
}
} // namespace Vavavovuz

// The Forge page's side of the DNA inspector: the sub-preset box of the inspected parent, applying a
// sub-preset, and the previews an inspector edit renders.
#include "ui/forge/ForgePanel.h"

namespace OMBRIX::UI
{
namespace
{
/** The sub-preset box's id for "none chosen" (shown as CUSTOM); a sub-preset k has the id k + 2. */
constexpr int kCustomId = 1;
} // namespace

void ForgePanel::refreshSubPresetBox()
{
    const auto wasVisible = subPresetBox.isVisible();
    const auto id = juce::isPositiveAndBelow (selectedCorner, 4) ? currentRecipeIds[(size_t) selectedCorner] : 0;
    const auto valid = id >= 1 && id <= (int) recipeBook.size();
    const auto* presets = valid ? &recipeBook[(size_t) id - 1].subPresets : nullptr;

    subPresetBox.clear (juce::dontSendNotification);
    if (presets == nullptr || presets->empty())
    {
        subPresetBox.setVisible (false);
        if (valid)
            subPresetSelection[(size_t) selectedCorner] = kCustomId;
    }
    else
    {
        subPresetBox.addItem ("CUSTOM", kCustomId);
        for (size_t k = 0; k < presets->size(); ++k)
            if ((*presets)[k].name.isNotEmpty())
                subPresetBox.addItem ((*presets)[k].name, (int) k + kCustomId + 1);
        const auto stored = subPresetSelection[(size_t) selectedCorner];
        // A stored choice the recipe does not have (another recipe's, an old file's) reads as CUSTOM.
        const auto chosen = stored < kCustomId || stored > (int) presets->size() + kCustomId ? kCustomId : stored;
        subPresetBox.setSelectedId (chosen, juce::dontSendNotification);
        subPresetBox.setVisible (true);
    }
    if (wasVisible != subPresetBox.isVisible())
        resized();
}

void ForgePanel::applySubPreset (int index)
{
    if (! juce::isPositiveAndBelow (selectedCorner, 4))
        return;
    const auto id = currentRecipeIds[(size_t) selectedCorner];
    auto* generator = getParentGenerator (selectedCorner);
    if (id < 1 || id > (int) recipeBook.size() || generator == nullptr)
        return;
    const auto& presets = recipeBook[(size_t) id - 1].subPresets;
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return;

    {
        const juce::ScopedValueSetter<bool> quiet (suppressCallbacks, true);
        for (const auto& value : presets[(size_t) index].values)
            generator->setParameter (value.id, value.value);
        inspector.refreshValues();
    }
    handleInspectorEdit (140);
}

void ForgePanel::handleInspectorEdit (int autoSendDelayMs)
{
    // A burst of edits renders once: the inspected parent and the blend, not the whole bank.
    if (editRefreshPending.exchange (true))
        return;
    juce::MessageManager::callAsync (
        [page = juce::Component::SafePointer<ForgePanel> (this), autoSendDelayMs]
        {
            if (page == nullptr)
                return;
            page->editRefreshPending = false;
            if (! juce::isPositiveAndBelow (page->selectedCorner, 4))
                return;
            page->renderParentPreview (page->selectedCorner);
            page->renderBlendedPreview();
            if (page->inspectorActions.edited != nullptr)
                page->inspectorActions.edited (autoSendDelayMs);
        });
}
} // namespace OMBRIX::UI

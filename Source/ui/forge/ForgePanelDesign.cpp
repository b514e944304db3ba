// The Forge page's design as one record: captured for files, sends and the export, and set whole from
// Forge JSON by a load or a pull.
#include "ui/forge/ForgePanel.h"

#include "ui/forge/ForgePresetFiles.h"
#include "ui/forge/ForgePresetName.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
/** The finish box's id of a finish mode: 0 raw gives 1, 1 gentle 2, anything else standard (3). */
int finishBoxIdFor (int mode)
{
    return mode == forgeFinishRaw ? 1 : (mode == forgeFinishGentle ? 2 : 3);
}
} // namespace

void ForgePanel::setFileDialogs (std::unique_ptr<ForgeFileDialogs> dialogs)
{
    if (dialogs != nullptr)
        fileDialogs = std::move (dialogs);
}

juce::String ForgePanel::getCornerRecipeName (int corner) const
{
    const auto* entry = juce::isPositiveAndBelow (corner, 4) ? entryForBox (corner) : nullptr;
    return entry != nullptr ? entry->name : juce::String ("Classic Saw");
}

void ForgePanel::setZRange (float start, float end)
{
    zStart = juce::jlimit (0.0f, 1.0f, std::isfinite (start) ? start : 0.0f);
    zEnd = juce::jlimit (0.0f, 1.0f, std::isfinite (end) ? end : 1.0f);
    requestPreviewRefresh();
}

ForgeSnapshot ForgePanel::captureSnapshot() const
{
    ForgeSnapshot snapshot;
    snapshot.presetName = nameEditor.getText();
    snapshot.xyPadX = xyPad.getPositionX();
    snapshot.xyPadY = xyPad.getPositionY();
    snapshot.finishMode = getFinishMode();
    snapshot.zStart = juce::jmin (zStart, zEnd);
    snapshot.zEnd = juce::jmax (zStart, zEnd);
    for (int i = 0; i < 4; ++i)
    {
        auto& corner = snapshot.corners[(size_t) i];
        corner.recipe = getCornerRecipeName (i);
        if (const auto* generator = getParentGenerator (i))
            corner.tweaks = generator->getParameterSnapshots();
    }
    return snapshot;
}

void ForgePanel::applyForgeJsonToPage (const juce::String& text)
{
    juce::var json;
    if (parseForgePresetText (text, json) == ForgePresetRead::object)
        applyForgeJson (std::move (json));
}

void ForgePanel::applyForgeJson (juce::var json)
{
    if (json.getDynamicObject() == nullptr) // an array is no preset
        return;
    dropNonFiniteForgeTweaks (json);
    const auto snapshot = parseForgeSnapshot (json);

    const juce::ScopedValueSetter<bool> quiet (suppressCallbacks, true);
    nameEditor.setText (forgePresetDisplayName (snapshot.presetName), false);
    finishBox.setSelectedId (finishBoxIdFor (snapshot.finishMode), juce::dontSendNotification);
    finishGainState = 1.0f;
    xyPad.setPosition (snapshot.xyPadX, snapshot.xyPadY); // clamped; recolours and places the puck
    setZRange (snapshot.zStart, snapshot.zEnd);

    for (int i = 0; i < 4; ++i)
    {
        const auto& corner = snapshot.corners[(size_t) i];
        int id = 1;
        for (size_t entry = 0; entry < recipeBook.size(); ++entry)
            if (recipeBook[entry].name == corner.recipe)
            {
                id = (int) entry + 1;
                break;
            }
        recipeBoxes[(size_t) i].setSelectedId (id, juce::dontSendNotification);
        currentRecipeIds[(size_t) i] = id;
        rebuildCornerGenerator (i, false);
        if (auto* generator = getParentGenerator (i))
            generator->setParametersFromSnapshots (clampForgeTweaks (*generator, corner.tweaks));
    }

    requestPreviewRefresh();
    selectCorner (selectedCorner);
}
} // namespace OMBRIX::UI

// The Forge page's design as one record: captured for files, sends and the export, set whole from
// Forge JSON by a load or a pull, and the wiring of its sends.
#include "ui/forge/ForgePanel.h"

#include "ui/forge/ForgePresetFiles.h"
#include "ui/forge/ForgePresetName.h"

#include "processor/UiSettings.h"

#include <cmath>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Forge;

namespace OMBRIX::UI
{
namespace
{
/** The finish box's id of a finish mode: 0 raw gives 1, 1 gentle 2, anything else standard (3). */
int finishBoxIdFor (int mode)
{
    return mode == forgeFinishRaw ? 1 : (mode == forgeFinishGentle ? 2 : 3);
}
/** Auto-Send delays after an edit, in ms: a Z-range commit or a sub-preset. */
constexpr int kCommitAutoSendMs = 140;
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
    if (sendController != nullptr)
        sendController->cancelPendingPush(); // the old design's push would overwrite the one just taken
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
void ForgePanel::callAfter (int delayMs, std::function<void()> call)
{
    if (sources.callAfter != nullptr)
        sources.callAfter (delayMs, std::move (call));
    else
        juce::Timer::callAfterDelay (delayMs, std::move (call));
}

void ForgePanel::designEdited()
{
    if (sendController != nullptr)
        sendController->scheduleStatePush();
}

void ForgePanel::wireSends()
{
    if (sources.forge == nullptr)
        return;

    sendController = std::make_unique<ForgeSendController> (
        *this, ForgeSendController::Services { *sources.forge, sources.undo, sources.changes,
                                               sources.settings != nullptr ? *sources.settings : getUiSettingsFile(), sources.callAfter });
    auto* sends = sendController.get();

    inspectorActions.send = [sends]
    { sends->handleSendClicked(); };
    inspectorActions.reset = [sends]
    { sends->resetForgeGeneration(); };
    inspectorActions.targetToggled = [sends] (int oscillator)
    { sends->handleTargetToggle (oscillator); };
    inspectorActions.autoSendToggled = [sends] (const juce::String& key, bool on)
    { sends->handleAutoSendToggle (key, on); };
    inspectorActions.finishChanged = [sends]
    {
        sends->scheduleStatePush();
        sends->autoSendCurrentState();
    };
    // An inspector edit pushes the design, and asks for an Auto-Send after its delay when it has one.
    inspectorActions.editStarted = [sends]
    { sends->cancelEditAutoSend(); };
    inspectorActions.edited = [sends] (int autoSendDelayMs)
    {
        sends->scheduleStatePush();
        if (autoSendDelayMs > 0)
            sends->scheduleEditAutoSend (autoSendDelayMs);
    };
    xyPad.onDragEnd = [sends]
    { sends->handlePuckReleased(); };
    xyPad.onModifierClick = [sends] (const juce::ModifierKeys&)
    { sends->handleSendClicked(); };

    sends->syncFromOscillatorState();
}

//==============================================================================
// Z domain and the pad's rail
void ForgePanel::setZRange (float a, float b)
{
    // The range may come from any file: what is not a number takes the full sweep's end.
    a = juce::jlimit (0.0f, 1.0f, std::isfinite (a) ? a : 0.0f);
    b = juce::jlimit (0.0f, 1.0f, std::isfinite (b) ? b : 1.0f);
    zStart = juce::jmin (a, b);
    zEnd = juce::jmax (a, b);
    zRail.setRange (zStart, zEnd);
    requestPreviewRefresh();
}

void ForgePanel::handleZRangeChange (float start, float end, ForgeZDomainRail::ChangeGesture gesture)
{
    if (suppressCallbacks)
        return;
    setZRange (start, end);
    if (gesture == ForgeZDomainRail::ChangeGesture::commit && sendController != nullptr)
    {
        sendController->scheduleStatePush();
        sendController->scheduleEditAutoSend (kCommitAutoSendMs);
    }
}
} // namespace OMBRIX::UI

// The Forge page's design as a snapshot and back, and the wiring of its sends.
#include "ui/forge/ForgePanel.h"

#include "ui/forge/ForgePresetName.h"

#include "processor/UiSettings.h"

namespace OMBRIX::UI
{
namespace
{
/** The finish box's item ids: the finish mode + 1. */
constexpr int kFinishRawId = 1;
constexpr int kFinishStandardId = 3;
/** Auto-Send delays after an edit, in ms: a Z-range commit or a sub-preset. */
constexpr int kCommitAutoSendMs = 140;
} // namespace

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
    const auto a = juce::jlimit (0.0f, 1.0f, zStart), b = juce::jlimit (0.0f, 1.0f, zEnd);
    snapshot.zStart = juce::jmin (a, b);
    snapshot.zEnd = juce::jmax (a, b);

    for (int i = 0; i < 4; ++i)
    {
        auto& corner = snapshot.corners[(size_t) i];
        corner.recipe = getCornerRecipeName (i);
        if (const auto* generator = getParentGenerator (i))
            corner.tweaks = generator->getParameterSnapshots();
    }
    return snapshot;
}

void ForgePanel::applyForgeJsonToPage (const juce::String& json)
{
    if (json.isEmpty())
        return;
    const auto parsed = juce::JSON::parse (json);
    if (! parsed.isObject())
        return;

    suppressCallbacks = true;
    if (sendController != nullptr)
        sendController->cancelPendingPush(); // the old design's push would overwrite the one just taken

    const auto snapshot = parseForgeSnapshot (parsed);
    nameEditor.setText (forgePresetDisplayName (snapshot.presetName), false);
    const auto finishId = snapshot.finishMode == 0 ? kFinishRawId : snapshot.finishMode == 1 ? kFinishRawId + 1
                                                                                             : kFinishStandardId;
    finishBox.setSelectedId (finishId, juce::dontSendNotification);
    finishGainState = 1.0f;
    xyPad.setPosition (juce::jlimit (0.0f, 1.0f, snapshot.xyPadX), juce::jlimit (0.0f, 1.0f, snapshot.xyPadY));
    xyPad.updatePuckColours();
    xyPad.resized();
    setZRange (snapshot.zStart, snapshot.zEnd);

    for (int i = 0; i < 4; ++i)
    {
        const auto& corner = snapshot.corners[(size_t) i];
        auto id = 1;
        for (size_t entry = 0; entry < recipeBook.size(); ++entry)
        {
            if (recipeBook[entry].name == corner.recipe)
            {
                id = (int) entry + 1;
                break;
            }
        }
        recipeBoxes[(size_t) i].setSelectedId (id, juce::dontSendNotification);
        currentRecipeIds[(size_t) i] = id;
        rebuildCornerGenerator (i, false);
        if (auto* generator = getParentGenerator (i))
            generator->setParametersFromSnapshots (corner.tweaks);
    }

    suppressCallbacks = false;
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
    a = juce::jlimit (0.0f, 1.0f, a);
    b = juce::jlimit (0.0f, 1.0f, b);
    zStart = juce::jmin (a, b);
    zEnd = juce::jmax (a, b);
    zRail.setRange (zStart, zEnd);
}

void ForgePanel::handleZRangeChange (float start, float end, ForgeZDomainRail::ChangeGesture gesture)
{
    if (suppressCallbacks)
        return;
    setZRange (start, end);
    requestPreviewRefresh();
    if (gesture == ForgeZDomainRail::ChangeGesture::commit && sendController != nullptr)
    {
        sendController->scheduleStatePush();
        sendController->scheduleEditAutoSend (kCommitAutoSendMs);
    }
}
} // namespace OMBRIX::UI

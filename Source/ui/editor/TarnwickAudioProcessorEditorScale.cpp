// The editor's UI scale, its fit to the monitor, and the 16 ms animation of
// the macro column, which also changes the window's width. The animation's
// timer stops itself when the column has arrived; while it runs the column
// moving is activity, so the views it lays out anew stay awake.
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;

namespace
{
constexpr int kAnimationIntervalMs = 16;
constexpr float kOpeningEase = 0.08f; // share of the remaining distance per tick
constexpr float kClosingStep = 0.12f; // progress per tick
constexpr float kOpeningDoneBelow = 0.005f;
} // namespace

void TarnwickAudioProcessorEditor::setEditorSizeKeepingPosition (int logicalWidth, int logicalHeight)
{
    setSize (EditorLayout::scaledLength (logicalWidth, uiScale), EditorLayout::scaledLength (logicalHeight, uiScale));
}

void TarnwickAudioProcessorEditor::applyUiScale (float scale)
{
    uiScale = juce::jlimit (EditorLayout::kMinScale, EditorLayout::kMaxScale, scale);
    if (masterReactor != nullptr)
        masterReactor->uiScale = uiScale;
    setEditorSizeKeepingPosition (EditorLayout::logicalWidth (macroPanelOpen), EditorLayout::kHeight);
    audioProcessor.parameters.state.setProperty ("uiScale", (double) uiScale, nullptr);
    auto& settings = getUiSettingsFile();
    settings.setValue ("uiScaleGlobal", (double) uiScale);
    settings.saveIfNeeded();
    resized();
}

void TarnwickAudioProcessorEditor::setScaleToMonitor (bool on)
{
    scaleToMonitor = on;
    auto& settings = getUiSettingsFile();
    settings.setValue ("uiScaleToMonitor", on);
    settings.saveIfNeeded();
    if (masterReactor != nullptr)
        masterReactor->scaleToMonitor = on;
    if (on)
        fitScaleToMonitor();
}

void TarnwickAudioProcessorEditor::fitScaleToMonitor()
{
    juce::ComponentPeer* peer = nullptr;
    if (isOnDesktop())
        peer = getPeer();
    else if (auto* parent = getParentComponent())
        peer = parent->getPeer();
    if (peer == nullptr)
        return;

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (peer->getBounds());
    if (display == nullptr)
        return;

    applyUiScale (EditorLayout::fitScaleToArea (display->userArea, macroPanelOpen));
}

void TarnwickAudioProcessorEditor::toggleMacroPanel()
{
    if (macroAnimState == 1 || macroAnimState == 3)
        return;

    macroPanelOpen = ! macroPanelOpen;
    audioProcessor.parameters.state.setProperty ("uiMacroOpen", macroPanelOpen, nullptr);
    if (macroPanelOpen)
    {
        macroAnimState = 1;
        setEditorSizeKeepingPosition (EditorLayout::kOpenWidth, EditorLayout::kHeight);
    }
    else
    {
        macroAnimState = 3; // the window keeps its width until the column has closed
    }
    startTimer (kAnimationIntervalMs);
}

void TarnwickAudioProcessorEditor::timerCallback()
{
    if (performanceMode)
        return;

    activityClock.noteActivity();
    bool ended = false;
    if (macroAnimState == 1)
    {
        const auto remaining = 1.0f - macroAnimProgress;
        macroAnimProgress += remaining * kOpeningEase;
        if (remaining < kOpeningDoneBelow)
        {
            macroAnimProgress = 1.0f;
            macroAnimState = 2;
            ended = true;
        }
    }
    else if (macroAnimState == 3)
    {
        macroAnimProgress -= kClosingStep;
        if (macroAnimProgress <= 0.0f)
        {
            macroAnimProgress = 0.0f;
            macroAnimState = 0;
            ended = true;
        }
    }

    if (ended)
    {
        stopTimer();
        if (macroAnimState == 0)
            setEditorSizeKeepingPosition (EditorLayout::kClosedWidth, EditorLayout::kHeight);
    }
    resized();
    repaint(); // the veil shows only while the column moves
}

#include "ui/performance/PerformancePagePanel.h"

#include "processor/UiSettings.h"
#include "ui/editor/EditorSettings.h"

namespace OMBRIX::UI
{
PerformancePagePanel::PerformancePagePanel (TarnwickAudioProcessor& p, PresetManager& presets)
    : processor (p), presetManager (presets)
{
    cameraMode = getGenomeStartupCamera() == "free" ? 1 : 0;
    setWantsKeyboardFocus (true);
}

PerformancePagePanel::~PerformancePagePanel() = default;

void PerformancePagePanel::setStartupCameraMode (int mode)
{
    cameraMode = mode;
    auto& settings = getUiSettingsFile();
    settings.setValue ("genomeStartupCamera", mode == 1 ? "free" : "overview");
    settings.saveIfNeeded();
    repaint();
}

void PerformancePagePanel::activate()
{
    active = true;
    dueForReactivation = false;
    refreshNow();
}

void PerformancePagePanel::deactivate()
{
    if (draggedMacroLane >= 0)
        endMacroDrag (draggedMacroLane);
    dragInProgress = false;
    active = false;
}

void PerformancePagePanel::refreshNow()
{
    refreshTelemetryAndPreview();
    repaint();
}

void PerformancePagePanel::setSoftwareBackdrop (bool on)
{
    softwareBackdrop = on;
    repaint();
}

void PerformancePagePanel::endMacroDrag (int lane)
{
    if (lane == draggedMacroLane)
        draggedMacroLane = -1;
}

bool PerformancePagePanel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (key.isKeyCode (juce::KeyPress::escapeKey) && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        if (onEscape)
            onEscape();
        return true;
    }
    return false;
}
} // namespace OMBRIX::UI

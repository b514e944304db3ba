#include "ui/performance/PerformancePagePanel.h"

#include "processor/UiSettings.h"
#include "ui/editor/EditorSettings.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kCloseButtonSize = 28;
constexpr int kCloseButtonInset = 10;
} // namespace

PerformancePagePanel::PerformancePagePanel (PresetManager& presets)
    : presetManager (presets),
      closeButton (juce::LookAndFeel::getDefaultLookAndFeel().createDocumentWindowButton (juce::DocumentWindow::closeButton))
{
    cameraMode = getGenomeStartupCamera() == "free" ? 1 : 0;
    setWantsKeyboardFocus (true);
    closeButton->setName ("Close");
    closeButton->setTooltip ("Leave Genome");
    closeButton->onClick = [this]
    {
        if (onCloseRequested)
            onCloseRequested();
    };
    addAndMakeVisible (*closeButton);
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

void PerformancePagePanel::resized()
{
    closeButton->setBounds (getWidth() - kCloseButtonInset - kCloseButtonSize, kCloseButtonInset, kCloseButtonSize, kCloseButtonSize);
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

/*
    PerformancePagePanel: the full-window performance page (the header's
    Genome view). The editor shows it over everything, activates and
    deactivates it, freezes it under the preset browser and restores it, and
    reads and writes the state flags below. The OpenGL genome renderer, the
    preset strip and the macro lanes grow here; until then activation only
    records the state the editor relies on. Its close control (top right)
    and Escape leave the page.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PresetManager;

namespace OMBRIX::UI
{
class PerformancePagePanel : public juce::Component
{
public:
    explicit PerformancePagePanel (PresetManager& presetManager);
    ~PerformancePagePanel() override;

    //==============================================================================
    /** Requests the page makes of the editor; empty ones do nothing. */
    std::function<void()> onOpenPresetBrowser;
    std::function<void()> onOpenGenesis;
    std::function<void()> onCloseRequested;
    /** Escape without Shift, Ctrl or Alt when the page has no overlay of its own to close. */
    std::function<void()> onEscape;

    //==============================================================================
    /** The camera: 1 free, 0 overview. Starts from the "genomeStartupCamera" setting. */
    int getCameraMode() const noexcept { return cameraMode; }

    /** Sets the camera and stores "genomeStartupCamera" ("free" for 1, else "overview"). */
    void setStartupCameraMode (int mode);

    /** Starts the page: captures telemetry, seeds the renderer and its timer. */
    void activate();

    /** Stops the page's timer, ends drags and gestures and resets the scene. */
    void deactivate();

    /** Pulls fresh telemetry and repaints at once. */
    void refreshNow();

    /** Captures telemetry and the wavetable preview for the renderer. */
    void refreshTelemetryAndPreview() {}

    /** Paints the software backdrop over the scene while on. */
    void setSoftwareBackdrop (bool on);

    /** Ends the parameter gesture of the macro lane being dragged (0..7). */
    void endMacroDrag (int lane);

    /** Hides the page's floating value readout. */
    void dismissReadout() {}

    /** Forgets hover and pick state. */
    void clearPickState() {}

    //==============================================================================
    // State flags the editor reads and writes
    bool active = false;
    bool dueForReactivation = false;
    bool softwareBackdrop = false;
    int draggedMacroLane = -1;
    bool dragInProgress = false;

    /** The close control; it fires onCloseRequested. */
    juce::Button& getCloseButton() noexcept { return *closeButton; }

    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

protected:
    PresetManager& presetManager;

private:
    std::unique_ptr<juce::Button> closeButton;
    int cameraMode = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformancePagePanel)
};
} // namespace OMBRIX::UI

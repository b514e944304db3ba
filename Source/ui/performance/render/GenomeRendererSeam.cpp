/*
 * Turns the page's calls into writes on the renderer and calls on its surface. attach() hands over
 * the telemetry source before it binds the surface, and detach(), which the destructor also runs,
 * undoes this in reverse. Suspending and resuming have an effect only between those two. Switches
 * and focus marks go straight into renderer members, and a changed switch also asks the surface
 * for a frame.
 */
#include "ui/performance/render/GenomeRendererSeam.h"

namespace OMBRIX::UI::Genome
{
GenomeRendererSeam::GenomeRendererSeam() = default;

GenomeRendererSeam::~GenomeRendererSeam()
{
    detach();
}

void GenomeRendererSeam::attach (juce::Component& page, ActivityClock& clock, const PerformanceTelemetrySource& telemetry)
{
    // Only the address is kept, so the source must live until detach(). A repeated attach()
    // replaces this pointer but leaves the surface on the page it already has.
    renderer.telemetrySource = &telemetry;
    if (! surface.isAttached())
    {
        // A context older than 3.2 draws nothing: the page paints its backdrop instead.
        surface.onSoftwareFallback = [&page]
        { page.repaint(); };
        surface.attachTo (page, clock);
    }
}

void GenomeRendererSeam::detach()
{
    if (surface.isAttached())
        surface.detach();
    // The callback holds a reference to the page, so it must not outlast the attachment.
    surface.onSoftwareFallback = nullptr;
    renderer.telemetrySource = nullptr;
}

void GenomeRendererSeam::suspend()
{
    if (surface.isAttached())
        surface.suspend();
}

void GenomeRendererSeam::resume()
{
    if (surface.isAttached())
        surface.resume();
}

void GenomeRendererSeam::setSoftwareBackdrop (bool on)
{
    surface.setSoftwareBackdrop (on);
}

bool GenomeRendererSeam::needsSoftwareBackdrop() const
{
    // A detached surface reports false, whatever its own backdrop state.
    return surface.isAttached() && surface.showsSoftwareBackdrop();
}

void GenomeRendererSeam::paintStatistics (juce::Graphics& g, juce::Rectangle<int> bounds) const
{
    renderer.drawRenderStatistics (g, bounds);
}

void GenomeRendererSeam::setSwitch (Performance::RendererSwitch which, bool on)
{
    PerformanceRenderSeam::setSwitch (which, on);
    using Performance::RendererSwitch;
    switch (which)
    {
        case RendererSwitch::debugOverlay: renderer.debugOverlay = on; break;
        case RendererSwitch::atlasPreview: renderer.atlasPreviewHybrid = on; break;
        case RendererSwitch::noteRungs: renderer.noteRungs = on; break;
        case RendererSwitch::depthOfField: renderer.depthOfField = on; break;
        case RendererSwitch::sharpSpecular: renderer.sharpSpecular = on; break;
        case RendererSwitch::groundStage: renderer.groundStage = on; break;
        // The mode is a number, not a flag: on selects 0, the classic scene, and off selects 1.
        case RendererSwitch::classicScene: renderer.renderMode = on ? 0 : 1; break;
    }
    surface.requestFrame();
}

void GenomeRendererSeam::setSemanticList (const GenomeSnapshot& snapshot, bool enabled)
{
    // The flag is stored apart from the list, so both must be given the same value.
    renderer.semanticSurface = enabled;
    renderer.setSemanticList (snapshot, enabled);
}

void GenomeRendererSeam::setFocusMarks (float focusPosition, float selectionPosition, int focusSlot, int selectionSlot)
{
    renderer.focusPosition = focusPosition;
    renderer.selectionPosition = selectionPosition;
    renderer.focusSlot = focusSlot;
    renderer.selectionSlot = selectionSlot;
}

Performance::CameraPose GenomeRendererSeam::liveCameraPose() const
{
    return renderer.currentCameraPose (renderer.cameraStage.load());
}

} // namespace OMBRIX::UI::Genome

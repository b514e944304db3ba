/*
 * Ties an OpenGL context to a page and turns activity clock ticks into repaint requests. A tick
 * asks the renderer whether it wants a frame, requestFrame triggers the context, and JUCE then
 * calls renderOpenGL on its render thread. Suspension, the requested backdrop and the legacy
 * fallback are separate flags that openContext checks together, so the context opens only when
 * none of them forbids it. The page size crosses to the render thread through two atomics.
 */
#include "ui/performance/render/GenomeRenderSurface.h"

namespace OMBRIX::UI::Genome
{
GenomeRenderSurface::GenomeRenderSurface (GenomeRenderer& r) : renderer (r)
{
    // JUCE expects the version, renderer and component painting to be set before the context
    // attaches, so they are fixed here.
    context.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
    context.setRenderer (this);
    context.setComponentPaintingEnabled (true);
    context.setContinuousRepainting (false);
}

GenomeRenderSurface::~GenomeRenderSurface()
{
    detach();
}

void GenomeRenderSurface::attachTo (juce::Component& newPage, ActivityClock& newClock)
{
    detach();
    page = &newPage;
    clock = &newClock;
    page->addComponentListener (this);
    // The listener reports only later changes, so the current size is stored by hand before the
    // context opens. Passing true for wasResized gets past the early return.
    componentMovedOrResized (*page, false, true);
    subscription = clock->subscribe (
        *page, kFrameIntervalMs, [this]
        { tick(); },
        kFrameIntervalMs);
    suspended = false;
    openContext();
}

void GenomeRenderSurface::detach()
{
    // The subscription ends first, so no tick arrives while the context and page are being let go.
    subscription.reset();
    closeContext();
    if (page != nullptr)
        page->removeComponentListener (this);
    page = nullptr;
    clock = nullptr;
}

void GenomeRenderSurface::suspend()
{
    suspended = true;
    closeContext();
}

void GenomeRenderSurface::resume()
{
    suspended = false;
    openContext();
}

void GenomeRenderSurface::setSoftwareBackdrop (bool on)
{
    // Set before openContext, which reads it. Turning the backdrop off still opens nothing while
    // the surface is suspended or has fallen back.
    backdropRequested = on;
    if (on)
        closeContext();
    else
        openContext();
    if (page != nullptr)
        page->repaint();
}

void GenomeRenderSurface::openContext()
{
    if (page == nullptr || suspended || showsSoftwareBackdrop() || context.isAttached())
        return;
    context.attachTo (*page);
}

void GenomeRenderSurface::closeContext()
{
    if (context.isAttached())
        context.detach();
}

juce::String GenomeRenderSurface::statusText() const
{
    // After a fallback the renderer's own text explains the cause, so it wins over a requested
    // backdrop.
    if (legacyFallback)
        return renderer.getStatusText();
    if (backdropRequested)
        return "Software backdrop";
    return renderer.getStatusText();
}

void GenomeRenderSurface::requestFrame()
{
    if (! context.isAttached())
        return;
    ++framesRequested;
    // Only asks: the frame is drawn later on the render thread.
    context.triggerRepaint();
}

void GenomeRenderSurface::tick()
{
    if (renderer.needsSoftwareBackdrop() && ! legacyFallback)
    {
        // Set before the repaint so the page already sees showsSoftwareBackdrop() as true. Nothing
        // clears it, so the fallback and its callback run once.
        legacyFallback = true;
        closeContext();
        if (page != nullptr)
            page->repaint();
        if (onSoftwareFallback)
            onSoftwareFallback();
        return;
    }
    if (clock != nullptr && renderer.wantsFrame (clock->isAtRest()))
        requestFrame();
}

void GenomeRenderSurface::newOpenGLContextCreated()
{
    renderer.contextCreated (context);
}

void GenomeRenderSurface::renderOpenGL()
{
    renderer.render (context, pageWidth.load(), pageHeight.load());
}

void GenomeRenderSurface::openGLContextClosing()
{
    renderer.contextClosing();
}

void GenomeRenderSurface::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (! wasResized)
        return;
    // At least 1, so an empty page never hands the renderer a zero size.
    pageWidth.store (juce::jmax (1, component.getWidth()));
    pageHeight.store (juce::jmax (1, component.getHeight()));
}

void GenomeRenderSurface::paintSoftwareBackdrop (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour::fromFloatRGBA (0.012f, 0.020f, 0.028f, 1.0f), area.getCentre(),
                                             juce::Colour::fromFloatRGBA (0.002f, 0.004f, 0.007f, 1.0f), area.getTopLeft(), true));
    g.fillRect (area);
    // The strand's still centre line, cyan into amber, as the classic scene draws it.
    juce::Path strand;
    constexpr int steps = 96;
    for (int i = 0; i <= steps; ++i)
    {
        // y is measured upward, hence the flip below. At x = 0.5 it is about 0.53 - 0.179 - 0.055
        // = 0.30, drawn 70% of the way down.
        const auto x = (float) i / (float) steps;
        const auto y = 0.53f + 0.18f * std::sin (juce::MathConstants<float>::twoPi * (1.22f * x + 0.16f))
                       + 0.055f * std::sin (juce::MathConstants<float>::twoPi * (2.15f * x - 0.31f)) + 0.065f * (x - 0.5f);
        const juce::Point<float> p (area.getX() + x * area.getWidth(), area.getY() + (1.0f - y) * area.getHeight());
        if (i == 0)
            strand.startNewSubPath (p);
        else
            strand.lineTo (p);
    }
    g.setGradientFill (juce::ColourGradient (juce::Colour::fromFloatRGBA (0.05f, 0.78f, 0.92f, 0.8f), area.getTopLeft(),
                                             juce::Colour::fromFloatRGBA (1.0f, 0.43f, 0.08f, 0.8f), area.getTopRight(), false));
    g.strokePath (strand, juce::PathStrokeType (2.0f));
}
} // namespace OMBRIX::UI::Genome

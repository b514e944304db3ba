/*
    GenomeRenderSurface: what a page attaches to show the genome renderer.
    It owns the OpenGL context (3.2 core, components painted over the GL
    frame, no continuous repainting), forwards JUCE's renderer calls to the
    GenomeRenderer and asks for frames on the editor's activity clock: one
    per 33 ms tick while the renderer wants one, none once the scene has
    settled and the clock rests. A page that needs a frame at once (a hover,
    an edit) calls requestFrame().

    The GL surface is a child window that covers the page, so the software
    backdrop (under the preset browser, or when the driver gives no 3.2
    context) detaches the context and lets the page paint paintSoftwareBackdrop
    instead. Message thread.
*/
#pragma once

#include "ui/performance/render/GenomeRenderer.h"
#include "ui/rendering/ActivityClock.h"

#include <functional>

namespace OMBRIX::UI::Genome
{
class GenomeRenderSurface : private juce::OpenGLRenderer, private juce::ComponentListener
{
public:
    static constexpr int kFrameIntervalMs = 33;

    explicit GenomeRenderSurface (GenomeRenderer& renderer);
    ~GenomeRenderSurface() override;

    //==============================================================================
    /** Attaches the context to the page and subscribes to the clock (which must outlive the surface
        or the detach). */
    void attachTo (juce::Component& page, ActivityClock& clock);
    /** Closes the context (every GL name freed) and leaves the clock. */
    void detach();
    /** Closes the context but keeps the page and clock, so resume() opens it again. */
    void suspend();
    void resume();

    bool isAttached() const noexcept { return page != nullptr; }
    bool isContextAttached() const noexcept { return context.isAttached(); }

    /** The page's own backdrop instead of the GL surface (true), or the GL surface again. */
    void setSoftwareBackdrop (bool on);
    /** True while the page should paint the software backdrop: asked for, or no 3.2 context. */
    bool showsSoftwareBackdrop() const noexcept { return backdropRequested || legacyFallback; }
    /** A still picture of the strand for the page to paint while showsSoftwareBackdrop(). */
    static void paintSoftwareBackdrop (juce::Graphics& g, juce::Rectangle<float> area);

    /** The renderer's status, or why the software backdrop shows. */
    juce::String statusText() const;

    /** Draws a frame at once (a hover, an edit, a request that must show). */
    void requestFrame();

    /** Runs when the surface falls back to the software backdrop on its own (a legacy context). */
    std::function<void()> onSoftwareFallback;

    /** The clock's frame step; public so a test that steps its clock sees the same rule. */
    void tick();

    /** Frames asked of the context so far. */
    std::uint64_t getFramesRequested() const noexcept { return framesRequested; }

private:
    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;
    void componentMovedOrResized (juce::Component&, bool, bool) override;
    void openContext();
    void closeContext();

    GenomeRenderer& renderer;
    juce::OpenGLContext context;
    juce::Component* page = nullptr;
    ActivityClock* clock = nullptr;
    ActivityClock::Subscription subscription;
    std::atomic<int> pageWidth { 1 }, pageHeight { 1 };
    bool suspended = false;
    bool backdropRequested = false;
    bool legacyFallback = false;
    std::uint64_t framesRequested = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenomeRenderSurface)
};
} // namespace OMBRIX::UI::Genome

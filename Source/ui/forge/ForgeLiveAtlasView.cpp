#include "ui/forge/ForgeLiveAtlasView.h"

#include "ui/forge/ForgeAtlasPreviews.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
/** The oscillator atlas's fit, filling more of the view from the isometric camera: the column is wide and
    low, and the table should read as a landscape rather than a small block in its middle. */
ombrix::ui::AtlasFitTuning liveFitTuning()
{
    ombrix::ui::AtlasFitTuning t;
    t.isoFillX = 0.96f;
    t.isoFillY = 0.94f;
    t.isoMinScale = 1.0f;
    t.isoMaxScale = 2.6f;
    t.margin = 0.02f;
    return t;
}
} // namespace

ForgeLiveAtlasView::ForgeLiveAtlasView (ActivityClock& clock) : atlas (clock)
{
    // Not animating until the section shows the view and allows it.
    atlas.setAnimationEnabled (false);
    atlas.setInterceptsMouseClicks (false, false);
    atlas.setFrameShape (0);
    atlas.setProjectionMode (1);
    atlas.setFramingProfile (2);
    atlas.setHostKind (0);
    atlas.setLowCadence (true);
    atlas.setAnalyzerAidsEnabled (false);
    atlas.setRoundedStage (false);
    atlas.setCameraOverride (1);
    atlas.setFitTuning (liveFitTuning());
    atlas.setFrameInsets (2.0f, 1.0f, 1.6f);
    addAndMakeVisible (atlas);
}

void ForgeLiveAtlasView::showPreview (const obfl::RdnaPreviewResult& result)
{
    WavetablePreview preview;
    if (! buildForgeLiveAtlasPreview (result, preview))
        return;
    // The atlas lights the frame of the position it is told, so the table shows at the result's own
    // position at once, with no motion carried over from the table before.
    AtlasTelemetryFrame telemetry;
    telemetry.position = std::isfinite (result.position) ? juce::jlimit (0.0f, 1.0f, result.position) : 0.0f;
    atlas.setTelemetry (telemetry);
    atlas.restartMotionAt (telemetry.position);
    atlas.setPreview (preview);
}

void ForgeLiveAtlasView::clear()
{
    if (atlas.getPreview().frameCount == 0)
        return;
    atlas.setTelemetry ({});
    atlas.setPreview ({});
}

void ForgeLiveAtlasView::allowAnimation (bool allowed)
{
    animationAllowed = allowed;
    atlas.setAnimationEnabled (allowed);
    atlas.updateAnimationState(); // it may show or hide by a parent since it last looked
}

void ForgeLiveAtlasView::resized()
{
    atlas.setBounds (getLocalBounds());
}
} // namespace OMBRIX::UI

/*
 * On a live tick the provider builds a frame, its preview passes a fixed order of checks that can
 * turn a real table into the fallback kind but not the reverse, and the settled result goes to the
 * log and then to the view. Setters store their value and forward it only to an attached hybrid,
 * and attaching replays the stored values, so an owner may do either first. The enable flag is not
 * replayed: updateVisibility has to run before an atlas comes on.
 */
#include "ui/atlas/WavetableAtlasHost.h"

#include "processor/wavetables/AtlasRecords.h"
#include "processor/wavetables/AtlasTruthQueries.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
namespace
{
// Assigning the analysis replaces the whole structure, so the revision and time must be stamped
// afterwards or they would be lost.
void markUnavailable (WavetablePreview& p, int reason, const juce::String& detail, double now)
{
    p.structure = makeUnavailableAtlasAnalysis (reason, detail);
    p.structure.sourcePreviewRevision = (std::int64_t) p.revision;
    p.structure.analysedAtMs = now;
}

void demote (WavetablePreview& p, const char* reason)
{
    p.sourceKind = 2;
    p.isRealTable = false;
    p.isEstimate = true;
    // A confidence of 0.9 comes out as 0.58 and 0.4 stays as it is, while zero or less becomes
    // 0.24.
    p.sourceConfidence = std::min (0.58f, p.sourceConfidence > 0.0f ? p.sourceConfidence : 0.24f);
    p.multiFrame = p.fresh = false;
    p.statusReason = reason;
    if (p.activeFrameMode == 2)
        p.activeFrameMode = p.hasActiveFrame ? 1 : 0;
}
} // namespace

// The provider copies from the member clock, so clock has to stay declared before provider in the
// class. The source is held by reference and must outlive the host.
WavetableAtlasHost::WavetableAtlasHost (WavetableAtlasSource& s, int oscillator, const juce::String& positionParameterId,
                                        juce::String engineTypeId, juce::String forgeModeId, AtlasClock c)
    : source (s),
      engineTypeParameterId (std::move (engineTypeId)),
      forgeModeParameterId (std::move (forgeModeId)),
      clock (std::move (c)),
      provider (std::make_unique<WavetableAtlasDataProvider> (s, oscillator, positionParameterId, clock))
{
    provider->setPresentationFlags (presentationFlags);
}

WavetableAtlasHost::~WavetableAtlasHost() = default;

// Preview age and the gap between log lines both use this time, so captureTime has to be in the
// same milliseconds.
double WavetableAtlasHost::nowMs() const
{
    return clock ? clock() : juce::Time::getMillisecondCounterHiRes();
}

WavetableAtlasVisualizer* WavetableAtlasHost::atlasView() const
{
    return hybrid != nullptr ? &hybrid->getImpl().atlas : nullptr;
}

// A missing or non-finite value counts as engine 0, since casting a non-finite float to int is
// undefined. The cast truncates, so 1.9 is engine 1.
int WavetableAtlasHost::engineType() const
{
    const auto value = source.getParameterValue (engineTypeParameterId);
    return value.has_value() && std::isfinite (*value) ? (int) *value : 0;
}

//==============================================================================
void WavetableAtlasHost::attachHybrid (OMBRIX::UI::PrismOrreryHybrid* h)
{
    // The hybrid is borrowed: attach null before it is destroyed.
    hybrid = h;
    if (hybrid == nullptr)
        return;
    hybrid->setHostKind (hostKind);
    atlasView()->setLowCadence (lowCadence);
    hybrid->setProjectionMode (projectionMode);
    hybrid->setCameraOverride (cameraOverride);
    hybrid->setAnalyzerAidsEnabled (analyzerAidsEnabled);
    hybrid->setPresentationLevel (presentationLevel);
}

void WavetableAtlasHost::useStandardOscillatorHost()
{
    hostKind = 0;
    if (hybrid != nullptr)
        hybrid->setHostKind (0);
}

void WavetableAtlasHost::useLowCadence()
{
    // Nothing here sets this back to false. The view can also drop to low cadence by itself
    // without this flag learning of it, and a later attach with the flag false returns the view to
    // full cadence.
    lowCadence = true;
    if (auto* view = atlasView())
        view->setLowCadence (true);
}

void WavetableAtlasHost::setProjectionMode (int mode)
{
    projectionMode = mode;
    if (hybrid != nullptr)
        hybrid->setProjectionMode (mode);
}

void WavetableAtlasHost::setCameraOverride (int mode)
{
    cameraOverride = mode;
    if (hybrid != nullptr)
        hybrid->setCameraOverride (mode);
}

void WavetableAtlasHost::setAnalyzerAidsEnabled (bool enabled)
{
    analyzerAidsEnabled = enabled;
    if (hybrid != nullptr)
        hybrid->setAnalyzerAidsEnabled (enabled);
}

void WavetableAtlasHost::setPresentationLevel (int level)
{
    presentationLevel = level;
    presentationFlags = atlasPresentationFlags (level);
    provider->setPresentationFlags (presentationFlags);
    if (hybrid != nullptr)
        hybrid->setPresentationLevel (level);
}

void WavetableAtlasHost::setAtlasEnabled (bool enabled)
{
    // Switching off reaches the hybrid at once, but switching on waits for updateVisibility, which
    // also asks whether the source can show an atlas.
    atlasEnabled = enabled;
    if (! enabled && hybrid != nullptr)
        hybrid->setAtlasEnabled (false);
}

void WavetableAtlasHost::updateVisibility()
{
    // Neither parameter is watched here, so call this again after the engine type or Forge mode
    // changes.
    if (hybrid != nullptr)
        hybrid->setAtlasEnabled (atlasEnabled && isSourceAtlasCapable());
}

bool WavetableAtlasHost::isSourceAtlasCapable() const
{
    const auto forge = source.getParameterValue (forgeModeParameterId);
    const auto engine = source.getParameterValue (engineTypeParameterId);
    if ((! forge.has_value() || ! engine.has_value()) && ! reportedMissingParameter)
    {
        // The flag limits the assertion to the first miss, as this query runs on every tick while
        // the atlas is enabled.
        reportedMissingParameter = true;
        jassertfalse; // an owner passed an id the processor does not have
    }
    return (forge.has_value() && *forge > 0.5f) || (engine.has_value() && std::isfinite (*engine) && (int) *engine == 1);
}

bool WavetableAtlasHost::isAtlasLive() const
{
    // atlasEnabled can be true before updateVisibility has passed it on, so the hybrid's own state
    // is asked as well.
    if (! atlasEnabled || ! isSourceAtlasCapable() || hybrid == nullptr)
        return false;
    const auto& impl = hybrid->getImpl();
    return impl.isShowing() && impl.getEngineMode() == 0 && impl.isAtlasEnabled() && impl.atlas.isVisible()
           && impl.atlas.isAnimating();
}

//==============================================================================
void WavetableAtlasHost::pushFrame (const OMBRIX::OscillatorVisualState& state)
{
    if (! isAtlasLive())
        return;
    AtlasFrame frame;
    WavetablePreview p;
    if (provider->buildFrame (state, frame))
    {
        if (frame.hasPreview)
            p = std::move (frame.preview);
    }
    else
    {
        // Without a frame the view still gets telemetry, so its motion goes on while the preview
        // is shown as unavailable.
        frame.preview = {};
        frame.telemetry = provider->buildTelemetry (state);
        frame.hasPreview = frame.isAnalyticFallback = false;
    }
    finalisePreview (p, frame.hasPreview);
    logPreviewState (p);
    if (auto* view = atlasView())
    {
        view->setTelemetry (frame.telemetry);
        view->setPreview (p);
    }
}

void WavetableAtlasHost::finalisePreview (WavetablePreview& p, bool hasPreview) const
{
    const double now = nowMs();
    if (! hasPreview)
    {
        p = {};
        p.oscillator = provider->getOscillatorIndex();
        p.sourceLabel = "No Preview Data";
        p.statusReason = "noPreviewData";
        p.structure = makeUnavailableAtlasAnalysis (1, "noPreviewData");
        return;
    }

    const int engine = engineType();
    p.sourceSlot = engine;
    p.oscillator = provider->getOscillatorIndex();
    if (! std::isfinite (p.captureTime) || p.captureTime <= 0.0)
        p.captureTime = now;
    p.updateTime = now;
    p.age = std::max (now - p.captureTime, 0.0);
    // Zero means unset. Content is filled first because identity falls back on it: revision 7 with
    // both unset gives 7 and 7, but content 5 with identity unset gives 5. The freshness test
    // below needs both filled.
    if (p.contentRevision == 0)
        p.contentRevision = p.revision;
    if (p.identityRevision == 0)
        p.identityRevision = p.contentRevision;
    if (p.sourceTag == 0)
        p.sourceTag = engine + 1 > 0 ? engine + 1 : 0;

    if (p.sourceKind != 0 && p.frameCount > 0 && p.samplesPerFrame > 0)
    {
        p.contextValid = true;
        p.fresh = ! isPreviewStale (p, p.oscillator, engine, p.identityRevision, p.contentRevision, now, 160.0);
    }
    else
    {
        p.contextValid = p.fresh = false;
    }

    // Each test asks for kind 1, so the first demotion ends the series and its reason stays: a bad
    // stack outranks a bad context, which outranks staleness. A table of one frame is demoted even
    // when fresh.
    if (p.sourceKind == 1 && (! p.frameStackValid || p.frameCount <= 1 || p.frameStackIncomplete))
        demote (p, "invalidRealFrameStack");
    if (p.sourceKind == 1 && ! p.contextValid)
        demote (p, "invalidSourceContext");
    if (p.sourceKind == 1 && ! p.fresh)
        demote (p, "stalePreview");

    // This comes after the demotions so that it also catches previews they have just turned into
    // kind 2.
    if (p.sourceKind == 2)
    {
        p.isRealTable = false;
        p.isEstimate = true;
        p.multiFrame = p.fresh = false;
        if (p.statusReason.isEmpty())
            p.statusReason = "analyticFallback";
        markUnavailable (p, p.statusReason == "stalePreview" ? 6 : 1, p.statusReason, now);
    }
    else if (p.sourceKind == 0)
    {
        p.fresh = p.contextValid = false;
        p.activeFrameMode = 0;
        if (p.sourceLabel.isEmpty())
            p.sourceLabel = "No Preview Data";
        if (p.statusReason.isEmpty())
            p.statusReason = "noPreviewData";
        markUnavailable (p, 1, p.statusReason, now);
    }
    else if (p.sourceKind == 1 && ! p.structure.isUsable() && p.structure.failureReason == 0)
    {
        // The preview stays real and loses only its analysis. An analysis that already carries a
        // failure reason is left alone, so that reason is the one reported.
        markUnavailable (p, 5, "missingStructureProfile", now);
    }
}

juce::String WavetableAtlasHost::describePreview (const WavetablePreview& p)
{
    const auto& s = p.structure;
    const bool usable = s.isUsable();
    juce::String line;
    line << "[ATLAS][osc=" << p.oscillator << "] truth=" << atlasTruthName (p.sourceKind)
         << " source=" << (p.sourceLabel.isEmpty() ? juce::String ("unknown") : p.sourceLabel)
         << " previewRev=" << juce::String ((juce::int64) p.revision) << " tableRev=" << juce::String ((juce::int64) p.identityRevision)
         << " fresh=" << (p.fresh ? "1" : "0") << " sourceValid=" << (p.contextValid ? "1" : "0")
         << " shellEligible=" << (isAtlasPreviewEligible (p) ? "1" : "0")
         << " class=" << (usable ? atlasClassName (s.structureClass) : "Unavailable")
         << " classConf=" << juce::String (s.confidence, 2) << " shellWorth=" << juce::String (s.shellWorthiness, 2)
         << " analysisFail=" << atlasFailureReasonName (s.failureReason) << " analysisCostMs=" << juce::String (s.analysisCostMs, 3);
    // The preview's own reason wins. The analysis detail appears only without one, as for a real
    // preview with missingStructureProfile.
    if (p.statusReason.isNotEmpty())
        line << " reason=" << p.statusReason;
    else if (s.failureDetail.isNotEmpty())
        line << " reason=" << s.failureDetail;
    return line;
}

void WavetableAtlasHost::logPreviewState (const WavetablePreview& p)
{
    const bool truthOrReason = p.sourceKind != lastLoggedTruth || p.statusReason != lastLoggedReason;
    const bool revisions = p.revision != lastLoggedRevision || p.identityRevision != lastLoggedTableRevision;
    if (! truthOrReason && ! revisions)
        return;
    const double now = nowMs();
    // Returning here leaves the remembered values alone, so the change is still pending. After a
    // line at 5000 ms, a new revision at 5300 is held back and the first tick from 6000 on logs
    // the revision current by then.
    if (! truthOrReason && now - lastLogMs < 1000.0)
        return;

    const auto line = describePreview (p);
    if (logSink)
        logSink (line);
    else
        juce::Logger::writeToLog (line);
    lastLogMs = now;
    lastLoggedTruth = p.sourceKind;
    lastLoggedRevision = p.revision;
    lastLoggedTableRevision = p.identityRevision;
    lastLoggedReason = p.statusReason;
}
} // namespace ombrix::ui

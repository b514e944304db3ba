#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"

#include "processor/fx/OeqLaneState.h"
#include "processor/fx/FxRack.h"
#include "ui/fx/oeq/OeqBaseResponse.h"

#include <utility>

using namespace OMBRIX;

namespace Vavavovuz
{
using namespace OMBRIX::DSP;

juce::String VavavovuzOmbrixEQPanel::resolveInstanceId() const
{
    const auto moduleState = findOeqModuleStateForLane (state.state, lane);
    if (! moduleState.isValid())
        return {};
    return moduleState.getProperty ("oeqInstanceId").toString();
}

void VavavovuzOmbrixEQPanel::refreshInstanceBinding()
{
    const auto id = resolveInstanceId();
    if (id == instanceId)
        return;
    if (rack != nullptr && instanceId.isNotEmpty())
    {
        rack->setOeqAnalyzerEnabled (instanceId, false);
        rack->setOeqAnalyzerVisible (instanceId, 0);
    }
    instanceId = id;
    publishedSequence = 0;
    publication.forget();
    for (int b = 0; b < 6; ++b)
    {
        const auto& knobs = bands[(size_t) b].knobs();
        for (int p = 0; p < 5; ++p)
            if (knobs[(size_t) p] != nullptr)
                knobs[(size_t) p]->setOeqTarget (5 * b + p + 1, instanceId);
    }
}

void VavavovuzOmbrixEQPanel::setAnalyzerEnabled (bool on)
{
    analyzerEnabled = on;
    analyzerStatus.setToggleState (on, juce::dontSendNotification);
    analyzerOnButton.setToggleState (on, juce::dontSendNotification);
    analyzerOffButton.setToggleState (! on, juce::dontSendNotification);
    graph.setAnalyserEnabled (on);
    if (onChoiceChanged)
        onChoiceChanged (selectedBand, analyzerEnabled);
}

OeqSettings VavavovuzOmbrixEQPanel::captureLaneSettings() const
{
    OeqSettings s;
    for (int i = 0; i < 6; ++i)
    {
        auto& band = s.bands[(size_t) i];
        auto suffix = [i] (const char* setting)
        { return "b" + juce::String (i + 1) + "_" + setting; };
        band.type = readBandCaps (i).type;
        band.frequencyHz = readParameter (suffix ("freq"), band.frequencyHz);
        band.q = readParameter (suffix ("q"), band.q);
        band.gainDb = readParameter (suffix ("gain"), band.gainDb);
        band.enabled = readParameter (suffix ("on"), 0.0f) >= 0.5f;
        band.slope = juce::roundToInt (readParameter (suffix ("slope"), (float) band.slope));
        band.dynamicsEnabled = readParameter (suffix ("dyn_on"), 0.0f) >= 0.5f;
        band.dynamicsThresholdDb = readParameter (suffix ("dyn_thresh"), band.dynamicsThresholdDb);
        band.dynamicsAmount = readParameter (suffix ("dyn_amt"), band.dynamicsAmount);
    }
    s.mode = readMode();
    s.outputGainDb = readParameter ("output", 0.0f);
    return s;
}

int VavavovuzOmbrixEQPanel::readMode() const
{
    return juce::roundToInt (readParameter ("mode", 0.0f));
}

bool VavavovuzOmbrixEQPanel::isShowingAndEnabled() const
{
    if (! isShowing())
        return false;
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (! c->isEnabled())
            return false;
    return true;
}

bool VavavovuzOmbrixEQPanel::readEffectiveSettings (OeqAnalyzerSettings& out) const
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;
    if (rack == nullptr || ! rack->resolveOeqAnalyzerSlot (instanceId, slot, owner, token))
        return false;
    auto& analyzer = rack->getEqAnalyzer();
    // The service's read makes at most three attempts and accepts only the binding's own snapshot at
    // its current rate.
    return analyzer.isSlotBoundTo (slot, owner, token) && analyzer.readLatestSettings (slot, out);
}

bool VavavovuzOmbrixEQPanel::isPublicationLive (const OeqAnalyzerSettings& published)
{
    const auto previous = std::exchange (publishedSequence, published.sequence);
    // The first publication seen may be the one the module left when it stopped: it counts once it moves.
    if (previous != 0 && previous != published.sequence)
        publication.frameArrived();
    return publication.isLive();
}

void VavavovuzOmbrixEQPanel::showingChanged (bool nowShowing)
{
    if (nowShowing || rack == nullptr || instanceId.isEmpty())
        return;
    rack->setOeqAnalyzerVisible (instanceId, 0);
    rack->setOeqAnalyzerEnabled (instanceId, false);
}

void VavavovuzOmbrixEQPanel::tick()
{
    refreshInstanceBinding();
    updateBandControlStates();

    if (const auto key = makeOeqHeaderKey (readBandCaps (selectedBand), readMode()); key != lastHeaderKey)
    {
        lastHeaderKey = key;
        repaint();
    }

    if (instanceId.isEmpty() || rack == nullptr)
    {
        graph.setEffectiveSettings (nullptr);
        graph.setAnalysisFrame (nullptr);
        if (instanceId.isNotEmpty())
            graph.setBaseSettings (buildOeqBaseSettings (captureLaneSettings(), 48000.0));
        return;
    }

    const auto visible = isShowingAndEnabled();
    rack->setOeqAnalyzerVisible (instanceId, visible ? 1 : 0);
    rack->setOeqAnalyzerEnabled (instanceId, visible && analyzerEnabled);
    rack->setOeqAnalyzerBypassed (instanceId, bypassButton.getToggleState());

    auto effective = makeEmptyOeqAnalyzerSettings();
    const auto published = readEffectiveSettings (effective);
    const auto running = published && isPublicationLive (effective);

    if (visible && analyzerEnabled)
    {
        OeqAnalyzerFrame frame;
        if (rack->readOeqAnalyzerFrame (instanceId, frame))
            graph.setAnalysisFrame (&frame);
        else if (graph.hasAnalysisFrame())
        {
            // A read refused while the slot's flags change (a bypass click bumps its generation) keeps the
            // frame on screen until the next one comes; it is drawn only while still fresh.
            auto kept = graph.getAnalysisFrame();
            kept.fresh = OmbrixEQAnalyzerService::isFresh (kept.timestampMs, oeqAnalyzerNowMs());
            graph.setAnalysisFrame (&kept);
        }
    }
    else
        graph.setAnalysisFrame (nullptr);

    const auto base = buildOeqBaseSettings (captureLaneSettings(), published ? effective.sampleRate : 48000.0);
    graph.setBaseSettings (base);
    graph.setAnalyserEnabled (analyzerEnabled);
    graph.setBypassed (bypassButton.getToggleState());
    graph.setChannelMode (readMode());
    // Until the module has played a block it has published nothing, and once it stops (asleep in silence,
    // bypassed, no audio) its last publication stands still while the lane may be edited: the lane's own
    // settings are what it will play, so the curve and its handles show, and edit, those.
    graph.setEffectiveSettings (running ? &effective : &base);
}
} // namespace Vavavovuz

/*
 * Drives the filter graph's animated curves and spectrum. Parameter callbacks only raise flags;
 * the clock calls frame, which runs step at its own pace, and step polls the live filter values,
 * sends requests to two workers and collects their results. One worker serves the curve of the set
 * parameters, the other the curve of the modulated values, and serial numbers keep outdated
 * results from replacing newer ones. Shown curves move part of the way to their targets on each
 * step, and a repaint is asked for only when something visible has changed.
 */
#include "ui/filters/AdvancedFilterGraph.h"

#include "engine/AudibleBand.h"

#include "platform/NumericHelpers.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
using OMBRIX::Math::clampUnit;

// Compared with liveDistance: above this the live values count as modulated and get a curve of
// their own. For cutoff it comes to a ratio of about 1.0055, or 0.55 percent.
constexpr float kModulatedDistance = 0.0008f;
constexpr float kAnalyserFloorDb = -90.0f;
constexpr int kLiveReadAttempts = 3;

const char* const kListenedIds[] = { "FILTER1_TYPE", "FILTER1_CUTOFF", "FILTER1_RESONANCE", "FILTER1_DRIVE", "FILTER1_CHARACTER",
                                     "FILTER2_TYPE", "FILTER2_CUTOFF", "FILTER2_RESONANCE", "FILTER2_DRIVE", "FILTER2_CHARACTER",
                                     "FILTER_ROUTING", "FILTER_BALANCE", "FILTER_LINK" };

// The finite check comes first because a limit alone does not catch NaN, which would then spread
// through the logarithms taken of this value.
float clampCutoff (float hz) noexcept
{
    return juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, std::isfinite (hz) ? hz : 20000.0f);
}

/** Largest difference over the curve points and the larger marker difference. */
std::pair<float, float> differenceBetween (const FilterResponseResult& a, const FilterResponseResult& b) noexcept
{
    float curves = 0.0f;
    for (size_t c = 0; c < a.curves.size(); ++c)
        for (size_t k = 0; k < a.curves[c].size(); ++k)
            curves = juce::jmax (curves, std::abs (a.curves[c][k] - b.curves[c][k]));

    return { curves, juce::jmax (std::abs (a.marker1 - b.marker1), std::abs (a.marker2 - b.marker2)) };
}

// Covers the fraction k of the remaining gap, so -12 heading for 0 with k = 0.5 becomes -6. The
// serial is taken over at once, which tells morphShownBase that this result is already being
// approached.
void moveToward (FilterResponseResult& shown, const FilterResponseResult& target, float k) noexcept
{
    for (size_t c = 0; c < shown.curves.size(); ++c)
        for (size_t i = 0; i < shown.curves[c].size(); ++i)
            shown.curves[c][i] += (target.curves[c][i] - shown.curves[c][i]) * k;

    shown.marker1 += (target.marker1 - shown.marker1) * k;
    shown.marker2 += (target.marker2 - shown.marker2) * k;
    shown.serial = target.serial;
}
} // namespace

AdvancedFilterGraph::AdvancedFilterGraph (const FilterGraphSources& graphSources, juce::AudioProcessorValueTreeState& state, ActivityClock& activity)
    : sources (graphSources),
      parameters (state),
      baseWorker (std::make_unique<ResponseWorker>()),
      liveWorker (std::make_unique<ResponseWorker>()),
      clock (activity)
{
    // Level 0 is the top of the analyser's range, so silence has to be filled in explicitly.
    analyserLevels.fill (kAnalyserFloorDb);
    for (auto& trail : analyserHistory)
        trail.fill (kAnalyserFloorDb);

    // The backdrop fills the whole graph, so nothing beneath it paints when it moves.
    setOpaque (true);
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::NormalCursor);

    for (const auto* id : kListenedIds)
        if (parameters.getParameter (id) != nullptr)
            parameters.addParameterListener (id, this);
}

AdvancedFilterGraph::~AdvancedFilterGraph()
{
    // Ends the clock subscription first, so that no frame can reach the workers while they are
    // being taken down.
    setActive (false);

    for (const auto* id : kListenedIds)
        parameters.removeParameterListener (id, this);

    cancelDrag();
    liveWorker.reset();
    baseWorker.reset();
}

void AdvancedFilterGraph::parameterChanged (const juce::String&, float)
{
    // This can be called on whichever thread changes the parameter, so it only sets atomic flags.
    // The requests themselves go out from step.
    baseRequestPending.store (true);
    liveRequestPending.store (true);
}

float AdvancedFilterGraph::readRaw (const char* id, float fallback) const
{
    // An unknown id yields a null pointer, and the caller's fallback stands in for it.
    const auto* value = parameters.getRawParameterValue (id);
    return value != nullptr ? value->load() : fallback;
}

FilterLinkState AdvancedFilterGraph::readLinkState() const
{
    FilterLinkState state;
    state.link = readRaw ("FILTER_LINK", 0.0f) >= 0.5f;
    state.type1 = juce::roundToInt (readRaw ("FILTER1_TYPE", 0.0f));
    state.type2 = juce::roundToInt (readRaw ("FILTER2_TYPE", 0.0f));
    state.cutoff1 = readRaw ("FILTER1_CUTOFF", 20000.0f);
    state.cutoff2 = readRaw ("FILTER2_CUTOFF", 20000.0f);
    state.character1 = juce::roundToInt (readRaw ("FILTER1_CHARACTER", 0.0f));
    state.character2 = juce::roundToInt (readRaw ("FILTER2_CHARACTER", 0.0f));
    return state;
}

FilterResponseRequest AdvancedFilterGraph::buildRequestFromParameters() const
{
    FilterResponseRequest request;
    const auto rate = sources.audio.getSampleRate();
    // A rate of 1000 or less, such as 0 before a device has started, is replaced by 44100.
    // curveTopHz uses the same rule, so both work from one rate.
    request.sampleRate = rate > 1000.0 ? rate : 44100.0;
    request.type1 = juce::roundToInt (readRaw ("FILTER1_TYPE", 0.0f));
    request.type2 = juce::roundToInt (readRaw ("FILTER2_TYPE", 0.0f));
    request.cutoff1 = readRaw ("FILTER1_CUTOFF", 20000.0f);
    request.cutoff2 = readRaw ("FILTER2_CUTOFF", 20000.0f);
    request.resonance1 = readRaw ("FILTER1_RESONANCE", 0.0f);
    request.resonance2 = readRaw ("FILTER2_RESONANCE", 0.0f);
    request.drive1 = readRaw ("FILTER1_DRIVE", 0.0f);
    request.drive2 = readRaw ("FILTER2_DRIVE", 0.0f);
    request.character1 = juce::roundToInt (readRaw ("FILTER1_CHARACTER", 0.0f));
    request.character2 = juce::roundToInt (readRaw ("FILTER2_CHARACTER", 0.0f));
    request.routing = juce::jlimit (0, 1, juce::roundToInt (readRaw ("FILTER_ROUTING", 0.0f)));
    request.balance = juce::jlimit (0.0f, 1.0f, readRaw ("FILTER_BALANCE", 0.5f));
    request.link = readRaw ("FILTER_LINK", 0.0f) >= 0.5f;
    request.keyTrack = juce::jlimit (0.0f, 2.0f, readRaw ("KEYTRACK", 1.0f));
    // Only a proposal: lastBaseSerial moves on once the worker has accepted the request.
    // sendLiveRequest replaces it with a number from its own count.
    request.serial = lastBaseSerial + 1;
    return request;
}

float AdvancedFilterGraph::curveTopHz() const
{
    const auto rate = sources.audio.getSampleRate();
    return (float) FilterResponseComputer::getTopFrequency (rate > 1000.0 ? rate : 44100.0);
}

float AdvancedFilterGraph::liveDistance (const LiveFilterState& state) const
{
    // Cutoffs are compared as a share of three decades: 2000 Hz live against 1000 Hz set gives ln
    // 2 / ln 1000, about 0.1.
    const auto span = std::log (1000.0f);
    auto cutoffDistance = [span] (float live, float set)
    { return std::abs (std::log (clampCutoff (live) / clampCutoff (set))) / span; };

    const auto link = readLinkState();
    // In band form the second resonance is left out, so a difference there cannot mark the state
    // as modulated.
    const auto sharedResonance = link.isBandForm();

    const float distances[] = {
        cutoffDistance (state.cutoff1, readRaw ("FILTER1_CUTOFF", 20000.0f)),
        cutoffDistance (state.cutoff2, readRaw ("FILTER2_CUTOFF", 20000.0f)),
        std::abs (state.resonance1 - clampUnit (readRaw ("FILTER1_RESONANCE", 0.0f))),
        sharedResonance ? 0.0f : std::abs (state.resonance2 - clampUnit (readRaw ("FILTER2_RESONANCE", 0.0f))),
        std::abs (state.drive1 - readRaw ("FILTER1_DRIVE", 0.0f)),
        std::abs (state.drive2 - readRaw ("FILTER2_DRIVE", 0.0f)),
        std::abs (state.balance - readRaw ("FILTER_BALANCE", 0.5f)),
    };

    // The largest single difference decides, so one modulated setting is enough and several tiny
    // ones do not add up.
    return *std::max_element (std::begin (distances), std::end (distances));
}

void AdvancedFilterGraph::sendBaseRequest()
{
    if (! active || ! baseRequestPending.load())
        return;

    // After an accepted request one call is skipped with the flag still raised, so during a
    // continuous change a request goes out on every second call at most, and the last change is
    // not lost.
    if (baseCooldown > 0)
    {
        --baseCooldown;
        return;
    }

    // Lowered before the parameters are read: a change that arrives while the request is being
    // built raises it again and is sent later.
    baseRequestPending.store (false);
    const auto request = buildRequestFromParameters();

    if (baseWorker->pushRequest (request))
    {
        lastBaseSerial = request.serial;
        baseCooldown = 1;
    }
    else
    {
        // The worker refused the request, so the flag goes back up for another try. The serial was
        // not used and is offered again.
        baseRequestPending.store (true);
    }
}

void AdvancedFilterGraph::sendLiveRequest()
{
    if (! active || ! hasLiveSnapshot || ! liveRoutesPresent)
        return;

    // Values this close to the parameters need no second curve, so a waiting request is dropped as
    // well.
    if (liveDistance (liveState) <= kModulatedDistance)
    {
        liveRequestPending.store (false);
        return;
    }

    if (! liveRequestPending.load())
        return;

    if (liveCooldown > 0)
    {
        --liveCooldown;
        return;
    }

    liveRequestPending.store (false);
    // Types, characters, routing, link and key tracking come from the parameters; only the values
    // the live state carries are replaced below.
    auto request = buildRequestFromParameters();
    request.cutoff1 = liveState.cutoff1;
    request.cutoff2 = liveState.cutoff2;
    request.resonance1 = liveState.resonance1;
    request.resonance2 = liveState.resonance2;
    request.drive1 = liveState.drive1;
    request.drive2 = liveState.drive2;
    request.balance = liveState.balance;
    request.serial = lastLiveSerial + 1;

    if (liveWorker->pushRequest (request))
    {
        lastLiveSerial = request.serial;
        liveCooldown = 1;
    }
    else
    {
        liveRequestPending.store (true);
    }
}

void AdvancedFilterGraph::discardStaleLiveResults()
{
    // Discarding alone would not stop a result that is still being computed. Raising the lowest
    // accepted serial past all requests sent so far makes step ignore it when it arrives.
    minLiveSerial = lastLiveSerial + 1;
    liveWorker->discardResults();
    liveTargetValid = false;
    shownLiveValid = false;
    liveShown = false;
    clearLivePaths();
}

void AdvancedFilterGraph::pollLiveFilterState()
{
    FilterDisplayFrame::Values values;
    auto consistent = false;

    // A read can fail to give a consistent set of values, so it is tried a few times. If none
    // succeeds, the previous live state and activity stay as they are until the next poll.
    for (int attempt = 0; attempt < kLiveReadAttempts && ! consistent; ++attempt)
        consistent = sources.telemetry.readFilterDisplayFrame (values);

    if (! consistent)
        return;

    LiveFilterState snapshot;
    snapshot.cutoff1 = clampCutoff (values.cutoffHz[0]);
    snapshot.cutoff2 = clampCutoff (values.cutoffHz[1]);
    snapshot.resonance1 = clampUnit (values.resonance[0]);
    snapshot.resonance2 = clampUnit (values.resonance[1]);
    snapshot.drive1 = clampUnit (values.drive[0]);
    snapshot.drive2 = clampUnit (values.drive[1]);
    snapshot.balance = clampUnit (values.balance);

    const auto signature = values.filterRouteHash;
    // A route hash of 0 is treated as no routes at all, and then even differing values do not
    // count as modulation.
    const auto modulated = signature != 0 && liveDistance (snapshot) > kModulatedDistance;

    // The first snapshot after activation has nothing to be compared with, so it only sets the
    // starting point.
    if (! hasLiveSnapshot)
    {
        hasLiveSnapshot = true;
        liveRoutesPresent = signature != 0;
        lastRouteSignature = signature;
        liveState = snapshot;

        if (signature != 0)
            discardStaleLiveResults();

        liveRequestPending.store (modulated);
    }
    else
    {
        const auto routesChanged = signature != lastRouteSignature && signature != 0;
        const auto modulationEnded = liveRoutesPresent && signature == 0;
        const auto wasModulated = liveRoutesPresent && liveDistance (liveState) > kModulatedDistance;
        // Routes still exist here, but the values have come back to within the threshold of the
        // parameters.
        const auto cameToRest = wasModulated && signature != 0 && ! modulated;

        if (routesChanged)
        {
            discardStaleLiveResults();
            liveCooldown = 0;
        }

        // The live curve is not cut off when modulation stops: its target becomes the base curve,
        // and step hides it once it has arrived. Results still under way are shut out so that they
        // cannot pull it back.
        if (modulationEnded || cameToRest)
        {
            minLiveSerial = lastLiveSerial + 1;
            liveWorker->discardResults();
            liveRequestPending.store (false);

            if (liveShown && shownLiveValid && haveBase)
            {
                liveTarget = newestBase;
                liveTargetValid = true;
            }
        }
        else
        {
            auto ratio = [] (float a, float b)
            { return std::abs (std::log (a / b)) > kModulatedDistance; };
            auto moved = [] (float a, float b)
            { return std::abs (a - b) > 0.0005f; };
            const auto differs = ratio (snapshot.cutoff1, liveState.cutoff1) || ratio (snapshot.cutoff2, liveState.cutoff2)
                                 || moved (snapshot.resonance1, liveState.resonance1) || moved (snapshot.resonance2, liveState.resonance2)
                                 || moved (snapshot.drive1, liveState.drive1) || moved (snapshot.drive2, liveState.drive2)
                                 || moved (snapshot.balance, liveState.balance);

            // A constant offset asks for no new curves; only moving values or changed routes do.
            // Storing modulated also withdraws a request that is no longer needed.
            if (signature != 0 && (differs || routesChanged))
                liveRequestPending.store (modulated);
        }

        // Stored last, because the comparisons above need the values of the previous poll.
        liveState = snapshot;
        liveRoutesPresent = signature != 0;
        lastRouteSignature = signature;
    }

    const auto target = modulated ? 1.0f : 0.0f;
    // Rises faster than it falls: from 0 it goes to 0.4 and 0.64, from 1 to 0.88 and about 0.77.
    liveActivity += (target - liveActivity) * (target > liveActivity ? 0.4f : 0.12f);

    // The fall alone would only approach 0. From 1 it takes 49 polls to get below 0.002 and end
    // exactly at 0, which step waits for before hiding the live curve.
    if (target == 0.0f && liveActivity < 0.002f)
        liveActivity = 0.0f;
}

void AdvancedFilterGraph::setActive (bool shouldBeActive)
{
    // A repeated call still renews a lost clock subscription and brings the analyser in line, but
    // resets nothing.
    if (shouldBeActive == active)
    {
        if (active && ! frames.isSubscribed())
            frames = clock.subscribe (*this, ActivityClock::kTickMs, [this]
                                      { frame(); });

        syncAnalyserActivation();
        return;
    }

    active = shouldBeActive;

    if (active)
    {
        baseRequestPending.store (true);
        liveRequestPending.store (true);
        baseCooldown = 0;
        // Live results requested before the pause are not accepted afterwards.
        minLiveSerial = lastLiveSerial + 1;
        liveCooldown = 0;
        hasLiveSnapshot = liveRoutesPresent = liveShown = false;
        lastRouteSignature = 0;
        liveWorker->discardResults();
        liveActivity = 0.0f;
        liveTargetValid = shownLiveValid = false;
        clearLivePaths();
        stepDueMs = 0.0;
        // Starts the time count now, so the inactive period is not counted as elapsed time in the
        // first frame.
        lastFrameMs = clock.getWallMs();
        frames = clock.subscribe (*this, ActivityClock::kTickMs, [this]
                                  { frame(); });
        syncAnalyserActivation();
        // Polls and sends at once instead of waiting for the first frame. The poll has to come
        // first, as sendLiveRequest does nothing without a snapshot.
        pollLiveFilterState();
        sendBaseRequest();
        sendLiveRequest();
    }
    else
    {
        frames.reset();
        syncAnalyserActivation();
        analyserHasFrame = false;
        analyserLevels.fill (kAnalyserFloorDb);
        analyserPath.clear();
        hasLiveSnapshot = liveRoutesPresent = liveShown = false;
        lastRouteSignature = 0;
        liveActivity = 0.0f;
        clearLivePaths();
        highlightNode = 0;
        highlightPosValid = false;
        highlightGlow = 0.0f;
    }

    repaint();
}

void AdvancedFilterGraph::syncAnalyserActivation()
{
    // At rest nothing sounds: switching the analyser off lays its silent frame and stops its worker.
    auto& analyser = sources.analyser;
    const auto wanted = analyserEnabled && active && ! clock.isAtRest();

    // The analyser's own state is checked besides the flag, so a switch made elsewhere is
    // corrected on the next step.
    if (wanted == analyserApplied && wanted == analyser.isActive())
        return;

    if (wanted)
    {
        OMBRIX::Visualization::FilterGraphFrame discarded;
        // Throws away a frame left from before the switch-on, which would otherwise be shown as
        // the first new spectrum.
        sources.analyser.popFrame (discarded);
        analyserApplied = true;
        analyser.setActive (true);
        return;
    }

    analyserApplied = false;
    analyser.setActive (false);
    analyserHasFrame = false;
    analyserLevels.fill (kAnalyserFloorDb);
    for (auto& trail : analyserHistory)
        trail.fill (kAnalyserFloorDb);
    frameCounter = 0;
    historyCount = 0;
    analyserPath.clear();
    for (auto& trail : trailPaths)
        trail.clear();
    repaint();
}

float AdvancedFilterGraph::smoothAnalyserLevel (float shown, float incoming) noexcept
{
    const auto difference = incoming - shown;

    // Small gaps are closed completely, so a steady input brings the levels to an exact standstill
    // and takeAnalyserFrame can report no change.
    if (std::abs (difference) < 0.035f)
        return incoming;

    // Peaks rise quickly and sink slowly: from -60 toward -40 the level goes to -50.8, from -40
    // toward -60 only to -41.7.
    return shown + difference * (difference > 0.0f ? 0.46f : 0.085f);
}

bool AdvancedFilterGraph::takeAnalyserFrame()
{
    OMBRIX::Visualization::FilterGraphFrame frame;
    frame.levels.fill (0.0f);

    if (! sources.analyser.popFrame (frame))
        return false;

    auto trailsChanged = false;

    if (analyserHasFrame && ++frameCounter >= 3)
    {
        const auto historyBefore = analyserHistory;
        const auto countBefore = historyCount;

        // Moves the trails from the oldest down, so each is copied before it is overwritten. The
        // bound keeps the index inside the array once all the trails are in use.
        for (int k = juce::jmin (historyCount, kMaxTrails - 1); k >= 1; --k)
            analyserHistory[(size_t) k] = analyserHistory[(size_t) k - 1];

        // Takes the levels before the new frame is mixed in, so the newest trail lies behind the
        // spectrum.
        analyserHistory[0] = analyserLevels;
        frameCounter = 0;
        historyCount = juce::jmin (historyCount + 1, kMaxTrails);
        trailsChanged = historyCount != countBefore || analyserHistory != historyBefore;
    }

    const auto levelsBefore = analyserLevels;
    const auto wasShown = analyserHasFrame;

    for (size_t b = 0; b < analyserLevels.size(); ++b)
    {
        const auto incoming = juce::jlimit (kAnalyserFloorDb, 0.0f, std::isfinite (frame.levels[b]) ? frame.levels[b] : kAnalyserFloorDb);
        // The first frame is taken as it is; smoothing it would make the spectrum climb from the
        // floor.
        analyserLevels[b] = analyserHasFrame ? smoothAnalyserLevel (analyserLevels[b], incoming) : incoming;
    }

    // The trails change only when the history moves on (every third frame) or the rate does.
    trailsChanged = trailsChanged || frame.sampleRate != analyserRate;
    analyserRate = frame.sampleRate;
    analyserHasFrame = true;

    if (trailsChanged)
        rebuildTrailPaths();

    // A still spectrum (silence at the floor) costs no repaint.
    if (wasShown && ! trailsChanged && levelsBefore == analyserLevels)
        return false;

    rebuildAnalyserPath();
    return true;
}

bool AdvancedFilterGraph::morphShownBase()
{
    if (! haveBase)
        return false;

    if (! shownBaseFilled)
    {
        shownBase = newestBase;
        shownBaseFilled = true;
        rebuildBasePaths();
        return true;
    }

    const auto [maxDiff, markerDiff] = differenceBetween (shownBase, newestBase);

    // At rest only when both gaps are small and the serials agree; a newer result with nearly the
    // same curve is still taken over.
    if (maxDiff < 0.012f && markerDiff < 0.08f && shownBase.serial == newestBase.serial)
        return false;

    moveToward (shownBase, newestBase, dragNode != 0 ? 0.7f : 0.56f);

    // Closes the last bit in one go, judged by the gap before this move. The copy makes both
    // results equal, so the next call finds nothing to do and repainting stops.
    if (maxDiff < 0.045f && markerDiff < 0.25f)
        shownBase = newestBase;

    rebuildBasePaths();
    return true;
}

void AdvancedFilterGraph::morphShownLive()
{
    const auto maxDiff = differenceBetween (shownLive, liveTarget).first;
    // Larger gaps close faster: a difference of 10 gives a factor of 0.6, and from 18 upward it
    // stays at 0.68.
    moveToward (shownLive, liveTarget, juce::jlimit (0.5f, 0.68f, 0.5f + 0.01f * maxDiff));
    rebuildLivePaths();
}

void AdvancedFilterGraph::frame()
{
    // The clock's frames come every 16 ms; the steps keep their own 22 ms pace, and a frame after a pause
    // (the clock rested, the page was hidden) takes two steps at most, not all it missed.
    const auto now = clock.getWallMs();
    stepDueMs = juce::jmin (stepDueMs + (now - lastFrameMs), 2.0 * kTimerIntervalMs);
    lastFrameMs = now;

    // At rest each call takes exactly one step, whatever time has passed, and leaves no time owed
    // for later.
    if (clock.isAtRest())
    {
        stepDueMs = 0.0;
        step();
        return;
    }

    // The 1 ms of slack absorbs clock jitter. With frames of 16 ms and steps of 22 ms, the first
    // frame takes no step, the second (32) takes one and leaves 10, and the third (26) takes
    // another and leaves 4.
    for (; stepDueMs >= kTimerIntervalMs - 1.0; stepDueMs -= kTimerIntervalMs)
        step();
}

void AdvancedFilterGraph::step()
{
    if (! active)
        return;

    ++stepsTaken;

    syncAnalyserActivation();
    const auto activityBefore = liveActivity;
    pollLiveFilterState();
    sendBaseRequest();
    sendLiveRequest();
    auto repaintDue = std::abs (liveActivity - activityBefore) > 0.0005f;

    FilterResponseResult result;
    if (baseWorker->popResults (result))
    {
        // Results older than the one already applied are ignored.
        if (result.serial >= appliedBaseSerial)
        {
            newestBase = result;
            appliedBaseSerial = result.serial;
            haveBase = true;

            if (! shownBaseFilled)
            {
                shownBase = newestBase;
                shownBaseFilled = true;
                rebuildBasePaths();
                repaintDue = true;
            }
        }

        // A live curve on its way back to the base follows the newest base, not the one it set out
        // for.
        if ((! liveRoutesPresent || liveDistance (liveState) <= kModulatedDistance) && liveShown && shownLiveValid)
        {
            liveTarget = newestBase;
            liveTargetValid = true;
        }
    }

    // The call stands on the left so that it runs even when a repaint is already due; the other
    // way round the base curve would stop moving.
    repaintDue = morphShownBase() || repaintDue;

    const auto liveModulated = liveRoutesPresent && liveDistance (liveState) > kModulatedDistance;

    // The worker is asked only while modulation is present. The first serial test drops results
    // from before the last discard, the second those older than the one applied.
    if (liveModulated && liveWorker->popResults (result) && result.serial >= minLiveSerial && result.serial >= appliedLiveSerial)
    {
        liveTarget = result;
        appliedLiveSerial = result.serial;
        liveTargetValid = true;

        if (! shownLiveValid)
        {
            // The first live curve starts from the base curve on show, so it grows out of that
            // instead of jumping into place.
            shownLive = shownBaseFilled ? shownBase : haveBase ? newestBase
                                                               : result;
            shownLiveValid = true;
        }

        liveShown = true;
        repaintDue = true;
    }

    if (liveTargetValid && shownLiveValid)
    {
        morphShownLive();
        repaintDue = repaintDue || liveShown;

        const auto& reference = drawnBase();
        const auto settled = differenceBetween (shownLive, reference).first <= 0.06f;

        // The live curve goes away only when modulation has ended, its activity has faded out and
        // its shape has met the reference to within 0.06, so its removal does not show as a jump.
        if (! liveModulated && liveShown && liveActivity <= 0.001f && haveBase && settled)
        {
            liveShown = liveTargetValid = shownLiveValid = false;
            clearLivePaths();
            repaintDue = true;
        }
    }

    // A new spectrum alone repaints only the part of the plot it and its trails reach, before and after.
    const auto topBefore = spectrumTop;
    const auto spectrumMoved = analyserApplied && takeAnalyserFrame();

    // stepHighlight comes first for the same reason as above: its animation has to advance on
    // every step. A full repaint covers a moved spectrum too.
    if (stepHighlight() || repaintDue)
    {
        repaint();
    }
    else if (spectrumMoved)
    {
        const auto plot = FilterGraphGeometry (getWidth(), getHeight()).getPlot().getSmallestIntegerContainer();
        // The smaller y is the higher edge, so the strip takes in both the old and the new
        // outline. It is limited to the plot and always reaches down to its bottom.
        repaint (plot.withTop (juce::jlimit (plot.getY(), plot.getBottom(), (int) std::floor (juce::jmin (topBefore, spectrumTop)))));
    }
}
} // namespace OMBRIX::UI

/*
 * Carries the page's design to the oscillators along two paths: a send stores a snapshot with the
 * processor and is followed by its request id, while a push writes only the draft. Delayed calls
 * check a serial, a request id or the status when they run, so superseded ones drop out. The
 * processor's broadcast drives completion, which may launch the one auto-send waiting behind the
 * send in flight. Both paths record the JSON they wrote in lastSeenForgeJson, so a broadcast
 * refills the page only when the design differs from that record.
 */
#include "ui/forge/ForgeSendController.h"

#include "engine/OscillatorNumbering.h"
#include "processor/forge/ForgeHandover.h"
#include "processor/state/UndoHistory.h"
#include "ui/forge/ForgePanel.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Forge;

namespace OMBRIX::UI
{
namespace
{
// Mask 1 is oscillator 1, mask 2 is oscillator 2 and mask 3 is both: includes (2, 1) tests 2 & 1
// and gives false.
bool includes (int mask, int oscillator) noexcept
{
    return (mask & (oscillator == 1 ? 1 : 2)) != 0;
}
} // namespace

ForgeSendController::ForgeSendController (ForgePanel& pageToUse, Services servicesToUse)
    : page (pageToUse),
      services (std::move (servicesToUse))
{
    // Filled in before anything can call post(), which invokes callAfter without a null test.
    if (services.callAfter == nullptr)
        services.callAfter = [] (int delayMs, std::function<void()> call)
        { juce::Timer::callAfterDelay (delayMs, std::move (call)); };

    page.getSendButton().setTooltip ("Commit the current Forge state to the live oscillator.");
    page.getAutoSendPuckToggle().setTooltip ("Automatically commits the current Forge state when you release the X/Y puck.");
    page.getAutoSendEditToggle().setTooltip ("Automatically commits the current Forge state when you finish a DNA Inspector edit.");

    if (services.changes != nullptr)
        services.changes->addChangeListener (this);

    // The page starts with the stored switches and the idle look instead of waiting for a first
    // broadcast.
    syncAutoSendToggles();
    updateStatusLine();
}

// Unregisters from the broadcaster, which would otherwise keep a dangling listener. The token dies
// with the members, which turns calls still waiting in the poster into no-ops.
ForgeSendController::~ForgeSendController()
{
    if (services.changes != nullptr)
        services.changes->removeChangeListener (this);
}

juce::String ForgeSendController::makeSendKey (const ForgeSnapshot& snapshot, int targetMask)
{
    // The mask is part of the key because the same design aimed at another target is a different
    // send: "1|..." and "3|..." never match.
    return juce::String (targetMask) + "|" + writeForgeSnapshotText (snapshot);
}

// Wraps the call so that it gets the controller back as an argument. The raw self pointer is used
// only after the weak token proves the controller still exists; that test is enough because
// destruction and the call share the message thread.
void ForgeSendController::post (int delayMs, std::function<void (ForgeSendController&)> call)
{
    services.callAfter (delayMs, [token = std::weak_ptr<int> (alive), self = this, call = std::move (call)]
                        {
                            if (! token.expired())
                                call (*self); });
}

// True while the page suppresses its callbacks. Auto-sends and draft pushes test it both when they
// are scheduled and when they act, so values set during that time are not sent back as if the user
// had edited them.
bool ForgeSendController::isRefilling() const
{
    return page.isSuppressingCallbacks();
}

//==============================================================================
bool ForgeSendController::sendToLiveOscillator (const ForgeSnapshot& snapshot, int targetMask, const juce::String& undoName)
{
    // With no target there is nothing to send, so neither the undo history nor the status is
    // touched.
    if (targetMask == 0)
        return false;

    const auto key = makeSendKey (snapshot, targetMask);

    // The same state is already on its way.
    if (status == ForgeSendStatus::sending && key == pendingSendKey)
        return false;

    // Opened before the store, so that the store and the clearing of the draft below belong to one
    // undo step. The refusal branch has to discard it, or the transaction would stay open.
    if (services.undo != nullptr)
        services.undo->beginTransaction (undoName);

    // Id 0 means the processor refused the snapshot; the rest of this class also uses 0 for "no
    // request pending".
    const auto requestId = services.forge.storeForgeSnapshot (snapshot, targetMask);

    if (requestId == 0)
    {
        if (services.undo != nullptr)
            services.undo->discardTransaction();
        showRefusedSend();
        return false;
    }

    // The sent recipe is now the design: the draft goes, and the next broadcast must not take the
    // page's own send for a change from outside (rebuilding the parents under a slider drag).
    const auto json = writeForgeSnapshotText (snapshot);
    services.forge.setOscillatorForgeDraftJson (targetMask, {});
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        if (includes (targetMask, oscillator))
            lastSeenForgeJson[indexOfOscillator (oscillator)] = json;

    // A send with a different key replaces the one in flight here. The older request's time-out
    // then no longer matches pendingRequestId and leaves the newer send alone.
    pendingRequestId = requestId;
    pendingSendKey = key;
    // The corner selected now is selected again once the request is installed or lost.
    pendingSelectCorner = juce::jlimit (0, 3, page.getSelectedCorner());
    status = ForgeSendStatus::sending;
    updateStatusLine();

    // The id is captured by value, so this time-out judges its own request and not whichever one
    // is pending seven seconds later.
    post (kSendTimeoutMs, [requestId] (ForgeSendController& self)
          { self.handleSendTimeout (requestId); });

    if (services.undo != nullptr)
        services.undo->endTransaction();
    return true;
}

void ForgeSendController::showRefusedSend()
{
    // A send the processor refused (a reset running) must not look like one that went through.
    if (status == ForgeSendStatus::sending)
        return;
    status = ForgeSendStatus::failed;
    updateStatusLine();
    holdThenIdle (ForgeSendStatus::failed, kFailedHoldMs);
}

// Returns the line to idle after the delay, but only if it still shows the held status: a send
// that starts during the 1200 ms of "Applied" keeps its "Sending...".
void ForgeSendController::holdThenIdle (ForgeSendStatus held, int delayMs)
{
    post (delayMs, [held] (ForgeSendController& self)
          {
              if (self.status == held)
              {
                  self.status = ForgeSendStatus::idle;
                  self.updateStatusLine();
              } });
}

void ForgeSendController::handleSendClicked()
{
    const auto mask = page.getTargetMask();
    if (mask == 0)
        return;
    // A manual send takes the page as it is now, so an older auto-send waiting in the queue must
    // not follow and overwrite it.
    clearQueuedAutoSend();
    sendToLiveOscillator (page.captureSnapshot(), mask, "Forge Send to Oscillator");
}

void ForgeSendController::handleSendTimeout (int requestId)
{
    // Drops a time-out whose request was completed, replaced or cleared by a reset.
    if (requestId != pendingRequestId || status != ForgeSendStatus::sending)
        return;

    using State = ForgeHandover::RequestState;
    const auto state = services.forge.getForgeRequestState (requestId);

    // Installed although no broadcast has completed it yet, so the normal completion path runs
    // from here.
    if (state == State::installed)
    {
        checkCompletion();
        return;
    }

    // A slow render is not a failed one: it is looked at again until it is installed or lost.
    if (state == State::queued || state == State::rendering)
    {
        post (kSendRecheckMs, [requestId] (ForgeSendController& self)
              { self.handleSendTimeout (requestId); });
        return;
    }

    // The request is lost. Clearing its key lets the same state be sent again, since autoSend()
    // would otherwise take it for one still in flight. The queued auto-send goes too and is not
    // tried in its place.
    pendingRequestId = 0;
    pendingSendKey.clear();
    clearQueuedAutoSend();
    if (juce::isPositiveAndBelow (pendingSelectCorner, 4))
        page.selectCorner (pendingSelectCorner);
    pendingSelectCorner = -1;
    status = ForgeSendStatus::failed;
    updateStatusLine();
    holdThenIdle (ForgeSendStatus::failed, kFailedHoldMs);
}

// Finishes the pending send once the processor reports it installed. Broadcasts arrive for other
// reasons as well, so it returns without effect when nothing is pending or the render is not done.
void ForgeSendController::checkCompletion()
{
    if (pendingRequestId == 0 || services.forge.getForgeRequestState (pendingRequestId) != ForgeHandover::RequestState::installed)
        return;

    // The id is cleared first, so a later broadcast finds nothing pending and the completion runs
    // once for each request.
    pendingRequestId = 0;
    status = ForgeSendStatus::applied;
    appliedSendKey = pendingSendKey;
    pendingSendKey.clear();
    if (juce::isPositiveAndBelow (pendingSelectCorner, 4))
        page.selectCorner (pendingSelectCorner);
    pendingSelectCorner = -1;
    updateStatusLine();

    auto sentQueued = false;
    if (autoSendQueued && queuedTarget != 0)
    {
        // Copied before the queue is cleared, because clearing empties these fields and the send
        // takes its snapshot by reference.
        const auto snapshot = queuedSnapshot;
        const auto target = queuedTarget;
        const auto key = queuedKey;
        clearQueuedAutoSend();
        // A queued state equal to the one just applied would only repeat the render, so it is
        // dropped.
        if (key.isNotEmpty() && key != appliedSendKey && key != pendingSendKey)
            sentQueued = sendToLiveOscillator (snapshot, target, "Forge AutoSend");
    }

    // A queued send that started has already set the status to sending, so there is no "Applied"
    // to hold. If it was refused, the status is failed and this hold finds nothing to change.
    if (! sentQueued)
        holdThenIdle (ForgeSendStatus::applied, kAppliedHoldMs);
}

//==============================================================================
void ForgeSendController::resetForgeGeneration()
{
    // Stays disabled until finishReset(), so the button cannot start a second restart during the
    // first.
    page.getResetButton().setEnabled (false);
    // Forgets the request in flight: its time-out and later broadcasts find id 0 and return.
    // Clearing the applied key as well lets an auto-send commit the same design again after the
    // reset.
    pendingRequestId = 0;
    pendingSendKey.clear();
    appliedSendKey.clear();
    pendingSelectCorner = -1;
    clearQueuedAutoSend();
    // Advancing both serials cancels puck and edit auto-sends that are posted but have not run
    // yet.
    ++puckAutoSendSerial;
    ++editAutoSendSerial;
    status = ForgeSendStatus::resetting;
    updateStatusLine();

    // The generator stops and starts on a worker; the message loop goes on and looks every few ms.
    if (services.forge.restartForgeGenerator().failed())
        finishReset (false);
    else
        pollReset();
}

// Posts itself again every 10 ms while the generator restarts, then passes the final result on.
// Each look is a separate delayed call, so the message thread is never blocked.
void ForgeSendController::pollReset()
{
    post (kResetPollMs, [] (ForgeSendController& self)
          {
              if (self.services.forge.isForgeGeneratorRestarting())
                  self.pollReset();
              else
                  self.finishReset (self.services.forge.getForgeGeneratorStatus().wasOk()); });
}

// Ends the reset on both outcomes. The button is enabled again after a failure too, so the user
// can retry.
void ForgeSendController::finishReset (bool ok)
{
    status = ok ? ForgeSendStatus::idle : ForgeSendStatus::failed;
    updateStatusLine();
    if (! ok)
        holdThenIdle (ForgeSendStatus::failed, kFailedHoldMs);
    page.getResetButton().setEnabled (true);
}

//==============================================================================
void ForgeSendController::handlePuckReleased()
{
    if (isRefilling() || ! page.getAutoSendPuckToggle().getToggleState())
        return;
    const auto mask = page.getTargetMask();
    if (mask == 0)
        return;

    // Each release takes a new serial, and a call runs only if its own is still the latest.
    // Releases at 0 and 50 ms post calls for 85 and 135 ms; the first finds a newer serial and
    // returns, the second sends.
    const auto serial = ++puckAutoSendSerial;
    // The snapshot is taken at the release, so what is sent is the position the puck was dropped
    // at, even if the page changes within the 85 ms.
    post (kPuckAutoSendMs, [snapshot = page.captureSnapshot(), mask, serial] (ForgeSendController& self)
          {
              if (self.isRefilling() || ! self.page.getAutoSendPuckToggle().getToggleState() || self.puckAutoSendSerial != serial)
                  return;
              self.autoSend (snapshot, mask); });
}

void ForgeSendController::scheduleEditAutoSend (int delayMs)
{
    if (isRefilling() || ! page.getAutoSendEditToggle().getToggleState() || page.getTargetMask() == 0)
        return;

    // Uses the same serial rule as the puck, but captures no snapshot: the page is read when the
    // delay ends, so the send includes whatever changed in the meantime.
    const auto serial = ++editAutoSendSerial;
    post (delayMs, [serial] (ForgeSendController& self)
          {
              if (self.isRefilling() || ! self.page.getAutoSendEditToggle().getToggleState() || self.editAutoSendSerial != serial)
                  return;
              self.autoSendCurrentState(); });
}

void ForgeSendController::autoSendCurrentState()
{
    if (isRefilling() || ! page.getAutoSendEditToggle().getToggleState())
        return;
    const auto mask = page.getTargetMask();
    if (mask != 0)
        autoSend (page.captureSnapshot(), mask);
}

void ForgeSendController::autoSend (const ForgeSnapshot& snapshot, int targetMask)
{
    if (isRefilling() || targetMask == 0)
        return;

    // A state that is already applied, in flight or queued is dropped, so letting go of an unmoved
    // puck costs no render.
    const auto key = makeSendKey (snapshot, targetMask);
    if (key == appliedSendKey || key == pendingSendKey || key == queuedKey)
        return;

    if (status == ForgeSendStatus::sending)
    {
        // Only the newest waits behind the send in flight.
        autoSendQueued = true;
        queuedSnapshot = snapshot;
        queuedTarget = targetMask;
        queuedKey = key;
        return;
    }

    sendToLiveOscillator (snapshot, targetMask, "Forge AutoSend");
}

// Resets the four queue fields together. An empty key also keeps autoSend() from taking a later
// state for one still queued.
void ForgeSendController::clearQueuedAutoSend()
{
    autoSendQueued = false;
    queuedTarget = 0;
    queuedKey.clear();
    queuedSnapshot = ForgeSnapshot();
}

//==============================================================================
void ForgeSendController::handleAutoSendToggle (const juce::String& settingsKey, bool on)
{
    // An empty key stores nothing, but switching off still cancels below.
    if (settingsKey.isNotEmpty())
    {
        services.settings.setValue (settingsKey, on);
        services.settings.saveIfNeeded();
    }

    if (on)
        return;
    // Switching off cancels the delayed call of that switch; a key other than the puck's counts as
    // the edit switch. The queue is shared, so a waiting auto-send is dropped whichever switch
    // queued it.
    if (settingsKey == kPuckSettingKey)
        ++puckAutoSendSerial;
    else
        ++editAutoSendSerial;
    clearQueuedAutoSend();
}

// Brings both toggles in line with the settings. A missing key is stored as on, and the file is
// saved only when one was added, since this runs on each broadcast.
void ForgeSendController::syncAutoSendToggles()
{
    auto added = false;
    for (const auto* key : { kPuckSettingKey, kEditSettingKey })
    {
        if (! services.settings.containsKey (key))
        {
            services.settings.setValue (key, true);
            added = true;
        }
    }
    if (added)
        services.settings.saveIfNeeded();

    for (auto [toggle, key] : { std::pair { &page.getAutoSendPuckToggle(), kPuckSettingKey },
                                std::pair { &page.getAutoSendEditToggle(), kEditSettingKey } })
    {
        toggle->setEnabled (true);
        // Set without notification, so refreshing a toggle does not look like a click on it.
        toggle->setToggleState (services.settings.getBoolValue (key, true), juce::dontSendNotification);
    }
}

void ForgeSendController::handleTargetToggle (int oscillator)
{
    page.setLastSendTarget (oscillator);

    // One target always stays chosen.
    if (page.getTargetMask() == 0)
        page.getTargetToggle (oscillator).setToggleState (true, juce::dontSendNotification);

    // Records the oscillator's present design as seen, so that the next broadcast does not refill
    // the page merely because the target changed.
    lastSeenForgeJson[indexOfOscillator (oscillator)] = services.forge.getOscillatorForgeDesignJson (oscillator);
    updateStatusLine();
}

//==============================================================================
void ForgeSendController::scheduleStatePush()
{
    if (isRefilling())
        return;
    const auto mask = page.getTargetMask();
    if (mask == 0)
        return;

    // The newest target and serial win. Edits at 0 and 40 ms post calls for 75 and 115 ms, and
    // only the second pushes.
    pushTarget = mask;
    pushPending = true;
    const auto serial = ++pushSerial;
    post (kPushDelayMs, [serial] (ForgeSendController& self)
          {
              // The exchange consumes the pending flag, so a scheduled push runs at most once and
              // a cancelled one not at all.
              if (self.pushSerial != serial || ! std::exchange (self.pushPending, false))
                  return;
              self.pushStateToOscillators (self.pushTarget); });
}

void ForgeSendController::cancelPendingPush()
{
    pushPending = false;
    ++pushSerial;
}

void ForgeSendController::pushStateToOscillators (int targetMask)
{
    if (isRefilling() || targetMask == 0)
        return;

    // The comparison for both oscillators comes before any write, so an undo step is opened only
    // when at least one draft differs. With mask 3 and one draft already equal, only the other is
    // written.
    const auto json = writeForgeSnapshotText (page.captureSnapshot());
    std::array<bool, 2> needsWriting {};
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        needsWriting[indexOfOscillator (oscillator)] = includes (targetMask, oscillator)
                                                       && services.forge.getOscillatorForgeDesignJson (oscillator) != json;

    // Only the draft changes: what the oscillator plays changes only through a send.
    if ((needsWriting[0] || needsWriting[1]) && services.undo != nullptr)
        services.undo->beginTransaction ("Forge Edit");

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        if (! includes (targetMask, oscillator))
            continue;
        if (needsWriting[indexOfOscillator (oscillator)])
            services.forge.setOscillatorForgeDraftJson (oscillator, json);
        // Recorded for each target, written or not, so the broadcast that follows does not read
        // this push back into the page.
        lastSeenForgeJson[indexOfOscillator (oscillator)] = json;
    }

    if ((needsWriting[0] || needsWriting[1]) && services.undo != nullptr)
        services.undo->endTransaction();
}

void ForgeSendController::syncFromOscillatorState()
{
    const auto oscillator = page.getSendTarget();
    const auto json = services.forge.getOscillatorForgeDesignJson (oscillator);
    // Recorded before the page is filled, so the same design does not trigger another refill on
    // the next broadcast.
    lastSeenForgeJson[indexOfOscillator (oscillator)] = json;

    if (json.isNotEmpty())
    {
        page.applyForgeJsonToPage (json);
        return;
    }

    // The oscillator has no stored design to show, so the four corners are rebuilt on the page,
    // followed by the preview and the current selection.
    for (int corner = 0; corner < 4; ++corner)
        page.rebuildCornerGenerator (corner, false);
    page.requestPreviewRefresh();
    page.selectCorner (page.getSelectedCorner());
}

void ForgeSendController::updateStatusLine()
{
    const auto look = forgeSendStatusLook (status);
    auto& label = page.getStatusLabel();
    label.setText (look.text, juce::dontSendNotification);
    label.setTooltip (look.tooltip);
    label.setColour (juce::Label::backgroundColourId, look.background);
    label.setColour (juce::Label::textColourId, look.textColour);
    page.getResetButton().repaint();
}

void ForgeSendController::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != services.changes)
        return;

    // Completion comes before the design check: it can launch a queued send, which updates
    // lastSeenForgeJson. Comparing first would use a record that this send is about to replace.
    syncAutoSendToggles();
    updateStatusLine();
    checkCompletion();

    // Undo, a preset or a host restore changed the design of the oscillator the page shows.
    const auto oscillator = page.getSendTarget();
    if (services.forge.getOscillatorForgeDesignJson (oscillator) != lastSeenForgeJson[indexOfOscillator (oscillator)])
        syncFromOscillatorState();
}
} // namespace OMBRIX::UI

/*
    ForgeSendController: how the Forge page's design reaches the live
    oscillators. SEND TO LIVE OSCILLATOR and the two Auto-Sends (LAST PUCK,
    LAST EDIT) hand a snapshot of the page to the processor, which renders it
    and answers with a request id; the status line follows that request until
    it is installed ("Applied"), or until it is known to be lost ("Send
    failed"). A render still on its way when the 7 s time-out comes keeps
    "Sending...": only a dropped request fails.

    Besides sends, the controller keeps each target oscillator's draft (the
    page's unsent design, one "Forge Edit" undo step per burst of edits) in
    step with the page, pulls the design back when undo, a preset or a host
    restore changes it, and runs RESET, which restarts the processor's Forge
    generator off the message thread and polls until it runs again.

    Every delayed call goes through the poster it is given (JUCE's
    Timer::callAfterDelay by default) and holds a weak token plus the serial
    it was posted with, so a call that outlives the controller, or that a
    newer edit superseded, does nothing. Message thread only.
*/
#pragma once

#include "engine/forge/ForgeSnapshot.h"
#include "ui/forge/ForgeSendStatus.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace OMBRIX::Processor
{
class ForgeHandover;
class UndoHistory;
} // namespace OMBRIX::Processor

namespace OMBRIX::UI
{
class ForgePanel;

class ForgeSendController : private juce::ChangeListener
{
public:
    /** Runs call on the message thread after delayMs. */
    using CallAfter = std::function<void (int delayMs, std::function<void()> call)>;

    struct Services
    {
        OMBRIX::Processor::ForgeHandover& forge;
        OMBRIX::Processor::UndoHistory* undo = nullptr; ///< where the steps go; null records none
        juce::ChangeBroadcaster* changes = nullptr;     ///< the processor's broadcast of installs and state changes
        juce::PropertiesFile& settings;                 ///< keeps the two Auto-Send switches
        CallAfter callAfter {};                         ///< empty: JUCE's Timer::callAfterDelay
    };

    static constexpr int kSendTimeoutMs = 7000;
    /** After the time-out, how often a send whose render is still on its way is looked at again. */
    static constexpr int kSendRecheckMs = 1000;
    static constexpr int kAppliedHoldMs = 1200;
    static constexpr int kFailedHoldMs = 1600;
    static constexpr int kPushDelayMs = 75;
    static constexpr int kPuckAutoSendMs = 85;
    static constexpr int kResetPollMs = 10;

    static constexpr const char* kPuckSettingKey = "forge.autoSendLastPuck.v1";
    static constexpr const char* kEditSettingKey = "forge.autoSendLastEdit.v1";

    ForgeSendController (ForgePanel& page, Services services);
    ~ForgeSendController() override;

    /** The target mask, then "|", then the snapshot's stored JSON text: equal keys carry the same state. */
    static juce::String makeSendKey (const OMBRIX::Forge::ForgeSnapshot& snapshot, int targetMask);

    //==============================================================================
    void handleSendClicked();
    void resetForgeGeneration();
    /** The puck was released after a drag: an Auto-Send of this position 85 ms later, unless a newer one comes. */
    void handlePuckReleased();
    /** An edit ended: an Auto-Send of the page after delayMs, unless a newer edit comes. */
    void scheduleEditAutoSend (int delayMs);
    /** Cancels a waiting edit Auto-Send (an inspector drag starts). */
    void cancelEditAutoSend() { ++editAutoSendSerial; }
    void autoSendCurrentState();
    void handleTargetToggle (int oscillator);
    void handleAutoSendToggle (const juce::String& settingsKey, bool on);
    /** The design changed: one draft push 75 ms after the last of a burst of edits. */
    void scheduleStatePush();
    /** Drops a scheduled push: the page was just set from a stored design. */
    void cancelPendingPush();
    void pushStateToOscillators (int targetMask);
    void syncFromOscillatorState();
    void syncAutoSendToggles();
    void updateStatusLine();

    //==============================================================================
    ForgeSendStatus getStatus() const noexcept { return status; }
    int getPendingRequestId() const noexcept { return pendingRequestId; }
    bool isAutoSendQueued() const noexcept { return autoSendQueued; }
    const OMBRIX::Forge::ForgeSnapshot& getQueuedSnapshot() const noexcept { return queuedSnapshot; }

private:
    bool sendToLiveOscillator (const OMBRIX::Forge::ForgeSnapshot& snapshot, int targetMask, const juce::String& undoName);
    void autoSend (const OMBRIX::Forge::ForgeSnapshot& snapshot, int targetMask);
    bool isRefilling() const;
    void handleSendTimeout (int requestId);
    void checkCompletion();
    void showRefusedSend();
    void holdThenIdle (ForgeSendStatus held, int delayMs);
    void pollReset();
    void finishReset (bool ok);
    void clearQueuedAutoSend();
    void post (int delayMs, std::function<void (ForgeSendController&)> call);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    ForgePanel& page;
    Services services;
    std::shared_ptr<int> alive = std::make_shared<int> (0);

    ForgeSendStatus status = ForgeSendStatus::idle;
    std::array<juce::String, 2> lastSeenForgeJson;
    int pendingRequestId = 0;
    juce::String pendingSendKey, appliedSendKey;
    int pendingSelectCorner = -1;
    bool autoSendQueued = false;
    OMBRIX::Forge::ForgeSnapshot queuedSnapshot;
    int queuedTarget = 0;
    juce::String queuedKey;
    int puckAutoSendSerial = 0, editAutoSendSerial = 0;
    int pushTarget = 1, pushSerial = 0;
    bool pushPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeSendController)
};
} // namespace OMBRIX::UI

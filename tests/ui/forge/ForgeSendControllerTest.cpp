// The Forge page's sends on a real processor, in virtual time: the status line
// from "Sending..." to "Applied" or "Send failed" and back to "Idle", the send
// and Auto-Send rules, the draft push and its undo steps, the pull of a design
// changed from outside, RESET off the message thread, and the two faults
// mended here: a restore that installed an unsent design, and a broadcast
// after the page's own send that rebuilt the parents.
#include "ui/forge/ForgePanel.h"

#include "processor/ProcessorTimer.h"
#include "support/ForgeSendsRig.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Forge;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using Status = ForgeSendStatus;
using RequestState = ForgeHandover::RequestState;

using ForgeSends = ForgeSendsRig;

// The click travels through the real message loop, while the time-out and the holds run on the
// time that calls.advance steps, so the label's life is checked to the millisecond without
// waiting.
TEST_F (ForgeSends, ASendShowsSendingThenAppliedThenIdle)
{
    // The log is attached and the undo steps are counted before the click, so the first entry and
    // the one extra step belong to this send.
    const TransactionLog log (processor->parameters.state, undo());
    const auto steps = undo().getUndoStack().size();
    EXPECT_EQ (statusText(), "Idle");

    // triggerClick posts a message and returns, so nothing has been sent until the loop has run.
    page->getSendButton().triggerClick();
    processor->dispatchPendingMessages();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    ASSERT_EQ (sends().getStatus(), Status::sending);
    EXPECT_EQ (statusText(), "Sending...");
    EXPECT_EQ (page->getStatusLabel().findColour (juce::Label::backgroundColourId), juce::Colour (0xffffa500).withAlpha ((juce::uint8) 46));
    // The undo step exists while the render is still on its way; it belongs to the click, not to
    // the arrival.
    EXPECT_EQ (undo().getUndoStack().size(), steps + 1);
    ASSERT_FALSE (log.entries.empty());
    EXPECT_EQ (log.entries.front(), "OSC1_FORGE_JSON in Forge Send to Oscillator");

    // The arrival itself turns the status to "Applied": no virtual time passes between
    // "Sending..." and this check.
    ASSERT_TRUE (deliverUntilInstalled (sends().getPendingRequestId()));
    EXPECT_EQ (statusText(), "Applied");
    // One millisecond short of the hold and then the last one pin both sides of the boundary.
    calls.advance (ForgeSendController::kAppliedHoldMs - 1);
    EXPECT_EQ (statusText(), "Applied");
    calls.advance (1);
    EXPECT_EQ (statusText(), "Idle");

    // The time-out of the send that arrived changes nothing any more.
    calls.advance (ForgeSendController::kSendTimeoutMs);
    EXPECT_EQ (statusText(), "Idle");
}

// Running out of time does not decide a failure; the state of the request does. A dropped request
// fails at the time-out, and one that still waits is looked at again later. The three parts share
// one page, so the hold of one status is run out before the next part relies on "Idle".
TEST_F (ForgeSends, OnlyADroppedRequestFailsASlowOneEndsApplied)
{
    // Dropped: a reset from elsewhere empties the queue under the send.
    forge().stopGenerator();
    // With the generator stopped nothing takes the request, so it is still queued when the restart
    // empties the queue.
    sends().handleSendClicked();
    const auto dropped = sends().getPendingRequestId();
    // An accepted request has an id above 0; a refused send gets 0.
    ASSERT_GT (dropped, 0);
    ASSERT_TRUE (forge().restartForgeGenerator().wasOk());
    waitForRestart();
    EXPECT_EQ (forge().getForgeRequestState (dropped), RequestState::dropped);
    // The request is already dropped here, yet the label keeps "Sending..." until the time-out
    // looks at it.
    calls.advance (ForgeSendController::kSendTimeoutMs - 1);
    EXPECT_EQ (statusText(), "Sending...");
    calls.advance (1);
    EXPECT_EQ (statusText(), "Send failed");
    EXPECT_EQ (page->getStatusLabel().getTooltip(), "Forge send failed. The committed oscillator state was not updated.");
    calls.advance (ForgeSendController::kFailedHoldMs);
    EXPECT_EQ (statusText(), "Idle");

    // Slow: the render still waits at 7 s; it keeps "Sending..." and ends "Applied".
    forge().stopGenerator();
    // The moved pad makes this a different design from the one that was dropped.
    page->getXyPad().setPosition (0.2f, 0.7f);
    sends().handleSendClicked();
    const auto slow = sends().getPendingRequestId();
    // This passes the time-out and three rechecks after it, all of which find the request still
    // waiting.
    calls.advance (ForgeSendController::kSendTimeoutMs + 3 * ForgeSendController::kSendRecheckMs);
    EXPECT_EQ (statusText(), "Sending...");
    ASSERT_TRUE (forge().startGenerator().wasOk());
    ASSERT_TRUE (deliverUntilInstalled (slow));
    EXPECT_EQ (statusText(), "Applied");

    // Refused: a send while the generator restarts gets id 0 and flashes "Send failed".
    calls.advance (ForgeSendController::kAppliedHoldMs);
    // Opening the restart by hand holds the queues in that state with no thread involved, so the
    // refusal does not depend on timing. It must be closed again, as is done right after the
    // click.
    ASSERT_TRUE (forge().getQueues().beginRestart());
    page->getXyPad().setPosition (0.9f, 0.1f);
    const auto steps = undo().getUndoStack().size();
    sends().handleSendClicked();
    forge().getQueues().endRestart();
    // No time is advanced before this check: the refusal is known within the click itself and does
    // not wait for the time-out.
    EXPECT_EQ (statusText(), "Send failed");
    EXPECT_EQ (undo().getUndoStack().size(), steps) << "the refused send's transaction is discarded";
    calls.advance (ForgeSendController::kFailedHoldMs);
    EXPECT_EQ (statusText(), "Idle");
}

// Each rule runs on a fresh page, but the processor, its undo history and the stopped generator
// carry over from case to case. A case therefore counts undo steps from its own starting point,
// and one that starts the generator stops it again.
TEST_F (ForgeSends, SendRules)
{
    forge().stopGenerator(); // sends stay in flight until a case lets them through

    // The fixture comes in as a parameter, so the lambdas capture nothing and reach whichever page
    // is current when they run.
    struct Case
    {
        const char* rule;
        std::function<void (ForgeSends&)> run;
    };
    const Case cases[] = {
        { "SEND again with the same design while Sending does nothing",
          [] (ForgeSends& t)
          {
              t.sends().handleSendClicked();
              const auto first = t.sends().getPendingRequestId();
              const auto steps = t.undo().getUndoStack().size();
              t.sends().handleSendClicked();
              // The same id and the same number of undo steps show that the second click neither
              // queued a request nor wrote the design.
              EXPECT_EQ (t.sends().getPendingRequestId(), first);
              EXPECT_EQ (t.undo().getUndoStack().size(), steps);
              EXPECT_EQ (t.statusText(), "Sending...");
          } },
        { "three releases within 85 ms give one send, of the last",
          [] (ForgeSends& t)
          {
              // Each release restarts the wait. They fall at 0, 30 and 60 ms, so the send goes at
              // 60 + 85 = 145 ms: at 144 ms the page is still idle, although 85 ms have long
              // passed since the first release.
              t.releasePuckAt (0.1f);
              t.calls.advance (30);
              t.releasePuckAt (0.2f);
              t.calls.advance (30);
              t.releasePuckAt (0.3f);
              t.calls.advance (84);
              EXPECT_EQ (t.sends().getStatus(), Status::idle);
              t.calls.advance (1);
              EXPECT_EQ (t.sends().getStatus(), Status::sending);
              // The design is stored when the send goes out; with the generator stopped no render
              // can have arrived.
              EXPECT_FLOAT_EQ (t.forge().getStoredForgeSnapshot (1).xyPadX, 0.3f);
          } },
        { "while Sending, only the newest Auto-Send is queued and goes when the send arrives",
          [] (ForgeSends& t)
          {
              t.sends().handleSendClicked();
              const auto first = t.sends().getPendingRequestId();
              t.releasePuckAt (0.6f);
              // Letting the wait run out turns this release into an Auto-Send of its own. It is
              // queued behind the SEND, and the one at 0.7 then takes its place.
              t.calls.advance (ForgeSendController::kPuckAutoSendMs);
              t.releasePuckAt (0.7f);
              t.calls.advance (ForgeSendController::kPuckAutoSendMs);
              ASSERT_TRUE (t.sends().isAutoSendQueued());
              EXPECT_FLOAT_EQ (t.sends().getQueuedSnapshot().xyPadX, 0.7f);

              // Attached after the SEND has written its design, so the first entry can be checked
              // as the Auto-Send's.
              const TransactionLog log (t.processor->parameters.state, t.undo());
              ASSERT_TRUE (t.forge().startGenerator().wasOk());
              ASSERT_TRUE (t.deliverUntilInstalled (first));
              EXPECT_EQ (t.sends().getStatus(), Status::sending) << "the queued Auto-Send went at once";
              EXPECT_FALSE (t.sends().isAutoSendQueued());
              EXPECT_FLOAT_EQ (t.forge().getStoredForgeSnapshot (1).xyPadX, 0.7f);
              ASSERT_FALSE (log.entries.empty());
              EXPECT_EQ (log.entries.front(), "OSC1_FORGE_JSON in Forge AutoSend");
              // The generator is stopped again because the following cases expect the state set at
              // the top of the test.
              t.forge().stopGenerator();
          } },
        { "a push equal to the stored design records no undo step",
          [] (ForgeSends& t)
          {
              // This first push stores the page's design, so the scheduled one finds nothing to
              // change. The steps are counted between the two.
              t.sends().pushStateToOscillators (3);
              const auto steps = t.undo().getUndoStack().size();
              t.sends().scheduleStatePush();
              t.calls.advance (ForgeSendController::kPushDelayMs);
              EXPECT_EQ (t.undo().getUndoStack().size(), steps);
          } },
        { "switching the only target off turns it on again",
          [] (ForgeSends& t)
          {
              // Switched off without a notification, so the page does not react and target 1 is
              // the only one left when it is clicked.
              t.page->getTargetToggle (2).setToggleState (false, juce::dontSendNotification);
              t.page->getTargetToggle (1).triggerClick();
              juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
              EXPECT_TRUE (t.page->getTargetToggle (1).getToggleState());
              EXPECT_EQ (t.page->getTargetMask(), 1);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rule);
        // A new page leaves behind the in-flight send and the toggles of the case before; the
        // second case, for one, needs to start from idle.
        makePage();
        c.run (*this);
    }
}

// An oscillator keeps two texts: the design last sent, which the sound is rendered from, and the
// draft, which follows the page's edits. getOscillatorForgeJson gives the first, and
// getOscillatorForgeDesignJson gives the draft once there is one.
TEST_F (ForgeSends, PushesWriteOneForgeEditDraftAndARestorePlaysTheSentTable)
{
    sends().handleSendClicked();
    ASSERT_TRUE (deliverUntilInstalled (sends().getPendingRequestId()));
    const auto sent = forge().getOscillatorForgeJson (1);
    // The address stands for the generator's identity: it is compared and never followed, so it
    // may be stale if a rebuild has replaced the object.
    auto* parent = page->getParentGenerator (0);
    // The listeners are called before this returns, so a rebuild would already have happened at
    // the next line.
    processor->sendSynchronousChangeMessage();
    EXPECT_EQ (page->getParentGenerator (0), parent) << "the page's own send is not a change from outside";

    // Choose a recipe: one push 75 ms after the rebuild, into the draft only.
    const TransactionLog log (processor->parameters.state, undo());
    const auto steps = undo().getUndoStack().size();
    page->getRecipeBox (0).setSelectedId (2);
    // The box reports its choice through the message loop. Without this run the push would not be
    // scheduled yet, and advancing the time would reach nothing.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    calls.advance (ForgeSendController::kPushDelayMs - 1);
    EXPECT_TRUE (log.entries.empty());
    calls.advance (1);
    // Two drafts are written in one transaction, which is why two entries make one undo step.
    EXPECT_EQ (log.entries, (std::vector<juce::String> { "OSC1_FORGE_DRAFT_JSON in Forge Edit", "OSC2_FORGE_DRAFT_JSON in Forge Edit" }));
    EXPECT_EQ (undo().getUndoStack().size(), steps + 1);
    EXPECT_EQ (forge().getOscillatorForgeJson (1), sent);
    EXPECT_NE (forge().getOscillatorForgeDesignJson (1), sent);

    // Save and restore: the restored sound plays the sent design and the page shows the draft.
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    TarnwickAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    const auto chosen = page->captureSnapshot().corners[0].recipe;
    // This guards the next check: if the chosen and the sent recipe were equal, it would pass
    // whichever design the restore had installed.
    EXPECT_NE (chosen, forge().getStoredForgeSnapshot (1).corners[0].recipe);
    EXPECT_EQ (restored.getForgeHandover().getStoredForgeSnapshot (1).corners[0].recipe, forge().getStoredForgeSnapshot (1).corners[0].recipe)
        << "the restore renders the sent design, not the chosen recipe";
    EXPECT_EQ (restored.getForgeHandover().getOscillatorForgeDesignJson (1), forge().getOscillatorForgeDesignJson (1));
}

TEST_F (ForgeSends, ADesignChangedFromOutsideIsPulledIntoThePage)
{
    // Starting from the page's own snapshot leaves the other fields as the page made them, so
    // three values tell the designs apart.
    auto snapshot = page->captureSnapshot();
    snapshot.xyPadX = 0.25f;
    snapshot.zStart = 0.2f;
    snapshot.zEnd = 0.6f;
    forge().setOscillatorForgeDraftJson (1, writeForgeSnapshotText (snapshot));
    processor->sendSynchronousChangeMessage();
    EXPECT_FLOAT_EQ (page->getXyPad().getPositionX(), 0.25f);
    EXPECT_FLOAT_EQ (page->getZStart(), 0.2f);
    EXPECT_FLOAT_EQ (page->getZRail().getRangeEnd(), 0.6f);
    // A push set off by the moved controls would write only after this delay, so the stored text
    // is compared once it has run out.
    calls.advance (ForgeSendController::kPushDelayMs);
    EXPECT_EQ (forge().getOscillatorForgeDesignJson (1), writeForgeSnapshotText (snapshot)) << "taking a design pushes nothing back";

    // A new page opens on the stored design.
    makePage();
    EXPECT_FLOAT_EQ (page->getXyPad().getPositionX(), 0.25f);
}

TEST_F (ForgeSends, MissingAutoSendSettingsAreWrittenOnAndASwitchedOffPuckSendsNothing)
{
    // The fallback is false, so true can only come from a stored value. After the click the
    // fallback is true for the same reason.
    EXPECT_TRUE (settings->getBoolValue (ForgeSendController::kPuckSettingKey, false));
    EXPECT_TRUE (settings->getBoolValue (ForgeSendController::kEditSettingKey, false));
    EXPECT_TRUE (page->getAutoSendPuckToggle().getToggleState());

    page->getAutoSendPuckToggle().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_FALSE (settings->getBoolValue (ForgeSendController::kPuckSettingKey, true));
    releasePuckAt (0.4f);
    // The full wait passes, so idle means that no send was scheduled, not that one is still to
    // come.
    calls.advance (ForgeSendController::kPuckAutoSendMs);
    EXPECT_EQ (sends().getStatus(), Status::idle);
}

TEST_F (ForgeSends, ResetReturnsToTheMessageLoopAtOnceAndEndsIdle)
{
    // Stopped during the click so that the send stays queued; the generator then runs again when
    // the reset comes.
    forge().stopGenerator();
    sends().handleSendClicked();
    ASSERT_TRUE (forge().startGenerator().wasOk());

    // This limit is in real time, because a blocked message thread would not show in the virtual
    // one.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    page->getResetButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 50.0);
    EXPECT_EQ (statusText(), "Resetting...");
    EXPECT_FALSE (page->getResetButton().isEnabled());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    // The reset works in real time while the page polls for its end in virtual time, so the loop
    // sleeps a little and then advances one poll. The deadline makes a reset that never ends fail
    // the checks below instead of hanging the run.
    while (sends().getStatus() == Status::resetting && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        calls.advance (ForgeSendController::kResetPollMs);
    }
    EXPECT_EQ (statusText(), "Idle");
    EXPECT_TRUE (page->getResetButton().isEnabled());
    EXPECT_EQ (sends().getPendingRequestId(), 0);
}
} // namespace

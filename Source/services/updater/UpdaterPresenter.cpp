/*
 * Turns each new status snapshot of the coordinator into the strip's text, bar and alert. The
 * constructor renders the first snapshot, starts polling and then the automatic check; from then
 * on poll() compares sequence numbers and passes a changed status to applyStatus() and
 * followWork(). Polling comes from the injected driver when there is one, else from the
 * component's own timer.
 */
#include "services/updater/UpdaterPresenter.h"

#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdateAlert.h"

namespace tolvaran::updater
{
namespace
{
constexpr int kBarHeight = 8;
} // namespace

UpdaterPresenter::UpdaterPresenter (std::shared_ptr<ProductUpdaterCoordinator> c, AlertHandler handler, PollDriver driver)
    : coordinator (std::move (c)), alertHandler (std::move (handler)), pollDriver (std::move (driver))
{
    jassert (coordinator != nullptr);
    displayName = coordinator->getConfig().displayName;
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xD9222222));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (label);
    addChildComponent (progressBar);

    const auto first = coordinator->getStatus();
    lastSequence = first.sequence;
    applyStatus (first, true);

    if (pollDriver)
        pollHandle = pollDriver ([this]
                                 { poll(); },
                                 false);
    else
        startTimer (kPollMs);
    // The status is fetched again because starting the check may have changed it. It sets the poll
    // rate here, and the next poll renders it.
    coordinator->startAutomaticCheck();
    followWork (coordinator->getStatus());
}

void UpdaterPresenter::followWork (const UpdaterStatus& status)
{
    const auto working = status.kind == kindChecking || status.kind == kindDownloading;
    if (pollDriver == nullptr || working == pollingAtRest)
        return;
    pollingAtRest = working;
    // The clock lets a frame that runs now finish when its handle is replaced.
    pollHandle = pollDriver ([this]
                             { poll(); },
                             working);
}

UpdaterPresenter::~UpdaterPresenter()
{
    // Both sources of polls end here, before the members they reach through this are destroyed.
    stopTimer();
    pollHandle.reset();
}

void UpdaterPresenter::timerCallback()
{
    poll();
}

void UpdaterPresenter::poll()
{
    ++polls;
    const auto status = coordinator->getStatus();
    if (status.sequence == lastSequence)
        return;
    // Stored before rendering, so an alert handler that calls poll() again does not render the
    // same status twice.
    lastSequence = status.sequence;
    applyStatus (status, false);
    followWork (status);
}

void UpdaterPresenter::applyStatus (const UpdaterStatus& status, bool initial)
{
    ++renders;
    const auto view = makeStatusView (status, initial);
    displayedProgress = view.clampedProgress;
    label.setText (view.text, juce::dontSendNotification);
    label.setVisible (view.visible);
    progressBar.setVisible (view.showProgress);
    setVisible (view.visible);
    // Showing or hiding the bar does not change the strip's size, so the layout is redone by hand.
    resized();

    if (! view.showAlert)
        return;
    if (alertHandler)
        alertHandler (status);
    else
        showAlertForStatus (status, displayName, coordinator);
}

void UpdaterPresenter::resized()
{
    auto area = getLocalBounds();
    if (progressBar.isVisible())
        progressBar.setBounds (area.removeFromBottom (juce::jmin (kBarHeight, area.getHeight())));
    label.setBounds (area);
}
} // namespace tolvaran::updater

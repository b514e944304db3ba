/*
    UpdaterPresenter: the update status strip the editor keeps near its top
    left when the processor has an updater coordinator: a one-line text and
    a thin progress bar over a dark label. It polls the coordinator's status
    every 100 ms, renders a status only when its sequence moved (so one
    change gives at most one alert, however long it stays), and forwards the
    user's answers to the coordinator. It never reads the network, the
    channel or the state file itself. Creating it starts the automatic
    check.

    In the editor the poll runs on the editor's activity clock. While a
    check or a download runs, its status changes without any activity, so
    the poll keeps the clock's slow rate at rest too; otherwise only the
    user changes it, which wakes the clock, and at rest the strip costs
    nothing. A poll with nothing new draws nothing. Alone the strip polls
    on a timer of its own.
*/
#pragma once

#include "services/updater/UpdaterStatusView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace tolvaran::updater
{
class ProductUpdaterCoordinator;

class UpdaterPresenter : public juce::Component, private juce::Timer
{
public:
    /** The poll's period, in ms. */
    static constexpr int kPollMs = 100;

    /** Receives every alert instead of the built-in windows. */
    using AlertHandler = std::function<void (const UpdaterStatus&)>;
    /** Runs poll every kPollMs (also at rest when atRestToo) until the returned handle is dropped (the editor's
        activity clock). */
    using PollDriver = std::function<std::shared_ptr<void> (std::function<void()> poll, bool atRestToo)>;

    explicit UpdaterPresenter (std::shared_ptr<ProductUpdaterCoordinator> coordinator, AlertHandler alertHandler = {},
                               PollDriver pollDriver = {});
    ~UpdaterPresenter() override;

    /** The coordinator the strip reports for. */
    const std::shared_ptr<ProductUpdaterCoordinator>& getCoordinator() const noexcept { return coordinator; }

    /** Takes a snapshot and renders it when its sequence moved. */
    void poll();

    /** How many statuses were rendered (each a new sequence), and how many polls ran; for tests. */
    int getRenderCount() const noexcept { return renders; }
    int getPollCount() const noexcept { return polls; }

    const juce::Label& getLabel() const noexcept { return label; }

    void resized() override;

private:
    void timerCallback() override;
    void applyStatus (const UpdaterStatus& status, bool initial);
    /** Keeps the poll going at rest exactly while a check or a download runs. */
    void followWork (const UpdaterStatus& status);

    std::shared_ptr<ProductUpdaterCoordinator> coordinator;
    AlertHandler alertHandler;
    juce::String displayName;
    juce::Label label;
    double displayedProgress = 0.0;
    juce::ProgressBar progressBar { displayedProgress };
    std::uint64_t lastSequence = 0;
    int renders = 0;
    int polls = 0;
    PollDriver pollDriver;
    std::shared_ptr<void> pollHandle;
    bool pollingAtRest = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdaterPresenter)
};
} // namespace tolvaran::updater

/*
    UpdaterPresenter: the update status strip the editor keeps above its
    pages when the processor has an updater coordinator. It stays hidden
    until it has news of a release; the checks report to it through the
    coordinator, and what it shows grows with them.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace tolvaran::updater
{
class ProductUpdaterCoordinator;

class UpdaterPresenter : public juce::Component
{
public:
    /** onChanged (may be empty) is called when what the strip shows changes. */
    explicit UpdaterPresenter (std::shared_ptr<ProductUpdaterCoordinator> coordinator, std::function<void()> onChanged = {});
    ~UpdaterPresenter() override;

    /** The coordinator the strip reports for. */
    const std::shared_ptr<ProductUpdaterCoordinator>& getCoordinator() const noexcept { return coordinator; }

private:
    std::shared_ptr<ProductUpdaterCoordinator> coordinator;
    std::function<void()> onChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdaterPresenter)
};
} // namespace tolvaran::updater

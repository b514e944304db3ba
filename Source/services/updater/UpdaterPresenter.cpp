#include "services/updater/UpdaterPresenter.h"

#include "services/updater/ProductUpdaterCoordinator.h"

namespace tolvaran::updater
{
UpdaterPresenter::UpdaterPresenter (std::shared_ptr<ProductUpdaterCoordinator> c, std::function<void()> changed)
    : coordinator (std::move (c)), onChanged (std::move (changed))
{
    setInterceptsMouseClicks (false, true);
}

UpdaterPresenter::~UpdaterPresenter() = default;
} // namespace tolvaran::updater

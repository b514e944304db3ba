// One coordinator per product and process: clients of the same product share
// it, the last release stops it, and a later client gets a fresh one.
#include <gtest/gtest.h>

#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/ProductVersion.h"

using tolvaran::updater::ProductUpdaterCoordinator;

namespace
{
tolvaran::updater::UpdaterConfig configFor (const juce::String& productId)
{
    auto config = ProductUpdaterCoordinator::makeUpdaterConfig();
    config.productId = productId;
    return config;
}
} // namespace

TEST (ProductUpdaterCoordinator, ClientsOfOneProductShareItUntilTheLastRelease)
{
    auto first = ProductUpdaterCoordinator::acquire (configFor ("coordinator-test"));
    auto second = ProductUpdaterCoordinator::acquire (configFor ("coordinator-test"));
    auto other = ProductUpdaterCoordinator::acquire (configFor ("another-product"));

    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, second);
    EXPECT_NE (first, other);
    EXPECT_EQ (first->getActiveClientCount(), 2);

    const std::weak_ptr<ProductUpdaterCoordinator> shared = first;
    ProductUpdaterCoordinator::releaseClient (first);
    EXPECT_EQ (first, nullptr);
    EXPECT_FALSE (second->isStopped());

    ProductUpdaterCoordinator::releaseClient (second);
    EXPECT_TRUE (shared.expired());

    ProductUpdaterCoordinator::releaseClient (second); // an empty client does nothing
    ProductUpdaterCoordinator::releaseClient (other);
}

TEST (ProductUpdaterCoordinator, AStoppedCoordinatorIsReplacedForTheNextClient)
{
    auto first = ProductUpdaterCoordinator::acquire (configFor ("restart-test"));
    auto keepAlive = first;
    ProductUpdaterCoordinator::releaseClient (first);
    EXPECT_TRUE (keepAlive->isStopped());

    auto next = ProductUpdaterCoordinator::acquire (configFor ("restart-test"));
    EXPECT_NE (next, keepAlive);
    EXPECT_FALSE (next->isStopped());
    ProductUpdaterCoordinator::releaseClient (next);
}

TEST (ProductUpdaterCoordinator, ProductConfigurationIsTheLinuxChannelWithoutAHost)
{
    const auto config = ProductUpdaterCoordinator::makeUpdaterConfig();
    EXPECT_EQ (config.productId, "ombrix");
    EXPECT_EQ (config.channel, "ombrix_stable_linux");
    EXPECT_EQ (config.platformKind, tolvaran::updater::platformLinux);
    EXPECT_EQ (config.arch, "x86_64");
    EXPECT_EQ (config.installedVersion, tolvaran::updater::getProductVersionString());
    EXPECT_TRUE (config.releasesBaseUrl.isEmpty()); // no built-in release host
    EXPECT_TRUE (config.channelDocumentUrl.isEmpty());
    EXPECT_FALSE (config.automaticChecksEnabled);
    EXPECT_FALSE (config.allowUnsignedWindowsInstaller);
    EXPECT_EQ (tolvaran::updater::channelDocumentUrlFor ("https://r.example/releases/v1", config),
               "https://r.example/releases/v1/products/ombrix/channels/ombrix_stable_linux.json");
}

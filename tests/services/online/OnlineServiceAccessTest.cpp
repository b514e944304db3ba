// Which online library addresses are accepted: https, or plain http on
// the loopback host only, trimmed of blanks and trailing slashes.
#include "services/online/OnlineServiceAccess.h"

#include <gtest/gtest.h>

using namespace ombrix::online;

TEST (OnlineServiceAccess, OnlyHttpsOrLoopbackHttpAddressesAreAccepted)
{
    EXPECT_EQ (normaliseApiBaseUrl ("  https://h.example/api// "), "https://h.example/api");
    const std::pair<const char*, bool> cases[] = {
        { "https://h.example/wp-json/v1", true },
        { "http://h.example/v1", false },
        { "http://127.0.0.1:8080/v1", true },
        { "http://localhost:9/v1", true },
        { "http://[::1]:9/v1", true },
        { "http://127.0.0.1.evil.example/v1", false },
        { "http://user@127.0.0.1/v1", false },
        { "ftp://h.example", false },
        { "https://", false },
        { "h.example/v1", false },
    };
    for (const auto& [url, accepted] : cases)
        EXPECT_EQ (isAcceptableApiBase (url), accepted) << url;
}

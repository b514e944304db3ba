/*
    TlsLoopbackFront: HTTPS in front of a LoopbackHttpServer, for the tests
    that run in a private network namespace. It listens on 127.0.0.1 at the
    given port, completes TLS with the given certificate chain and key, and
    relays the bytes both ways to the plain server, so every reply the
    loopback server can give (redirects, drips, cuts) reaches the clients
    over TLS with their peer verification on.
*/
#pragma once

#include "support/LoopbackHttpServer.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace OMBRIX::Testing
{
class TlsLoopbackFront
{
public:
    TlsLoopbackFront (const LoopbackHttpServer& backend, const juce::File& certificateChain, const juce::File& privateKey, int port);
    ~TlsLoopbackFront();

    /** False when the certificate, the key or the port could not be used. */
    bool isListening() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

/** The folder of the namespace's certificates (set by the script that runs these tests), or an empty file. */
juce::File namespaceTlsFolder();
} // namespace OMBRIX::Testing

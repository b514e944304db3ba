/*
 * Ends TLS on a fixed loopback port and passes the plain bytes to and from a backend server. The
 * constructor loads the certificate and key, binds the port and starts one accept thread; each
 * accepted client gets its own thread, which does the handshake, connects to the backend and
 * copies bytes until either side ends. The threads share the context, the listening socket and the
 * stop flag, so the destructor joins them before it frees the first two.
 */
#include "netns/TlsLoopbackFront.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace OMBRIX::Testing
{
namespace
{
int connectToLoopback (int port)
{
    const auto fd = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons ((uint16_t) port);
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    if (::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}

bool writeAll (int fd, const char* data, int size)
{
    while (size > 0)
    {
        // One send may take part of the data: of 16384 bytes it may take 10000, and the loop goes
        // on with the other 6384. MSG_NOSIGNAL turns a closed peer into a false return, where
        // SIGPIPE would by default end the test process.
        const auto written = ::send (fd, data, (size_t) size, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= (int) written;
    }
    return true;
}
} // namespace

struct TlsLoopbackFront::Impl
{
    SSL_CTX* context = nullptr;
    int listenFd = -1;
    int backendPort = 0;
    std::atomic<bool> stopping { false };
    std::thread acceptor;
    std::mutex mutex;
    std::vector<std::thread> connections;

    void acceptLoop()
    {
        while (! stopping.load())
        {
            pollfd waiting { listenFd, POLLIN, 0 };
            // The 50 ms limit lets the loop see the stop flag when no client comes; a bare accept
            // would block the destructor's join.
            if (::poll (&waiting, 1, 50) <= 0)
                continue;
            const auto fd = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            const std::lock_guard<std::mutex> lock (mutex);
            connections.emplace_back ([this, fd]
                                      { relay (fd); });
        }
    }

    void relay (int clientFd)
    {
        auto* ssl = SSL_new (context);
        SSL_set_fd (ssl, clientFd);
        // The backend is connected after the handshake succeeds, so a client that refuses the
        // certificate leaves no connection or request there to be counted.
        if (SSL_accept (ssl) == 1)
            if (const auto backend = connectToLoopback (backendPort); backend >= 0)
            {
                pump (ssl, clientFd, backend);
                ::close (backend);
            }
        SSL_free (ssl);
        ::close (clientFd);
    }

    void pump (SSL* ssl, int clientFd, int backend)
    {
        char buffer[16384];
        while (! stopping.load())
        {
            pollfd fds[2] = { { clientFd, POLLIN, 0 }, { backend, POLLIN, 0 } };
            // Bytes TLS already decrypted wait in the library, not in the socket.
            if (SSL_pending (ssl) == 0 && ::poll (fds, 2, 50) <= 0)
                continue;
            // When decrypted bytes are pending, the poll above is skipped and both revents keep
            // their initial zero. The backend then waits for a later round, as a recv without a
            // poll could block.
            if (SSL_pending (ssl) > 0 || (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            {
                const auto n = SSL_read (ssl, buffer, (int) sizeof (buffer));
                if (n <= 0 || ! writeAll (backend, buffer, n))
                    return;
            }
            if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            {
                // Zero means the backend closed its side, which also ends the client's connection,
                // so a reply that is cut short arrives cut short.
                const auto n = ::recv (backend, buffer, sizeof (buffer), 0);
                if (n <= 0 || SSL_write (ssl, buffer, (int) n) <= 0)
                    return;
            }
        }
    }
};

TlsLoopbackFront::TlsLoopbackFront (const LoopbackHttpServer& backend, const juce::File& certificateChain, const juce::File& privateKey,
                                    int port)
    : impl (std::make_unique<Impl>())
{
    // The port is the number after the last colon: a base URL that ends in ":8080" gives 8080.
    impl->backendPort = backend.baseUrl().fromLastOccurrenceOf (":", false, false).getIntValue();
    impl->context = SSL_CTX_new (TLS_server_method());
    if (impl->context == nullptr
        || SSL_CTX_use_certificate_chain_file (impl->context, certificateChain.getFullPathName().toRawUTF8()) != 1
        || SSL_CTX_use_PrivateKey_file (impl->context, privateKey.getFullPathName().toRawUTF8(), SSL_FILETYPE_PEM) != 1)
        return;

    impl->listenFd = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The fixture starts new fronts on the same fixed ports for each test, and connections of the
    // last one still in TIME_WAIT would otherwise make bind fail.
    const int yes = 1;
    ::setsockopt (impl->listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons ((uint16_t) port);
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    if (::bind (impl->listenFd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0 || ::listen (impl->listenFd, 16) != 0)
    {
        ::close (impl->listenFd);
        // Minus one is what isListening() reports as false, and it keeps the destructor from
        // closing the descriptor a second time.
        impl->listenFd = -1;
        return;
    }
    impl->acceptor = std::thread ([this]
                                  { impl->acceptLoop(); });
}

TlsLoopbackFront::~TlsLoopbackFront()
{
    impl->stopping = true;
    // The acceptor goes first: once it has ended, nothing adds to the connections, so the loop
    // below needs no lock. It was not started if the setup failed, hence the check.
    if (impl->acceptor.joinable())
        impl->acceptor.join();
    for (auto& connection : impl->connections)
        connection.join();
    if (impl->listenFd >= 0)
        ::close (impl->listenFd);
    if (impl->context != nullptr)
        SSL_CTX_free (impl->context);
}

bool TlsLoopbackFront::isListening() const
{
    return impl->listenFd >= 0;
}

juce::File namespaceTlsFolder()
{
    const auto* folder = std::getenv ("OMBRIX_NETNS_TLS_DIR");
    // A variable set to nothing counts as unset, and the fixture skips in both cases.
    return folder != nullptr && *folder != 0 ? juce::File (folder) : juce::File();
}
} // namespace OMBRIX::Testing

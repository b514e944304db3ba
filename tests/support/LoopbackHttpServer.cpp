/*
 * Accepts connections on one thread and gives each its own thread, which reads one request,
 * records it, gets a response from the handler, sends it and shuts the connection down. Impl holds
 * what the threads share: its lock guards the recorded requests and the list of connections, while
 * the stop flag and the body cap are atomic. Finished connections stay in the list until the
 * server is destroyed. The destructor must end the acceptor first, then close the sockets, then
 * join the connection threads.
 */
#include "support/LoopbackHttpServer.h"

#include <atomic>
#include <csignal>
#include <sys/socket.h>

namespace OMBRIX::Testing
{
namespace
{
// Reads a byte at a time so that nothing past the line feed is consumed: what follows the blank
// line belongs to the body. False when the connection ends before a line feed or the line grows
// past 65536 bytes.
bool readLine (juce::StreamingSocket& socket, juce::String& line)
{
    juce::MemoryOutputStream bytes;
    char c = 0;
    while (socket.read (&c, 1, true) == 1)
    {
        if (c == '\n')
        {
            line = bytes.toString().trimCharactersAtEnd ("\r");
            return true;
        }
        bytes.writeByte (c);
        if (bytes.getDataSize() > 65536)
            return false;
    }
    return false;
}

const char* reasonFor (int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 404: return "Not Found";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}
} // namespace

// For "/x?a=1&b=2" the key b gives "2". The first of repeated keys wins, and a key with no value
// gives the same empty string as a missing one; hasParameter tells those apart.
juce::String LoopbackHttpServer::Request::parameter (const juce::String& key) const
{
    for (const auto& pair : juce::StringArray::fromTokens (target.fromFirstOccurrenceOf ("?", false, false), "&", {}))
        if (pair.upToFirstOccurrenceOf ("=", false, false) == key)
            return pair.fromFirstOccurrenceOf ("=", false, false);
    return {};
}

bool LoopbackHttpServer::Request::hasParameter (const juce::String& key) const
{
    for (const auto& pair : juce::StringArray::fromTokens (target.fromFirstOccurrenceOf ("?", false, false), "&", {}))
        if (pair.upToFirstOccurrenceOf ("=", false, false) == key)
            return true;
    return false;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::json (const juce::String& text, int status)
{
    Response r;
    r.status = status;
    // The byte count leaves out the terminating null, so Content-Length matches the text.
    r.body = juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return r;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::redirect (int status, const juce::String& location)
{
    Response r;
    r.status = status;
    r.contentType = "text/plain";
    r.headers.set ("Location", location);
    return r;
}

struct LoopbackHttpServer::Impl
{
    struct Connection : juce::Thread
    {
        Connection (Impl& o, std::unique_ptr<juce::StreamingSocket> s)
            : juce::Thread ("TestHttpConnection"), owner (o), socket (std::move (s))
        {
        }
        // Joins here, while the socket and its lock still exist; by the time juce::Thread's own
        // destructor runs they are gone.
        ~Connection() override { stopThread (5000); }

        void run() override
        {
            Request request;
            juce::String line;
            if (! readLine (*socket, line))
                return;
            request.method = line.upToFirstOccurrenceOf (" ", false, false);
            // Cuts at the first and the last space: "GET /a?b=1 HTTP/1.1" leaves "/a?b=1".
            request.target = line.fromFirstOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" ", false, false);
            while (readLine (*socket, line) && line.isNotEmpty())
            {
                request.headerLines.add (line);
                // A repeated name keeps only its last value here; headerLines keeps them all.
                request.headers.set (line.upToFirstOccurrenceOf (":", false, false).trim().toLowerCase(),
                                     line.fromFirstOccurrenceOf (":", false, false).trim());
            }
            // A missing Content-Length reads as 0, so no body is read.
            auto remaining = request.headers["content-length"].getLargeIntValue();
            // A body of exactly the cap is still accepted.
            const auto refused = remaining > owner.maxRequestBodyBytes.load();
            const auto waitsForContinue = request.headers["expect"].equalsIgnoreCase ("100-continue");
            if (refused && waitsForContinue)
                remaining = 0; // the client sends nothing until it hears to
            else if (waitsForContinue)
                socket->write ("HTTP/1.1 100 Continue\r\n\r\n", 25);
            char chunk[8192];
            while (remaining > 0 && ! threadShouldExit())
            {
                // Does not block, so the loop can check for a stop between reads, and asks for no
                // more than is left of the declared length.
                const auto got = socket->read (chunk, (int) juce::jmin ((juce::int64) sizeof (chunk), remaining), false);
                if (got < 0)
                    return;
                if (got == 0)
                {
                    socket->waitUntilReady (true, 20);
                    continue;
                }
                if (! refused) // read to the end all the same, so the client hears the answer
                    request.body.append (chunk, (size_t) got);
                remaining -= got;
            }
            // Recorded before the handler, the delay and the hang, so waitForRequests can see a
            // request whose answer is still held back.
            owner.record (request);
            auto response = refused ? Response::json (R"({"error": "payload_too_large"})", 413) : owner.handler (request);
            // Counts its 5 ms steps rather than the clock: a delay of 12 takes three steps, at 0,
            // 5 and 10. A hang ends only when the server stops.
            for (auto waited = 0; (response.hang || waited < response.delayMs) && ! threadShouldExit() && ! owner.stopping; waited += 5)
                juce::Thread::sleep (5);
            if (response.hang || owner.stopping)
                return;
            answer (response);
            // The end of a body without a length, and of one cut short. Only shut down: the server's
            // destructor closes the socket.
            const juce::ScopedLock held (socketLock);
            // The destructor sets stopping before it closes the socket under this lock, so either
            // the shutdown comes first or it is skipped; without the check it could use the handle
            // of a closed socket.
            if (! owner.stopping)
                ::shutdown (socket->getRawSocketHandle(), SHUT_RDWR);
        }

        void answer (const Response& response)
        {
            juce::String head;
            // A Date line first, as real servers send: JUCE's curl reader loses the first header line.
            head << "HTTP/1.1 " << response.status << " " << reasonFor (response.status) << "\r\n"
                 << "Date: " << juce::Time::getCurrentTime().formatted ("%a, %d %b %Y %H:%M:%S GMT") << "\r\n"
                 << "Content-Type: " << response.contentType << "\r\n";
            if (response.declareLength)
                head << "Content-Length: " << (juce::int64) response.body.getSize() << "\r\n";
            for (const auto& key : response.headers.getAllKeys())
                head << key << ": " << response.headers[key] << "\r\n";
            head << "Connection: close\r\n\r\n";
            // Only the bytes sent are cut, not the declared length: 10 of 100 still declares 100.
            // A cut beyond the body sends all of it.
            const auto bodyBytes = response.cutAfterBytes >= 0 ? juce::jmin ((size_t) response.cutAfterBytes, response.body.getSize())
                                                               : response.body.getSize();
            Pacer headPacer { *this, response.headAtOnce ? 0 : response.dripBytesPerSecond };
            Pacer bodyPacer { *this, response.dripBytesPerSecond };
            // When the whole reply drips, the body goes on with headPacer's start time and byte
            // count; a second pacer would grant it again the time already spent on the head.
            auto& pacer = response.headAtOnce ? bodyPacer : headPacer; // one rate for the whole reply unless split
            if (headPacer.send (head.toRawUTF8(), head.getNumBytesAsUTF8()))
                pacer.send (static_cast<const char*> (response.body.getData()), bodyBytes);
        }

        /** Writes bytes at once, or at a rate counted from its first byte. */
        struct Pacer
        {
            Connection& connection;
            int bytesPerSecond;
            double started = juce::Time::getMillisecondCounterHiRes();
            juce::int64 sent = 0;

            bool send (const char* data, size_t size)
            {
                if (bytesPerSecond <= 0)
                    return size == 0 || connection.socket->write (data, (int) size) == (int) size;
                for (size_t done = 0; done < size;)
                {
                    if (connection.threadShouldExit() || connection.owner.stopping)
                        return false;
                    // Bytes the elapsed time allows, less those sent; the + 1 lets the first byte
                    // go at once. At 10 bytes a second, 1 is due at 0 ms, then 0 until 100 ms,
                    // when 1 + 1 - 1 = 1 is due again.
                    const auto due = (juce::int64) ((juce::Time::getMillisecondCounterHiRes() - started) * bytesPerSecond / 1000.0) + 1 - sent;
                    if (due <= 0)
                    {
                        juce::Thread::sleep (5);
                        continue;
                    }
                    const auto count = (int) juce::jmin ((juce::int64) (size - done), due);
                    if (connection.socket->write (data + done, count) != count)
                        return false;
                    done += (size_t) count;
                    sent += count;
                }
                return true;
            }
        };

        Impl& owner;
        std::unique_ptr<juce::StreamingSocket> socket;
        juce::CriticalSection socketLock; // a shutdown here never meets the server's close of the socket
    };

    struct Acceptor : juce::Thread
    {
        explicit Acceptor (Impl& o) : juce::Thread ("TestHttpAccept"), owner (o) {}
        ~Acceptor() override { stopThread (5000); }
        void run() override
        {
            while (! threadShouldExit())
            {
                // Blocks until a client connects or the destructor closes the listener, which ends
                // the loop.
                std::unique_ptr<juce::StreamingSocket> client (owner.listener.waitForNextConnection());
                if (client == nullptr || threadShouldExit())
                    return;
                auto connection = std::make_unique<Connection> (owner, std::move (client));
                connection->startThread();
                const juce::ScopedLock lock (owner.lock);
                owner.connections.push_back (std::move (connection));
            }
        }
        Impl& owner;
    };

    explicit Impl (Handler h) : handler (std::move (h)) {}

    void record (const Request& request)
    {
        const juce::ScopedLock held (lock);
        received.push_back (request);
    }

    Handler handler;
    std::atomic<juce::int64> maxRequestBodyBytes { 64 * 1024 * 1024 };
    juce::StreamingSocket listener;
    juce::CriticalSection lock;
    std::vector<Request> received;
    std::vector<std::unique_ptr<Connection>> connections;
    std::atomic<bool> stopping { false };
    std::unique_ptr<Acceptor> acceptor;
};

LoopbackHttpServer::LoopbackHttpServer (Handler handler)
    : impl (std::make_unique<Impl> (std::move (handler)))
{
    // A client that gives up mid-answer must not end the test process.
    std::signal (SIGPIPE, SIG_IGN);
    // Port 0 lets the system pick a free one, which baseUrl reads back.
    if (impl->listener.createListener (0, "127.0.0.1"))
    {
        impl->acceptor = std::make_unique<Impl::Acceptor> (*impl);
        impl->acceptor->startThread();
    }
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    impl->stopping = true;
    if (impl->acceptor != nullptr)
        impl->acceptor->signalThreadShouldExit();
    // Ends the acceptor's wait; the reset then joins it, and from there on no connection can be
    // added to the list.
    impl->listener.close();
    impl->acceptor.reset();
    // Taken out of the list first, since joining under impl->lock would deadlock with a thread
    // waiting for it in record().
    std::vector<std::unique_ptr<Impl::Connection>> connections;
    {
        const juce::ScopedLock lock (impl->lock);
        connections.swap (impl->connections);
    }
    // Every connection is told to stop before the first join, so their waits overlap instead of
    // adding up.
    for (auto& c : connections)
    {
        c->signalThreadShouldExit();
        const juce::ScopedLock held (c->socketLock);
        c->socket->close(); // unblocks a read of a client that sends nothing more
    }
    connections.clear();
}

void LoopbackHttpServer::setMaxRequestBodyBytes (juce::int64 bytes)
{
    impl->maxRequestBodyBytes = bytes;
}

juce::String LoopbackHttpServer::baseUrl() const
{
    const auto port = impl->listener.getBoundPort();
    return port > 0 ? "http://127.0.0.1:" + juce::String (port) : juce::String();
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    // The copy is made under the lock, so callers can walk it while new requests arrive.
    const juce::ScopedLock lock (impl->lock);
    return impl->received;
}

int LoopbackHttpServer::countRequests (const juce::String& pathPrefix) const
{
    int n = 0;
    // The query is not compared, and "/a" also matches "/ab".
    for (const auto& r : requests())
        if (r.path().startsWith (pathPrefix))
            ++n;
    return n;
}

bool LoopbackHttpServer::waitForRequests (const juce::String& pathPrefix, int count, int timeoutMs) const
{
    // Unsigned subtraction gives the right elapsed time even when the millisecond counter wraps.
    for (auto start = juce::Time::getMillisecondCounter(); juce::Time::getMillisecondCounter() - start < (juce::uint32) timeoutMs;)
    {
        if (countRequests (pathPrefix) >= count)
            return true;
        juce::Thread::sleep (5);
    }
    // One more look after the deadline catches a request that came in during the last sleep, and
    // makes a timeout of 0 a single check.
    return countRequests (pathPrefix) >= count;
}
} // namespace OMBRIX::Testing

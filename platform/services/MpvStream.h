#pragma once

#include <memory>
#include <string>

namespace Fnd {
class HttpClient;
class RunLoop;
}

namespace Svc {

class VideoDiskCache;

// The bytes of a player's clips for libmpv, read through the platform's HTTP client (its host
// mapping and certificate checks) by range requests: mpv opens "zentho-http://<address>" with
// the stream callbacks registered here. mpv's threads read; a read outside the part last
// fetched asks the main run loop to start one range request and waits for its answer. After
// close() every read fails at once, so mpv never waits on a main thread that waits on mpv.
// Reads are of whole parts at multiples of chunkBytes; with a cache, a part kept there is read
// from it and a part fetched is kept in it.
class MpvStream {
public:
    static constexpr const char* protocol = "zentho-http";
    // The bytes one range request asks for.
    static constexpr std::size_t chunkBytes = 256 * 1024;

    MpvStream(Fnd::RunLoop&, Fnd::HttpClient&, std::shared_ptr<VideoDiskCache> cache = nullptr);
    ~MpvStream();
    MpvStream(const MpvStream&) = delete;
    MpvStream& operator=(const MpvStream&) = delete;

    // The address mpv opens for an http or https address; empty for any other.
    static std::string streamAddress(const std::string& url);
    // Registers the protocol on an mpv handle (an mpv_handle*); false when mpv refused.
    bool registerOn(void* handle);
    // Main thread: fails every read from now on and cancels the requests in flight.
    void close();

    struct Source;

private:
    std::shared_ptr<Source> m_source;
};

}

/*
 * Feeds mpv the bytes of a web clip through its stream callbacks, one part at a time. mpv opens a
 * reader, whose reads take bytes from the part in memory; when the position lies outside it, fetch
 * gets the part from the disk cache or by a range request. The request is started on the run loop
 * while mpv's thread waits on a condition variable. Stream, readers and pending blocks share one
 * Source, whose mutex guards the closed flag, cancellation and the requests in flight; close and
 * cancel both wake the waiting thread.
 */
#include "platform/services/MpvStream.h"

#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/VideoDiskCache.h"

#include <mpv/client.h>
#include <mpv/stream_cb.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace Svc {

namespace MpvStreamDetail {

    // Seconds a range request may take on the run loop's clock.
    constexpr double mpvStreamRequestTimeout = 20;

    // One range request: started on the main thread, waited for on mpv's.
    struct MpvStreamFetch {
        // Both flags are read and written under the source's mutex. `abandoned` means that the
        // waiting side gave up.
        bool done { false };
        bool abandoned { false };
        Fnd::HttpResponse response;
        std::shared_ptr<Fnd::HttpTask> task;
    };

    // "bytes 0-99/2000": the first byte and the total; false for another form.
    bool parseContentRange(const std::string& text, std::int64_t& first, std::int64_t& total)
    {
        unsigned long long a = 0, b = 0, size = 0;
        // A total of "*" reads only two numbers and is refused, as is a range that runs backwards
        // or past the total.
        if (std::sscanf(text.c_str(), "bytes %llu-%llu/%llu", &a, &b, &size) != 3 || b < a || b >= size)
            return false;
        first = static_cast<std::int64_t>(a);
        total = static_cast<std::int64_t>(size);
        return true;
    }

}

using MpvStreamDetail::MpvStreamFetch;

// Held by shared pointer, so a reader or block can outlive the stream. The loop and client are
// plain references: they are used only after `closed` was found false under the mutex.
struct MpvStream::Source {
    Source(Fnd::RunLoop& loop, Fnd::HttpClient& http, std::shared_ptr<VideoDiskCache> cache)
        : loop(loop)
        , http(http)
        , cache(std::move(cache))
    {
    }

    Fnd::RunLoop& loop;
    Fnd::HttpClient& http;
    const std::shared_ptr<VideoDiskCache> cache;
    std::mutex mutex;
    std::condition_variable changed;
    bool closed { false };
    std::set<std::shared_ptr<MpvStreamFetch>> inFlight;
};

namespace {

    // One opened clip: mpv's cookie.
    struct MpvStreamReader {
        enum class Fetched { Bytes, End, Failed };

        std::shared_ptr<MpvStream::Source> source;
        std::string url;
        std::int64_t position { 0 };
        // -1 until a cached part or a reply tells it.
        std::int64_t size { -1 };
        std::int64_t partStart { 0 };
        std::string part;
        bool cancelled { false }; // under the source's mutex

        bool holds(std::int64_t at) const
        {
            return at >= partStart && at < partStart + static_cast<std::int64_t>(part.size());
        }

        // mpv's thread: the part that holds `at`, from the cache or by one range request on the
        // main run loop.
        Fetched fetch(std::int64_t at)
        {
            // Rounds down to a part boundary, so cache keys line up: with parts of 1000 bytes,
            // position 2500 asks for bytes 2000-2999.
            const std::int64_t start = at - at % std::int64_t(MpvStream::chunkBytes);
            std::string kept;
            std::int64_t total = 0;
            if (source->cache && source->cache->read(url, start, kept, total)) {
                size = total;
                partStart = start;
                part = std::move(kept);
                if (holds(at))
                    return Fetched::Bytes;
                if (at >= size)
                    return Fetched::End;
            }
            auto fetch = std::make_shared<MpvStreamFetch>();
            auto request = Fnd::HttpRequest::get(url);
            request.timeout = MpvStreamDetail::mpvStreamRequestTimeout;
            request.setHeader("Range",
                "bytes=" + std::to_string(start) + "-" + std::to_string(start + std::int64_t(MpvStream::chunkBytes) - 1));
            std::unique_lock lock(source->mutex);
            // The lock is held from this check until the wait, so a close or cancel cannot slip in
            // between unseen.
            if (source->closed || cancelled)
                return Fetched::Failed;
            source->inFlight.insert(fetch);
            auto shared = source;
            source->loop.dispatchAsync([shared, fetch, request = std::move(request)]() mutable {
                std::lock_guard lock(shared->mutex);
                if (shared->closed || fetch->abandoned)
                    return;
                // Started with the mutex held, and the reply block takes the same mutex, so the
                // reply must come after start returns.
                fetch->task = shared->http.start(std::move(request), [shared, fetch](const Fnd::HttpResponse& response) {
                    std::lock_guard lock(shared->mutex);
                    fetch->response = response;
                    fetch->done = true;
                    shared->inFlight.erase(fetch);
                    shared->changed.notify_all();
                });
            });
            source->changed.wait(lock, [&] { return fetch->done || source->closed || cancelled; });
            // A start that has not run yet sees `abandoned` and does nothing. One that has run is
            // cancelled by a block queued behind it on the loop; after a close, close() does the
            // cancelling itself.
            if (!fetch->done) {
                fetch->abandoned = true;
                source->inFlight.erase(fetch);
                if (!source->closed) {
                    source->loop.dispatchAsync([fetch] {
                        if (fetch->task)
                            fetch->task->cancel();
                    });
                }
                return Fetched::Failed;
            }
            lock.unlock();
            return take(fetch->response, start, at);
        }

        // Keeps the part in the cache when it is whole: chunkBytes long, or the clip's end.
        void keep(std::int64_t offset, const std::string& bytes) const
        {
            // Compares with `size`, which must be set first. With parts of 1000 bytes in a clip of
            // 2500, 500 bytes at 2000 are kept, but 300 bytes at 1000 are not.
            if (source->cache && !bytes.empty()
                && (bytes.size() == MpvStream::chunkBytes || offset + std::int64_t(bytes.size()) == size))
                source->cache->write(url, offset, size, bytes);
        }

        // The answer to the request for the part at `start`, read from at `at`.
        Fetched take(const Fnd::HttpResponse& response, std::int64_t start, std::int64_t at)
        {
            if (!response.hasReply()) {
                Fnd::logWarning("video: " + url + ": " + response.errorMessage);
                return Fetched::Failed;
            }
            if (response.status == 206) {
                std::int64_t first = 0, total = 0;
                // A part from another offset would put wrong bytes at the reader's position.
                if (!MpvStreamDetail::parseContentRange(response.header("Content-Range"), first, total) || first != start) {
                    Fnd::logWarning("video: " + url + ": a part other than the one asked for");
                    return Fetched::Failed;
                }
                size = total;
                partStart = first;
                part = response.body;
                keep(partStart, part);
                if (holds(at))
                    return Fetched::Bytes;
                // Past the total or with an empty body the clip has ended; a short part that stops
                // before `at` is a failure.
                return at >= size || part.empty() ? Fetched::End : Fetched::Failed;
            }
            if (response.status == 200) {
                // The server sends the whole clip.
                size = static_cast<std::int64_t>(response.body.size());
                partStart = 0;
                part = response.body;
                // Cut at the same boundaries as range requests, so later fetches find the parts:
                // 2500 bytes in parts of 1000 give offsets 0, 1000 and 2000.
                for (std::size_t offset = 0; offset < part.size(); offset += MpvStream::chunkBytes)
                    keep(std::int64_t(offset), part.substr(offset, MpvStream::chunkBytes));
                return holds(at) ? Fetched::Bytes : Fetched::End;
            }
            // Range Not Satisfiable: the part would start beyond the clip's end.
            if (response.status == 416)
                return Fetched::End;
            Fnd::logWarning("video: " + url + ": status " + std::to_string(response.status));
            return Fetched::Failed;
        }
    };

    // Returns the count of bytes copied, 0 at the end and -1 on failure, as mpv expects.
    std::int64_t mpvStreamRead(void* cookie, char* buffer, std::uint64_t bytes)
    {
        auto& reader = *static_cast<MpvStreamReader*>(cookie);
        if (reader.size >= 0 && reader.position >= reader.size)
            return 0;
        if (!reader.holds(reader.position)) {
            switch (reader.fetch(reader.position)) {
            case MpvStreamReader::Fetched::Bytes:
                break;
            case MpvStreamReader::Fetched::End:
                return 0;
            case MpvStreamReader::Fetched::Failed:
                return -1;
            }
        }
        const auto offset = static_cast<std::size_t>(reader.position - reader.partStart);
        // A read stops at the end of the part in memory: at position 2900 of a part covering
        // 2000-2999, a request for 4096 bytes gets 100, and the next read fetches.
        const std::size_t count = std::min<std::size_t>(bytes, reader.part.size() - offset);
        std::memcpy(buffer, reader.part.data() + offset, count);
        reader.position += static_cast<std::int64_t>(count);
        return static_cast<std::int64_t>(count);
    }

    std::int64_t mpvStreamSeek(void* cookie, std::int64_t offset)
    {
        auto& reader = *static_cast<MpvStreamReader*>(cookie);
        // An offset equal to the size is allowed; the next read then returns 0. Seeking moves only
        // the position, so a target inside the current part needs no fetch.
        if (offset < 0 || (reader.size >= 0 && offset > reader.size))
            return MPV_ERROR_GENERIC;
        reader.position = offset;
        return offset;
    }

    std::int64_t mpvStreamSize(void* cookie)
    {
        auto& reader = *static_cast<MpvStreamReader*>(cookie);
        return reader.size >= 0 ? reader.size : std::int64_t(MPV_ERROR_UNSUPPORTED);
    }

    void mpvStreamClose(void* cookie) { delete static_cast<MpvStreamReader*>(cookie); }

    // Wakes a fetch that waits on another thread. The flag is not reset, so later requests of this
    // reader fail too.
    void mpvStreamCancel(void* cookie)
    {
        auto& reader = *static_cast<MpvStreamReader*>(cookie);
        std::lock_guard lock(reader.source->mutex);
        reader.cancelled = true;
        reader.source->changed.notify_all();
    }

    // `data` is the stream's shared source; `uri` "zentho-http://<address>".
    int mpvStreamOpen(void* data, char* uri, mpv_stream_cb_info* info)
    {
        const auto& source = *static_cast<std::shared_ptr<MpvStream::Source>*>(data);
        const std::string prefix = std::string(MpvStream::protocol) + "://";
        std::string address(uri);
        if (address.rfind(prefix, 0) != 0)
            return MPV_ERROR_LOADING_FAILED;
        address.erase(0, prefix.size());
        // Serves as the check that the address is http or https.
        if (MpvStream::streamAddress(address).empty())
            return MPV_ERROR_LOADING_FAILED;
        auto reader = std::make_unique<MpvStreamReader>();
        reader->source = source;
        reader->url = address;
        // A clip that cannot be read fails here, before mpv probes it.
        if (reader->fetch(0) == MpvStreamReader::Fetched::Failed)
            return MPV_ERROR_LOADING_FAILED;
        // From here mpv owns the reader, and mpvStreamClose deletes it; on the failures above the
        // unique_ptr does.
        info->cookie = reader.release();
        info->read_fn = mpvStreamRead;
        info->seek_fn = mpvStreamSeek;
        info->size_fn = mpvStreamSize;
        info->close_fn = mpvStreamClose;
        info->cancel_fn = mpvStreamCancel;
        return 0;
    }

}

MpvStream::MpvStream(Fnd::RunLoop& loop, Fnd::HttpClient& http, std::shared_ptr<VideoDiskCache> cache)
    : m_source(std::make_shared<Source>(loop, http, std::move(cache)))
{
}

MpvStream::~MpvStream() { close(); }

std::string MpvStream::streamAddress(const std::string& url)
{
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return {};
    return std::string(protocol) + "://" + url;
}

bool MpvStream::registerOn(void* handle)
{
    // mpv keeps the address of m_source, not a copy, so this object must outlive any open on the
    // handle.
    return mpv_stream_cb_add_ro(static_cast<mpv_handle*>(handle), protocol, &m_source, mpvStreamOpen) >= 0;
}

// Only the first call acts. It wakes the waiting readers, whose fetches then fail.
void MpvStream::close()
{
    std::set<std::shared_ptr<MpvStreamFetch>> inFlight;
    {
        std::lock_guard lock(m_source->mutex);
        if (m_source->closed)
            return;
        m_source->closed = true;
        // Taken out under the lock but cancelled after it is released, so a cancel that runs a
        // reply block cannot lock the mutex twice.
        inFlight.swap(m_source->inFlight);
        m_source->changed.notify_all();
    }
    for (auto& fetch : inFlight) {
        if (fetch->task)
            fetch->task->cancel();
    }
}

}

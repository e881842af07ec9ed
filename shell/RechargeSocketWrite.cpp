// The recharge socket's writing: queued texts and pings in order, then the close frame
// (RechargeSocketClose.cpp).
#include "shell/RechargeSocketImpl.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

// Feeds one queue to the stream an item at a time: enqueue() adds and prods writeNext(), and each
// successful write calls it again until the queue is empty.
void RechargeSocket::Impl::enqueue(Outgoing item)
{
    queue.push_back(std::move(item));
    writeNext();
}

void RechargeSocket::Impl::writeNext()
{
    // Beast allows one write at a time; items that arrive meanwhile, or before the socket opens,
    // wait in the queue.
    if (!isOpen || writing || finished || closing)
        return;
    auto self = shared_from_this();
    if (queue.empty()) {
        if (!closeRequested)
            return;
        // Set before sendClose(), so later calls stop at the check above and read() keeps its
        // closing error quiet.
        closing = true;
        state = RechargeSocket::State::Closing;
        sendClose();
        return;
    }
    writing = true;
    // Shared with the completion handler, as async_write only refers to the text and needs it
    // alive until done.
    auto item = std::make_shared<Outgoing>(std::move(queue.front()));
    queue.pop_front();
    auto done = [self, item](rsBeast::error_code error, auto&&...) {
        self->writing = false;
        if (error)
            return self->fail("write", error);
        self->writeNext();
    };
    if (item->ping) {
        stream->async_ping({}, [done](rsBeast::error_code error) { done(error); });
    } else {
        stream->text(true);
        stream->async_write(rsAsio::buffer(item->text), [done](rsBeast::error_code error, std::size_t) { done(error); });
    }
}

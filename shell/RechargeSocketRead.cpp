// The recharge socket's reading: one text at a time until the socket closes or fails.
#include "shell/RechargeSocketImpl.h"

#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

// Each completed read delivers its message and starts the next, so one read is pending at a time
// until an error ends the chain.
void RechargeSocket::Impl::read()
{
    auto self = shared_from_this();
    stream->async_read(buffer, [self](rsBeast::error_code error, std::size_t) {
        if (error) {
            // Our own close also ends the pending read; that error is expected and goes
            // unreported.
            if (self->finished || self->closing)
                return;
            self->finished = true;
            self->state = RechargeSocket::State::Closed;
            // The peer's close frame arrives as this error, its code and reason kept by the
            // stream.
            if (error == rsBeast::websocket::error::closed) {
                auto& reason = self->stream->reason();
                self->deliver(Event::Close, std::string(reason.reason.c_str()), static_cast<int>(reason.code));
            } else {
                self->deliver(Event::Fail, "read: " + error.message());
                rsBeast::get_lowest_layer(*self->stream).close();
            }
            return;
        }
        self->deliver(Event::Message, rsBeast::buffers_to_string(self->buffer.data()));
        // async_read appends to the buffer, so without this the next message would begin with the
        // old one.
        self->buffer.consume(self->buffer.size());
        self->read();
    });
}

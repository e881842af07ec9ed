// The recharge socket's close frame, sent once everything queued is written.
#include "shell/RechargeSocketImpl.h"

#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

void RechargeSocket::Impl::sendClose()
{
    auto self = shared_from_this();
    stream->async_close(rsBeast::websocket::close_code::normal, [self](rsBeast::error_code) {
        self->finished = true;
        self->state = RechargeSocket::State::Closed;
    });
}

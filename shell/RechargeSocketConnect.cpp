// The recharge socket's connection: TCP, then TLS (SNI, host name checked).
#include "shell/RechargeSocketImpl.h"

#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>

#include <chrono>

// Takes the resolved endpoints through async_connect and a client TLS handshake to handshake(); an
// error on the way goes to fail(), and the pending callbacks keep the Impl alive through self.
void RechargeSocket::Impl::connect(const std::vector<rsTcp::endpoint>& endpoints)
{
    // A close asked for this early ends the socket without touching the network or delivering an
    // event.
    if (closeRequested) {
        finished = true;
        state = RechargeSocket::State::Closed;
        return;
    }
    auto self = shared_from_this();
    // This one deadline spans both the TCP connect and the TLS handshake; handshake() lifts it.
    rsBeast::get_lowest_layer(*stream).expires_after(std::chrono::seconds(30));
    rsBeast::get_lowest_layer(*stream).async_connect(endpoints, [self](rsBeast::error_code error, const rsTcp::endpoint&) {
        if (error)
            return self->fail("connect", error);
        auto& ssl = self->stream->next_layer();
        // The name must be set before async_handshake, because it travels in the client's first
        // TLS message.
        if (!SSL_set_tlsext_host_name(ssl.native_handle(), self->endpoint.host.c_str()))
            return self->fail("SNI", rsBeast::error_code(static_cast<int>(::ERR_get_error()), rsAsio::error::get_ssl_category()));
        ssl.set_verify_callback(rsAsio::ssl::host_name_verification(self->endpoint.host));
        ssl.async_handshake(rsAsio::ssl::stream_base::client, [self](rsBeast::error_code error) {
            if (error)
                return self->fail("TLS handshake", error);
            self->handshake();
        });
    });
}

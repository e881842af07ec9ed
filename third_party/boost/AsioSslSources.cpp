// Boost.Asio's TLS part, built once (see AsioSources.cpp).
#include <boost/asio/ssl/impl/src.hpp>

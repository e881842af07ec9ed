// Boost.Asio's compiled part, built once for every target that defines
// BOOST_ASIO_SEPARATE_COMPILATION (the library boost_net, see CMakeLists.txt).
#include <boost/asio/impl/src.hpp>

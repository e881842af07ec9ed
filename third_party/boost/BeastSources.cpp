// Boost.Beast's compiled part, built once for every target that defines
// BOOST_BEAST_SEPARATE_COMPILATION (the library boost_net, see CMakeLists.txt).
#include <boost/beast/src.hpp>

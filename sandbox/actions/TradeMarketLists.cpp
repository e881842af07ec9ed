#include "sandbox/actions/TradeMarketLists.h"

namespace Sandbox {

// Not built yet: an empty page.
Reply TradeMarketLists::page(HandlerContext&, const std::string&) { return Reply::ok("{}"); }

}

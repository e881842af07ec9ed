#include "sandbox/actions/TradeRecordLists.h"

namespace Sandbox {

// Not built yet: an empty page.
Reply TradeRecordLists::page(HandlerContext&, const std::string&) { return Reply::ok("{}"); }

}

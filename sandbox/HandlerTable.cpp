/*
 * Collects declarations in a map keyed by action word; the public ways to add differ in the Kind
 * they store and all end in declare.
 */
#include "sandbox/HandlerTable.h"

#include "sandbox/Reply.h"

#include <stdexcept>

namespace Sandbox {

void HandlerTable::add(const std::string& action, Handler handler)
{
    declare(action, { std::move(handler), Kind::Real });
}

void HandlerTable::addOwnSession(const std::string& action, Handler handler)
{
    declare(action, { std::move(handler), Kind::OwnSession });
}

void HandlerTable::addStandIn(const std::string& action, const std::string& dataJson)
{
    // The lambda keeps its own copy of the JSON, since it runs after this call has returned.
    declare(action, { [dataJson](HandlerContext&) { return Reply::ok(dataJson); }, Kind::StandIn });
}

void HandlerTable::declare(const std::string& action, Entry entry)
{
    // emplace leaves an existing entry untouched and reports false.
    if (!m_entries.emplace(action, std::move(entry)).second)
        throw std::logic_error("sandbox: action " + action + " registered twice");
}

}

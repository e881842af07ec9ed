#include "sandbox/HandlerRegistry.h"

#include "sandbox/HandlerTable.h"
#include "sandbox/Sessions.h"

namespace Sandbox {

HandlerRegistry::HandlerRegistry(const HandlerTable& table)
{
    for (const auto& [action, entry] : table.entries()) {
        const bool standIn = entry.kind == HandlerTable::Kind::StandIn;
        if (entry.kind == HandlerTable::Kind::OwnSession)
            put(action, entry.handler, standIn);
        else
            put(action, Sessions::requireLive(entry.handler), standIn);
    }
}

void HandlerRegistry::add(const std::string& action, Handler handler) { put(action, std::move(handler), false); }

void HandlerRegistry::addStandIn(const std::string& action, Handler handler) { put(action, std::move(handler), true); }

void HandlerRegistry::remove(const std::string& action)
{
    std::lock_guard lock(m_mutex);
    m_handlers.erase(action);
    m_standIns.erase(action);
}

void HandlerRegistry::replaceWith(const std::function<void(HandlerTable&)>& group)
{
    // The group fills a table of its own first, so a word it declares twice throws before any
    // handler here changes. Words it does not declare keep theirs.
    HandlerTable table;
    group(table);
    for (const auto& [action, entry] : table.entries())
        put(action, entry.handler, entry.kind == HandlerTable::Kind::StandIn);
}

std::optional<Handler> HandlerRegistry::find(const std::string& action) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_handlers.find(action);
    if (found == m_handlers.end())
        return std::nullopt;
    return found->second;
}

bool HandlerRegistry::isStandIn(const std::string& action) const
{
    std::lock_guard lock(m_mutex);
    return m_standIns.count(action) > 0;
}

std::vector<std::string> HandlerRegistry::actions() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (auto& entry : m_handlers)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> HandlerRegistry::standIns() const
{
    std::lock_guard lock(m_mutex);
    return { m_standIns.begin(), m_standIns.end() };
}

void HandlerRegistry::put(const std::string& action, Handler handler, bool standIn)
{
    std::lock_guard lock(m_mutex);
    m_handlers[action] = std::move(handler);
    if (standIn)
        m_standIns.insert(action);
    else
        m_standIns.erase(action);
}

}

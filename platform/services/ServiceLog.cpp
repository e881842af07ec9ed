/*
 * Keeps one bounded queue of calls for the environment and copies filtered or shortened views out
 * of it, so a result stays valid after later appends.
 */
#include "platform/services/ServiceLog.h"

#include "platform/foundation/Environment.h"

namespace Svc {

ServiceLog& ServiceLog::shared()
{
    return Fnd::Environment::current().get<ServiceLog>();
}

void ServiceLog::append(CallRecord record)
{
    // Room is made before adding: the 513th call pushes out the first, whichever service made it.
    if (m_records.size() >= keptRecords)
        m_records.pop_front();
    m_records.push_back(std::move(record));
}

std::vector<CallRecord> ServiceLog::records(std::string_view service) const
{
    std::vector<CallRecord> result;
    for (auto& record : m_records) {
        if (record.service == service)
            result.push_back(record);
    }
    return result;
}

std::vector<std::string> ServiceLog::summary() const
{
    std::vector<std::string> result;
    result.reserve(m_records.size());
    for (auto& record : m_records)
        result.push_back(record.service + "." + record.name);
    return result;
}

}

#pragma once

#include "platform/services/CallRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace Fnd {
class Environment;
}

namespace Svc {

// The record of every call made of the outside clients, in the order they were made, for
// all services together (so tests can check an order across services). Env singleton.
class ServiceLog {
public:
    explicit ServiceLog(Fnd::Environment&) { }

    static ServiceLog& shared();

    void append(CallRecord record) { m_records.push_back(std::move(record)); }
    const std::vector<CallRecord>& records() const { return m_records; }
    // The calls of one service, in order.
    std::vector<CallRecord> records(std::string_view service) const;
    // "Service.name" of every call, in order: a compact form for comparing sequences.
    std::vector<std::string> summary() const;
    void clear() { m_records.clear(); }

private:
    std::vector<CallRecord> m_records;
};

}

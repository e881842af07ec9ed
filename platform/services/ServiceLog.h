#pragma once

#include "platform/services/CallRecord.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {
class Environment;
}

namespace Svc {

// The record of the calls made of the outside clients, in the order they were made, for all
// services together (so tests can check an order across services): the most recent
// keptRecords, the oldest let go first, so that a client running for days does not hold every
// call it ever made. Env singleton.
class ServiceLog {
public:
    static constexpr std::size_t keptRecords = 512;

    explicit ServiceLog(Fnd::Environment&) { }

    static ServiceLog& shared();

    void append(CallRecord record);
    const std::deque<CallRecord>& records() const { return m_records; }
    // The calls of one service, in order.
    std::vector<CallRecord> records(std::string_view service) const;
    // "Service.name" of every call, in order: a compact form for comparing sequences.
    std::vector<std::string> summary() const;
    void clear() { m_records.clear(); }

private:
    std::deque<CallRecord> m_records;
};

}

/*
 * Hands out queued values first and, once the queue is empty, 32-bit numbers from a Mersenne
 * Twister seeded once per instance from std::random_device.
 */
#include "platform/foundation/RandomSource.h"

#include "platform/foundation/Environment.h"

namespace Fnd {

RandomSource::RandomSource(Environment&)
    : m_engine(std::random_device {}())
{
}

RandomSource& RandomSource::current() { return Environment::current().get<RandomSource>(); }

std::uint32_t RandomSource::next()
{
    if (!m_fixed.empty()) {
        std::uint32_t value = m_fixed.front();
        m_fixed.pop_front();
        return value;
    }
    return static_cast<std::uint32_t>(m_engine());
}

}

#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace Fnd {

class Environment;

// The process's source of whole random numbers (the kit's arc4random). Tests queue fixed
// values, which are handed out first, in order.
class RandomSource {
public:
    explicit RandomSource(Environment&);

    // The one of the current environment.
    static RandomSource& current();

    std::uint32_t next();
    void queue(std::uint32_t value) { m_fixed.push_back(value); }

private:
    std::mt19937 m_engine;
    std::deque<std::uint32_t> m_fixed;
};

}

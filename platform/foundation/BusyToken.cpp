/*
 * Hands over and ends busy marks; a null loop means none is held.
 */
#include "platform/foundation/BusyToken.h"

#include "platform/foundation/RunLoop.h"

namespace Fnd {

BusyToken& BusyToken::operator=(BusyToken&& other) noexcept
{
    if (this != &other) {
        // The mark held so far would be lost by the overwrite and never ended.
        end();
        m_loop = other.m_loop;
        m_id = other.m_id;
        other.m_loop = nullptr;
    }
    return *this;
}

void BusyToken::end()
{
    if (!m_loop)
        return;
    auto* loop = m_loop;
    m_loop = nullptr;
    loop->endBusy(m_id);
}

}

/*
 * Shares one object between the caller and the queued closure, which checks its flags when the
 * delay ends.
 */
#include "platform/foundation/CancellableBlock.h"

#include "platform/foundation/RunLoop.h"

namespace Fnd {

std::shared_ptr<CancellableBlock> CancellableBlock::dispatchAfter(double delay, std::function<void()> block)
{
    auto pending = std::make_shared<CancellableBlock>();
    pending->m_block = std::move(block);
    RunLoop::main().dispatchAfter(delay, [pending] {
        if (pending->m_cancelled || pending->m_ran)
            return;
        pending->m_ran = true;
        // Moved to a local, so a cancel() from within the block cannot destroy it while it runs.
        auto run = std::move(pending->m_block);
        pending->m_block = nullptr;
        if (run)
            run();
    });
    return pending;
}

void CancellableBlock::cancel()
{
    m_cancelled = true;
    m_block = nullptr;
}

}

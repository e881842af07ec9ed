/*
 * Runs look-ups on glibc's threads and passes the outcome back through a mutex-guarded State with
 * an eventfd. start() records a look-up in running, its completion moves it to finished and
 * signals the descriptor, and take() empties finished and turns each entry into a Result. Each
 * look-up shares ownership of State, so a late completion still has a valid mutex to lock.
 */
#include "platform/foundation/ProxyResolver.h"

#include <cstring>
#include <mutex>
#include <set>

#include <netdb.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Fnd {

// Shared by the resolver and its running look-ups, so that a look-up's completion finds it
// after the resolver is gone.
struct ProxyResolver::State {
    ~State()
    {
        if (fd >= 0)
            ::close(fd);
    }

    std::mutex mutex;
    int fd { -1 };
    bool stopped { false };
    std::set<Lookup*> running;
    std::vector<Lookup*> finished;
};

// The gaicb points at this object's own host, service and hints, so a look-up is allocated on the
// heap and must neither move nor be freed while glibc works on it.
struct ProxyResolver::Lookup {
    ~Lookup()
    {
        if (request.ar_result)
            freeaddrinfo(request.ar_result);
    }

    std::uint64_t id { 0 };
    std::string host;
    std::string service;
    addrinfo hints {};
    gaicb request {};
    std::shared_ptr<State> state;
};

namespace {

    std::vector<ProxyResolver::Address> addressesOf(const addrinfo* list)
    {
        std::vector<ProxyResolver::Address> addresses;
        for (auto* info = list; info; info = info->ai_next) {
            // An address longer than the storage would overflow the copy below.
            if (info->ai_addrlen > sizeof(sockaddr_storage))
                continue;
            ProxyResolver::Address address;
            std::memcpy(&address.storage, info->ai_addr, info->ai_addrlen);
            address.length = info->ai_addrlen;
            addresses.push_back(address);
        }
        return addresses;
    }

    // Runs on a thread of glibc's.
    void lookupFinished(sigval value)
    {
        auto* lookup = static_cast<ProxyResolver::Lookup*>(value.sival_ptr);
        // A reference of its own: deleting the look-up below may drop the last other one while the
        // state's mutex is still locked here.
        auto state = lookup->state;
        std::lock_guard lock(state->mutex);
        state->running.erase(lookup);
        if (state->stopped) {
            delete lookup;
            return;
        }
        state->finished.push_back(lookup);
        // The eventfd adds up what is written: three completions before a take() leave 3, and a
        // single read brings it back to 0.
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(state->fd, &one, sizeof one);
    }

}

ProxyResolver::ProxyResolver()
    : m_state(std::make_shared<State>())
{
    m_state->fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

ProxyResolver::~ProxyResolver()
{
    std::lock_guard lock(m_state->mutex);
    // Set under the lock that completions take: a completion either ran before and left its
    // look-up in finished, freed below, or comes later and sees this flag.
    m_state->stopped = true;
    for (auto* lookup : m_state->running) {
        // One that cannot be cancelled any more frees itself when it completes.
        if (gai_cancel(&lookup->request) == EAI_CANCELED)
            delete lookup;
    }
    m_state->running.clear();
    for (auto* lookup : m_state->finished)
        delete lookup;
    m_state->finished.clear();
}

int ProxyResolver::fd() const { return m_state->fd; }

bool ProxyResolver::start(std::uint64_t id, const std::string& host, std::uint16_t port)
{
    auto* lookup = new Lookup;
    lookup->id = id;
    lookup->host = host;
    lookup->service = std::to_string(port);
    lookup->hints.ai_family = AF_UNSPEC;
    // With a socket type given, each address is listed once rather than once for every type.
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->hints.ai_flags = AI_NUMERICSERV;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    lookup->state = m_state;

    sigevent event {};
    event.sigev_notify = SIGEV_THREAD;
    event.sigev_notify_function = lookupFinished;
    event.sigev_value.sival_ptr = lookup;
    gaicb* requests[] { &lookup->request };

    // Held from the request to the insert. A look-up that completes at once has to wait in
    // lookupFinished(); otherwise its erase could come before the insert and leave a freed pointer
    // in running.
    std::lock_guard lock(m_state->mutex);
    if (getaddrinfo_a(GAI_NOWAIT, requests, 1, &event) != 0) {
        delete lookup;
        return false;
    }
    m_state->running.insert(lookup);
    return true;
}

std::vector<ProxyResolver::Result> ProxyResolver::take()
{
    std::vector<Lookup*> finished;
    {
        std::lock_guard lock(m_state->mutex);
        std::uint64_t count = 0;
        // Emptied under the same lock as the swap, so a completion is either in this batch or
        // leaves the descriptor readable for the next. The descriptor does not block, so a call
        // with nothing finished returns an empty list.
        [[maybe_unused]] auto read = ::read(m_state->fd, &count, sizeof count);
        finished.swap(m_state->finished);
    }
    std::vector<Result> results;
    for (auto* lookup : finished) {
        Result result;
        result.id = lookup->id;
        // A failed look-up is still reported under its id, with no addresses, so the caller can
        // answer the request that waits for it.
        if (gai_error(&lookup->request) == 0)
            result.addresses = addressesOf(lookup->request.ar_result);
        results.push_back(std::move(result));
        delete lookup;
    }
    return results;
}

std::vector<ProxyResolver::Address> ProxyResolver::numeric(const std::string& address, std::uint16_t port)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &list) != 0)
        return {};
    auto addresses = addressesOf(list);
    freeaddrinfo(list);
    return addresses;
}

}

/*
 * Checks a link, then passes it to the injected spawner as a separate argument. open() settles on
 * one refusal reason or none, and both kinds of failure are logged and return false.
 * spawnDetached() fits the Spawner type and does not wait for the program to finish.
 */
#include "platform/foundation/LinkOpener.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Fnd {

LinkOpener::LinkOpener(HostCheck hostCheck, Spawner spawner)
    : m_hostCheck(std::move(hostCheck))
    , m_spawner(std::move(spawner))
{
}

bool LinkOpener::open(const std::string& url) const
{
    auto parsed = Url::parse(url);
    std::string scheme = parsed.scheme();
    // Schemes ignore case, so "HTTPS" has to pass the comparison below.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string refusal;
    if (!parsed.isValid() || (scheme != "http" && scheme != "https"))
        refusal = "not a web link";
    else if (!parsed.user().empty() || !parsed.password().empty())
        refusal = "a user name before the host";
    else if (parsed.host().empty() || !m_hostCheck || !m_hostCheck(parsed.host()))
        refusal = "a host the client does not open";
    if (!refusal.empty()) {
        log("Application: refused to open " + parsed.loggable() + ": " + refusal);
        return false;
    }
    if (!m_spawner || !m_spawner({ "xdg-open", url })) {
        log("Application: the desktop's opener did not start for " + parsed.loggable());
        return false;
    }
    return true;
}

bool LinkOpener::spawnDetached(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The pointers borrow the strings in `arguments`, which outlive the spawn call; the null marks
    // the end of the list.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    // The result is an error number, with 0 for success.
    int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return false;
    // A child that nobody waits for stays a zombie; waiting here would block the caller until the
    // program exits.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

}

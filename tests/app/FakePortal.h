#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestDesk {

// A bus of the test's own (dbus-daemon on a private address, no services to start) and, once
// served, a desktop portal on it whose FileChooser answers each OpenFile and SaveFile with the
// Response it was given, through GLib's D-Bus on the main context (the run loop drives it).
class FakePortal {
public:
    // One request the portal received.
    struct Call {
        std::string method;
        std::string title;
        bool multiple { false };
        bool modal { false };
        std::string currentName;
        std::string filters; // as GLib prints them
    };

    // Starts the bus with its configuration in `folder`; running() tells whether it did.
    explicit FakePortal(const std::filesystem::path& folder);
    ~FakePortal();
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;

    bool running() const { return !m_address.empty(); }
    const std::string& address() const { return m_address; }

    // Owns the portal's name on the bus and exports its FileChooser; false when it could not.
    bool serve();
    // What the requests answer: the response code (0 chosen, 1 cancelled) and the file URIs.
    void answerWith(unsigned code, std::vector<std::string> uris);
    // Requests wait for respond() instead of answering at once.
    void holdAnswers() { m_hold = true; }
    // Answers the requests held so far; the number answered.
    size_t respond();

    const std::vector<Call>& calls() const { return m_calls; }

    // The method handler's entry (GLib calls it with the portal).
    void received(void* connection, const char* sender, const char* method, void* parameters, void* invocation);

private:
    struct Held {
        void* connection;
        std::string sender;
        std::string path;
    };
    void answer(const Held& held);

    int m_daemon { -1 };
    std::string m_address;
    void* m_connection { nullptr };
    unsigned m_registration { 0 };
    unsigned m_code { 0 };
    std::vector<std::string> m_uris;
    bool m_hold { false };
    std::vector<Held> m_held;
    std::vector<Call> m_calls;
};

}

#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Fnd {

class Environment;
class WriteBehind;

// The answer states of the advertising-tracking permission, with the platform's numbers.
enum class TrackingAuthorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// What the client knows about the device it runs on. Tests and the desktop client set the
// fields; the defaults describe a typical notched phone:
//   OS "15.0", name "iPhone", model "iPhone", machine "iPhone12,1";
//   screen 375 x 812 points at scale 2 (750 x 1624 pixels), status bar 44, bottom inset 34;
//   time zone "Asia/Shanghai", locale "zh_CN", preferred languages { "zh-Hans-CN" };
//   tracking not determined, advertising tracking enabled (the switch of systems before 14).
// The advertising and vendor identifiers are random upper-case UUID texts made on first use
// and kept in the data folder ("device-ids", written behind: WriteBehind), so they stay the same
// across restarts.
class DeviceProfile {
public:
    using TrackingCallback = std::function<void(TrackingAuthorization)>;

    explicit DeviceProfile(Environment&);
    ~DeviceProfile();
    DeviceProfile(const DeviceProfile&) = delete;
    DeviceProfile& operator=(const DeviceProfile&) = delete;

    static DeviceProfile& current();

    static constexpr const char* zeroIdentifier = "00000000-0000-0000-0000-000000000000";

    // Operating system.
    std::string systemVersion() const;
    int systemMajorVersion() const; // 15 for "15.4"; 0 when unreadable
    void setSystemVersion(std::string version);

    // The user-given device name, the model ("iPhone") and the hardware machine identifier.
    std::string deviceName() const;
    void setDeviceName(std::string name);
    std::string model() const;
    void setModel(std::string model);
    std::string machineIdentifier() const;
    void setMachineIdentifier(std::string identifier);

    // Main screen, in points; scale = pixels per point.
    double screenWidth() const;
    double screenHeight() const;
    double screenScale() const;
    void setScreen(double width, double height, double scale);
    // The screen's current mode in pixels (points times scale).
    double screenModeWidth() const { return screenWidth() * screenScale(); }
    double screenModeHeight() const { return screenHeight() * screenScale(); }
    double statusBarHeight() const;
    void setStatusBarHeight(double height);
    // The bottom safe-area inset (0 on phones with a home button).
    double bottomInset() const;
    void setBottomInset(double inset);

    // Time zone id and locale id, used by every date formatter.
    std::string timeZoneId() const;
    void setTimeZoneId(std::string id);
    std::string localeId() const;
    void setLocaleId(std::string id);
    // The system's preferred languages, first preferred first ("zh-Hant-TW", "en-US").
    std::vector<std::string> preferredLanguages() const;
    void setPreferredLanguages(std::vector<std::string> languages);

    // Identifiers. advertisingIdentifier() is the all-zero UUID unless advertising tracking is
    // enabled: from system 14 on that means tracking is authorized, before it the switch below.
    std::string advertisingIdentifier() const;
    bool isAdvertisingTrackingEnabled() const;
    void setAdvertisingTrackingEnabled(bool enabled);
    void setAdvertisingIdentifier(std::string uuid);
    std::string vendorIdentifier() const;
    void setVendorIdentifier(std::string uuid); // "" stands for no identifier

    // Tracking permission.
    TrackingAuthorization trackingAuthorization() const;
    void setTrackingAuthorization(TrackingAuthorization);
    // Asks for the permission. The callback never runs inside this call: a state already
    // decided is answered on the main run loop; an undecided one waits for the person's
    // answer (answerTrackingRequest), which is then delivered on the main run loop.
    void requestTrackingAuthorization(TrackingCallback callback);
    // The person's answer to the pending prompt (tests and the demo's chooser).
    void answerTrackingRequest(TrackingAuthorization answer);
    bool hasPendingTrackingRequest() const;

private:
    void loadOrMakeIdentifiers() const;
    void deliverTrackingAnswer(std::vector<TrackingCallback> callbacks, TrackingAuthorization answer);

    Environment& m_environment;
    WriteBehind& m_writes;
    mutable std::mutex m_mutex;
    std::string m_systemVersion { "15.0" };
    std::string m_deviceName { "iPhone" };
    std::string m_model { "iPhone" };
    std::string m_machineIdentifier { "iPhone12,1" };
    double m_screenWidth { 375 };
    double m_screenHeight { 812 };
    double m_screenScale { 2 };
    double m_statusBarHeight { 44 };
    double m_bottomInset { 34 };
    std::string m_timeZoneId { "Asia/Shanghai" };
    std::string m_localeId { "zh_CN" };
    std::vector<std::string> m_preferredLanguages { "zh-Hans-CN" };
    bool m_advertisingTrackingEnabled { true };
    mutable bool m_identifiersLoaded { false };
    mutable std::string m_advertisingIdentifier;
    mutable std::string m_vendorIdentifier;
    TrackingAuthorization m_tracking { TrackingAuthorization::NotDetermined };
    std::vector<TrackingCallback> m_pendingTracking;
};

}

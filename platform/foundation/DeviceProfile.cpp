/*
 * Keeps what the client reports about its device, with one mutex guarding the fields. Getters
 * return copies taken under it. The advertising and vendor identifiers are loaded on demand from a
 * small file in the data folder, or made and handed to WriteBehind to be stored. Tracking requests
 * wait in a queue until an answer is set, and the callbacks then go to the RunLoop after the lock
 * is released.
 */
#include "platform/foundation/DeviceProfile.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/KeychainStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WriteBehind.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace Fnd {

namespace {

constexpr const char* kDeviceIdsFileName = "device-ids";

// A random (version 4) UUID in upper-case text form.
std::string deviceProfileMakeUuid()
{
    auto bytes = KeychainStore::randomBytes(16);
    // Sets the two marks of a version 4 UUID: the upper half of byte 6 becomes 4 (B7 to 47), and
    // the top two bits of byte 8 become 10 (F3 to B3).
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    char digits[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens after 4, 6, 8 and 10 bytes give groups of 8, 4, 4, 4 and 12 digits: 36
        // characters, the length loadOrMakeIdentifiers() checks for.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        // Without the cast a negative char would widen to eight digits, and 9C would be cut down
        // to "FF".
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(bytes[i]));
        text += digits;
    }
    return text;
}

}

DeviceProfile::DeviceProfile(Environment& environment)
    : m_environment(environment)
    , m_writes(environment.get<WriteBehind>())
{
}

DeviceProfile::~DeviceProfile() = default;

DeviceProfile& DeviceProfile::current() { return Environment::current().get<DeviceProfile>(); }

// Defines a getter and setter pair for one field. The getter's copy is made before the lock is
// released, so the caller's value stays as it was when another thread sets the field.
#define ZENTHO_DEVICE_PROFILE_FIELD(Type, getter, setter, member) \
    Type DeviceProfile::getter() const                             \
    {                                                              \
        std::lock_guard lock(m_mutex);                             \
        return member;                                             \
    }                                                              \
    void DeviceProfile::setter(Type value)                         \
    {                                                              \
        std::lock_guard lock(m_mutex);                             \
        member = std::move(value);                                 \
    }

ZENTHO_DEVICE_PROFILE_FIELD(std::string, systemVersion, setSystemVersion, m_systemVersion)
ZENTHO_DEVICE_PROFILE_FIELD(std::string, deviceName, setDeviceName, m_deviceName)
ZENTHO_DEVICE_PROFILE_FIELD(std::string, model, setModel, m_model)
ZENTHO_DEVICE_PROFILE_FIELD(std::string, machineIdentifier, setMachineIdentifier, m_machineIdentifier)
ZENTHO_DEVICE_PROFILE_FIELD(double, statusBarHeight, setStatusBarHeight, m_statusBarHeight)
ZENTHO_DEVICE_PROFILE_FIELD(double, bottomInset, setBottomInset, m_bottomInset)
ZENTHO_DEVICE_PROFILE_FIELD(std::string, timeZoneId, setTimeZoneId, m_timeZoneId)
ZENTHO_DEVICE_PROFILE_FIELD(std::string, localeId, setLocaleId, m_localeId)
ZENTHO_DEVICE_PROFILE_FIELD(std::vector<std::string>, preferredLanguages, setPreferredLanguages, m_preferredLanguages)
ZENTHO_DEVICE_PROFILE_FIELD(TrackingAuthorization, trackingAuthorization, setTrackingAuthorization, m_tracking)

#undef ZENTHO_DEVICE_PROFILE_FIELD

int DeviceProfile::systemMajorVersion() const
{
    auto version = systemVersion();
    // Reads the leading digits only: "14.4.2" gives 14, and an empty version gives 0.
    return std::atoi(version.c_str());
}

double DeviceProfile::screenWidth() const
{
    std::lock_guard lock(m_mutex);
    return m_screenWidth;
}

double DeviceProfile::screenHeight() const
{
    std::lock_guard lock(m_mutex);
    return m_screenHeight;
}

double DeviceProfile::screenScale() const
{
    std::lock_guard lock(m_mutex);
    return m_screenScale;
}

void DeviceProfile::setScreen(double width, double height, double scale)
{
    std::lock_guard lock(m_mutex);
    m_screenWidth = width;
    m_screenHeight = height;
    m_screenScale = scale;
}

// Fills the two identifiers at most once, from the file or with new UUIDs. It is const because the
// const getters call it, so the fields it sets act as a cache filled on demand.
void DeviceProfile::loadOrMakeIdentifiers() const
{
    // Called with the lock held.
    if (m_identifiersLoaded)
        return;
    // Set before the file is read, so a failed read is not tried again and the UUIDs made in its
    // place stay the same for this profile's life.
    m_identifiersLoaded = true;
    auto path = m_environment.dataDir() / kDeviceIdsFileName;
    std::string advertising;
    std::string vendor;
    if (auto bytes = AtomicFile::read(path)) {
        std::istringstream lines(*bytes);
        std::string line;
        // Lines are known by their prefix, in any order; others are skipped and a repeated one
        // overrides the earlier. 12 and 7 are the lengths of the prefixes.
        while (std::getline(lines, line)) {
            if (line.starts_with("advertising="))
                advertising = line.substr(12);
            else if (line.starts_with("vendor="))
                vendor = line.substr(7);
        }
    }
    bool made = false;
    // Only the length is checked. Each identifier is judged by itself, so a damaged line costs
    // that one and the other is kept.
    if (advertising.size() != 36) {
        advertising = deviceProfileMakeUuid();
        made = true;
    }
    if (vendor.size() != 36) {
        vendor = deviceProfileMakeUuid();
        made = true;
    }
    // Writes both lines even when only one identifier is new, as the file is replaced whole. The
    // function handed over owns its bytes and needs nothing from this call once it has returned.
    if (made)
        m_writes.write(path, [bytes = "advertising=" + advertising + "\nvendor=" + vendor + "\n"] { return bytes; });
    // A value already in the field stays in use; the file does not override it.
    if (m_advertisingIdentifier.empty())
        m_advertisingIdentifier = advertising;
    if (m_vendorIdentifier.empty())
        m_vendorIdentifier = vendor;
}

bool DeviceProfile::isAdvertisingTrackingEnabled() const
{
    std::lock_guard lock(m_mutex);
    // From system version 14 the answer to the tracking prompt decides, before that the plain
    // switch. The version is parsed from the field because the lock is already held, and
    // systemMajorVersion() would take it again.
    if (std::atoi(m_systemVersion.c_str()) >= 14)
        return m_tracking == TrackingAuthorization::Authorized;
    return m_advertisingTrackingEnabled;
}

void DeviceProfile::setAdvertisingTrackingEnabled(bool enabled)
{
    std::lock_guard lock(m_mutex);
    m_advertisingTrackingEnabled = enabled;
}

std::string DeviceProfile::advertisingIdentifier() const
{
    // This check takes and releases the lock by itself, so it comes before the lock below. With
    // tracking off the identifiers are neither loaded nor made here.
    if (!isAdvertisingTrackingEnabled())
        return zeroIdentifier;
    std::lock_guard lock(m_mutex);
    loadOrMakeIdentifiers();
    return m_advertisingIdentifier;
}

void DeviceProfile::setAdvertisingIdentifier(std::string uuid)
{
    std::lock_guard lock(m_mutex);
    m_identifiersLoaded = true;
    m_advertisingIdentifier = std::move(uuid);
}

std::string DeviceProfile::vendorIdentifier() const
{
    std::lock_guard lock(m_mutex);
    loadOrMakeIdentifiers();
    return m_vendorIdentifier;
}

void DeviceProfile::setVendorIdentifier(std::string uuid)
{
    std::lock_guard lock(m_mutex);
    // Loading first fills the advertising identifier too and sets the flag, so no later load runs.
    // The new value then replaces the loaded one in memory; the file is not rewritten for it.
    loadOrMakeIdentifiers();
    m_vendorIdentifier = std::move(uuid);
}

void DeviceProfile::requestTrackingAuthorization(TrackingCallback callback)
{
    TrackingAuthorization state;
    {
        // The state is read and the callback queued under one lock. Otherwise an answer could
        // arrive in between, empty the queue, and leave this callback waiting.
        std::lock_guard lock(m_mutex);
        state = m_tracking;
        if (state == TrackingAuthorization::NotDetermined) {
            m_pendingTracking.push_back(std::move(callback));
            return;
        }
    }
    deliverTrackingAnswer({ std::move(callback) }, state);
}

void DeviceProfile::answerTrackingRequest(TrackingAuthorization answer)
{
    // Letting this through would empty the queue and give the waiting callbacks an answer that
    // settles nothing.
    if (answer == TrackingAuthorization::NotDetermined) {
        log("DeviceProfile: a tracking prompt cannot be answered with \"not determined\"");
        return;
    }
    std::vector<TrackingCallback> callbacks;
    {
        std::lock_guard lock(m_mutex);
        m_tracking = answer;
        // Taking the queue in the same step as storing the answer means each waiting callback is
        // delivered once, and later requests see the stored answer.
        callbacks.swap(m_pendingTracking);
    }
    deliverTrackingAnswer(std::move(callbacks), answer);
}

bool DeviceProfile::hasPendingTrackingRequest() const
{
    std::lock_guard lock(m_mutex);
    return !m_pendingTracking.empty();
}

// Called without the lock, since callbacks may well ask the profile for something. Each one is
// posted as its own task, in the order of the requests, and an empty callback is skipped.
void DeviceProfile::deliverTrackingAnswer(std::vector<TrackingCallback> callbacks, TrackingAuthorization answer)
{
    auto& runLoop = m_environment.get<RunLoop>();
    for (auto& callback : callbacks) {
        if (callback)
            runLoop.dispatchAsync([callback = std::move(callback), answer] { callback(answer); });
    }
}

}

/*
 * Introduces names without their definitions, which is enough for pointers, references and
 * function signatures; creating an object or calling a member needs the defining header.
 */
#pragma once

// Forward declarations of the foundation layer, for headers that only name its types.
namespace Fnd {
class Environment;
class Log;
class Str;
class Application;
class CancellableBlock;
class ApplicationDelegate;
class BusyToken;
class Clock;
class NotificationCenter;
class Reachability;
class RunLoop;
class Timer;
class Waiter;
class WorkQueue;
struct Notification;
class Json;
class Text16;
struct Range;
class Url;
class Base64;
class AtomicFile;
class Bundle;
class Config;
class DateFormatter;
class DeviceProfile;
enum class TrackingAuthorization;
class KeychainStore;
class UserDefaults;
class HttpClient;
class HttpTask;
class Multipart;
struct HttpHeader;
struct HttpRequest;
struct HttpResponse;
// The underlying type is part of the declaration and must match the enum's definition.
enum class HttpMethod : unsigned char;
enum class HttpError : unsigned char;
}

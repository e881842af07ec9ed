#pragma once

// Forward declarations of the transport.
class AFAppDotNetAPIClient;
class BusyIndicator;
class HTTP;
class HTTPReplyParser;
class JsonFormat;
class PlatformHosts;
struct HTTPError;

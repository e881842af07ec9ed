#pragma once

// Forward declarations of the transport.
class AFAppDotNetAPIClient;
class HTTP;
class HTTPReplyParser;
class JsonFormat;
class PlatformHosts;
struct HTTPError;

#pragma once

// Forward declarations of the sandbox server, for headers that only name its types.
namespace Sandbox {
class Database;
class HandlerRegistry;
class ProtocolKeys;
class Server;
struct DecodeResult;
struct DecodedRequest;
struct FaultRule;
struct HandlerContext;
struct RecordedRequest;
struct Reply;
struct UploadedFile;
}

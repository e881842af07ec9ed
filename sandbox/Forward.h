#pragma once

// Forward declarations of the sandbox server, for headers that only name its types.
namespace Sandbox {
class AccountActions;
class AccountSecrets;
class CatalogueJson;
class Clock;
class Database;
class HandlerRegistry;
class HandlerTable;
class ProtocolKeys;
class Server;
class Sessions;
class StaticFiles;
struct DecodeResult;
struct DecodedRequest;
struct FaultRule;
struct HandlerContext;
struct RecordedRequest;
struct Reply;
struct UploadedFile;
}

#pragma once

// Forward declarations of the request builder, its ciphers and the older codecs.
class AES;
class AES128Data;
class ApiFunc;
class ApiTrackingState;
class ApiValue;
class CredentialCipher;
class Crypto;
class DES3Util;
class DesCbc;
class EncDec;
class GIKeychain;
class LegacyBase64;
class LogRedaction;
class NEUSecurityUtil;
class NetworkTool;
class RequestEnvelope;
class RsaPublicKey;
struct ApiCommonFields;
struct ApiUserFields;
struct NetworkToolFields;

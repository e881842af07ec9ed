#pragma once

// Forward declarations of the foundation layer, for headers that only name its types.
namespace Fnd {
class Environment;
class Log;
class Str;
}

#pragma once

// Forward declarations of the signed-install screens.

#pragma once

// Forward declarations of the activities screens.
class ShareVC;

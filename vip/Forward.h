#pragma once

// Forward declarations of the vip screens.
class VipSystemVC;

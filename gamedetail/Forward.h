#pragma once

// Forward declarations of the gamedetail screens.
class BTGameDetailVC;
class H5PlayyingVC;

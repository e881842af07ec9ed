#pragma once

// Forward declarations of the trial screens.
class TrailPlayDetailVC;
class TrailPlayVC;

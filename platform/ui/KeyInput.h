#pragma once

namespace UI {

// The keys a window offers to the views on top of it (the desktop's Escape and arrows).
enum class KeyInput { Escape, Left, Right };

}

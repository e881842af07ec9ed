#pragma once

namespace UI {

// The desktop keys a window offers to the views on top of it (KeyResponder).
enum class KeyInput { Escape, Left, Right };

}

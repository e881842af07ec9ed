/*
 * Anchors the delegate interface's virtual destructor in one source file.
 */
#include "platform/foundation/ApplicationDelegate.h"

namespace Fnd {

ApplicationDelegate::~ApplicationDelegate() = default;

}

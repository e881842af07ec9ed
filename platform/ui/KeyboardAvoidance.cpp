#include "platform/ui/KeyboardAvoidance.h"

#include "platform/foundation/Environment.h"

namespace UI {

KeyboardAvoidance& KeyboardAvoidance::shared() { return Fnd::Environment::current().get<KeyboardAvoidance>(); }

}

#include "platform/ui/AlertActionButton.h"

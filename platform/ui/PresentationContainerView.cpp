#include "platform/ui/PresentationContainerView.h"

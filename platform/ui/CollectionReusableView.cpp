#include "platform/ui/CollectionReusableView.h"

// Everything of the reusable view is inline; this file keeps the one-class-per-file layout.

#include "core/Low.h"
#include "platform/Services.h"

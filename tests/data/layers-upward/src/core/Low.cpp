// A lower layer reaching up: the layer check must refuse this tree.
#include "core/Low.h"
#include "app/MDIForm1.h"

#include "core/numbers.h"

// Placeholder: the number module is being written.

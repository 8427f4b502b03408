#include "WellPainter.h"

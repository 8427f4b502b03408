#include "BlockPainter.h"

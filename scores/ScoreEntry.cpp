#include "TScores.h"

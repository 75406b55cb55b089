#pragma once
// The fixed-pitch font of the hint line and the roster: characters 8 pixels
// wide and about 15 high, measured rather than trusted to a family name.

#include <QFont>

QFont fixedPitchFont();

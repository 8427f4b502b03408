#include "Hints.h"

namespace zelvik {

QString HintToToolTip(const QString& hint)
{
    QString shown = hint.left(hint.indexOf(QLatin1Char('|')));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace zelvik

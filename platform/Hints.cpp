#include "Hints.h"

#include <QTextDocument>

namespace zelvik {

QString HintToToolTip(const QString& hint)
{
    // Without a bar indexOf gives -1, and left(-1) returns the whole hint.
    QString shown = hint.left(hint.indexOf(QLatin1Char('|')));
    // Pairs go first, or each would become two line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return PlainToolTip(shown);
}

QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    // Escaping must precede the added tags, or they would show as text.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + escaped + QStringLiteral("</p>");
}

}  // namespace zelvik

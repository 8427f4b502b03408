// What a tool-tip shows of its text: the toolkit renders a text that looks
// like markup and shows any other text as it is.
#pragma once

#include <QString>
#include <QTextDocument>

namespace zelvik::test {

inline QString ShownToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

}  // namespace zelvik::test

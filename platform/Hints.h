// Hints are written as "shown text|longer text"; only the part before the
// first bar becomes the tool-tip, and its line breaks split it into lines.
#pragma once

#include <QString>

namespace zelvik {

// The tool-tip for a hint: the text before the first "|", with "\r\n", "\r"
// and "\n" all turned into "\n", shown as plain text (see PlainToolTip).
// Empty when nothing stands before the bar.
QString HintToToolTip(const QString& hint);

// A tool-tip that shows exactly these characters. The toolkit takes a tip
// that looks like markup for rich text; such a tip comes back escaped, in a
// form that keeps its blanks and line breaks. Any other text is returned as
// it is.
QString PlainToolTip(const QString& text);

}  // namespace zelvik

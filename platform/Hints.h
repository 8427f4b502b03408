// Hints are written as "shown text|longer text"; only the part before the
// first bar becomes the tool-tip, and its line breaks split it into lines.
#pragma once

#include <QString>

namespace zelvik {

// The tool-tip for a hint: the text before the first "|", with "\r\n", "\r"
// and "\n" all turned into "\n". Empty when nothing stands before the bar.
QString HintToToolTip(const QString& hint);

}  // namespace zelvik

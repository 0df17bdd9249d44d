#pragma once

class QLineEdit;

namespace wirevane {

// Keeps an edit box to one line: text put in with a line break (a paste of several lines) keeps
// only what comes before its first line break.
void KeepOneLine(QLineEdit& edit);

} // namespace wirevane

#pragma once

class QCoreApplication;

// Spanish throughout: Qt's own strings (the "Sí" / "No" of a question box) come from the
// translations shipped with Qt.
void installSpanishLocale(QCoreApplication& app);

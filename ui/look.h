#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The design's colours and faces.
namespace look {
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kYellow{0xFF, 0xFF, 0x00};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kBlue{0x00, 0x00, 0xFF};
inline const QColor kOlive{0x80, 0x80, 0x00};
inline const QColor kNavy{0x00, 0x00, 0x80};

// "Arial" and "MS Sans Serif", the design's faces, become the proportional sans-serif below:
// Liberation Sans is Arial's metric twin, and MS Sans Serif has no free twin.
QFont font(const QString& family, double points, bool bold);

// A proportional sans-serif that is installed: Liberation Sans, which the program's
// package asks for, else DejaVu Sans, else whatever fontconfig calls "Sans Serif".
QString sansSerifFamily();
// The application's own font, which question boxes and Qt's dialogs draw with, in that
// family: fontconfig's "Sans Serif" can be a monospaced face on a machine with few fonts.
void useSansSerifFont();
} // namespace look

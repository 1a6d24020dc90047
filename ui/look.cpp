#include "ui/look.h"

#include "ui/twips.h"

#include <QApplication>
#include <QFontDatabase>

namespace look {

QString sansSerifFamily()
{
    // Looking through the installed fonts is slow; once is enough.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate : {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")})
            if (installed.contains(candidate))
                return candidate;
        return QStringLiteral("Sans Serif");
    }();
    return family;
}

void useSansSerifFont()
{
    QFont f = QApplication::font();
    f.setFamily(sansSerifFamily());
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}

QFont font(const QString& family, double points, bool bold)
{
    // Both design faces are drawn with one installed face, so that no other font a machine
    // has (a real Arial, say) changes what the windows look like.
    const bool designFace = family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial");
    const QString actual = designFace ? sansSerifFamily() : family;
    QFont f(actual);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(twips::pointsToPixels(points));
    f.setBold(bold);
    return f;
}

} // namespace look

#pragma once

#include <QSettings>

// What the operator or the hall sets once, kept between runs in the standard place
// (~/.config/Bolicanto/Bolicanto.conf).
inline QSettings programSettings()
{
    return QSettings(QStringLiteral("Bolicanto"), QStringLiteral("Bolicanto"));
}

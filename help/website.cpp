#include "help/website.h"

QString makerWebsite()
{
    return QStringLiteral(BOLICANTO_WEBSITE);
}

QUrl makerWebsiteUrl()
{
    // An address written without its scheme ("www.example.org") is a secure web page.
    const QUrl written(makerWebsite());
    return written.scheme().isEmpty() ? QUrl(QStringLiteral("https://") + makerWebsite()) : written;
}

#pragma once

#include <QString>
#include <QUrl>

// The maker's web site, chosen when the program is built (BOLICANTO_WEBSITE): the address
// as the help window shows it, and as the browser is asked to open it.
QString makerWebsite();
QUrl makerWebsiteUrl();

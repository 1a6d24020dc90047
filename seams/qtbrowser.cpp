/*
 * Passes the address to the desktop's URL handler and returns its answer.
 */
#include "seams/qtbrowser.h"

#include <QDesktopServices>
#include <QUrl>

bool QtBrowser::open(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}

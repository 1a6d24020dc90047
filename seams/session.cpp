/*
 * Decides from environment variables and a trial X connection whether Qt has a display to start
 * on; a platform set by choosePlatform is what graphicalSessionReachable reads if called after it.
 */
#include "seams/session.h"

#include <QByteArray>
#include <QtGlobal>
#include <xcb/xcb.h>

namespace {

bool xServerAnswers()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    // xcb_connect returns an object even when it fails, so it is released on both outcomes.
    xcb_disconnect(connection);
    return reached;
}

} // namespace

void choosePlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && xServerAnswers())
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}

bool graphicalSessionReachable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true; // offscreen, wayland, ...: Qt's own to judge
    // With xcb chosen, a Wayland display is not enough: the X server itself must answer.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && platform.isEmpty())
        return true;
    return xServerAnswers();
}

const char* noGraphicalSessionMessage()
{
    return "bolicanto: necesita una sesión gráfica y no encuentra ninguna pantalla "
           "/ needs a graphical session and finds no display.\n";
}

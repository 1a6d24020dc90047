#pragma once

#include <QString>

// What the windows say of the game, in the same words wherever they say it: the caller
// window's message line and the hall board.
namespace gamewords {

inline QString started()
{
    return QStringLiteral("Comienza la partida");
}
inline QString paused()
{
    return QStringLiteral("Partida en pausa");
}
inline QString resumed()
{
    return QStringLiteral("Continúa la partida");
}
inline QString lineAccepted()
{
    return QStringLiteral("Línea correcta");
}
inline QString lineRejected()
{
    return QStringLiteral("La línea no es correcta");
}
inline QString bingoAccepted()
{
    return QStringLiteral("Partida finalizada");
}
inline QString bingoRejected()
{
    return QStringLiteral("El bingo no es correcto");
}
inline QString allDrawn()
{
    return QStringLiteral("Ya han sido cantados todos los números. Fin de la partida");
}

} // namespace gamewords

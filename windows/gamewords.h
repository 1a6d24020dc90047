#pragma once

#include <QString>

// What the windows say of the game, in the same words wherever they say it: the caller
// window's message line and the hall board.
namespace gamewords {

inline const QString started = QStringLiteral("Comienza la partida");
inline const QString paused = QStringLiteral("Partida en pausa");
inline const QString resumed = QStringLiteral("Continúa la partida");
inline const QString lineAccepted = QStringLiteral("Línea correcta");
inline const QString lineRejected = QStringLiteral("La línea no es correcta");
inline const QString bingoAccepted = QStringLiteral("Partida finalizada");
inline const QString bingoRejected = QStringLiteral("El bingo no es correcto");
inline const QString allDrawn = QStringLiteral("Ya han sido cantados todos los números. Fin de la partida");

} // namespace gamewords

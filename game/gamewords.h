#pragma once

#include <QString>

// What the program says of the game, in the same words wherever it says it: the caller
// window's message line, the hall board and the record read from the command line.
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

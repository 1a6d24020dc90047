#include "game/recordbook.h"

#include "game/gamewords.h"

namespace recordbook {

namespace {

QString dateAndTime(const QDateTime& at)
{
    return at.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString eventWords(const RecordedEvent& e)
{
    switch (e.kind) {
    case RecordedEvent::Kind::Number:
        return QStringLiteral("%1.º  %2").arg(e.count, 2).arg(e.value, 2);
    case RecordedEvent::Kind::Paused:
        return gamewords::paused;
    case RecordedEvent::Kind::Resumed:
        return gamewords::resumed;
    case RecordedEvent::Kind::Pace:
        return QStringLiteral("Ritmo %1: %2 segundos entre números").arg(e.value).arg(Game::intervalAt(e.value) / 1000);
    case RecordedEvent::Kind::LineClaimed:
        return QStringLiteral("Cantan línea con %1 números cantados").arg(e.count);
    case RecordedEvent::Kind::BingoClaimed:
        return QStringLiteral("Cantan bingo con %1 números cantados").arg(e.count);
    case RecordedEvent::Kind::LineAccepted:
        return gamewords::lineAccepted;
    case RecordedEvent::Kind::LineRejected:
        return gamewords::lineRejected;
    case RecordedEvent::Kind::BingoAccepted:
        return QStringLiteral("Bingo correcto");
    case RecordedEvent::Kind::BingoRejected:
        return gamewords::bingoRejected;
    case RecordedEvent::Kind::RecordCut:
        return QStringLiteral("El registro se cortó aquí: no se pudo escribir lo que siguió");
    case RecordedEvent::Kind::OfferUnanswered:
        return QStringLiteral("Se ofreció continuarla y se cerró la pregunta sin contestar");
    case RecordedEvent::Kind::Restored:
        return QStringLiteral("Se continúa tras una interrupción, en pausa, con %1 números cantados").arg(e.count);
    case RecordedEvent::Kind::CardChecked:
        return QStringLiteral("Cartón %1 comprobado: %2").arg(e.value).arg(e.words);
    }
    return {};
}

} // namespace

QString endingWords(RecordedGame::Ending ending)
{
    switch (ending) {
    case RecordedGame::Ending::None:
        return QStringLiteral("sin terminar");
    case RecordedGame::Ending::Bingo:
        return QStringLiteral("bingo correcto");
    case RecordedGame::Ending::AllDrawn:
        return QStringLiteral("cantados todos los números");
    case RecordedGame::Ending::NewGame:
        return QStringLiteral("se empezó otra partida");
    case RecordedGame::Ending::Left:
        return QStringLiteral("se salió del programa");
    case RecordedGame::Ending::Interrupted:
        return QStringLiteral("interrumpida");
    case RecordedGame::Ending::Incomplete:
        return QStringLiteral("registro incompleto");
    }
    return {};
}

QString listText(const QList<RecordedGame>& games)
{
    if (games.isEmpty())
        return QStringLiteral("Todavía no hay ninguna partida en el registro.\n");
    QString text = QStringLiteral("Partida  Comienzo             Números  Final\n");
    for (const RecordedGame& g : games)
        text += QStringLiteral("%1  %2  %3  %4\n")
                    .arg(g.id, 7)
                    .arg(dateAndTime(g.started))
                    .arg(g.numbers, 7)
                    .arg(endingWords(g.ending));
    return text;
}

QString gameText(const RecordedGame& g)
{
    QString text = QStringLiteral("Partida %1\n").arg(g.id);
    text += QStringLiteral("Comienzo: %1\n").arg(dateAndTime(g.started));
    if (g.ending == RecordedGame::Ending::None)
        text += QStringLiteral("Final:    sin terminar (lo último, a las %1)\n").arg(dateAndTime(g.lastEvent));
    else
        text += QStringLiteral("Final:    %1, %2\n").arg(dateAndTime(g.ended), endingWords(g.ending));
    text += QStringLiteral("Números cantados: %1\n\n").arg(g.numbers);
    // Times of day, with the date again wherever it changes (a game past midnight).
    QDate day = g.started.toLocalTime().date();
    for (const RecordedEvent& e : g.events) {
        const QDateTime at = e.at.toLocalTime();
        if (at.date() != day) {
            day = at.date();
            text += QStringLiteral("%1\n").arg(day.toString(QStringLiteral("dd/MM/yyyy")));
        }
        text += QStringLiteral("%1  %2\n").arg(at.toString(QStringLiteral("HH:mm:ss")), eventWords(e));
    }
    return text;
}

} // namespace recordbook

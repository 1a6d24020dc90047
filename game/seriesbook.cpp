/*
 * Stores series of numbered cards in two SQL tables, one row for each series and one for each
 * card, and reads them back. makeSeries() draws the cards and writes both in one transaction, so a
 * series is there complete or not at all. Readers first get a Series by name or as the newest,
 * then pass it to cardOf() or eachCard(), which look cards up by its id.
 */
#include "game/seriesbook.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace seriesbook {

namespace {

// Reads columns by position, so it depends on the order of the SELECT in oneSeries(): id, name,
// strips, and the time made in milliseconds.
Series seriesFrom(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(),
            QDateTime::fromMSecsSinceEpoch(q.value(3).toLongLong())};
}

// `where` is joined to the SQL as it stands, so it must be fixed text with the values bound
// through its question marks. A failed query and no matching row both give nullopt.
std::optional<Series> oneSeries(const QSqlDatabase& db, const QString& where, const QVariantList& values)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT id, nombre, tiras, creada FROM series ") + where))
        return std::nullopt;
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return seriesFrom(q);
}

} // namespace

bool validName(const QString& name)
{
    // Letters are judged by Unicode, so "Ñ1" passes; "1A" does not, as its first character is a
    // digit.
    if (name.isEmpty() || name.size() > 12 || !name.at(0).isLetter())
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

Made makeSeries(QSqlDatabase& db, const QString& name, int strips, Series& made, QString& error)
{
    if (!validName(name))
        return Made::BadName;
    if (strips < 1 || strips > kMostStrips)
        return Made::BadCount;
    if (seriesNamed(db, name))
        return Made::NameTaken;
    cardseries::SecureBits bits;
    // Drawn before the transaction opens, so that the drawing does not lengthen it.
    const std::vector<cardseries::Strip> drawn = cardseries::makeStrips(strips, bits);
    const QByteArray secret = cardseries::newSecret();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!db.transaction()) {
        error = db.lastError().text();
        return Made::Failed;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO series (nombre, tiras, creada, secreto) VALUES (?, ?, ?, ?)"));
    q.addBindValue(name);
    q.addBindValue(strips);
    q.addBindValue(now);
    q.addBindValue(secret);
    bool written = q.exec();
    // Must be read before the query is prepared again for the cards, which need this id.
    const qint64 id = q.lastInsertId().toLongLong();
    if (written) {
        q.prepare(QStringLiteral("INSERT INTO cartones (serie, numero, casillas, codigo) VALUES (?, ?, ?, ?)"));
        // Runs on from strip to strip and is not reset, so each number occurs once in the series.
        int number = 0;
        for (const cardseries::Strip& strip : drawn) {
            for (const cardseries::Card& card : strip) {
                ++number;
                // The statement is prepared once; for each card the four values are bound again by
                // position.
                q.bindValue(0, id);
                q.bindValue(1, number);
                q.bindValue(2, cardseries::cellsText(card));
                q.bindValue(3, cardseries::securityCode(secret, number, card));
                if (!q.exec()) {
                    written = false;
                    break;
                }
            }
            if (!written)
                break;
        }
    }
    if (written && db.commit()) {
        made = {id, name, strips, QDateTime::fromMSecsSinceEpoch(now)};
        return Made::Yes;
    }
    // Taken before the rollback, which could replace the connection's last error. If the query
    // itself did not fail, the commit did, and the error is the connection's.
    error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
    // Undone before the name is looked up again, so that a row found then is not the one this call
    // wrote.
    db.rollback();
    // Two programs making the same name at once: the other one's stands.
    return seriesNamed(db, name) ? Made::NameTaken : Made::Failed;
}

std::optional<Series> seriesNamed(const QSqlDatabase& db, const QString& name)
{
    return oneSeries(db, QStringLiteral("WHERE nombre = ?"), {name});
}

std::optional<Series> newestSeries(const QSqlDatabase& db)
{
    return oneSeries(db, QStringLiteral("ORDER BY id DESC LIMIT 1"), {});
}

// A missing card, a failed query and cells that cannot be read back all give nullopt.
std::optional<NumberedCard> cardOf(const QSqlDatabase& db, const Series& series, int number)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT casillas, codigo FROM cartones WHERE serie = ? AND numero = ?"));
    q.addBindValue(series.id);
    q.addBindValue(number);
    NumberedCard found;
    if (!q.exec() || !q.next() || !cardseries::cardFromText(q.value(0).toString(), found.card))
        return std::nullopt;
    found.number = number;
    found.code = q.value(1).toString();
    return found;
}

// Stopping early through `each` still returns true. False can come after some cards were already
// handed on, when a later one cannot be read.
bool eachCard(const QSqlDatabase& db, const Series& series, const std::function<bool(const NumberedCard&)>& each)
{
    QSqlQuery q(db);
    // Has to be set before exec(). The rows are read once in order, so the query need not keep
    // those already passed.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT numero, casillas, codigo FROM cartones WHERE serie = ? ORDER BY numero"));
    q.addBindValue(series.id);
    if (!q.exec())
        return false;
    while (q.next()) {
        NumberedCard card;
        card.number = q.value(0).toInt();
        card.code = q.value(2).toString();
        if (!cardseries::cardFromText(q.value(1).toString(), card.card))
            return false;
        if (!each(card))
            break;
    }
    return true;
}

QString verificationLine(const NumberedCard& card)
{
    QStringList rows;
    for (const auto& row : card.card.cells) {
        QStringList numbers;
        // A 0 is a blank cell and is left out: cells 3, 0, 21 give "3 21".
        for (const quint8 n : row)
            if (n != 0)
                numbers << QString::number(n);
        rows << numbers.join(QLatin1Char(' '));
    }
    return QStringLiteral("%1 %2 %3").arg(card.number).arg(card.code, rows.join(QStringLiteral(" / ")));
}

} // namespace seriesbook

/*
 * Turns whole cents into Spanish-style text and back, in integers throughout.
 */
#include "game/money.h"

#include <QRegularExpression>

namespace money {

QString text(qint64 cents, const QString& symbol)
{
    const bool negative = cents < 0;
    // The sign is taken off first because -5 / 100 is 0 and would lose it; -5 cents is written
    // "-0,05".
    const qint64 whole = (negative ? -cents : cents) / 100;
    const qint64 part = (negative ? -cents : cents) % 100;
    // Thousands apart by a point, from the right.
    QString digits = QString::number(whole);
    // For 1234567 the points go in at 4 and then at 1; stopping at 0 keeps "123" from starting
    // with one.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    QString written = (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') +
                      QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
    return symbol.isEmpty() ? written : written + QLatin1Char(' ') + symbol;
}

bool parse(const QString& written, qint64& cents)
{
    QString s = written.trimmed();
    s.remove(QStringLiteral("€")).remove(QLatin1Char(' '));
    // "1.234,50": points for thousands, a comma for the cents; "1234.50" with a point alone.
    static const QRegularExpression spanish(QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})*|\\d+)(?:,(\\d{1,2}))?$"));
    static const QRegularExpression plain(QStringLiteral("^(\\d+)\\.(\\d{1,2})$"));
    // The two patterns read a lone point differently: "1.50" matches here as 150 cents, while
    // "1.234" has three digits after the point and falls through to the thousands form, 1234
    // euros.
    QRegularExpressionMatch m = plain.match(s);
    if (!m.hasMatch())
        m = spanish.match(s);
    if (!m.hasMatch())
        return false;
    QString whole = m.captured(1);
    whole.remove(QLatin1Char('.'));
    QString part = m.captured(2);
    if (part.size() == 1)
        part += QLatin1Char('0');
    bool ok = false;
    const qint64 euros = whole.toLongLong(&ok);
    // The cap also keeps euros * 100 well inside qint64. A refusal leaves the caller's cents
    // untouched.
    if (!ok || euros > 1'000'000'000)
        return false;
    cents = euros * 100 + (part.isEmpty() ? 0 : part.toLongLong());
    return true;
}

} // namespace money

#pragma once

#include <QString>
#include <QtGlobal>

// Money as whole cents, written as Spanish money is: "1.234,50 €".
namespace money {

QString text(qint64 cents, const QString& symbol = QStringLiteral("€"));
// Reads "1.234,50", "1234,5", "1234.50" or "12" (euros); false for anything else, or a
// negative amount.
bool parse(const QString& written, qint64& cents);

} // namespace money

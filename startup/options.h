#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the command line asks of the program.
struct Options {
    enum class Outcome {
        Run,        // run the program as asked
        Usage,      // --help: print the usage and end with status 0
        Wrong,      // an option the program does not know: say so, print the usage, status 2
        BadValue,   // a known option with a value it cannot take: say which and why, status 2
        ListGames,  // --partidas: print the record's games
        ShowGame,   // --partida N: print game N whole
        MakeSeries, // --serie NOMBRE --tiras N --pdf FICHERO: a new series of cards, as a PDF
        ListCards,  // --cartones NOMBRE: a series' verification table
        DaySummary, // --resumen [FECHA] [--csv]: the day's games and their money
    };
    Outcome outcome = Outcome::Run;
    bool hallBoard = false; // --sala: open the hall board too
    bool drum = false;      // --bombo: the games with the hall's own ball machine
    int hallScreen = 0;     // --sala=N: on screen N (1 is the first); 0 for wherever it fits
    qint64 game = 0;        // --partida N
    QString series;         // --serie NOMBRE, --cartones NOMBRE
    int strips = 0;         // --tiras N
    QString pdf;            // --pdf FICHERO
    QDate day;              // --resumen FECHA (today when not given)
    bool csv = false;       // --csv
    QString wrong;          // the option not understood, or the one whose value is wrong
    QString expected;       // for a wrong value: what the option takes, in Spanish and English
};

// Reads the arguments after the program's name. Qt's own options (-platform, -display,
// -style…) are left for the application to take.
Options parseOptions(const QStringList& arguments);

// The usage message, in Spanish and English.
QString usage();

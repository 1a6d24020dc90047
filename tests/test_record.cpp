#include "fakes/fakes.h"
#include "game/record.h"
#include "game/recordbook.h"
#include "support/sales.h"
#include "support/testmain.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <numeric>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

// The record of games: each moment on disk before anyone shows or calls it, an interrupted
// game brought back as the hall saw it, a record in trouble never in the game's way, and the
// record read from the command line.

namespace {

// Plays `count` numbers of a new game.
void drawNumbers(Game& game, int count)
{
    for (int i = 0; i < count; ++i)
        game.drawTick();
}

QList<RecordedGame> gamesIn(const QString& file)
{
    QList<RecordedGame> games;
    QString error;
    recordbook::listGames(file, games, error);
    return games;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The files the record moved aside in `folder`.
QStringList asideIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("partidas-dañado-*.db")}, QDir::Files);
}

// A record of a few games, made by the record itself.
QByteArray sampleRecord(const QString& folder)
{
    const QString file = folder + QStringLiteral("/sample.db");
    {
        ClockSeededRandom random([] { return 1000.0; }, 5);
        Game game(random);
        GameRecord record(game, file);
        game.load();
        for (int g = 0; g < 3; ++g) {
            game.Comenzar();
            drawNumbers(game, 30);
        }
    }
    return contents(file);
}

// A pragma's number in the record in `file`, read on a connection of the test's own.
int pragmaIn(const QString& file, const QString& pragma)
{
    int value = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pragma"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA ") + pragma) && q.next())
                value = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pragma"));
    return value;
}

// Each game of the record in `file` whole, as the command line reads it.
QList<RecordedGame> wholeGamesIn(const QString& file)
{
    QList<RecordedGame> games = gamesIn(file);
    for (RecordedGame& g : games) {
        QString error;
        if (recordbook::readGame(file, g.id, g, error) != recordbook::Found::Yes)
            return {};
    }
    return games;
}

// What a game's record says, for comparing two readings of it.
QString summary(const RecordedGame& g)
{
    QStringList events;
    for (const RecordedEvent& e : g.events)
        events
            << QStringLiteral("%1@%2:%3/%4").arg(int(e.kind)).arg(e.at.toMSecsSinceEpoch()).arg(e.value).arg(e.count);
    return QStringLiteral("%1 %2-%3 %4 %5 | %6")
        .arg(g.id)
        .arg(g.started.toMSecsSinceEpoch())
        .arg(g.ended.isValid() ? g.ended.toMSecsSinceEpoch() : 0)
        .arg(int(g.ending))
        .arg(g.numbers)
        .arg(events.join(QLatin1Char(' ')));
}

// Another running program keeping the record in `file`, as a second Bolicanto would.
bool holdRecord(QProcess& holder, const QString& file)
{
    holder.start(QStringLiteral(RECORDED_GAME), {file, QStringLiteral("hold")});
    return holder.waitForStarted() &&
           QTest::qWaitFor([&holder] { return holder.canReadLine() || holder.bytesAvailable() > 0; }, 5000) &&
           holder.readAll().trimmed() == QByteArray("holding 1");
}

// A game with an accepted line and a faster pace, played by a program of its own and killed
// once `numbers` of its numbers are on record (its record left without an end, as a kill
// leaves it).
bool killAGameWith(const QString& file, int numbers)
{
    QProcess killed;
    killed.start(QStringLiteral(RECORDED_GAME), {file, QStringLiteral("line")});
    if (!killed.waitForStarted())
        return false;
    const bool drawn = QTest::qWaitFor(
        [&file, numbers] { return !gamesIn(file).isEmpty() && gamesIn(file).last().numbers >= numbers; }, 10000);
    ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
    return killed.waitForFinished(5000) && drawn;
}

// Runs the program's command-line reading of the record in `dataHome`.
struct Printed {
    int status = -1;
    QString out;
    QString err;
};
Printed runProgram(const QString& dataHome, const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(BOLICANTO_PROGRAM_DIR "/bolicanto"), arguments);
    if (!program.waitForFinished(10000))
        return {};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

} // namespace

class RecordTest : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void eachMomentIsOnDiskBeforeItIsShownOrCalled();
    void aGameEndedOnPurposeIsNeverOffered_data();
    void aGameEndedOnPurposeIsNeverOffered();
    void aKilledGameComesBackAsTheHallSawIt();
    void theQuestionBringsTheGameBackOrClosesIt_data();
    void theQuestionBringsTheGameBackOrClosesIt();
    void aQuestionClosedWithoutAnAnswerLeavesTheGameOnOffer();
    void troubleWithTheRecordNeverStopsTheGame_data();
    void troubleWithTheRecordNeverStopsTheGame();
    void aLockNobodyKeepsIsTakenOver_data();
    void aLockNobodyKeepsIsTakenOver();
    void aFullDiskIsToldOnceAndTheGameGoesOn();
    void aRecordThatCanOnlyBeReadIsToldOnce();
    void aRecordCutShortOffersOnlyAGameCutShort_data();
    void aRecordCutShortOffersOnlyAGameCutShort();
    void troubleIsSaidOnceTheDrawStops();
    void aJournalTamperedWithFromOutsideIsSaid_data();
    void aJournalTamperedWithFromOutsideIsSaid();
    void theLastMomentIsTheLastWrittenWhateverTheClock();
    void theCommandLinePrintsTheRecord();
    void theDaysMoneyIsPrinted();
    void aDrumGameIsKeptWithItsCorrections();
    void aRecordOfAnEarlierFormatIsBroughtUpToDate_data();
    void aRecordOfAnEarlierFormatIsBroughtUpToDate();
    void aRecordOfANewerFormatIsLeftAsItIs();

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString file_;
};

void RecordTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    file_ = folder_->filePath(QStringLiteral("Bolicanto/partidas.db"));
}

void RecordTest::eachMomentIsOnDiskBeforeItIsShownOrCalled()
{
    // The program's own set-up: the record made with the game, the sound after it. When the
    // number's cue is played, and when a window made later hears of the draw, the number is
    // already on disk for any other reader.
    FakeSeams fakes;
    fakes.random.appendNumbers({47, 3, 88});
    Forms forms(fakes.seams());
    forms.keepRecordIn(file_);
    Game& game = forms.game();
    QVERIFY(forms.record()->keeping());
    QList<int> onDiskWhenCalled;
    QList<int> onDiskWhenShown;
    const auto onDisk = [this] {
        const QList<RecordedGame> games = gamesIn(file_);
        RecordedGame last;
        QString error;
        if (games.isEmpty() || recordbook::readGame(file_, games.last().id, last, error) != recordbook::Found::Yes)
            return QList<int>();
        return last.order;
    };
    fakes.sound.onCommand = [&](const QString& command) {
        if (command.startsWith(QLatin1String("sonCantar(")) && command.endsWith(QLatin1String(" Play")))
            onDiskWhenCalled = onDisk();
    };
    QObject::connect(&game, &Game::happened, &game, [&](Game::Moment moment) {
        if (moment == Game::Moment::Drawn)
            onDiskWhenShown = onDisk();
    });
    game.load();
    game.Comenzar();
    for (const QList<int>& expected : {QList<int>{47}, QList<int>{47, 3}, QList<int>{47, 3, 88}}) {
        game.drawTick();
        QCOMPARE(onDiskWhenCalled, expected);
        QCOMPARE(onDiskWhenShown, expected);
    }
}

void RecordTest::aGameEndedOnPurposeIsNeverOffered_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("ending");
    QTest::newRow("bingo accepted") << "bingo" << int(RecordedGame::Ending::Bingo);
    QTest::newRow("all drawn") << "all" << int(RecordedGame::Ending::AllDrawn);
    QTest::newRow("bingo on the last number") << "all bingo" << int(RecordedGame::Ending::Bingo);
    QTest::newRow("program left") << "left" << int(RecordedGame::Ending::Left);
    QTest::newRow("another game started") << "new" << int(RecordedGame::Ending::NewGame);
}

void RecordTest::aGameEndedOnPurposeIsNeverOffered()
{
    QFETCH(QString, how);
    QFETCH(int, ending);
    {
        ClockSeededRandom random([] { return 1.0; }, 9);
        Game game(random);
        GameRecord record(game, file_);
        game.load();
        game.Comenzar();
        drawNumbers(game, how.startsWith(QLatin1String("all")) ? 90 : 20);
        if (how.endsWith(QLatin1String("bingo"))) {
            QVERIFY(game.claim());
            game.acceptLine();
            QVERIFY(game.claim());
            game.acceptBingo();
        } else if (how == QLatin1String("new")) {
            game.Comenzar();
            drawNumbers(game, 2);
        }
    }
    const QList<RecordedGame> games = gamesIn(file_);
    QVERIFY(!games.isEmpty());
    QCOMPARE(int(games.first().ending), ending);
    ClockSeededRandom random;
    Game game(random);
    GameRecord record(game, file_);
    // The second game of "new" was left with the program: nothing is offered either way.
    QVERIFY(!record.interrupted());
}

void RecordTest::aKilledGameComesBackAsTheHallSawIt()
{
    // A game killed at a random moment (drawing, calling, during a claim, between a draw and
    // its cue): the next start offers exactly what was shown, in order. The record is
    // written before the number is shown, so a kill between the two leaves one number more
    // on record than the hall saw, never one fewer.
    QRandomGenerator moments(20261231);
    int oneAhead = 0;
    int claims = 0;
    constexpr int kTrials = 30;
    for (int trial = 0; trial < kTrials; ++trial) {
        QFile::remove(file_);
        QFile::remove(file_ + QStringLiteral("-wal"));
        QFile::remove(file_ + QStringLiteral("-shm"));
        QProcess game;
        game.start(QStringLiteral(RECORDED_GAME), {file_, QStringLiteral("play")});
        QVERIFY(game.waitForStarted());
        QTest::qWait(40 + static_cast<int>(moments.bounded(400)));
        ::kill(static_cast<pid_t>(game.processId()), SIGKILL);
        QVERIFY(game.waitForFinished(5000));
        QList<int> shown;
        QList<int> called;
        for (const QByteArray& line : game.readAllStandardOutput().split('\n')) {
            if (line.startsWith("shown "))
                shown << line.mid(6).toInt();
            else if (line.startsWith("called "))
                called << line.mid(7).toInt();
            else if (line == "claim")
                ++claims;
        }
        // A bingo accepted ends a game: what follows is the next game's.
        ClockSeededRandom random;
        Game next(random);
        GameRecord record(next, file_);
        QVERIFY(record.keeping());
        const std::optional<RecordedGame> offered = record.interrupted();
        const QList<RecordedGame> games = gamesIn(file_);
        QVERIFY(!games.isEmpty());
        const int earlier = static_cast<int>(std::accumulate(
            games.begin(), games.end() - 1, 0, [](int n, const RecordedGame& g) { return n + g.numbers; }));
        const QList<int> thisGame = shown.mid(earlier);
        QVERIFY(called.size() <= shown.size());
        if (!offered) {
            // Killed before its first number was on record, or just after its end (a bingo
            // accepted, all drawn): then every number shown is on record.
            const bool ended = games.last().ending != RecordedGame::Ending::None;
            QVERIFY2(ended ? games.last().numbers == thisGame.size() : thisGame.isEmpty(),
                     qPrintable(QStringLiteral("trial %1: %2 shown, %3 on record, nothing offered")
                                    .arg(trial)
                                    .arg(thisGame.size())
                                    .arg(games.last().numbers)));
            continue;
        }
        const QList<int> kept = offered->order;
        QVERIFY2(kept == thisGame || (kept.size() == thisGame.size() + 1 && kept.mid(0, thisGame.size()) == thisGame),
                 qPrintable(QStringLiteral("trial %1: shown %2 numbers, %3 on record")
                                .arg(trial)
                                .arg(thisGame.size())
                                .arg(kept.size())));
        oneAhead += kept.size() > thisGame.size() ? 1 : 0;
    }
    qInfo("%d trials, %d with a number on record not yet shown, %d claims made", kTrials, oneAhead, claims);
}

void RecordTest::theQuestionBringsTheGameBackOrClosesIt_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Sí") << true;
    QTest::newRow("No") << false;
}

void RecordTest::theQuestionBringsTheGameBackOrClosesIt()
{
    QFETCH(bool, yes);
    // Killed once it has a dozen numbers out.
    QVERIFY(killAGameWith(file_, 12));

    FakeSeams fakes;
    Forms forms(fakes.seams());
    forms.keepRecordIn(file_);
    Game& game = forms.game();
    game.load();
    const std::optional<RecordedGame> saved = forms.record()->interrupted();
    QVERIFY(saved);
    QVERIFY(saved->lineAccepted);
    QCOMPARE(saved->pace, Game::kNormalPace + 2 * Game::kPaceStep);
    // Its sale and the line's winner (no card checked), on record with it.
    QVERIFY(saved->sale);
    QCOMPARE(saved->sale->cardsSold(), 60);
    QCOMPARE(saved->winners.size(), 1);
    QCOMPARE(saved->winners.first().amount, qint64(900));
    fakes.questions.answers = {yes};
    forms.commands().offerInterruptedGame(*forms.record());
    QCOMPARE(fakes.questions.asked.size(), 1);
    QCOMPARE(fakes.questions.asked.first().title, QStringLiteral("Partida interrumpida"));
    QVERIFY2(
        fakes.questions.asked.first().text.contains(QStringLiteral("con %1 números cantados").arg(saved->numbers)) ||
            saved->numbers == 1,
        qPrintable(fakes.questions.asked.first().text));
    QCOMPARE(fakes.questions.beeps, 1);
    if (yes) {
        QCOMPARE(game.drawOrder(), saved->order);
        QCOMPARE(game.CantLinea(), !saved->lineAccepted);
        QCOMPARE(int(game.velocidad()), saved->pace);
        QCOMPARE(game.pausa(), qint16(1));
        QVERIFY(!game.drawRunning());
        QVERIFY(!game.FinalPartida());
        QCOMPARE(game.lastMoment(), Game::Moment::Restored);
        // Back with its sale: the bingo's amount in play, the line already paid.
        QVERIFY(forms.prizeDesk().sale());
        QCOMPARE(forms.prizeDesk().sale()->bingoAmount(), qint64(5400));
        QCOMPARE(forms.prizeDesk().winners().size(), 1);
        // Resumed with Pause, the draw goes on, on record in the same game.
        game.pauseOrResume();
        QVERIFY(game.drawRunning());
        int next = 1;
        while (saved->order.contains(next))
            ++next;
        fakes.random.appendNumbers({next});
        game.drawTick();
        QCOMPARE(game.actual(), qint16(next));
        RecordedGame after;
        QString error;
        QCOMPARE(recordbook::readGame(file_, saved->id, after, error), recordbook::Found::Yes);
        QCOMPARE(after.order, game.drawOrder());
    } else {
        QVERIFY(game.FinalPartida());
        QVERIFY(game.drawOrder().isEmpty());
        QCOMPARE(int(gamesIn(file_).last().ending), int(RecordedGame::Ending::Interrupted));
    }
    // Asked once: never again, in this run or the next.
    forms.commands().offerInterruptedGame(*forms.record());
    QCOMPARE(fakes.questions.asked.size(), 1);
}

void RecordTest::aQuestionClosedWithoutAnAnswerLeavesTheGameOnOffer()
{
    // A game killed with some numbers out.
    QVERIFY(killAGameWith(file_, 8));
    std::optional<RecordedGame> first;
    {
        // The question closed by the window manager or Escape: the program goes on as with No,
        // and a game played meanwhile and left does not take its place.
        FakeSeams fakes;
        Forms forms(fakes.seams());
        forms.keepRecordIn(file_);
        Game& game = forms.game();
        game.load();
        first = forms.record()->interrupted();
        QVERIFY(first);
        fakes.questions.unanswered = 1;
        forms.commands().offerInterruptedGame(*forms.record());
        QCOMPARE(fakes.questions.asked.size(), 1);
        QVERIFY(game.FinalPartida());
        QVERIFY(game.drawOrder().isEmpty());
        forms.commands().offerInterruptedGame(*forms.record());
        QCOMPARE(fakes.questions.asked.size(), 1); // not again in this run
        QList<int> numbers(20);
        std::iota(numbers.begin(), numbers.end(), 1);
        fakes.random.appendNumbers(numbers);
        game.Comenzar();
        drawNumbers(game, 20);
        QVERIFY(game.claim());
        game.acceptLine();
    }
    // The next start offers it again, as it was when it was cut short.
    FakeSeams fakes;
    Forms forms(fakes.seams());
    forms.keepRecordIn(file_);
    forms.game().load();
    const std::optional<RecordedGame> again = forms.record()->interrupted();
    QVERIFY(again);
    QCOMPARE(again->id, first->id);
    QCOMPARE(again->order, first->order);
    QCOMPARE(again->lastEvent, first->lastEvent);
    QCOMPARE(gamesIn(file_).last().ending, RecordedGame::Ending::Left);
    // Answered No now, it is closed for good.
    fakes.questions.answers = {false};
    forms.commands().offerInterruptedGame(*forms.record());
    QCOMPARE(gamesIn(file_).at(gamesIn(file_).size() - 2).ending, RecordedGame::Ending::Interrupted);
}

void RecordTest::troubleWithTheRecordNeverStopsTheGame_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<bool>("told");
    QTest::addColumn<bool>("keeping");
    QTest::addColumn<bool>("movedAside");
    for (const int at : {50, 100, 4096, 6000})
        QTest::newRow(qPrintable(QStringLiteral("cut at byte %1").arg(at)))
            << QStringLiteral("cut %1").arg(at) << true << true << true;
    QTest::newRow("garbage") << "garbage" << true << true << true;
    QTest::newRow("someone else's database") << "foreign" << true << true << true;
    QTest::newRow("an empty file") << "empty" << false << true << false;
    QTest::newRow("held by another Bolicanto") << "held" << true << false << false;
    QTest::newRow("folder cannot be made") << "no folder" << true << false << false;
}

void RecordTest::troubleWithTheRecordNeverStopsTheGame()
{
    QFETCH(QString, trouble);
    QFETCH(bool, told);
    QFETCH(bool, keeping);
    QFETCH(bool, movedAside);
    QString file = file_;
    const QString folder = QFileInfo(file).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    QByteArray before;
    QProcess holder;
    if (trouble.startsWith(QLatin1String("cut "))) {
        before = sampleRecord(folder_->path());
        const int at = trouble.mid(4).toInt();
        QVERIFY(at < before.size());
        before.truncate(at);
    } else if (trouble == QLatin1String("garbage")) {
        QRandomGenerator noise(7);
        for (int i = 0; i < 10000; ++i)
            before.append(static_cast<char>(noise.bounded(256)));
    } else if (trouble == QLatin1String("foreign")) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE recetas (nombre TEXT)"));
            QSqlQuery(db).exec(QStringLiteral("INSERT INTO recetas VALUES ('tortilla')"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        before = contents(file);
    } else if (trouble == QLatin1String("held")) {
        QVERIFY(holdRecord(holder, file));
        before = contents(file);
    } else if (trouble == QLatin1String("no folder")) {
        // Where the folder should be there is a file: not even root can make it.
        QVERIFY(writeFile(folder_->filePath(QStringLiteral("blocked")), "x"));
        file = folder_->filePath(QStringLiteral("blocked/Bolicanto/partidas.db"));
    }
    if (trouble != QLatin1String("held") && trouble != QLatin1String("no folder"))
        QVERIFY(writeFile(file, before));

    ClockSeededRandom random([] { return 2.0; }, 11);
    Game game(random);
    QElapsedTimer took;
    took.start();
    GameRecord record(game, file);
    QSignalSpy later(&record, &GameRecord::trouble);
    game.load();
    game.Comenzar();
    drawNumbers(game, 90);
    QCOMPARE(game.cantados(), qint16(90));
    QVERIFY2(took.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(took.elapsed())));
    QCOMPARE(!record.problem().isEmpty(), told);
    QCOMPARE(later.count(), 0); // all of it said once, at the start
    QCOMPARE(record.keeping(), keeping);
    if (movedAside) {
        const QStringList aside = asideIn(folder);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contents(QDir(folder).filePath(aside.first())), before);
        QVERIFY(record.problem().contains(aside.first()));
    }
    if (keeping)
        QCOMPARE(gamesIn(file).last().numbers, 90);
    if (trouble == QLatin1String("held")) {
        // The other program's record is left as it was.
        QCOMPARE(contents(file), before);
        holder.kill();
        holder.waitForFinished();
    }
}

void RecordTest::aLockNobodyKeepsIsTakenOver_data()
{
    // What a lock file may hold when the program that made it is gone, and one whose owner
    // runs.
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("kept");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    QTest::newRow("empty") << QByteArray() << false << true;
    QTest::newRow("garbage") << QByteArray("\x01\xff\x7f zz\n\n", 8) << false << true;
    QTest::newRow("from another machine")
        << QByteArray("4242\nbolicanto\notra-maquina\n0123456789abcdef\n") << false << true;
    // A container's program is process 1 at every start: a lock of its own process id.
    QTest::newRow("naming this very process")
        << QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
               QCoreApplication::applicationName().toUtf8() + "\n" + host + "\n" + machine + "\n"
        << false << true;
    QTest::newRow("of a process long gone")
        << QByteArray("999999999\nbolicanto\n" + host + "\n" + machine + "\n") << false << true;
    QTest::newRow("of a running Bolicanto") << QByteArray() << true << false;
}

void RecordTest::aLockNobodyKeepsIsTakenOver()
{
    QFETCH(QByteArray, lock);
    QFETCH(bool, live);
    QFETCH(bool, kept);
    QVERIFY(QDir().mkpath(QFileInfo(file_).absolutePath()));
    QProcess holder;
    if (live) {
        QVERIFY(holdRecord(holder, file_));
    } else {
        QVERIFY(writeFile(file_ + QStringLiteral(".lock"), lock));
    }
    const auto stop = qScopeGuard([&holder] {
        holder.kill();
        holder.waitForFinished();
    });
    ClockSeededRandom random([] { return 8.0; }, 31);
    Game game(random);
    GameRecord record(game, file_);
    QCOMPARE(record.keeping(), kept);
    if (kept) {
        QVERIFY2(record.problem().isEmpty(), qPrintable(record.problem()));
        game.load();
        game.Comenzar();
        drawNumbers(game, 3);
        QCOMPARE(gamesIn(file_).last().numbers, 3);
    } else {
        // Said plainly, with the record it is about.
        QVERIFY2(record.problem().contains(QStringLiteral("otro Bolicanto en marcha")), qPrintable(record.problem()));
        QVERIFY2(record.problem().contains(QDir::toNativeSeparators(file_)), qPrintable(record.problem()));
    }
}

void RecordTest::aFullDiskIsToldOnceAndTheGameGoesOn()
{
    // A small filesystem of its own, where the test may mount one: a first game recorded,
    // then the disk filled but for a little room.
    const QString small = folder_->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(small));
    if (::mount("tmpfs", small.toLocal8Bit().constData(), "tmpfs", 0, "size=4m") != 0)
        QSKIP("no small filesystem can be mounted here (needs root and a kernel that lets it)");
    const auto unmount = qScopeGuard([&small] { ::umount(small.toLocal8Bit().constData()); });
    const QString file = small + QStringLiteral("/partidas.db");
    ClockSeededRandom random([] { return 3.0; }, 13);
    Game game(random);
    GameRecord record(game, file);
    QVERIFY(record.keeping());
    QSignalSpy trouble(&record, &GameRecord::trouble);
    game.load();
    game.Comenzar();
    drawNumbers(game, 90);
    const QList<int> first = game.drawOrder();
    {
        struct statvfs fs {
        };
        QVERIFY(::statvfs(small.toLocal8Bit().constData(), &fs) == 0);
        const qint64 room = qint64(fs.f_bavail) * qint64(fs.f_frsize) - 32 * 1024;
        QFile filler(small + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        QVERIFY(room <= 0 || filler.write(QByteArray(room, 'x')) == room);
    }
    int games = 0;
    while (record.keeping() && games < 20) {
        game.Comenzar();
        drawNumbers(game, 90);
        ++games;
    }
    QVERIFY2(!record.keeping(), "the disk never filled");
    // More games go on without the record, and nothing more is said.
    game.Comenzar();
    drawNumbers(game, 90);
    QCOMPARE(game.cantados(), qint16(90));
    QCOMPARE(trouble.count(), 1);
    QVERIFY(trouble.first().first().toString().contains(QStringLiteral("No se está guardando")));
    // What was on record before is still there to read.
    const QList<RecordedGame> kept = gamesIn(file);
    QVERIFY(!kept.isEmpty());
    RecordedGame read;
    QString error;
    QCOMPARE(recordbook::readGame(file, kept.first().id, read, error), recordbook::Found::Yes);
    QCOMPARE(read.order, first);
    QCOMPARE(read.ending, RecordedGame::Ending::AllDrawn);
}

void RecordTest::aRecordThatCanOnlyBeReadIsToldOnce()
{
    // The record file alone made read-only (bound over itself read-only: root may write any
    // file its mode forbids), its folder as ever.
    QVERIFY(QDir().mkpath(QFileInfo(file_).absolutePath()));
    QVERIFY(writeFile(file_, sampleRecord(folder_->path())));
    const QByteArray path = file_.toLocal8Bit();
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        QSKIP("no file can be bound here (needs root and a kernel that lets it)");
    const auto unmount = qScopeGuard([&path] { ::umount(path.constData()); });
    QVERIFY(::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0);
    const QByteArray before = contents(file_);
    ClockSeededRandom random([] { return 3.0; }, 19);
    Game game(random);
    GameRecord record(game, file_);
    const bool toldAtStart = !record.problem().isEmpty();
    QSignalSpy later(&record, &GameRecord::trouble);
    game.load();
    game.Comenzar();
    drawNumbers(game, 30);
    game.Comenzar();
    drawNumbers(game, 90);
    QCOMPARE(game.cantados(), qint16(90));
    QVERIFY(!record.keeping());
    QVERIFY2(record.problem().contains(QStringLiteral("que solo se puede leer")), qPrintable(record.problem()));
    QCOMPARE(later.count() + (toldAtStart ? 1 : 0), 1);
    QCOMPARE(contents(file_), before);
    QVERIFY(asideIn(QFileInfo(file_).absolutePath()).isEmpty());
}

void RecordTest::aRecordCutShortOffersOnlyAGameCutShort_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("offered");
    QTest::newRow("left on purpose") << "leave" << false;
    QTest::newRow("won by a bingo") << "bingo" << false;
    QTest::newRow("killed") << "kill" << true;
}

void RecordTest::aRecordCutShortOffersOnlyAGameCutShort()
{
    QFETCH(QString, end);
    QFETCH(bool, offered);
    const QString small = folder_->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(small));
    if (::mount("tmpfs", small.toLocal8Bit().constData(), "tmpfs", 0, "size=2m") != 0)
        QSKIP("no small filesystem can be mounted here (needs root and a kernel that lets it)");
    const auto unmount = qScopeGuard([&small] { ::umount(small.toLocal8Bit().constData()); });
    const QString file = small + QStringLiteral("/partidas.db");
    const QString filler = small + QStringLiteral("/relleno");
    // A program of its own, so that a kill is a kill: a game on record, the disk filled, the
    // game played on until the record fails, then ended as the row says.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ClockSeededRandom random([] { return 9.0; }, 37);
        Game game(random);
        auto* record = new GameRecord(game, file);
        game.load();
        game.Comenzar();
        drawNumbers(game, 10);
        {
            QFile fill(filler);
            if (!fill.open(QIODevice::WriteOnly))
                ::_exit(10);
            const QByteArray block(4096, 'x');
            while (fill.write(block) == block.size() && fill.flush()) {
            }
        }
        while (record->keeping() && game.cantados() < 60)
            game.drawTick();
        if (record->keeping())
            ::_exit(11); // the disk never refused
        if (!record->problem().contains(QStringLiteral("lleno")))
            ::_exit(12);
        drawNumbers(game, 5); // the hall plays on
        if (end == QLatin1String("bingo")) {
            if (!game.claim())
                ::_exit(13);
            game.acceptBingo();
        }
        if (end != QLatin1String("kill"))
            delete record;
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // With room again, the next start.
    QVERIFY(QFile::remove(filler));
    ClockSeededRandom random([] { return 10.0; }, 41);
    Game game(random);
    GameRecord record(game, file);
    QVERIFY2(record.keeping(), qPrintable(record.problem()));
    const std::optional<RecordedGame> saved = record.interrupted();
    QCOMPARE(bool(saved), offered);
    RecordedGame read;
    QString error;
    QCOMPARE(recordbook::readGame(file, gamesIn(file).last().id, read, error), recordbook::Found::Yes);
    QVERIFY(read.recordCut);
    QVERIFY(read.numbers >= 10);
    if (offered) {
        QCOMPARE(saved->id, read.id);
        QVERIFY(saved->recordCut);
        QCOMPARE(read.ending, RecordedGame::Ending::None);
    } else {
        QCOMPARE(read.ending, end == QLatin1String("bingo") ? RecordedGame::Ending::Bingo : RecordedGame::Ending::Left);
    }
}

void RecordTest::troubleIsSaidOnceTheDrawStops()
{
    FakeSeams fakes;
    Forms forms(fakes.seams());
    forms.keepRecordIn(file_);
    forms.start();
    QTest::keyClick(forms.frmPresentacion(), Qt::Key_A);
    QTest::qWait(20); // the record settled once the caller window is up
    fakes.random.appendNumbers({4, 8, 15});
    forms.commands().startGame();
    forms.game().drawTick();
    QVERIFY(forms.game().drawRunning());
    // Trouble while the draw runs: nothing over the numbers.
    Q_EMIT forms.record()->trouble(QStringLiteral("no se puede escribir en el disco, que está lleno (/)"));
    QTest::qWait(50);
    forms.game().drawTick();
    QTest::qWait(50);
    QVERIFY(fakes.questions.warnings.isEmpty());
    // Paused, it is said, once.
    forms.commands().pauseOrResume();
    QTRY_COMPARE(fakes.questions.warnings.size(), 1);
    QVERIFY(fakes.questions.warnings.first().text.startsWith(QStringLiteral("No se puede escribir en el disco")));
    forms.commands().pauseOrResume();
    forms.commands().pauseOrResume();
    QTest::qWait(50);
    QCOMPARE(fakes.questions.warnings.size(), 1);
}

void RecordTest::aJournalTamperedWithFromOutsideIsSaid_data()
{
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<QString>("said");
    QTest::newRow("removed") << false << QStringLiteral("sin perder nada");
    QTest::newRow("emptied") << true << QStringLiteral("se ha vaciado");
}

void RecordTest::aJournalTamperedWithFromOutsideIsSaid()
{
    QFETCH(bool, emptied);
    QFETCH(QString, said);
    ClockSeededRandom random([] { return 5.0; }, 17);
    QList<int> earlier;
    {
        Game game(random);
        GameRecord record(game, file_);
        game.load();
        game.Comenzar();
        drawNumbers(game, 10);
        earlier = game.drawOrder();
    }
    Game game(random);
    GameRecord record(game, file_);
    QSignalSpy trouble(&record, &GameRecord::trouble);
    game.load();
    game.Comenzar();
    drawNumbers(game, 5);
    const QString journal = file_ + QStringLiteral("-wal");
    QVERIFY(QFileInfo(journal).size() > 0);
    if (emptied)
        QVERIFY(QFile::resize(journal, 0));
    else
        QVERIFY(QFile::remove(journal));
    drawNumbers(game, 25);
    QCOMPARE(game.cantados(), qint16(30));
    QCOMPARE(trouble.count(), 1);
    QVERIFY2(trouble.first().first().toString().contains(said), qPrintable(trouble.first().first().toString()));
    QCOMPARE(record.keeping(), !emptied);
    const QList<int> order = game.drawOrder();
    game.Comenzar();
    drawNumbers(game, 3);
    // Read again as the next start would: the earlier game as it was, never blank pages
    // over it, and the game in play whole when the journal could be made again.
    const QList<RecordedGame> kept = gamesIn(file_);
    QVERIFY(asideIn(QFileInfo(file_).absolutePath()).isEmpty());
    QVERIFY(!kept.isEmpty());
    RecordedGame read;
    QString error;
    QCOMPARE(recordbook::readGame(file_, kept.first().id, read, error), recordbook::Found::Yes);
    QCOMPARE(read.order, earlier);
    if (!emptied) {
        QCOMPARE(kept.size(), 3);
        QCOMPARE(recordbook::readGame(file_, kept.at(1).id, read, error), recordbook::Found::Yes);
        QCOMPARE(read.order, order);
        QCOMPARE(kept.last().numbers, 3);
    }
}

void RecordTest::theLastMomentIsTheLastWrittenWhateverTheClock()
{
    // The clock put back an hour between two numbers: the game was last played at the second.
    QVERIFY(QDir().mkpath(QFileInfo(file_).absolutePath()));
    const qint64 t = 1798747200000;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("clock"));
        db.setDatabaseName(file_);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& statement :
             {QStringLiteral("CREATE TABLE partidas (id INTEGER PRIMARY KEY, comienzo INTEGER NOT NULL, fin INTEGER, "
                             "final TEXT)"),
              QStringLiteral("CREATE TABLE sucesos (id INTEGER PRIMARY KEY, partida INTEGER NOT NULL, hora INTEGER NOT "
                             "NULL, suceso TEXT NOT NULL, valor INTEGER NOT NULL DEFAULT 0, cantados INTEGER NOT NULL "
                             "DEFAULT 0)"),
              QStringLiteral("INSERT INTO partidas VALUES (1, %1, NULL, NULL)").arg(t),
              QStringLiteral("INSERT INTO sucesos VALUES (1, 1, %1, 'numero', 47, 1)").arg(t + 3600000),
              QStringLiteral("INSERT INTO sucesos VALUES (2, 1, %1, 'numero', 5, 2)").arg(t + 7000)})
            QVERIFY2(q.exec(statement), qPrintable(statement));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("clock"));
    QCOMPARE(gamesIn(file_).first().lastEvent.toMSecsSinceEpoch(), t + 7000);
}

void RecordTest::theCommandLinePrintsTheRecord()
{
    // A small record with known times (UTC, as the program is run with TZ=UTC).
    QVERIFY(QDir().mkpath(QFileInfo(file_).absolutePath()));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file_);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // 2026-12-31 20:00:00 UTC
        const qint64 t = 1798747200000;
        const QStringList statements{
            "CREATE TABLE partidas (id INTEGER PRIMARY KEY, comienzo INTEGER NOT NULL, fin INTEGER, final TEXT)",
            "CREATE TABLE sucesos (id INTEGER PRIMARY KEY, partida INTEGER NOT NULL, hora INTEGER NOT NULL, "
            "suceso TEXT NOT NULL, valor INTEGER NOT NULL DEFAULT 0, cantados INTEGER NOT NULL DEFAULT 0)",
            "PRAGMA user_version=1",
            QStringLiteral("INSERT INTO partidas VALUES (1, %1, %2, 'bingo')").arg(t).arg(t + 60000),
            QStringLiteral("INSERT INTO sucesos VALUES (1, 1, %1, 'numero', 47, 1)").arg(t + 7000),
            QStringLiteral("INSERT INTO sucesos VALUES (2, 1, %1, 'ritmo', 800, 0)").arg(t + 8000),
            QStringLiteral("INSERT INTO sucesos VALUES (3, 1, %1, 'numero', 5, 2)").arg(t + 11000),
            QStringLiteral("INSERT INTO sucesos VALUES (4, 1, %1, 'linea', 0, 2)").arg(t + 12000),
            QStringLiteral("INSERT INTO sucesos VALUES (5, 1, %1, 'linea_no_correcta', 0, 2)").arg(t + 20000),
            QStringLiteral("INSERT INTO sucesos VALUES (6, 1, %1, 'bingo', 0, 2)").arg(t + 30000),
            QStringLiteral("INSERT INTO sucesos VALUES (7, 1, %1, 'bingo_correcto', 0, 2)").arg(t + 60000),
            QStringLiteral("INSERT INTO partidas VALUES (2, %1, NULL, NULL)").arg(t + 3600000 * 4),
            QStringLiteral("INSERT INTO sucesos VALUES (8, 2, %1, 'numero', 90, 1)").arg(t + 3600000 * 4 + 7000),
        };
        for (const QString& statement : statements)
            QVERIFY2(q.exec(statement), qPrintable(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    const QString dataHome = folder_->path();

    const Printed list = runProgram(dataHome, {QStringLiteral("--partidas")});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out, QStringLiteral("Partida  Comienzo             Números  Final\n"
                                      "      1  31/12/2026 20:00:00        2  bingo correcto\n"
                                      "      2  01/01/2027 00:00:00        1  sin terminar\n"));
    const Printed one = runProgram(dataHome, {QStringLiteral("--partida"), QStringLiteral("1")});
    QCOMPARE(one.status, 0);
    QCOMPARE(one.out, QStringLiteral("Partida 1\n"
                                     "Comienzo: 31/12/2026 20:00:00\n"
                                     "Final:    31/12/2026 20:01:00, bingo correcto\n"
                                     "Números cantados: 2\n"
                                     "\n"
                                     "20:00:07   1.º  47\n"
                                     "20:00:08  Ritmo 800: 3 segundos entre números\n"
                                     "20:00:11   2.º   5\n"
                                     "20:00:12  Cantan línea con 2 números cantados\n"
                                     "20:00:20  La línea no es correcta\n"
                                     "20:00:30  Cantan bingo con 2 números cantados\n"
                                     "20:01:00  Bingo correcto\n"));
    const Printed missing = runProgram(dataHome, {QStringLiteral("--partida=7")});
    QCOMPARE(missing.status, 2);
    QVERIFY(missing.out.isEmpty());
    QVERIFY2(missing.err.contains(QStringLiteral("no hay ninguna partida número 7")), qPrintable(missing.err));
    const Printed none = runProgram(folder_->filePath(QStringLiteral("nowhere")), {QStringLiteral("--partidas")});
    QCOMPARE(none.status, 0);
    QCOMPARE(none.out, QStringLiteral("Todavía no hay ninguna partida en el registro.\n"));

    // Cut in the middle of a write kept in a journal beside it (the record's state before
    // it first turns to its own journal): read as it was before that write.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cut"));
        db.setDatabaseName(file_);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA cache_size=5")));
        QVERIFY(db.transaction());
        for (int i = 0; i < 3000; ++i)
            QVERIFY(q.exec(QStringLiteral("INSERT INTO partidas (comienzo) VALUES (%1)").arg(i)));
        // The files as a cut leaves them: copied while the write is halfway.
        const QString cut = folder_->filePath(QStringLiteral("cut/Bolicanto/partidas.db"));
        QVERIFY(QDir().mkpath(QFileInfo(cut).absolutePath()));
        QVERIFY(QFile::copy(file_, cut));
        QVERIFY(QFile::copy(file_ + QStringLiteral("-journal"), cut + QStringLiteral("-journal")));
        db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cut"));
    const Printed afterCut = runProgram(folder_->filePath(QStringLiteral("cut")), {QStringLiteral("--partidas")});
    QVERIFY2(afterCut.err.isEmpty(), qPrintable(afterCut.err));
    QCOMPARE(afterCut.status, 0);
    QCOMPARE(afterCut.out, list.out);
}

void RecordTest::aDrumGameIsKeptWithItsCorrections()
{
    // Played by a program of its own and killed: the drum game comes back as a drum game,
    // without the ball taken back, and the record prints the entry and its correction.
    QProcess killed;
    killed.start(QStringLiteral(RECORDED_GAME), {file_, QStringLiteral("drum")});
    QVERIFY(killed.waitForStarted());
    QVERIFY(QTest::qWaitFor([&killed] { return killed.canReadLine(); }, 10000));
    QCOMPARE(killed.readLine().trimmed(), QByteArray("ready"));
    ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
    QVERIFY(killed.waitForFinished(5000));

    ClockSeededRandom random;
    Game game(random);
    GameRecord record(game, file_);
    game.load();
    const std::optional<RecordedGame> saved = record.interrupted();
    QVERIFY(saved);
    QVERIFY(saved->drum);
    QCOMPARE(saved->order, (QList<int>{47, 3, 8, 21, 60, 75}));
    // Counted without the ball taken back.
    QCOMPARE(saved->numbers, 6);
    QVERIFY(saved->lineAccepted);
    QVERIFY(record.resume(*saved));
    QVERIFY(game.drum());
    game.pauseOrResume();
    QVERIFY(!game.drawRunning());
    QCOMPARE(game.enterBall(12), Game::Entry::Drawn);
    const Printed one = runProgram(folder_->path(), {QStringLiteral("--partida"), QString::number(saved->id)});
    QCOMPARE(one.status, 0);
    for (const QString& said : {QStringLiteral("Partida con el bombo de la sala"),
                                QStringLiteral("Se retira el 12, entrado por error"), QStringLiteral("Línea correcta")})
        QVERIFY2(one.out.contains(said), qPrintable(one.out));
}

void RecordTest::theDaysMoneyIsPrinted()
{
    // Two games on 31/12/2026 (UTC): one with a sale of cards 1 to 60 at 1,50 €, a line shared
    // by cards 12 and 45 and a bingo on card 7 that won the jackpot; one for nothing.
    QVERIFY(QDir().mkpath(QFileInfo(file_).absolutePath()));
    {
        QString error;
        const std::unique_ptr<recordfile::Connection> record = recordfile::openToWrite(file_, error);
        QVERIFY2(record, qPrintable(error));
        QSqlDatabase db = record->db();
        QSqlQuery q(db);
        const qint64 t = 1798747200000; // 2026-12-31 20:00:00 UTC
        const QStringList statements{
            QStringLiteral("INSERT INTO partidas VALUES (1, %1, %2, 'bingo')").arg(t).arg(t + 600000),
            QStringLiteral("INSERT INTO sucesos (partida, hora, suceso, valor, cantados) VALUES (1, %1, 'numero', 47, "
                           "1)")
                .arg(t + 7000),
            QStringLiteral("INSERT INTO partidas VALUES (2, %1, %2, 'todos')").arg(t + 3600000).arg(t + 4200000),
            QStringLiteral("INSERT INTO partidas VALUES (3, %1, NULL, NULL)").arg(t + 86400000),
        };
        for (const QString& statement : statements)
            QVERIFY2(q.exec(statement), qPrintable(statement));
        QVERIFY(recordfile::writeSale(db, 1, hallSale()));
        QVERIFY(recordfile::writeWinners(db, 1, QStringLiteral("linea"),
                                         {{QString(), 12, 450, 9}, {QString(), 45, 450, 9}}));
        QVERIFY(recordfile::writeWinners(db, 1, QStringLiteral("bingo"), {{QString(), 7, 5400, 35}}));
        QVERIFY(recordfile::writeWinners(db, 1, QStringLiteral("prima"), {{QString(), 7, 50000, 35}}));
        QVERIFY(recordfile::writeJackpotAfter(db, 1, 20000));
    }
    const QString dataHome = folder_->path();
    const Printed day = runProgram(dataHome, {QStringLiteral("--resumen"), QStringLiteral("31/12/2026")});
    QCOMPARE(day.status, 0);
    QCOMPARE(
        day.out,
        QStringLiteral("Partidas del 31/12/2026\n\n"
                       "Partida  Comienzo  Números  Cartones     Recaudado        Pagado  Final\n"
                       "      1  20:00:00        1        60       90,00 €      563,00 €  bingo correcto\n"
                       "      2  21:00:00        0         -             -             -  cantados todos los números\n"
                       "\nTotal: 2 partidas, 60 cartones, recaudado 90,00 €, pagado en premios 563,00 €\n"
                       "Prima al final del día: 200,00 €\n"));
    const Printed csv =
        runProgram(dataHome, {QStringLiteral("--resumen"), QStringLiteral("2026-12-31"), QStringLiteral("--csv")});
    QCOMPARE(csv.status, 0);
    QCOMPARE(csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({QStringLiteral("partida,comienzo,numeros,final,serie,cartones,recaudado,pagado,prima_antes,"
                                         "prima_despues"),
                          QStringLiteral("1,2026-12-31T20:00:00,1,\"bingo correcto\",A,60,90.00,563.00,500.00,200.00"),
                          QStringLiteral("2,2026-12-31T21:00:00,0,\"cantados todos los números\",,,,,,")}));
    const Printed wrong = runProgram(dataHome, {QStringLiteral("--resumen"), QStringLiteral("31/02/2026")});
    QCOMPARE(wrong.status, 2);
    QVERIFY2(wrong.err.contains(QStringLiteral("una fecha como 2027-01-03")), qPrintable(wrong.err));
    const Printed one = runProgram(dataHome, {QStringLiteral("--partida"), QStringLiteral("1")});
    QCOMPARE(one.status, 0);
    QVERIFY2(
        one.out.contains(QStringLiteral("Venta: serie A, cartones del 1 al 60 (60) a 1,50 €: 90,00 €\n"
                                        "Premios: línea 9,00 € (10 %), bingo 54,00 € (60 %)\n"
                                        "Prima: 500,00 € si el bingo llega antes de la bola 40; después, 200,00 €\n"
                                        "Ganador: Línea, cartón 12, 4,50 €, con 9 números cantados\n"
                                        "Ganador: Línea, cartón 45, 4,50 €, con 9 números cantados\n"
                                        "Ganador: Bingo, cartón 7, 54,00 €, con 35 números cantados\n"
                                        "Ganador: Prima, cartón 7, 500,00 €, con 35 números cantados\n")),
        qPrintable(one.out));
}

void RecordTest::aRecordOfAnEarlierFormatIsBroughtUpToDate_data()
{
    // One record of every earlier format, each made by the program of its day.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("format");
    // A bingo with a line on the way and a bingo refused; then a game killed with seven
    // numbers out, after a pace step and a pause.
    QTest::newRow("format 1") << QStringLiteral(RECORD_FIXTURES "/format1.db") << 1;
}

void RecordTest::aRecordOfAnEarlierFormatIsBroughtUpToDate()
{
    QFETCH(QString, fixture);
    QFETCH(int, format);
    QVERIFY(QDir().mkpath(QFileInfo(file_).absolutePath()));
    QVERIFY(QFile::copy(fixture, file_));
    QFile(file_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(pragmaIn(file_, QStringLiteral("user_version")), format);
    const QList<RecordedGame> before = wholeGamesIn(file_);
    QCOMPARE(before.size(), 2);
    {
        ClockSeededRandom random([] { return 4.0; }, 17);
        Game game(random);
        GameRecord record(game, file_);
        QVERIFY2(record.keeping(), qPrintable(record.problem()));
        QVERIFY2(record.problem().isEmpty(), qPrintable(record.problem()));
        QVERIFY(asideIn(QFileInfo(file_).absolutePath()).isEmpty());
        // Everything it held, held still, read by the new format's reader.
        const QList<RecordedGame> after = wholeGamesIn(file_);
        QCOMPARE(after.size(), before.size());
        for (qsizetype g = 0; g < before.size(); ++g)
            QCOMPARE(summary(after.at(g)), summary(before.at(g)));
        QCOMPARE(after.first().ending, RecordedGame::Ending::Bingo);
        QVERIFY(after.first().lineAccepted);
        // The killed game offered and brought back as it was, then played on.
        game.load();
        const std::optional<RecordedGame> saved = record.interrupted();
        QVERIFY(saved);
        QCOMPARE(saved->id, before.last().id);
        QCOMPARE(saved->order, (QList<int>{3, 9, 20, 49, 60, 47, 77}));
        QVERIFY(record.resume(*saved));
        QCOMPARE(game.drawOrder(), saved->order);
        QCOMPARE(game.velocidad(), qint16(saved->pace));
        game.pauseOrResume();
        drawNumbers(game, 1);
    }
    QCOMPARE(pragmaIn(file_, QStringLiteral("user_version")), recordfile::kFormat);
    QCOMPARE(pragmaIn(file_, QStringLiteral("application_id")), recordfile::kApplicationId);
    const QList<RecordedGame> played = wholeGamesIn(file_);
    QCOMPARE(played.last().numbers, 8);
    QCOMPARE(played.last().ending, RecordedGame::Ending::Left);
    // Opened again, it is this program's own: nothing more to do, nothing lost.
    ClockSeededRandom random([] { return 5.0; }, 19);
    Game game(random);
    GameRecord record(game, file_);
    QVERIFY(record.keeping());
    QCOMPARE(wholeGamesIn(file_).size(), 2);
}

void RecordTest::aRecordOfANewerFormatIsLeftAsItIs()
{
    // A record as a newer Bolicanto would leave it: one format on, in one file.
    QVERIFY(QDir().mkpath(QFileInfo(file_).absolutePath()));
    {
        ClockSeededRandom random([] { return 6.0; }, 23);
        Game game(random);
        GameRecord record(game, file_);
        game.load();
        game.Comenzar();
        drawNumbers(game, 12);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(file_);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE premios (nombre TEXT)")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version=%1").arg(recordfile::kFormat + 1)));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    const QByteArray before = contents(file_);
    const QList<RecordedGame> games = gamesIn(file_);
    QCOMPARE(games.size(), 1);

    ClockSeededRandom random([] { return 7.0; }, 29);
    Game game(random);
    {
        GameRecord record(game, file_);
        QSignalSpy later(&record, &GameRecord::trouble);
        QVERIFY(!record.keeping());
        QVERIFY2(record.problem().contains(QStringLiteral("versión más nueva")), qPrintable(record.problem()));
        QVERIFY2(record.problem().contains(QDir::toNativeSeparators(file_)), qPrintable(record.problem()));
        // The game goes on without it.
        game.load();
        game.Comenzar();
        drawNumbers(game, 90);
        QCOMPARE(game.cantados(), qint16(90));
        QCOMPARE(later.count(), 0);
    }
    QCOMPARE(contents(file_), before);
    QVERIFY(asideIn(QFileInfo(file_).absolutePath()).isEmpty());
    QCOMPARE(gamesIn(file_).size(), 1);
}

BOLICANTO_TEST_MAIN(RecordTest)
#include "test_record.moc"

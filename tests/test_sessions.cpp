#include "sound/serversound.h"
#include "support/fixtures.h"
#include "support/sessions.h"
#include "support/testmain.h"
#include "support/windowtest.h"

#include <QTemporaryDir>
#include <QtTest>

// Thousands of random operator sessions against the real windows, each step checked
// against the rules of the game (the game's own rules get many more sessions of their own,
// without windows). BOLICANTO_SESSIONS sets how many (2 000 by default),
// BOLICANTO_SESSION_SEED where the seeds start, to replay a failure.

namespace {

constexpr int kMaxActions = 300;

std::uint64_t envNumber(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

QString report(std::uint64_t seed, const sessions::Outcome& outcome, const sessions::Setup& setup = {})
{
    const QList<sessions::Action> shortest = sessions::shrink(outcome.actions, setup);
    const sessions::Outcome again = sessions::play(shortest, setup);
    QStringList lines;
    lines << QStringLiteral("session seed %1 failed after %2 actions: %3")
                 .arg(seed)
                 .arg(outcome.applied)
                 .arg(outcome.failure);
    lines << QStringLiteral("shortest failing list (%1 actions), failing with: %2")
                 .arg(shortest.size())
                 .arg(again.failure);
    for (int i = 0; i < shortest.size(); ++i)
        lines << QStringLiteral("  %1. %2").arg(i + 1).arg(sessions::describe(shortest.at(i)));
    return lines.join(QLatin1Char('\n'));
}

const QDir kClips(QStringLiteral(BOLICANTO_PROGRAM_DIR));

} // namespace

class SessionsTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void randomSessionsKeepTheRules();
    void brokenClipsChangeNothing();
};

void SessionsTest::randomSessionsKeepTheRules()
{
    const int count = static_cast<int>(envNumber("BOLICANTO_SESSIONS", 2000));
    const std::uint64_t base = envNumber("BOLICANTO_SESSION_SEED", 20261213);
    qint64 actions = 0;
    int games = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t seed = sessions::seedOf(base, i);
        const sessions::Outcome outcome = sessions::explore(seed, kMaxActions);
        if (!outcome.ok)
            QFAIL(qPrintable(report(seed, outcome)));
        actions += outcome.applied;
        for (const sessions::Action& a : outcome.actions)
            games += a.kind == sessions::Kind::Verdict && a.param == 2;
    }
    qInfo("%d sessions, %lld actions, %d games won by a bingo", count, actions, games);
}

void SessionsTest::brokenClipsChangeNothing()
{
    // Every fifth clip absent, empty, cut short, not a WAV at all, or intact: the sessions
    // replayed on the real output, which plays what it can between actions, show
    // exactly what they show on fake players.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QCOMPARE(copyClipsDamaged(kClips, QDir(folder.path()), QStringLiteral("mixed")), 99);
    ServerSoundOutput real{QDir(folder.path())};
    sessions::Setup withRealPlayers;
    withRealPlayers.sound = [&real]() -> SoundOutput& { return real; };

    for (int i = 0; i < 150; ++i) {
        const std::uint64_t seed = sessions::seedOf(77, i);
        const sessions::Outcome clean = sessions::explore(seed, kMaxActions, {}, true);
        if (!clean.ok)
            QFAIL(qPrintable(report(seed, clean))); // (a report shrinks: only build it on failure)
        const sessions::Outcome faulty = sessions::play(clean.actions, withRealPlayers, true);
        if (!faulty.ok)
            QFAIL(qPrintable(report(seed, faulty, withRealPlayers)));
        QCOMPARE(faulty.trace, clean.trace);
    }
    // The intact clips were heard, unless the run has no sound server on purpose.
    if (qEnvironmentVariableIntValue("BOLICANTO_NO_SOUND_SERVER") == 0)
        QVERIFY2(real.cuesStarted() > 0, "the sessions never reached the sound server");
    qInfo("%d cues started on the server", real.cuesStarted());
}

BOLICANTO_TEST_MAIN(SessionsTest)
#include "test_sessions.moc"

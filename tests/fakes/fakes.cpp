/*
 * Stands in for sound, chance, questions and printing in tests, and builds the rigs that put
 * windows on top of these fakes. The fakes write down what they are asked and answer from what the
 * test set beforehand. Running out of scripted numbers or answers ends the test program instead of
 * inventing one. The rigs depend on the order of their members, since the windows are built over
 * seams that must already exist.
 */
#include "fakes/fakes.h"

#include "seams/qtprinting.h"
#include "support/keys.h"

#include <QPainter>
#include <QtTest>

namespace {

// Keeps no record of its own: it writes to the log of the output that made it, so that output must
// outlive it.
class FakePlayer : public MediaPlayer
{
  public:
    FakePlayer(FakeSoundOutput& output, QString name) : output_(output), name_(std::move(name)) {}
    void setFileName(const QString& fileName) override
    {
        // Goes straight to the log, so onCommand does not run for a file name.
        output_.log.append(name_ + QStringLiteral(" FileName ") + fileName);
    }
    // Each command logged by the name the classic control gives it.
    void open() override { log(QStringLiteral("Open")); }
    void play() override { log(QStringLiteral("Play")); }
    void rewind() override { log(QStringLiteral("Prev")); }
    void stop() override { log(QStringLiteral("Stop")); }

  private:
    void log(const QString& command)
    {
        // Logged first, so that onCommand already finds the command in the log.
        output_.log.append(name_ + QLatin1Char(' ') + command);
        if (output_.onCommand)
            output_.onCommand(output_.log.last());
    }

    FakeSoundOutput& output_;
    QString name_;
};

} // namespace

std::unique_ptr<MediaPlayer> FakeSoundOutput::createPlayer(const QString& name)
{
    created.append(name);
    return std::make_unique<FakePlayer>(*this, name);
}

void FakeSoundOutput::stopAll()
{
    ++stopAllCalls;
}

QStringList FakeSoundOutput::playCommands(const QString& player, const QString& file)
{
    // Prev comes after Play; tests that compare logs rely on this exact order.
    return {player + QStringLiteral(" FileName ") + file, player + QStringLiteral(" Open"),
            player + QStringLiteral(" Play"), player + QStringLiteral(" Prev")};
}

double ScriptedRandom::next()
{
    if (used_ >= script_.size())
        qFatal("ScriptedRandom: the test ran past its script of %d values", static_cast<int>(script_.size()));
    return script_.at(used_++);
}

void ScriptedRandom::appendNumbers(const QList<int>& numbers)
{
    // valueFor aims at the middle of the number's slice of ninety: 7 gives 6.5 / 90, about 0.072,
    // well away from rounding at the edges.
    for (const int n : numbers)
        append(valueFor(n));
}

Answer FakeQuestions::ask(QWidget*, const QString& title, const QString& text)
{
    // Recorded before whileAsking runs, and the answer is picked after it, so the callback can see
    // the question and still add the answer.
    asked.append({title, text});
    if (whileAsking)
        whileAsking();
    // With unanswered at 1 and answers holding true, the first question gets Unanswered and the
    // second Yes.
    if (unanswered > 0) {
        --unanswered;
        return Answer::Unanswered;
    }
    if (answers.isEmpty())
        qFatal("FakeQuestions: unexpected question \"%s\"", qPrintable(title));
    return answers.takeFirst() ? Answer::Yes : Answer::No;
}

ProgramRig::ProgramRig()
{
    QTest::keyClick(forms.frmPresentacion(), Qt::Key_A);
}

// The guard is the first member, so it is in place before the windows are made and goes after
// them.
GuardedProgramRig::GuardedProgramRig() : guard(keys::guardClock(), [] { return kRepeatDelay; })
{
    QList<int> all;
    for (int n = 1; n <= 90; ++n)
        all << n;
    // 1 to 90 in order, twice: 180 values.
    fakes.random.appendNumbers(all + all); // enough for every tick a test can come to
    keys::pause(1000);                     // the splash has been up a moment
    QTest::keyClick(forms.frmPresentacion(), Qt::Key_A);
    caller.activateWindow();
    // Kept last because a failed QVERIFY returns from the constructor at once.
    QVERIFY(QTest::qWaitForWindowActive(&caller));
}

void FakeQuestions::warn(QWidget*, const QString& title, const QString& text)
{
    warnings.append({title, text});
}

void FakeQuestions::inform(QWidget*, const QString& title, const QString& text)
{
    news.append({title, text});
}

Printing::Result FakePrinting::printPage(QWidget*, const QString& jobName, const PagePainter& paint)
{
    // Counted even when the result is a cancel or a failure; in that case nothing is painted.
    ++dialogs;
    jobNames.append(jobName);
    if (result.outcome != Outcome::Printed)
        return result;
    QImage page(794, 1123, QImage::Format_ARGB32_Premultiplied); // A4 at 96 dpi
    page.fill(Qt::white);
    QPainter painter(&page);
    paint(painter, QRectF(page.rect()));
    painter.end();
    pages.append(page);
    return result;
}

Printing::Result FakePrinting::printPages(QWidget*, const QString& jobName, int count, const PagesPainter& paint)
{
    ++dialogs;
    jobNames.append(jobName);
    if (result.outcome != Outcome::Printed)
        return result;
    // The page on which `paint` returns false is still kept: a stop at k = 2 leaves three pages
    // and a Cancelled result.
    for (int k = 0; k < count; ++k) {
        QImage page(794, 1123, QImage::Format_ARGB32_Premultiplied); // A4 at 96 dpi
        page.fill(Qt::white);
        QPainter painter(&page);
        const bool goOn = paint(painter, QRectF(page.rect()), k);
        painter.end();
        pages.append(page);
        if (!goOn)
            return {Outcome::Cancelled, {}, {}, false};
    }
    return result;
}

Printing::Result AcceptedDialogPrinting::printPage(QWidget*, const QString&, const PagePainter& paint)
{
    return printOnePage(printer_, paint);
}

Printing::Result AcceptedDialogPrinting::printPages(QWidget*, const QString&, int pages, const PagesPainter& paint)
{
    return printSomePages(printer_, pages, paint);
}

// With otherRandom given, the game no longer reads the fake's script, which is where draw() puts
// its numbers.
CallerRig::CallerRig(SoundOutput* otherSound, RandomSource* otherRandom)
    : seams(fakes.seams()
                .withSound(otherSound != nullptr ? *otherSound : fakes.sound)
                .withRandom(otherRandom != nullptr ? *otherRandom : fakes.random)),
      game(seams.random), cues(game, seams.sound), commands(game, fakes.questions, seams.end, host),
      window(game, commands, host)
{
    window.load();
}

void CallerRig::startAndDraw(const QList<int>& numbers)
{
    game.Comenzar();
    draw(numbers);
}

void CallerRig::draw(const QList<int>& numbers)
{
    // Added behind any values not yet used, so leftovers would be drawn first.
    random.appendNumbers(numbers);
    for (int i = 0; i < numbers.size(); ++i)
        game.drawTick();
}

void CallerRig::claimAnswered(void (Game::*verdict)())
{
    // The host's count must rise by exactly one, which shows that the claim reached the check
    // window before the verdict is given.
    const int before = host.claimsExamined;
    commands.claim();
    if (host.claimsExamined != before + 1)
        qFatal("CallerRig: the claim was refused, no verdict could be given");
    (game.*verdict)();
}

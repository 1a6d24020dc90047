#pragma once

#include "caller/frmbingo.h"
#include "commands/commands.h"
#include "game/game.h"
#include "game/random.h"
#include "input/inputguard.h"
#include "seams/browser.h"
#include "seams/printing.h"
#include "seams/programend.h"
#include "seams/qtquestions.h"
#include "seams/questions.h"
#include "seams/seams.h"
#include "sound/cues.h"
#include "sound/mediaplayer.h"
#include "startup/forms.h"
#include "windows/requests.h"

#include <QImage>
#include <QList>
#include <QPrinter>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

// Every command given to any player, in order: "sonBombo Stop", "sonCantar(7) Open",
// "sonCantar(7) FileName 07.wav", ...
class FakeSoundOutput : public SoundOutput
{
  public:
    std::unique_ptr<MediaPlayer> createPlayer(const QString& name) override;
    void stopAll() override;

    QStringList log;
    // Called with each command as it is given (after it is logged).
    std::function<void(const QString&)> onCommand;
    QStringList created;
    int stopAllCalls = 0;
    // The log from position `from` on, e.g. after a set-up phase.
    QStringList logFrom(int from) const { return log.mid(from); }

    // What playing `file` on `player` writes: the same four steps every time.
    static QStringList playCommands(const QString& player, const QString& file);
};

// Hands out a fixed list of values; a test that runs past its script fails loudly.
class ScriptedRandom : public RandomSource
{
  public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(QList<double> script) : script_(std::move(script)) {}

    void reseedFromClock() override { ++reseeds; }
    double next() override;

    // The value that makes the draw pick number n (1..90).
    static double valueFor(int number) { return (number - 0.5) / 90.0; }
    void append(double value) { script_.append(value); }
    void appendNumbers(const QList<int>& numbers);
    int remaining() const { return static_cast<int>(script_.size()) - used_; }

    int reseeds = 0;

  private:
    QList<double> script_;
    int used_ = 0;
};

// The questions and warnings of the windows, and the operator's answers to the commands'
// questions, from one script.
class FakeQuestions : public Questions, public OperatorQuestions
{
  public:
    struct Asked {
        QString title;
        QString text;
    };
    Answer ask(QWidget* parent, const QString& title, const QString& text) override;
    Answer ask(const QString& title, const QString& text) override { return ask(nullptr, title, text); }
    void beep() override { ++beeps; }
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;

    QList<bool> answers; // taken from the front; an unexpected question fails the test
    int unanswered = 0;  // the next questions closed without an answer, before any of `answers`
    QList<Asked> asked;
    QList<Asked> warnings;
    QList<Asked> news;
    int beeps = 0;
    std::function<void()> whileAsking; // runs while the question is "on screen"
};

class FakeProgramEnd : public ProgramEnd
{
  public:
    void endProgram() override { ++ends; }
    int ends = 0;
};

class FakeBrowser : public Browser
{
  public:
    bool open(const QUrl& address) override
    {
        opened.append(address);
        return works;
    }
    QList<QUrl> opened;
    bool works = true;
};

// Paints the page on an image of an A4 sheet at 96 dpi instead of a printer, or acts out a
// cancelled dialog or a failed printer.
class FakePrinting : public Printing
{
  public:
    Result printPage(QWidget* parent, const QString& jobName, const PagePainter& paint) override;
    Result printPages(QWidget* parent, const QString& jobName, int pages, const PagesPainter& paint) override;
    Result result; // what the next print comes to
    // What a printer that fails after taking the job does.
    void failLater(const QString& jobName, const QString& reason, bool mayHavePrinted = false) const
    {
        tellLaterTrouble(jobName, reason, mayHavePrinted);
    }
    int dialogs = 0;
    QStringList jobNames;
    QList<QImage> pages;
};

// What the real printing does once the print dialog is accepted, on a printer the test set
// up (a PDF file, say): the page through printOnePage.
class AcceptedDialogPrinting : public Printing
{
  public:
    explicit AcceptedDialogPrinting(QPrinter& printer) : printer_(printer) {}
    Result printPage(QWidget* parent, const QString& jobName, const PagePainter& paint) override;
    Result printPages(QWidget* parent, const QString& jobName, int pages, const PagesPainter& paint) override;

  private:
    QPrinter& printer_;
};

// One fake of every seam. A test takes the set whole and adjusts what it needs (answers,
// a script of numbers), or swaps one seam for a real one with Seams::withSound.
struct FakeSeams {
    FakeSoundOutput sound;
    ScriptedRandom random;
    FakeQuestions questions;
    FakeProgramEnd end;
    FakeBrowser browser;
    FakePrinting printing;

    Seams seams() { return {sound, random, questions, end, browser, printing}; }
};

// Stands in for the windows around a window under test: records what it asked of them.
class FakeWindowHost : public WindowHost
{
  public:
    void showSplash() override { ++splashShown; }
    void showCallerWindow() override { ++callerShown; }
    void examineClaim() override { ++claimsExamined; }
    void showControlPanel() override { ++panelOpened; }
    void showHallBoard() override { ++hallBoardShown; }
    void showCardChooser() override { ++cardsOpened; }
    void showPrintingWindow(int card) override { printingCards.append(card); }
    void showSeriesWindow() override { ++seriesOpened; }
    void showSaleWindow() override { ++saleOpened; }
    void repeatLastNumber() override { ++repeats; }
    void showHelp(HelpPage page) override { helpPages.append(static_cast<int>(page)); }

    int splashShown = 0;
    int callerShown = 0;
    int claimsExamined = 0;
    int panelOpened = 0;
    int hallBoardShown = 0;
    int cardsOpened = 0;
    int seriesOpened = 0;
    int saleOpened = 0;
    int repeats = 0;
    QList<int> printingCards;
    QList<int> helpPages;
};

// The program's own windows on fake seams, the splash already dismissed by a key.
struct ProgramRig {
    FakeSeams fakes;
    Forms forms{fakes.seams()};
    FrmBingo& caller = forms.frmBingo();

    ProgramRig();
};

// The program's own windows on fake seams but for the questions, which are real boxes, with
// the program's judge of keys and clicks in front of them on the keyboard's clock
// (support/keys), on a keyboard set to repeat a held key only after 1.2 s (as a desktop's
// accessibility settings may); the splash dismissed by a key, the caller window active, and
// numbers scripted for any draw a test makes.
struct GuardedProgramRig {
    static constexpr quint64 kRepeatDelay = 1200;
    InputGuard guard;
    FakeSeams fakes;
    QtQuestions questions;
    Forms forms{fakes.seams().withQuestions(questions)};
    FrmBingo& caller = forms.frmBingo();

    GuardedProgramRig();
};

// A caller window with its game and the game's sound on fake seams (or a real sound output,
// or another source of numbers, where given) and a fake window set, ready for a test to drive.
struct CallerRig {
    explicit CallerRig(SoundOutput* otherSound = nullptr, RandomSource* otherRandom = nullptr);

    FakeSeams fakes;
    FakeSoundOutput& sound = fakes.sound;
    ScriptedRandom& random = fakes.random;
    FakeQuestions& questions = fakes.questions;
    FakeProgramEnd& end = fakes.end;
    Seams seams;
    FakeWindowHost host;
    Game game;
    Cues cues;
    Commands commands;
    FrmBingo window;

    // Starts a game and draws the given numbers, one tick each.
    void startAndDraw(const QList<int>& numbers);
    // Draws the given numbers, one tick each.
    void draw(const QList<int>& numbers);
    // A claim by the space bar, answered by `verdict` once the check window would be open.
    void claimAnswered(void (Game::*verdict)());
};

#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "caller/frmbingo.h"
#include "cards/seriesstore.h"
#include "claims/frmcomprobacion.h"
#include "commands/commands.h"
#include "game/cardcheck.h"
#include "game/game.h"
#include "game/prizedesk.h"
#include "game/record.h"
#include "hall/hallboard.h"
#include "seams/questions.h"
#include "seams/seams.h"
#include "sound/cues.h"
#include "startup/frmpresentacion.h"
#include "ui/placement.h"
#include "windows/requests.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The program's windows. The splash, the caller window, the check window and the hall board
// are each made the first time something needs it, hidden, and then live until the program
// ends; the help, the card chooser, the printing window and the control panel are made anew
// for every opening and go when they close. The game, its record, its sound and the
// commands are made with the caller window, the record right after the game. Every window gets the seams it
// uses, this set as its way to the others, and, if it shows the game, the game. Tests build
// their own set with fake seams.
class Forms : public WindowHost, private SeriesStore
{
  public:
    explicit Forms(const Seams& seams);
    ~Forms() override;

    // Start-up: the splash, and once its first frame is out, the caller window (loaded,
    // out of sight) and the check window.
    void start();
    // The hall board opens with the caller window, on screen `screen` (1 is the first; 0
    // for wherever it fits best).
    void askForHallBoard(int screen);
    // Keeps the record of games in `file` (the program does; tests that need no record do
    // not ask). Before the game is first needed.
    void keepRecordIn(const QString& file) { recordFile_ = file; }
    // The record, once the game exists and if one is kept.
    GameRecord* record() { return record_.get(); }
    // How games are drawn: the hall's drum for the next game or not, and the drum's sound in
    // a drum game. Set before the game is made, it is given to it when it is.
    struct Drawing {
        bool drum = false;
        bool drumSound = true;
    };
    void setDrawing(const Drawing& drawing);
    // Or where it is to be read from when the game is made (the operator's settings, a file
    // the first frame need not wait for).
    void setDrawingSource(std::function<Drawing()> source) { drawingSource_ = std::move(source); }
    Drawing drawing() const;
    Cues& cues()
    {
        game();
        return *cues_;
    }
    PrizeDesk& prizeDesk()
    {
        game();
        return *prizeDesk_;
    }
    // The hall board, once it has been opened; null before.
    HallBoard* hallBoard() { return hallBoard_.get(); }

    Game& game();
    Commands& commands();
    FrmBingo& frmBingo();
    FrmComprobacion& frmComprobacion();
    FrmPresentacion* frmPresentacion() { return frmPresentacion_.get(); }
    bool hasCallerWindow() const { return frmBingo_ != nullptr; }
    bool hasCheckWindow() const { return frmComprobacion_ != nullptr; }

    // A warning for the operator, said over whatever window is up once the draw is not running
    // and no question is up.
    void tellLater(const QString& title, const QString& text);

    // WindowHost
    void showSplash() override;
    void showCallerWindow() override;
    void examineClaim() override;
    void showControlPanel() override;
    void showHallBoard() override;
    void showCardChooser() override;
    void showPrintingWindow(int card) override;
    void showSeriesWindow() override;
    void showSaleWindow() override;
    void repeatLastNumber() override;
    // Where the series window finds and makes series: the record of games.
    SeriesStore& seriesStore() { return *this; }
    void showHelp(HelpPage page) override;
    // Another start asked for this program: its window in front (a question or window over
    // it comes along, the splash if the caller window is not up yet).
    void bringToFront();

  private:
    // The series of numbered cards, from the record of games.
    std::optional<seriesbook::Series> seriesNamed(const QString& name) override;
    seriesbook::Made makeSeries(const QString& name, int strips, seriesbook::Series& made, QString& error) override;
    std::optional<seriesbook::NumberedCard> card(const seriesbook::Series& series, int number) override;
    // The caller window's title, with the sale of the game in play or the next one.
    void titleCallerWindow();
    // The operator's part of the screens as it stands now.
    std::optional<OperatorArea> operatorArea() const;
    // The window a new modal window opens over.
    QWidget* askingWindow();
    // Once the caller window is up: the interrupted game offered, then what there is to say
    // of the record.
    void settleRecord();
    void tellOfRecord(const QString& why);
    // Says what waits to be said, if it can be now (see tellLater).
    void tellWaiting();

    // The program's questions, asked over the window that asked them: the commands ask
    // without knowing of windows.
    class QuestionsOverAskingWindow : public Questions, public OperatorQuestions
    {
      public:
        QuestionsOverAskingWindow(Forms& forms, Questions& questions) : forms_(forms), questions_(questions) {}
        Answer ask(QWidget* parent, const QString& title, const QString& text) override;
        Answer ask(const QString& title, const QString& text) override { return ask(nullptr, title, text); }
        void beep() override { questions_.beep(); }
        void warn(QWidget* parent, const QString& title, const QString& text) override;
        void inform(QWidget* parent, const QString& title, const QString& text) override;

      private:
        Forms& forms_;
        Questions& questions_;
    };

    // The window in `slot`, made by `make` if it does not exist yet.
    template <class Window, class Make> static Window& once(std::unique_ptr<Window>& slot, Make make)
    {
        if (!slot)
            slot = make();
        return *slot;
    }

    Seams seams_;
    QuestionsOverAskingWindow questions_{*this, seams_.questions};
    // The game comes first, then the caller window: the others refer to them, so they are
    // destroyed last.
    std::unique_ptr<Game> game_;
    std::unique_ptr<ClaimCheck> claimCheck_;
    std::unique_ptr<PrizeDesk> prizeDesk_;
    std::function<Drawing()> drawingSource_; // until the game and its cues are made
    QElapsedTimer sinceSaidAgain_;           // R: a second tap in a double-click's time is the same ask
    // Made right after the game, so that it hears of each moment first.
    QString recordFile_;
    std::unique_ptr<GameRecord> record_;
    bool recordSettled_ = false;
    QList<std::pair<QString, QString>> waiting_; // warnings to be said: titles and texts
    std::unique_ptr<Cues> cues_;
    std::unique_ptr<Commands> commands_;
    std::unique_ptr<FrmBingo> frmBingo_;
    std::unique_ptr<FrmComprobacion> frmComprobacion_;
    std::unique_ptr<FrmPresentacion> frmPresentacion_;
    std::unique_ptr<HallBoard> hallBoard_;
    std::optional<int> hallScreen_; // set when the hall board is asked for
    QObject alive_;                 // what is said later is not said once the windows are gone
};

#include "startup/forms.h"

#include <QGuiApplication>
#include <QStyleHints>

#include "ui/placement.h"

#include "seams/printing.h"
#include "sound/mediaplayer.h"

#include "cards/frmcartones.h"
#include "cards/frmimpcartones.h"
#include "cards/frmseries.h"
#include "game/money.h"
#include "help/frmayuda.h"
#include "panel/frmopciones.h"
#include "sale/frmventa.h"

#include "ui/modal.h"
#include "ui/placement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

Forms::Forms(const Seams& seams) : seams_(seams)
{
    // Every window the operator opens stands over the caller window, on its screen.
    setOperatorArea([this] { return operatorArea(); });
    // A card handed to the printer that failed after all, said once the moment that learnt
    // it is over, over whatever window is up, without holding a running draw.
    seams_.printing.whenFailingLater([this](const QString& jobName, const QString& reason, bool mayHavePrinted) {
        QTimer::singleShot(0, &alive_, [this, jobName, reason, mayHavePrinted] {
            // A job nobody could follow to its end may have come out or not.
            questions_.warn(nullptr, QStringLiteral("Imprimir"),
                            (mayHavePrinted
                                 ? QStringLiteral("«%1»: %2. Mira si ha salido de la impresora, y si no, "
                                                  "vuelve a intentarlo.")
                                 : QStringLiteral("«%1» no se ha impreso: %2. Comprueba la impresora y vuelve a "
                                                  "intentarlo."))
                                .arg(jobName, reason));
        });
    });
}

Forms::~Forms()
{
    setOperatorArea({});
    seams_.printing.whenFailingLater({});
}

std::optional<OperatorArea> Forms::operatorArea() const
{
    if (!frmBingo_ || !frmBingo_->isVisible() || frmBingo_->screen() == nullptr)
        return std::nullopt;
    OperatorArea area{frmBingo_->frameGeometry(), frmBingo_->screen()->availableGeometry(), {}};
    // The board on the caller window's screen, beside it: its room is the players'.
    if (hallBoard_ && hallBoard_->isVisible() && !hallBoard_->isPlayersView() &&
        hallBoard_->frameGeometry().intersects(frmBingo_->screen()->geometry()))
        area.players << hallBoard_->frameGeometry();
    return area;
}

void Forms::bringToFront()
{
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr)
        front = frmBingo_ && frmBingo_->isVisible() ? static_cast<QWidget*>(frmBingo_.get()) : frmPresentacion_.get();
    if (front == nullptr)
        return;
    if (front->isMinimized())
        front->showNormal();
    front->raise();
    front->activateWindow();
}

void Forms::start()
{
    // The splash is the first thing on screen. The caller window, whose load step would
    // show it, is made as soon as the splash's first frame is out (see showSplash), or
    // sooner if something needs it first.
    showSplash();
}

Game& Forms::game()
{
    if (!game_) {
        game_ = std::make_unique<Game>(seams_.random);
        if (!recordFile_.isEmpty()) {
            record_ = std::make_unique<GameRecord>(*game_, recordFile_);
            // Said once, after whatever the operator is doing: a warning never holds a draw
            // inside the moment that found the trouble.
            QObject::connect(
                record_.get(), &GameRecord::trouble, record_.get(), [this](const QString& why) { tellOfRecord(why); },
                Qt::QueuedConnection);
        }
        QObject::connect(game_.get(), &Game::happened, &alive_, [this] { tellWaiting(); });
        QObject::connect(game_.get(), &Game::drawHeldChanged, &alive_, [this] { tellWaiting(); });
        // A claimed card checked by its number, from the series the record keeps; kept with
        // the game before its verdict.
        claimCheck_ = std::make_unique<ClaimCheck>(*game_);
        // The sale's series, or else the newest.
        claimCheck_->setLookup(
            [this](int number) {
                const std::optional<Sale> sold = prizeDesk_ ? prizeDesk_->sale() : std::nullopt;
                return record_ ? record_->seriesCard(number, sold ? sold->series : QString()) : std::nullopt;
            },
            [this] {
                const std::optional<seriesbook::Series> series = record_ ? record_->seriesInPlay() : std::nullopt;
                return series ? series->name : QString();
            });
        QObject::connect(claimCheck_.get(), &ClaimCheck::settled, &alive_, [this](int number, const QString& words) {
            if (record_)
                record_->noteCardChecked(number, words);
        });
        // The prizes of a game with a sale, heard after the record.
        prizeDesk_ = std::make_unique<PrizeDesk>(*game_, *claimCheck_, record_.get());
        // The operator reads the sale in one line: the caller window's title.
        QObject::connect(prizeDesk_.get(), &PrizeDesk::changed, &alive_, [this] { titleCallerWindow(); });
        QObject::connect(game_.get(), &Game::happened, &alive_, [this] { titleCallerWindow(); });
        cues_ = std::make_unique<Cues>(*game_, seams_.sound);
        const Drawing drawing = drawingSource_ ? drawingSource_() : Drawing{};
        game_->setDrumForNextGame(drawing.drum);
        cues_->setDrumSoundInDrumGames(drawing.drumSound);
        commands_ = std::make_unique<Commands>(*game_, questions_, seams_.end, *this);
    }
    return *game_;
}

Commands& Forms::commands()
{
    game();
    return *commands_;
}

Answer Forms::QuestionsOverAskingWindow::ask(QWidget* parent, const QString& title, const QString& text)
{
    return questions_.ask(parent != nullptr ? parent : forms_.askingWindow(), title, text);
}

void Forms::QuestionsOverAskingWindow::warn(QWidget* parent, const QString& title, const QString& text)
{
    questions_.warn(parent != nullptr ? parent : forms_.askingWindow(), title, text);
}

void Forms::QuestionsOverAskingWindow::inform(QWidget* parent, const QString& title, const QString& text)
{
    questions_.inform(parent != nullptr ? parent : forms_.askingWindow(), title, text);
}

FrmBingo& Forms::frmBingo()
{
    if (!frmBingo_) {
        frmBingo_ = std::make_unique<FrmBingo>(game(), commands(), *this);
        // The load step reaches the splash and the board through this set, so it runs once
        // the window is in its place.
        frmBingo_->load();
        titleCallerWindow();
    }
    return *frmBingo_;
}

FrmComprobacion& Forms::frmComprobacion()
{
    return once(frmComprobacion_, [this] {
        Game& played = game();
        return std::make_unique<FrmComprobacion>(played, *this, nullptr, claimCheck_.get());
    });
}

void Forms::showSplash()
{
    // Shown once per run: at start-up, or by the caller window's load step when the
    // caller window comes first. Once the program is idle after the splash's first frame,
    // the caller window is made and then the check window, so that neither the first
    // frame nor the first game waits for them.
    if (frmPresentacion_)
        return;
    frmPresentacion_ = std::make_unique<FrmPresentacion>(seams_, *this);
    QObject::connect(frmPresentacion_.get(), &FrmPresentacion::firstFramePainted, frmPresentacion_.get(), [this] {
        QTimer::singleShot(0, frmPresentacion_.get(), [this] {
            frmBingo();
            QTimer::singleShot(0, frmBingo_.get(), [this] {
                frmComprobacion();
                seams_.sound.readAhead();
            });
        });
    });
    frmPresentacion_->show();
}

void Forms::askForHallBoard(int screen)
{
    hallScreen_ = screen;
}

void Forms::showCallerWindow()
{
    frmBingo().show();
    if (record_ && !recordSettled_) {
        recordSettled_ = true;
        QTimer::singleShot(0, frmBingo_.get(), [this] { settleRecord(); });
    }
    if (hallScreen_ && !hallBoard_)
        showHallBoard();
}

void Forms::showHallBoard()
{
    // Made on its first use, on the screen asked for at start if any; after that the same
    // board, shown again where it belongs and raised.
    if (hallBoard_) {
        hallBoard_->bringBack();
        return;
    }
    hallBoard_ = std::make_unique<HallBoard>(game());
    // The operator's windows open when the board moves go where they now belong.
    QObject::connect(hallBoard_.get(), &HallBoard::placeChanged, &alive_, [this] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != frmBingo_.get() && window != hallBoard_.get() &&
                (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
                placeForOperator(*window);
    });
    hallBoard_->setGameNumber([this] { return record_ ? record_->gameNumber() : 0; });
    hallBoard_->setClaimCheck(claimCheck_.get());
    hallBoard_->setPrizeDesk(prizeDesk_.get());
    hallBoard_->open(frmBingo(), hallScreen_.value_or(0));
}

void Forms::settleRecord()
{
    // What opening the record found; trouble with the offer itself comes as the record's
    // `trouble`, and is said once through that alone.
    const QString found = record_->problem();
    commands().offerInterruptedGame(*record_);
    if (!found.isEmpty())
        tellOfRecord(found);
}

void Forms::tellOfRecord(const QString& why)
{
    // Before the caller window is up, it is said once it is (settleRecord).
    if (!recordSettled_ || why.isEmpty())
        return;
    QString text = why;
    text[0] = text.at(0).toUpper();
    tellLater(QStringLiteral("Registro de partidas"), text);
}

void Forms::tellLater(const QString& title, const QString& text)
{
    waiting_.append({title, text});
    tellWaiting();
}

void Forms::tellWaiting()
{
    // Never over the numbers while the draw runs (said once it stops: a pause, a claim, the
    // end of the game), nor over a question; and once the moment at hand is over, not inside it.
    const auto canTell = [this] {
        return !waiting_.isEmpty() && !(game_ && game_->drawRunning()) && QApplication::activeModalWidget() == nullptr;
    };
    if (!canTell())
        return;
    QTimer::singleShot(0, &alive_, [this, canTell] {
        if (!canTell())
            return;
        const std::pair<QString, QString> told = waiting_.takeFirst();
        questions_.warn(nullptr, told.first, told.second);
        tellWaiting();
    });
}

void Forms::examineClaim()
{
    frmComprobacion().examine();
}

QWidget* Forms::askingWindow()
{
    // The modal window on screen asked, if there is one; otherwise the caller window did.
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : &frmBingo();
}

void Forms::showHelp(HelpPage page)
{
    // Made anew each time: no page or text is left over from the last opening. The draw
    // goes on behind it.
    auto* help = new FrmAyuda(seams_, askingWindow());
    help->setPage(page);
    openForOneUse(*help);
}

void Forms::showCardChooser()
{
    // Made anew each time, like the help.
    openForOneUse(*new FrmCartones(seams_, *this, askingWindow()));
}

void Forms::showPrintingWindow(int card)
{
    // Made anew for every card, over the chooser.
    (new FrmImpcartones(seams_, askingWindow()))->openOnCard(card);
}

void Forms::showSeriesWindow()
{
    // Made anew each time, like the chooser.
    openForOneUse(*new FrmSeries(seams_, *this, askingWindow()));
}

void Forms::setDrawing(const Drawing& drawing)
{
    drawingSource_ = [drawing] { return drawing; };
    if (game_) {
        game_->setDrumForNextGame(drawing.drum);
        cues_->setDrumSoundInDrumGames(drawing.drumSound);
    }
}

Forms::Drawing Forms::drawing() const
{
    if (game_)
        return {game_->drumForNextGame(), cues_->drumSoundInDrumGames()};
    return drawingSource_ ? drawingSource_() : Drawing{};
}

void Forms::repeatLastNumber()
{
    // The hall asked once, however the key was tapped: a double tap would cut the number as
    // it is being said and start it again.
    if (sinceSaidAgain_.isValid() &&
        sinceSaidAgain_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    if (cues().repeatLast())
        sinceSaidAgain_.start();
}

void Forms::titleCallerWindow()
{
    if (!frmBingo_ || !prizeDesk_)
        return;
    const std::optional<Sale> sold = prizeDesk_->sale() ? prizeDesk_->sale() : prizeDesk_->nextSale();
    QString title = QStringLiteral("Bolicanto");
    if (game_ && (game_->FinalPartida() ? game_->drumForNextGame() : game_->drum()))
        title += QStringLiteral(" — con el bombo de la sala");
    if (sold)
        title +=
            QStringLiteral(" — %1%2 cartones · línea %3 · bingo %4")
                .arg(prizeDesk_->sale() ? QString() : QStringLiteral("próxima partida: "))
                .arg(sold->cardsSold())
                .arg(money::text(sold->lineAmount(), sold->currency), money::text(sold->bingoAmount(), sold->currency));
    frmBingo_->setWindowTitle(title);
}

void Forms::showSaleWindow()
{
    // Made anew each time, offered after the last game's sale.
    Game& played = game();
    openForOneUse(*new FrmVenta(
        prizeDesk(), [this](const QString& name) { return seriesNamed(name).has_value(); },
        {played.drumForNextGame(), cues_->drumSoundInDrumGames()},
        [this](const FrmVenta::Drawing& drawing) {
            game_->setDrumForNextGame(drawing.drum);
            cues_->setDrumSoundInDrumGames(drawing.drumSound);
            titleCallerWindow();
        },
        askingWindow()));
}

std::optional<seriesbook::Series> Forms::seriesNamed(const QString& name)
{
    game();
    return record_ ? record_->seriesNamed(name) : std::nullopt;
}

seriesbook::Made Forms::makeSeries(const QString& name, int strips, seriesbook::Series& made, QString& error)
{
    game();
    if (!record_) {
        error = QStringLiteral("no se lleva registro de partidas");
        return seriesbook::Made::Failed;
    }
    return record_->makeSeries(name, strips, made, error);
}

std::optional<seriesbook::NumberedCard> Forms::card(const seriesbook::Series& series, int number)
{
    return record_ ? record_->cardOf(series, number) : std::nullopt;
}

void Forms::showControlPanel()
{
    // Made anew each time, like the help.
    openForOneUse(*new FrmOpciones(game(), commands(), frmBingo(), askingWindow()));
}

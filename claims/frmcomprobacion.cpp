#include "claims/frmcomprobacion.h"

#include "claims/cardpanel.h"
#include "game/cardcheck.h"

#include "game/game.h"
#include "input/keycodes.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/placement.h"
#include "ui/twips.h"
#include "windows/requests.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

const QColor kBackground{0xFF, 0xFF, 0x80};

constexpr std::array<int, 10> kCircleLeft{1230, 2145, 3045, 3960, 4875, 5775, 6690, 7605, 8505, 9420};
constexpr std::array<int, 10> kLabelLeft{1500, 2415, 3315, 4230, 5145, 6045, 6960, 7875, 8775, 9690};

int row(int number)
{
    return (number - 1) / 10;
}

int column(int number)
{
    return (number - 1) % 10;
}

// Four labels of the board sit one pixel (15 twips) right of their column.
int labelLeft(int number)
{
    const int left = kLabelLeft.at(static_cast<std::size_t>(column(number)));
    return (number == 28 || number == 33 || number == 83 || number == 75) ? left + 15 : left;
}

} // namespace

FrmComprobacion::FrmComprobacion(Game& game, HelpRequests& help, QWidget* parent, ClaimCheck* check)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), game_(game), help_(help),
      check_(check)
{
    setWindowTitle(QStringLiteral("Comprobación de números cantados"));
    setFixedSize(twips::size(11910, 8520));
    setModal(true);
    // The window itself holds the focus when it opens, so that no key lands on a verdict.
    setFocusPolicy(Qt::StrongFocus);
    fillBackground(*this, kBackground);
    keepModal(*this);

    Label1 = new ClassicLabel(this, {180, 90, 11535, 8415}, font(), Qt::black, look::kOlive);
    Label1->setSingleBorder(true);
    Label1->setAccessibleName(QStringLiteral("Tablero"));

    auto* title = new ClassicLabel(this, {630, 1050, 585, 6555}, look::font(QStringLiteral("Arial"), 24, false),
                                   look::kRed, look::kOlive);
    title->setText(QStringLiteral("C O M P R O B A C I Ó N "));
    title->setAccessibleName(QStringLiteral("Comprobación"));

    for (int n = 1; n <= 90; ++n) {
        const int top = 270 + 900 * row(n);
        new ShapeWidget(this, ShapeWidget::Kind::Circle,
                        {kCircleLeft.at(static_cast<std::size_t>(column(n))), top, 1185, 870}, look::kYellow,
                        look::kYellow, 0);
    }
    for (int n = 1; n <= 90; ++n) {
        auto* label = new ClassicLabel(this, {labelLeft(n), 420 + 900 * row(n), 645, 525},
                                       look::font(QStringLiteral("Arial"), 26.25, true), look::kRed, look::kYellow);
        label->setWordWrap(false);
        label->setText(QString::number(n));
        label->setAccessibleName(QStringLiteral("Número %1").arg(n));
        lblComproba.at(static_cast<std::size_t>(n)) = label;
    }
    for (int n = 1; n <= 90; ++n) {
        // The stroke runs down to the right across the number, from near the top left of
        // its label.
        const QPoint from(kLabelLeft.at(static_cast<std::size_t>(column(n))) + 90, 270 + 900 * row(n) + 60);
        Raya.at(static_cast<std::size_t>(n)) = new LineWidget(this, from, from + QPoint(510, 720), look::kOlive, 5);
        Raya.at(static_cast<std::size_t>(n))->setAccessibleName(QStringLiteral("Tachado del %1").arg(n));
    }

    const QFont captionFont = look::font(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto verdictButton = [&](int top, const QString& caption) {
        return new FlatButton(this, {10530, top, 1095, 945}, caption, look::kYellow, captionFont);
    };
    cmdLineaCorr = verdictButton(3060, QStringLiteral("LÍNEA CORRECTA"));
    cmdLineaInc = verdictButton(4560, QStringLiteral("LÍNEA NO CORRECTA"));
    cmdBingoCorr = verdictButton(3060, QStringLiteral("BINGO CORRECTO"));
    cmdBingoInc = verdictButton(4560, QStringLiteral("BINGO NO CORRECTO"));
    cmdBingoCorr->hide();
    cmdBingoInc->hide();
    setTabOrder(cmdLineaCorr, cmdLineaInc);
    setTabOrder(cmdLineaInc, cmdBingoCorr);
    setTabOrder(cmdBingoCorr, cmdBingoInc);
    connect(cmdLineaCorr, &QPushButton::clicked, this, &FrmComprobacion::lineaCorrecta);
    connect(cmdLineaInc, &QPushButton::clicked, this, &FrmComprobacion::lineaIncorrecta);
    connect(cmdBingoCorr, &QPushButton::clicked, this, &FrmComprobacion::bingoCorrecto);
    connect(cmdBingoInc, &QPushButton::clicked, this, &FrmComprobacion::bingoIncorrecto);
    // A new board has nothing struck.
    for (int n = 1; n <= 90; ++n)
        clearNumber(n);
    // The card typed, over the board's last three rows (61 to 90) while it is typed, clear of
    // the title and the verdict buttons.
    if (check_ != nullptr) {
        cardPanel_ = new CardPanel(*check_, this);
        cardPanel_->setGeometry(twips::rect(1215, 5640, 9285, 2790));
    }
}

void FrmComprobacion::settleCard()
{
    if (check_ != nullptr)
        check_->settle();
}

void FrmComprobacion::markNumber(int number)
{
    Raya.at(static_cast<std::size_t>(number))->raise();
    lblComproba.at(static_cast<std::size_t>(number))->setAccessibleDescription(QStringLiteral("cantado"));
}

void FrmComprobacion::clearNumber(int number)
{
    Raya.at(static_cast<std::size_t>(number))->lower();
    lblComproba.at(static_cast<std::size_t>(number))->setAccessibleDescription(QStringLiteral("sin cantar"));
}

bool FrmComprobacion::isMarked(int number) const
{
    // The stacking order is the mark: above the panel means seen.
    return children().indexOf(Raya.at(static_cast<std::size_t>(number))) > children().indexOf(Label1);
}

void FrmComprobacion::showLinePhase()
{
    cmdBingoCorr->hide();
    cmdBingoInc->hide();
    cmdLineaCorr->show();
    cmdLineaInc->show();
}

void FrmComprobacion::readGame()
{
    for (int n = 1; n <= Game::kNumbers; ++n) {
        if (game_.alreadyDrawn(n))
            markNumber(n);
        else
            clearNumber(n);
    }
    if (game_.CantLinea())
        showLinePhase();
    else
        showBingoPhase();
}

void FrmComprobacion::examine()
{
    // Not a nested event loop: the claim's key handler returns at once, and a verdict
    // hides the window. Shown, not open(): open() would make it modal to its parent
    // alone, and it has none, so the caller window would go on taking keys.
    readGame();
    show();
}

void FrmComprobacion::showBingoPhase()
{
    cmdLineaCorr->hide();
    cmdLineaInc->hide();
    cmdBingoCorr->show();
    cmdBingoInc->show();
}

void FrmComprobacion::lineaCorrecta()
{
    settleCard();
    game_.acceptLine();
    hide();
}

void FrmComprobacion::lineaIncorrecta()
{
    settleCard();
    game_.rejectLine();
    hide();
}

void FrmComprobacion::bingoCorrecto()
{
    settleCard();
    game_.acceptBingo();
    hide();
}

void FrmComprobacion::bingoIncorrecto()
{
    settleCard();
    game_.rejectBingo();
    hide();
}

void FrmComprobacion::keyPressEvent(QKeyEvent* event)
{
    if (vk::fromEvent(*event) == vk::kF1) {
        help_.showHelp(!cmdBingoCorr->isHidden() ? HelpPage::Bingo : HelpPage::Linea);
        return;
    }
    // A card's number typed: its digits, Backspace to correct, Escape to clear what is typed.
    if (check_ != nullptr && event->modifiers().testFlag(Qt::AltModifier) == false) {
        if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
            check_->type(event->key() - Qt::Key_0);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            check_->erase();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Escape)
            check_->clear();
        // Enter keeps the card shown among the winners on this ball, for the next card.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            check_->keep();
    }
    // Escape must not close the window: only a verdict leaves it. Enter has no default
    // button to press either.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmComprobacion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeForOperator(*this);
    // A verdict takes a deliberate act: the space bar that made the claim, tapped again or
    // held, must find no button under it. Tab reaches the buttons.
    setFocus(Qt::OtherFocusReason);
}

void FrmComprobacion::closeEvent(QCloseEvent* event)
{
    // Closed without a verdict, the draw would stay stopped with nothing on screen to say
    // why: only a verdict leaves this window.
    event->ignore();
}

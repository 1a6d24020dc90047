#include "caller/frmbingo.h"

#include "caller/pictures.h"
#include "commands/commands.h"
#include "game/gamewords.h"
#include "input/keycodes.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/painting.h"
#include "ui/placement.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QProgressBar>

FrmBingo::FrmBingo(Game& game, Commands& commands, WindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(game), commands_(commands), host_(host)
{
    setWindowTitle(QStringLiteral("Bolicanto"));
    setWindowIcon(paint::programWindowIcon());
    setFixedSize(twips::size(11910, 8520));
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    connect(&game_, &Game::happened, this, &FrmBingo::showMoment);
    connect(&game_, &Game::paceChanged, this, &FrmBingo::showPace);
}

FrmBingo::~FrmBingo() = default;

void FrmBingo::buildControls()
{
    using look::font;
    const QFont hintFont = font(QStringLiteral("MS Sans Serif"), 9.75, true);

    // Painted back to front: shapes first, then the labels that sit on them.
    new ShapeWidget(this, ShapeWidget::Kind::Circle, {3570, 2220, 4725, 4185}, look::kYellow, look::kYellow, 0);
    new ShapeWidget(this, ShapeWidget::Kind::Circle, {210, 180, 705, 645}, look::kYellow, look::kYellow, 0);
    new ShapeWidget(this, ShapeWidget::Kind::Circle, {10980, 180, 705, 645}, look::kYellow, look::kYellow, 0);

    lblNumero = new NumberLabel(this, {4620, 2940, 2775, 2775}, font(QStringLiteral("Arial"), 120, true), look::kRed,
                                look::kYellow);
    lblNumero->setAccessibleName(QStringLiteral("Número cantado"));

    const std::array<QPoint, 7> visor{QPoint(),     {1530, 2160}, {1530, 3690}, {1530, 5160},
                                      {9540, 2160}, {9540, 3690}, {9540, 5160}};
    for (int k = 1; k <= 6; ++k) {
        const QPoint at = visor.at(static_cast<std::size_t>(k));
        lblVisor.at(static_cast<std::size_t>(k)) = new NumberLabel(
            this, {at.x(), at.y(), 795, 705}, font(QStringLiteral("Arial"), 36, true), look::kRed, look::kWhite);
        // (6) holds the number before the current one, (1) the sixth before it.
        lblVisor.at(static_cast<std::size_t>(k))->setAccessibleName(QStringLiteral("Número anterior %1").arg(7 - k));
    }

    lblCantados = new NumberLabel(this, {360, 330, 405, 375}, font(QStringLiteral("Arial"), 15.75, true), look::kRed,
                                  look::kYellow);
    lblCantados->setToolTip(QStringLiteral("CANTIDAD DE NÚMEROS CANTADOS."));
    lblCantados->setAccessibleName(QStringLiteral("Números cantados"));
    lblFaltan = new NumberLabel(this, {11130, 330, 405, 375}, font(QStringLiteral("Arial"), 15.75, true), look::kRed,
                                look::kYellow);
    lblFaltan->setToolTip(QStringLiteral("CANTIDAD DE NÚMEROS QUE FALTAN POR CANTAR."));
    lblFaltan->setAccessibleName(QStringLiteral("Números que faltan por cantar"));

    lblMensajes = new ClassicLabel(this, {4140, 2220, 3615, 525}, font(QStringLiteral("MS Sans Serif"), 13.5, true),
                                   look::kWhite, look::kBlue);
    lblMensajes->setSingleBorder(true);
    lblMensajes->setAccessibleName(QStringLiteral("Mensaje"));

    lblTodos = new ClassicLabel(this, {4620, 3120, 2625, 2385}, font(QStringLiteral("MS Sans Serif"), 18, true),
                                look::kWhite, look::kBlue);
    lblTodos->setSingleBorder(true);
    lblTodos->setAccessibleName(QStringLiteral("Aviso"));
    lblTodos->setText(gamewords::allDrawn);
    lblTodos->hide();

    proVelocidad = new QProgressBar(this);
    proVelocidad->setGeometry(twips::rect(3930, 6900, 3915, 765));
    proVelocidad->setRange(0, Game::kMaxPace);
    proVelocidad->setTextVisible(false);
    proVelocidad->setAccessibleName(QStringLiteral("Ritmo del sorteo"));
    proVelocidad->setToolTip(QStringLiteral("PULSA LAS TECLAS DEL CURSOR PARA AUMENTAR O REDUCIR LA VELOCIDAD."));

    Label2 = new ClassicLabel(this, {3810, 6450, 345, 285}, hintFont, look::kWhite, look::kOlive);
    Label2->setText(QStringLiteral("L"));
    Label2->setToolTip(QStringLiteral("LENTO."));
    Label2->setAccessibleName(QStringLiteral("Marca del ritmo lento"));
    Label4 = new ClassicLabel(this, {5760, 6480, 345, 285}, hintFont, look::kWhite, look::kOlive);
    Label4->setText(QStringLiteral("N"));
    Label4->setToolTip(QStringLiteral("NORMAL."));
    Label4->setAccessibleName(QStringLiteral("Marca del ritmo normal"));
    Label3 = new ClassicLabel(this, {7650, 6450, 345, 285}, hintFont, look::kWhite, look::kOlive);
    Label3->setText(QStringLiteral("R"));
    Label3->setToolTip(QStringLiteral("RÁPIDO."));
    Label3->setAccessibleName(QStringLiteral("Marca del ritmo rápido"));
    for (const int x : {3960, 5910, 7800})
        new LineWidget(this, {x, 6750}, {x, 6930}, look::kNavy, 3);

    Label1 = new ClassicLabel(this, {1740, 7830, 8445, 285}, hintFont, look::kWhite, look::kOlive);
    Label1->setText(QStringLiteral("Comenzar partida: ENTER.     Línea o bingo: BARRA ESPACIADORA."));
    Label5 = new ClassicLabel(this, {1740, 8070, 8445, 285}, hintFont, look::kWhite, look::kOlive);
    Label5->setText(QStringLiteral("Pausa: TECLA DE PAUSA.     Cartones: TECLA C.     Salir: ESCAPE."));
    Label1->setAccessibleName(QStringLiteral("Teclas"));
    Label5->setAccessibleName(QStringLiteral("Teclas"));

    // The white frame is drawn over the edges of the two hint lines it encloses.
    Shape1 = new ShapeWidget(this, ShapeWidget::Kind::RectangleOutline, {1710, 7830, 8505, 525}, Qt::transparent,
                             look::kWhite, 2);

    picAyuda = new PaintedPicture(this, twips::rect(630, 7830, 525, 525), paint::helpIcon);
    picAyuda->setToolTip(QStringLiteral("Ayuda (F1)"));
    picAyuda->setAccessibleName(QStringLiteral("Ayuda (F1)"));
    connect(picAyuda, &PaintedPicture::clicked, this, [this] { commands_.showHelp(); });

    // The end-of-draw notice lies above the number display.
    lblTodos->raise();
}

void FrmBingo::load()
{
    // The splash comes up first and the caller window stays out of sight until it is
    // dismissed; the rest of the load step runs before the splash handles anything.
    host_.showSplash();
    hide();
    game_.load();
}

void FrmBingo::showMoment(Game::Moment moment)
{
    switch (moment) {
    case Game::Moment::Waiting:
        lblCantados->clear();
        lblFaltan->clear();
        lblMensajes->hide();
        break;
    case Game::Moment::Started:
        showMessage(gamewords::started);
        lblTodos->hide();
        showDraw();
        break;
    case Game::Moment::Drawn:
        lblMensajes->hide();
        showDraw();
        break;
    case Game::Moment::Paused:
        showMessage(gamewords::paused);
        break;
    case Game::Moment::Restored:
        lblTodos->hide();
        showDraw();
        showMessage(gamewords::paused);
        break;
    case Game::Moment::Resumed:
        showMessage(gamewords::resumed);
        break;
    case Game::Moment::LineClaimed:
    case Game::Moment::BingoClaimed:
        break; // the message line stays as it was while the claim is checked
    case Game::Moment::LineAccepted:
        showMessage(gamewords::lineAccepted);
        break;
    case Game::Moment::LineRejected:
        showMessage(gamewords::lineRejected);
        break;
    case Game::Moment::BingoAccepted:
        showMessage(gamewords::bingoAccepted);
        break;
    case Game::Moment::BingoRejected:
        showMessage(gamewords::bingoRejected);
        break;
    case Game::Moment::TakenBack:
        showDraw();
        showMessage(QStringLiteral("Se retira el %1").arg(game_.takenBack()));
        break;
    }
}

void FrmBingo::showDraw()
{
    // The number just drawn, the six before it (the sixth before it on the left, the one
    // just before on the right) and the counters, all from this game's numbers.
    const QList<int>& order = game_.drawOrder();
    const auto count = order.size();
    lblNumero->setText(count > 0 ? QString::number(order.last()) : QString());
    for (int k = 1; k <= 6; ++k) {
        const qsizetype at = count - (8 - k);
        lblVisor.at(static_cast<std::size_t>(k))->setText(at >= 0 ? QString::number(order.at(at)) : QString());
    }
    lblCantados->setText(QString::number(game_.cantados()));
    lblFaltan->setText(QString::number(Game::kNumbers - game_.cantados()));
    if (game_.cantados() == Game::kNumbers)
        lblTodos->show();
}

void FrmBingo::showPace()
{
    proVelocidad->setValue(game_.velocidad());
    MarcarVelocidad();
}

void FrmBingo::MarcarVelocidad()
{
    // "L" at the slow end, "N" at normal pace, "R" at the fast end, none in between;
    // a value off the bar's steps leaves the marks as they are.
    const int pace = game_.velocidad();
    if (pace < 0 || pace > Game::kMaxPace || pace % Game::kPaceStep != 0)
        return;
    Label2->setSingleBorder(pace == 0);
    Label4->setSingleBorder(pace == Game::kNormalPace);
    Label3->setSingleBorder(pace == Game::kMaxPace);
}

void FrmBingo::showHints(bool shown)
{
    // Hidden and shown together, in this order.
    for (QWidget* hint : std::initializer_list<QWidget*>{Label1, Label5, Shape1, picAyuda})
        hint->setVisible(shown);
}

bool FrmBingo::hintsShown() const
{
    return !Label1->isHidden();
}

QList<QRect> FrmBingo::gameDisplays() const
{
    QList<QRect> shown;
    for (const QWidget* display :
         std::initializer_list<const QWidget*>{lblNumero, lblCantados, lblFaltan, lblMensajes, lblTodos})
        shown << QRect(display->mapToGlobal(QPoint(0, 0)), display->size());
    for (int k = 1; k <= 6; ++k)
        shown << QRect(lblVisor.at(static_cast<std::size_t>(k))->mapToGlobal(QPoint(0, 0)),
                       lblVisor.at(static_cast<std::size_t>(k))->size());
    return shown;
}

void FrmBingo::showMessage(const QString& text)
{
    lblMensajes->show();
    lblMensajes->setText(text);
}

bool FrmBingo::enterKey(int key)
{
    // A drum game: the ball's number typed (two digits at most), Backspace corrects, Escape
    // clears what is typed before it does anything else, Enter enters it; Delete takes the
    // last ball back.
    if (!game_.drum() || game_.FinalPartida())
        return false;
    if (key >= '0' && key <= '9') {
        if (ballTyped_.size() < 2 && !(ballTyped_.isEmpty() && key == '0'))
            ballTyped_ += QChar(key);
        showMessage(QStringLiteral("Bola: %1_").arg(ballTyped_));
        return true;
    }
    if (key == vk::kDelete) {
        ballTyped_.clear();
        commands_.takeBack();
        return true;
    }
    if (ballTyped_.isEmpty())
        return false;
    if (key == vk::kBackspace || key == vk::kEscape) {
        if (key == vk::kEscape)
            ballTyped_.clear();
        else
            ballTyped_.chop(1);
        if (ballTyped_.isEmpty())
            lblMensajes->hide();
        else
            showMessage(QStringLiteral("Bola: %1_").arg(ballTyped_));
        return true;
    }
    if (key == vk::kEnter) {
        const int number = ballTyped_.toInt();
        ballTyped_.clear();
        switch (commands_.enterBall(number)) {
        case Game::Entry::Drawn:
            break;
        case Game::Entry::AlreadyOut:
            showMessage(QStringLiteral("El %1 ya ha salido").arg(number));
            break;
        case Game::Entry::OutOfRange:
            showMessage(QStringLiteral("El %1 no es un número del bingo (del 1 al 90)").arg(number));
            break;
        case Game::Entry::NotNow:
            showMessage(QStringLiteral("Ahora no se puede sacar bola"));
            break;
        }
        return true;
    }
    return false;
}

void FrmBingo::handleKey(int key)
{
    if (enterKey(key))
        return;
    // The caller window's keys; any other key does nothing.
    switch (key) {
    case vk::kEnter:
        commands_.startGame();
        break;
    case vk::kEscape:
        commands_.leave();
        break;
    case vk::kC:
        commands_.openCards();
        break;
    case vk::kPause:
        commands_.pauseOrResume();
        break;
    case vk::kRight:
        commands_.speedUp();
        break;
    case vk::kLeft:
        commands_.slowDown();
        break;
    case vk::kSpace:
        commands_.claim();
        break;
    case vk::kF1:
        commands_.showHelp();
        break;
    case vk::kT:
        host_.showHallBoard();
        break;
    case vk::kS:
        host_.showSeriesWindow();
        break;
    case vk::kV:
        host_.showSaleWindow();
        break;
    case vk::kR:
        host_.repeatLastNumber();
        break;
    case vk::kB:
        commands_.toggleDrum();
        showMessage(game_.drumForNextGame() ? QStringLiteral("La próxima partida, con el bombo de la sala")
                                            : QStringLiteral("La próxima partida, con el sorteo del programa"));
        break;
    default:
        break;
    }
}

void FrmBingo::keyPressEvent(QKeyEvent* event)
{
    // Every key is the window's: nothing on it takes keys of its own.
    handleKey(vk::fromEvent(*event));
    event->accept();
}

void FrmBingo::mouseReleaseEvent(QMouseEvent* event)
{
    // Labels, the pace bar and the help icon keep their own clicks; the rest is background.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        childAt(event->position().toPoint()) == nullptr)
        host_.showControlPanel();
}

void FrmBingo::closeEvent(QCloseEvent* event)
{
    if (commands_.leave())
        event->accept();
    else
        event->ignore();
}

void FrmBingo::paintEvent(QPaintEvent*)
{
    // The background never changes while the window keeps its size: drawn once at the pixel
    // density of what is painted on (the screen, or a picture at another density), it is
    // then only copied where a number changed.
    QPainter painter(this);
    const QPaintDevice* target = painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : this;
    const qreal ratio = target != nullptr ? target->devicePixelRatioF() : devicePixelRatioF();
    if (background_.devicePixelRatio() != ratio || background_.deviceIndependentSize() != QSizeF(size())) {
        background_ = QPixmap(size() * ratio);
        background_.setDevicePixelRatio(ratio);
        background_.fill(Qt::transparent);
        QPainter picture(&background_);
        paintCallerBackground(picture, QRectF(rect()));
    }
    painter.drawPixmap(QPoint(0, 0), background_);
}

void FrmBingo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        centreOnScreen(*this);
    }
}

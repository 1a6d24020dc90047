#include "caller/frmbingo.h"

#include "caller/pictures.h"
#include "platform/keycodes.h"
#include "platform/mediaplayer.h"
#include "platform/painting.h"
#include "platform/programend.h"
#include "platform/questions.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "platform/widgets.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>

namespace {

const QString kStartMessage = QStringLiteral("Comienza la partida");
const QString kPausedMessage = QStringLiteral("Partida en pausa");
const QString kResumedMessage = QStringLiteral("Continúa la partida");
const QString kLineAcceptedMessage = QStringLiteral("Línea correcta");
const QString kLineRejectedMessage = QStringLiteral("La línea no es correcta");
const QString kBingoAcceptedMessage = QStringLiteral("Partida finalizada");
const QString kBingoRejectedMessage = QStringLiteral("El bingo no es correcto");

// Counters and flags are 16-bit; every value they take is far from the limits, which this
// keeps honest.
qint16 add16(qint16 value, int delta)
{
    const int sum = value + delta;
    Q_ASSERT(sum >= -32768 && sum <= 32767);
    return static_cast<qint16>(sum);
}

} // namespace

FrmBingo::FrmBingo(const Seams& seams, WindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      seams_(seams), host_(host)
{
    setWindowTitle(QStringLiteral("Bolicanto"));
    setWindowIcon(paint::programWindowIcon());
    setFixedSize(twips::size(11910, 8520));
    setFocusPolicy(Qt::StrongFocus);

    Timer1.setParent(this);
    Timer1.setInterval(kNormalInterval);
    connect(&Timer1, &DrawTimer::timeout, this, &FrmBingo::drawTick);

    for (int n = 1; n <= kNumbers; ++n)
        sonCantar_.at(static_cast<std::size_t>(n)) = seams_.sound.createPlayer(QStringLiteral("sonCantar(%1)").arg(n));
    sonLinea = seams_.sound.createPlayer(QStringLiteral("sonLínea"));
    sonBingo = seams_.sound.createPlayer(QStringLiteral("sonBingo"));
    sonLincorr = seams_.sound.createPlayer(QStringLiteral("sonLincorr"));
    sonLininco = seams_.sound.createPlayer(QStringLiteral("sonLininco"));
    sonBincorr = seams_.sound.createPlayer(QStringLiteral("sonBincorr"));
    sonBininco = seams_.sound.createPlayer(QStringLiteral("sonBininco"));
    sonComen = seams_.sound.createPlayer(QStringLiteral("sonComen"));
    sonBombo = seams_.sound.createPlayer(QStringLiteral("sonBombo"));

    buildControls();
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

    lblNumero = new ClassicLabel(this, {4620, 2940, 2775, 2775}, font(QStringLiteral("Arial"), 120, true), look::kRed,
                                 look::kYellow);
    lblNumero->setWordWrap(false);
    lblNumero->setAccessibleName(QStringLiteral("Número cantado"));

    const std::array<QPoint, 7> visor{QPoint(),     {1530, 2160}, {1530, 3690}, {1530, 5160},
                                      {9540, 2160}, {9540, 3690}, {9540, 5160}};
    for (int k = 1; k <= 6; ++k) {
        const QPoint at = visor.at(static_cast<std::size_t>(k));
        lblVisor.at(static_cast<std::size_t>(k)) = new ClassicLabel(
            this, {at.x(), at.y(), 795, 705}, font(QStringLiteral("Arial"), 36, true), look::kRed, look::kWhite);
        // (6) holds the number before the current one, (1) the sixth before it.
        lblVisor.at(static_cast<std::size_t>(k))->setAccessibleName(QStringLiteral("Número anterior %1").arg(7 - k));
    }

    lblCantados = new ClassicLabel(this, {360, 330, 405, 375}, font(QStringLiteral("Arial"), 15.75, true), look::kRed,
                                   look::kYellow);
    lblCantados->setToolTip(QStringLiteral("CANTIDAD DE NÚMEROS CANTADOS."));
    lblCantados->setAccessibleName(QStringLiteral("Números cantados"));
    lblFaltan = new ClassicLabel(this, {11130, 330, 405, 375}, font(QStringLiteral("Arial"), 15.75, true), look::kRed,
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
    lblTodos->setText(QStringLiteral("Ya han sido cantados todos los números. Fin de la partida"));
    lblTodos->hide();

    proVelocidad = new QProgressBar(this);
    proVelocidad->setGeometry(twips::rect(3930, 6900, 3915, 765));
    proVelocidad->setRange(0, kMaxPace);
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
    connect(picAyuda, &PaintedPicture::clicked, this, &FrmBingo::showHelp);

    // The end-of-draw notice lies above the number display.
    lblTodos->raise();
}

void FrmBingo::load()
{
    // The splash comes up first and the caller window stays out of sight until it is
    // dismissed; the rest of the load step runs before the splash handles anything.
    host_.showSplash();
    hide();

    Timer1.stop();
    velocidad_ = kNormalPace;
    proVelocidad->setValue(velocidad_);
    Alternativa = alternativa::kNoGame;
    lblCantados->clear();
    lblFaltan->clear();
    nummin = kLineMinimum;
    Findejuego = kFalse;
    CantLinea = kTrue;
    actual_ = 25;
    lblMensajes->hide();
    FinalPartida = kTrue;
    for (int n = 1; n <= kNumbers; ++n)
        host_.clearBoardNumber(n);
    MarcarVelocidad(); // the pace is normal here: only "N" bordered
    for (int n = 1; n <= kNumbers; ++n)
        ficheroNumero_.at(static_cast<std::size_t>(n)) = QStringLiteral("%1.wav").arg(n, 2, 10, QLatin1Char('0'));
}

void FrmBingo::Comenzar()
{
    cue::stop(sonCantar(actual_));
    Timer1.stop();
    setPace(kNormalPace);
    intervalo_ = kNormalInterval;
    Timer1.setInterval(intervalo_);
    MarcarVelocidad(); // the pace is normal here: only "N" bordered
    Alternativa = alternativa::kClaimsTooEarly;
    lblMensajes->show();
    FinalPartida = kFalse;
    lblMensajes->setText(kStartMessage);
    CantLinea = kTrue;
    lblTodos->hide();
    host_.showLinePhase();
    cue::play(*sonComen, QStringLiteral("Comen.wav"));
    cantados = 0;
    lblNumero->clear();
    lblCantados->setText(QStringLiteral("0"));
    lblFaltan->setText(QString::number(kNumbers));
    Findejuego = kFalse;
    nummin = kLineMinimum;
    yaCantado_.fill(false);
    for (int k = 1; k <= 6; ++k)
        lblVisor.at(static_cast<std::size_t>(k))->clear();
    for (int n = 1; n <= kNumbers; ++n)
        host_.clearBoardNumber(n);
    Timer1.start();
}

int FrmBingo::drawUncalledNumber()
{
    // Every attempt reseeds; the generator keeps enough state of its own that attempts
    // within one clock reading still differ, so this always ends while a number is left.
    int n = 0;
    do {
        seams_.random.reseedFromClock();
        const double r = seams_.random.next();
        n = static_cast<int>(r * kNumbers) + 1;
        n = qBound(1, n, kNumbers); // a generator out of [0, 1) must not index out of the table
    } while (yaCantado_.at(static_cast<std::size_t>(n)));
    return n;
}

void FrmBingo::drawTick()
{
    // The timer can be restarted after the 90th number (a resume, or No to the start
    // question); with nothing left to draw, the tick only stops it again.
    if (cantados >= kNumbers) {
        Timer1.stop();
        return;
    }

    const int n = drawUncalledNumber();
    actual_ = static_cast<qint16>(n);
    lblNumero->setText(QString::number(n));
    cantados = add16(cantados, 1);
    Alternativa = cantados >= nummin ? alternativa::kClaimsAdmissible : alternativa::kClaimsTooEarly;

    cue::stop(*sonComen);
    cue::stop(*sonLincorr);
    cue::stop(*sonLininco);
    cue::stop(*sonBininco);
    cue::stop(*sonBombo);
    cue::play(sonCantar(n), ficheroNumero(n));
    cue::play(*sonBombo, QStringLiteral("Bombo.wav"));

    lblMensajes->hide();
    lblCantados->setText(QString::number(cantados));
    lblFaltan->setText(QString::number(kNumbers - cantados));
    yaCantado_.at(static_cast<std::size_t>(n)) = true;
    host_.markBoardNumber(n);

    if (cantados != 1) {
        for (int k = 1; k <= 5; ++k)
            lblVisor.at(static_cast<std::size_t>(k))->setText(lblVisor.at(static_cast<std::size_t>(k + 1))->text());
        lblVisor.at(6)->setText(QString::number(anterior_));
    }
    anterior_ = static_cast<qint16>(n);

    if (cantados == kNumbers) {
        lblTodos->show();
        Findejuego = kTrue;
        Timer1.stop();
    }
}

void FrmBingo::setPace(int pace)
{
    velocidad_ = static_cast<qint16>(pace);
    proVelocidad->setValue(velocidad_);
}

void FrmBingo::stepFaster()
{
    if (velocidad_ < kMaxPace) {
        setPace(velocidad_ + kPaceStep);
        intervalo_ = add16(intervalo_, -kIntervalStep);
        Timer1.setInterval(intervalo_);
    }
    MarcarVelocidad();
}

void FrmBingo::stepSlower()
{
    if (velocidad_ > 0) {
        setPace(velocidad_ - kPaceStep);
        intervalo_ = add16(intervalo_, kIntervalStep);
        Timer1.setInterval(intervalo_);
        MarcarVelocidad();
    }
}

void FrmBingo::MarcarVelocidad()
{
    // "L" at the slow end, "N" at normal pace, "R" at the fast end, none in between;
    // a value off the bar's steps leaves the marks as they are.
    if (velocidad_ < 0 || velocidad_ > kMaxPace || velocidad_ % kPaceStep != 0)
        return;
    Label2->setSingleBorder(velocidad_ == 0);
    Label4->setSingleBorder(velocidad_ == kNormalPace);
    Label3->setSingleBorder(velocidad_ == kMaxPace);
}

bool FrmBingo::claimAdmissible() const
{
    return cantados >= nummin && Findejuego == kFalse;
}

void FrmBingo::LineaBingo()
{
    cue::stop(sonCantar(actual_));
    cue::stop(*sonBombo);
    if (CantLinea != kFalse)
        cue::play(*sonLinea, QStringLiteral("Línea.wav"));
    else
        cue::play(*sonBingo, QStringLiteral("Bingo.wav"));
}

void FrmBingo::claim()
{
    if (!claimAdmissible())
        return;
    LineaBingo();
    Timer1.stop();
    host_.examineClaim();
}

void FrmBingo::pauseOrResume()
{
    if (FinalPartida != kFalse)
        return;
    pausa = add16(pausa, 1);
    if (pausa == 1) {
        Timer1.stop();
        Findejuego = kTrue;
        showMessage(kPausedMessage);
        Alternativa = alternativa::kPaused;
    } else {
        pausa = 0;
        Timer1.start();
        Findejuego = kFalse;
        lblMensajes->setText(kResumedMessage);
    }
}

HelpPage FrmBingo::helpPageForState() const
{
    // Each later test overrides the earlier ones.
    HelpPage page = HelpPage::Presentacion;
    if (cantados != 0)
        page = HelpPage::Partida;
    if (Findejuego != kFalse)
        page = HelpPage::Final;
    if (pausa == 1)
        page = HelpPage::Pausa;
    return page;
}

void FrmBingo::showHelp()
{
    host_.showHelp(helpPageForState());
}

void FrmBingo::startGame()
{
    if (pausa == 1)
        return;
    if (FinalPartida != kFalse) {
        Comenzar();
        return;
    }
    seams_.questions.beep();
    Timer1.stop();
    if (seams_.questions.askYesNo(this, QStringLiteral("Comenzar partida"),
                                  QStringLiteral("¿Queréis empezar otra partida sin acabar ésta?")))
        Comenzar();
    else
        Timer1.start();
}

bool FrmBingo::leaveOrStay()
{
    if (FinalPartida != kFalse) {
        seams_.end.endProgram();
        return true;
    }
    seams_.questions.beep();
    const bool wasRunning = Timer1.isActive();
    Timer1.stop();
    if (seams_.questions.askYesNo(this, QStringLiteral("Salir del programa"),
                                  QStringLiteral("¿Queréis salir sin acabar la partida?"))) {
        seams_.end.endProgram();
        return true;
    }
    // A paused game stays paused: the draw comes back only if it was going on.
    if (wasRunning)
        Timer1.start();
    return false;
}

void FrmBingo::leave()
{
    leaveOrStay();
}

void FrmBingo::openCards()
{
    // During a game the cards stay closed.
    if (FinalPartida != kFalse)
        host_.showCardChooser();
}

void FrmBingo::speedUp()
{
    if (Timer1.isActive())
        stepFaster();
}

void FrmBingo::slowDown()
{
    if (Timer1.isActive())
        stepSlower();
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

void FrmBingo::acceptLine()
{
    pausa = 0;
    nummin = kBingoMinimum;
    host_.showBingoPhase();
    CantLinea = kFalse;
    cue::play(*sonLincorr, QStringLiteral("Lincorr.wav"));
    showMessage(kLineAcceptedMessage);
    Timer1.start();
}

void FrmBingo::rejectLine()
{
    pausa = 0;
    cue::play(*sonLininco, QStringLiteral("Lininco.wav"));
    showMessage(kLineRejectedMessage);
    Timer1.start();
}

void FrmBingo::acceptBingo()
{
    cue::play(*sonBincorr, QStringLiteral("Bincorr.wav"));
    pausa = 0;
    Findejuego = kTrue;
    // The check window is ready for the next game's line; the draw stays stopped.
    host_.showLinePhase();
    lblMensajes->show();
    FinalPartida = kTrue;
    lblMensajes->setText(kBingoAcceptedMessage);
    Alternativa = alternativa::kNoGame;
}

void FrmBingo::rejectBingo()
{
    pausa = 0;
    cue::play(*sonBininco, QStringLiteral("Bininco.wav"));
    showMessage(kBingoRejectedMessage);
    Timer1.start();
}

namespace {

struct KeyCommand {
    int key;
    void (FrmBingo::*command)();
};

// The caller window's keys; any other key does nothing.
const std::array<KeyCommand, 8> kKeyCommands{{
    {vk::kEnter, &FrmBingo::startGame},
    {vk::kEscape, &FrmBingo::leave},
    {vk::kC, &FrmBingo::openCards},
    {vk::kPause, &FrmBingo::pauseOrResume},
    {vk::kRight, &FrmBingo::speedUp},
    {vk::kLeft, &FrmBingo::slowDown},
    {vk::kSpace, &FrmBingo::claim},
    {vk::kF1, &FrmBingo::showHelp},
}};

} // namespace

void FrmBingo::handleKey(int key)
{
    for (const KeyCommand& entry : kKeyCommands) {
        if (entry.key == key) {
            (this->*entry.command)();
            return;
        }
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
    if (leaveOrStay())
        event->accept();
    else
        event->ignore();
}

void FrmBingo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCallerBackground(painter, QRectF(rect()));
}

void FrmBingo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        centreOnScreen(*this);
    }
}

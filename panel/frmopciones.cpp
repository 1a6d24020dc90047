#include "panel/frmopciones.h"

#include "commands/commands.h"
#include "game/game.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/painting.h"
#include "ui/placement.h"
#include "ui/twips.h"
#include "windows/requests.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <functional>

namespace {

constexpr int kRowStep = 810;
const QColor kLamp{0x00, 0xFF, 0x00};

const std::array<const char*, FrmOpciones::kRows> kCaptions{
    "Línea o bingo", "Comenzar partida", "Cartones", "Pausa", "Quitar menú", "Cerrar", "Ayuda (F1)",
};

} // namespace

FrmOpciones::FrmOpciones(const Game& game, Commands& commands, CallerWindowRequests& caller, QWidget* parent)
    : QDialog(parent, kCloseBoxOnly), game_(game), commands_(commands), caller_(caller)
{
    setWindowTitle(QStringLiteral("Opciones"));
    setWindowIcon(panelIcon());
    setFixedSize(twips::size(2955, 5910));
    fillBackground(*this, QColor(0xC0, 0xC0, 0x00));
    keepModal(*this);

    const QFont font = look::font(QStringLiteral("MS Sans Serif"), 9.75, true);
    for (int row = 1; row <= kRows; ++row) {
        const int shift = (row - 1) * kRowStep;
        auto* lamp =
            new ShapeWidget(this, ShapeWidget::Kind::Circle, QRect(60, 420 + shift, 255, 225), kLamp, Qt::black, 1);
        lamp->hide();
        auto* frame = new ShapeWidget(this, ShapeWidget::Kind::RoundedRectangle, QRect(390, 210 + shift, 2385, 645),
                                      look::kOlive, look::kYellow, 2);
        auto* b =
            new FlatButton(this, QRect(510, 330 + shift, 2145, 405),
                           QString::fromUtf8(kCaptions.at(static_cast<std::size_t>(row - 1))), look::kOlive, font);
        // A lamp is on screen only while lit: a screen reader finds it then.
        lamp->setAccessibleName(QStringLiteral("Luz encendida de ") + b->text());
        frame->setAccessibleName(QStringLiteral("Marco de ") + b->text());
        shpSenal.at(static_cast<std::size_t>(row)) = lamp;
        shpMarco.at(static_cast<std::size_t>(row)) = frame;
        button.at(static_cast<std::size_t>(row)) = b;
    }
    cmdLinBin = button.at(1);
    cmdComenzar = button.at(2);
    cmdCartones = button.at(3);
    cmdPausa = button.at(4);
    cmdQuitar = button.at(5);
    cmdCerrar = button.at(6);
    cmdAyuda = button.at(7);

    // The same commands as the caller window's keys; the panel closes as each is given,
    // whether or not it does anything: a window the command opens stands on its own, and a
    // question stands over the caller window. The help leaves it open.
    auto closingFirst = [this](FlatButton* b, std::function<void()> command) {
        connect(b, &QPushButton::clicked, this, [this, command] {
            accept();
            command();
        });
    };
    closingFirst(cmdLinBin, [this] { commands_.claim(); });
    closingFirst(cmdComenzar, [this] { commands_.startGame(); });
    closingFirst(cmdCartones, [this] { commands_.openCards(); });
    closingFirst(cmdPausa, [this] { commands_.pauseOrResume(); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] {
        toggleHints();
        accept();
    });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { commands_.showHelp(); });

    cmdLinBin->setFocus();
    load();
}

void FrmOpciones::load()
{
    if (game_.pausa() == 1)
        cmdPausa->setText(QStringLiteral("Reanudar"));
    if (!caller_.hintsShown())
        cmdQuitar->setText(QStringLiteral("Poner menú"));
    const Commands::Lamps lit = commands_.lamps();
    for (int row = 1; row <= kRows; ++row)
        shpSenal.at(static_cast<std::size_t>(row))->setVisible(lit.ofRow(row - 1));
}

void FrmOpciones::toggleHints()
{
    caller_.showHints(!caller_.hintsShown());
}

void FrmOpciones::keyPressEvent(QKeyEvent* event)
{
    // Escape presses "Ayuda (F1)"; F1 itself does nothing here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdAyuda->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmOpciones::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened over the caller window, the panel would hide the number being called and the
    // message line while the draw goes on, and a double click that opened it would land on
    // one of its buttons: it stands beside the caller window, clear of what the game shows
    // and of the pointer.
    if (screen() == nullptr)
        return;
    QSize frame = frameGeometry().size();
    const QWidget& caller = caller_.callerWindow();
    if (frame == size())
        frame += caller.frameGeometry().size() - caller.size(); // not framed yet: as the caller is
    // On the caller window's screen, and on one screen clear of the hall board too: the
    // players read its number while the operator uses the panel.
    const std::optional<OperatorArea> area = operatorArea();
    QList<QRect> clear = caller_.gameDisplays();
    if (area)
        clear += area->players;
    move(placeClear(frame, caller.frameGeometry(), area ? area->screen : screen()->availableGeometry(), clear,
                    QCursor::pos()));
}

QIcon panelIcon()
{
    return paint::icon([](QPainter& painter, const QRectF& box) {
        const qreal s = qMin(box.width(), box.height());
        const QRectF disc(box.center().x() - s * 0.46, box.center().y() - s * 0.46, s * 0.92, s * 0.92);
        QRadialGradient shine(disc.center() - QPointF(s * 0.15, s * 0.15), s * 0.6);
        shine.setColorAt(0, QColor(0x60, 0xE0, 0x60));
        shine.setColorAt(1, QColor(0x00, 0x80, 0x00));
        painter.setPen(QPen(QColor(0x00, 0x40, 0x00), qMax(1.0, s / 32.0)));
        painter.setBrush(shine);
        painter.drawEllipse(disc);
        paint::questionMark(painter, disc, s, 0.7, Qt::white);
    });
}

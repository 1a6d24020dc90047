/*
 * Builds the help window and answers its clicks and keys. The constructor lays out everything from
 * the page table; a change of tab then comes back as a signal that fills in that page's picture,
 * whether the change came from a click, a key or setPage. One index runs through it all: the
 * table's row, the tab, the entries of Text and Picture and the number of the stored picture. The
 * links share one slot, and with it one timer that drops the second click of a double click. The
 * banner painter at the end is a free function, used here for the logo.
 */
#include "help/frmayuda.h"

#include "help/helppictures.h"
#include "help/tabrows.h"
#include "help/website.h"
#include "seams/browser.h"
#include "seams/questions.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/painting.h"
#include "ui/placement.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <qdrawutil.h>

namespace {

// One page of the help. A row's position in kPages is its page number, so moving a row also means
// moving its stored picture and its HelpPage value. The caption is a narrow string read as UTF-8,
// since it holds accents.
struct Page {
    const char* caption;
    QString text;   // with the design's CR LF breaks
    // Height of the text box. The boxes have no scroll bars, so when a text grows this must grow
    // with it, or its last lines are out of sight with nothing to show it.
    int textHeight; // twips
};

// The pages in the order of their tabs. Lines end in a space where the design has one
// before its break.
const std::array<Page, 8> kPages{{
    {"Acerca de",
     QStringLiteral("Bolicanto,\r\nversión 1.0\r\n\r\nProgramación:\r\nEQUIPO DE BOLICANTO\r\n"
                    "Voz de los números:\r\nESPEAK-NG\r\nVoz de los mensajes:\r\nESPEAK-NG\r\n"),
     2715},
    {"Presentación",
     QStringLiteral("Las normas son las del \r\nconocido juego del bingo. \r\nEl programa presenta los \r\n"
                    "números al azar en el \r\ncírculo central y, al mismo \r\ntiempo, son cantados. Los \r\n"
                    "cartones pueden \r\nimprimirse y el espacio de \r\ntiempo entre números \r\n"
                    "cantados puede \r\nregularse.\r\n"),
     2775},
    {"Cartones",
     QStringLiteral("Puedes elegir un cartón entre 12 diferentes después de pulsar en la opción ‘Cartones’. "
                    "Dicho cartón puede imprimirse. Para seleccionar otro cartón, pulsa en ‘Cancelar’ y "
                    "después en el  que prefieras."),
     2295},
    {"Partida",
     QStringLiteral("Empezamos el juego \r\ndespués de pulsar en la \r\nopción ‘Comenzar partida’. \r\n"
                    "En el centro aparece el \r\nnúmero cantado y a los \r\nlados los seis últimos \r\n"
                    "números. Con las teclas \r\ndel cursor puedes regular \r\nel tiempo entre números \r\n"
                    "cantados. Pulsa la barra espaciadora cuando alguien cante línea o bingo.\r\n"),
     3255},
    {"Línea",
     QStringLiteral("Después de cantar línea y pulsar en la barra espaciadora aparece el cuadro "
                    "‘Comprobación’. Los números cantados están tachados. Pulsa el botón que corresponda "
                    "de la derecha para continuar la partida.\r\n"),
     2265},
    {"Pausa",
     QStringLiteral("Si algún jugador lo desea, puedes parar el juego temporalmente pulsando en la tecla "
                    "‘Pausa’. Después de hacer las comprobaciones, pulsa de nuevo ‘Pausa’ para reanudar la "
                    "partida, o bien en la opción ‘Reanudar’.\r\n"),
     2265},
    {"Bingo",
     QStringLiteral("Igual que después de \r\ncantar línea, cuando \r\nalguien cante bingo \r\n"
                    "debes pulsar la barra \r\nespaciadora y aparecerá \r\nde nuevo el cuadro \r\n"
                    "‘Comprobación’. Se \r\ncomprueban todos los \r\nnúmeros cantados y se \r\n"
                    "pulsa en el botón que \r\nproceda de la derecha.\r\n"),
     2745},
    {"Final",
     QStringLiteral("Si el bingo es correcto, habrá acabado la partida. Los dos círculos superiores te "
                    "informan de la cantidad de números que han sido cantados y de los que faltan por "
                    "cantar. Para empezar un nuevo juego pulsa en ‘Comenzar partida’.\r\n"),
     2535},
}};

const QColor kTextBackground{0xFF, 0xFF, 0xC0};
const QColor kTextColour{0x00, 0x00, 0xC0};

// Gives a widget the look of a link; the click itself is connected by the caller.
void makeLink(QWidget& link)
{
    link.setCursor(Qt::PointingHandCursor);
    link.setToolTip(QStringLiteral("Enlace a ") + makerWebsite());
}

} // namespace

// Qt's parent-child ownership deletes the controls made here, so the member pointers are for
// access and need no delete.
FrmAyuda::FrmAyuda(const Seams& seams, QWidget* parent) : QDialog(parent, kCloseBoxOnly), seams_(seams)
{
    setWindowTitle(QStringLiteral("Ayuda"));
    setWindowIcon(paint::icon(paint::helpIcon));
    setFixedSize(twips::size(7800, 5385));
    keepModal(*this);

    QStringList captions;
    for (const Page& design : kPages)
        captions << QString::fromUtf8(design.caption);
    // Eight captions at four to a row make two rows of tabs. The rectangle goes in as twips and
    // TabRows converts it.
    sstFichas = new TabRows(this, QRect(180, 150, 7425, 4275), captions, 4);
    // The design measures from the top of the tab control, but a control's parent is its page,
    // which starts below the tabs. Two rows of 23 pixels make 46, and each control on a page is
    // moved up by that much.
    const int pageTop = sstFichas->tabsHeight(); // the pages' controls are placed from the tab control's top
    const QFont textFont = look::font(QStringLiteral("MS Sans Serif"), 9.75, false);
    for (std::size_t k = 0; k < kPages.size(); ++k) {
        const Page& design = kPages.at(k);
        QWidget* page = sstFichas->page(static_cast<int>(k));

        // The designed lines fill the box's width: no scroll bar to take a part of it, and a
        // narrow margin.
        auto* text = new QPlainTextEdit(page);
        // The box ends at 90 + 2505 = 2595 twips, just short of the picture at 2610.
        text->setGeometry(twips::rect(90, 720, 2505, design.textHeight).translated(0, -pageTop));
        text->setReadOnly(true);
        text->setFont(textFont);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->document()->setDocumentMargin(2);
        QPalette p = text->palette();
        p.setColor(QPalette::Base, kTextBackground);
        p.setColor(QPalette::Text, kTextColour);
        text->setPalette(p);
        // QString::replace changes the string it is called on, so it works on a copy and the
        // constant table stays as it is.
        text->setPlainText(QString(design.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        text->setAccessibleName(QStringLiteral("Texto de la ficha ") + captions.at(static_cast<int>(k)));
        Text.at(k) = text;

        auto* picture = new QLabel(page);
        picture->setGeometry(twips::rect(2610, 720, 4575, 3435).translated(0, -pageTop));
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setLineWidth(2);
        picture->setAlignment(Qt::AlignCenter);
        picture->setAccessibleName(QStringLiteral("Imagen de la ficha ") + captions.at(static_cast<int>(k)));
        Picture.at(k) = picture;
    }

    // A page's picture is decoded when the page is first shown: most openings show one or
    // two of the eight.
    connect(sstFichas, &TabRows::currentChanged, this, &FrmAyuda::showPicture);
    // TabRows chose page 0 in its own constructor, before the signal was connected, so the first
    // picture has to be asked for here. It must come after the loop, which fills Picture.
    showPicture(sstFichas->currentIndex());

    // A child of page 0, so it hides with that page. The text there ends at 720 + 2715 = 3435
    // twips, above the button at 3870; a longer text, such as the 3255 of "Partida", would run
    // under it.
    Command1 = new QPushButton(makerWebsite(), sstFichas->page(0));
    Command1->setGeometry(twips::rect(390, 3870, 1875, 285).translated(0, -pageTop));
    Command1->setFont(look::font(QStringLiteral("MS Sans Serif"), 8.25, false));
    Command1->setCursor(Qt::PointingHandCursor);
    connect(Command1, &QPushButton::clicked, this, &FrmAyuda::openWebsite);

    Label1 =
        new ClassicLabel(this, QRect(180, 4530, 2925, 795), look::font(QStringLiteral("MS Sans Serif"), 13.5, true),
                         look::kBlue, QColor(0xC0, 0xFF, 0xC0));
    Label1->setText(QStringLiteral("¡Más juegos en nuestra web!"));
    Label1->setSingleBorder(true);
    makeLink(*Label1);
    connect(Label1, &ClassicLabel::clicked, this, &FrmAyuda::openWebsite);

    cmdAceptar = new FlatButton(this, QRect(3360, 4680, 1245, 465), QStringLiteral("ACEPTAR"), QColor(0xFF, 0xFF, 0x80),
                                look::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Enter presses this button.
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);

    // The sunken edge is two pixels wide, and the banner is inset by the same two so that it does
    // not paint over it.
    Picture9 = new PaintedPicture(this, twips::rect(4830, 4470, 2775, 900), [](QPainter& painter, const QRectF& box) {
        qDrawShadePanel(&painter, box.toRect(), QPalette(QColor(0xC0, 0xC0, 0xC0)), true, 2);
        paintLogoBanner(painter, box.adjusted(2, 2, -2, -2));
    });
    makeLink(*Picture9);
    Picture9->setAccessibleName(QStringLiteral("Logotipo de Bolicanto, enlace a ") + makerWebsite());
    connect(Picture9, &PaintedPicture::clicked, this, &FrmAyuda::openWebsite);

    sstFichas->setAccessibleName(QStringLiteral("Fichas de la ayuda"));
    // With the focus on the tabs, the arrow keys, Home and End change the page as soon as the
    // window opens.
    sstFichas->setFocus();
}

// Relies on the HelpPage values following the order of kPages. TabRows ignores an index out of
// range or already current.
void FrmAyuda::setPage(HelpPage page)
{
    sstFichas->setCurrentIndex(static_cast<int>(page));
}

// The label itself is the cache: a picture is loaded while its label has none, so coming back to a
// page costs nothing. A page outside 0..7 makes at() throw.
void FrmAyuda::showPicture(int page)
{
    QLabel* picture = Picture.at(static_cast<std::size_t>(page));
    if (picture->pixmap().isNull())
        picture->setPixmap(helppictures::stored(page));
}

void FrmAyuda::openWebsite()
{
    // The timer is not valid until the first opening, so the first click passes. A dropped click
    // does not restart it: with an interval of 400 ms, clicks at 0 and 450 open the site and one
    // at 200 does not.
    if (sinceOpened_.isValid() && sinceOpened_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    // Started before the browser is asked, so a failed attempt also holds off the second click.
    sinceOpened_.start();
    if (!seams_.browser.open(makerWebsiteUrl()))
        seams_.questions.warn(
            this, QStringLiteral("Ayuda"),
            QStringLiteral("No se ha podido abrir el navegador para visitar %1.").arg(makerWebsite()));
}

// TabRows ignores keys with a modifier, which is how they climb to the window when the tabs have
// the focus.
void FrmAyuda::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab and Ctrl+Page Down go to the next page from anywhere in the window, with
    // Shift or Page Up to the previous one, as in any tabbed dialog.
    if (event->modifiers() & Qt::ControlModifier) {
        const int key = event->key();
        // Shift+Tab usually arrives as Key_Backtab, but may come as Key_Tab with Shift held; both
        // go back.
        const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Stepping wraps round: forward from page 7 gives 8 % 8 = 0, and back from page 0
            // gives (-1 + 8) % 8 = 7.
            sstFichas->stepCurrent(back ? -1 : 1);
            return;
        }
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            sstFichas->stepCurrent(key == Qt::Key_PageDown ? 1 : -1);
            return;
        }
    }
    // The rest goes to QDialog, which closes on Escape and presses the default button on Enter.
    QDialog::keyPressEvent(event);
}

void FrmAyuda::showEvent(QShowEvent* event)
{
    // QDialog may position the window itself here, so the program's own placement comes after it.
    QDialog::showEvent(event);
    placeForOperator(*this);
}

void paintLogoBanner(QPainter& painter, const QRectF& box)
{
    painter.save();
    painter.setClipRect(box);
    paint::meadow(painter, box, box.center(), box.width() * 0.6);
    // The title lettering, sized to the banner: a little over half its height.
    const double points = box.height() * 0.42;
    paint::title(painter, QStringLiteral("Bolicanto"), box.center().x(), box.top() + box.height() * 0.12, points);
    painter.restore();
}

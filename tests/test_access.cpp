/*
 * Checks what a screen reader would be told about the program's windows. One test looks for
 * controls without an accessible name in seven windows; the other plays two draws and reads the
 * names, values and descriptions that result. Both go through Qt's accessible interfaces, not the
 * widgets' own properties, and run on fake seams.
 */
#include "cards/frmcartones.h"
#include "cards/frmimpcartones.h"
#include "fakes/fakes.h"
#include "help/frmayuda.h"
#include "panel/frmopciones.h"
#include "startup/forms.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QProgressBar>
#include <QScrollBar>
#include <QtTest>

namespace {

// qFatal ends the program, so callers can use the result without a null check.
QAccessibleInterface* accessible(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr)
        qFatal("no accessible interface for %s", widget->metaObject()->className());
    return face;
}

QString nameOf(QWidget* widget)
{
    return accessible(widget)->text(QAccessible::Name);
}

QString valueOf(QWidget* widget)
{
    return accessible(widget)->text(QAccessible::Value);
}

// Qt's own parts of a control (a text box's viewport and scroll bars) speak for themselves.
bool isQtsOwnPart(const QWidget* widget)
{
    // Starts at the widget itself and climbs through its parents, so whatever sits inside a Qt
    // part is passed over too.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QScrollBar*>(w) != nullptr)
            return true;
    return false;
}

// Lists the window itself, if unnamed, and its unnamed descendants at any depth, hidden ones
// included. Positions are relative to each control's parent, and a name of blanks counts as none.
QStringList unnamedControls(QWidget& window)
{
    QStringList unnamed;
    if (nameOf(&window).isEmpty())
        unnamed << window.metaObject()->className();
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls)
        if (!isQtsOwnPart(control) && nameOf(control).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 at %2,%3")
                           .arg(control->metaObject()->className())
                           .arg(control->x())
                           .arg(control->y());
    return unnamed;
}

} // namespace

class AccessTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void everyControlHasAName();
    void theGameCanBeFollowed();
};

void AccessTest::everyControlHasAName()
{
    // The fakes come first because the windows are built on them; locals are destroyed in reverse
    // order, so the windows go before what they use.
    FakeSeams fakes;
    Forms forms(fakes.seams());
    FrmBingo& caller = forms.frmBingo();
    FrmOpciones panel(forms.game(), forms.commands(), caller, nullptr);
    FrmAyuda help(fakes.seams(), nullptr);
    FrmCartones chooser(fakes.seams(), forms, nullptr);
    FrmImpcartones printing(fakes.seams(), nullptr);
    const QList<QWidget*> windows{&caller,  forms.frmPresentacion(), &forms.frmComprobacion(), &panel, &help, &chooser,
                                  &printing};
    for (QWidget* window : windows)
        QVERIFY2(unnamedControls(*window).isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(window->windowTitle(),
                                                         unnamedControls(*window).join(QStringLiteral("; ")))));
}

void AccessTest::theGameCanBeFollowed()
{
    ProgramRig rig;
    FakeSeams& fakes = rig.fakes;
    Forms& forms = rig.forms;
    FrmBingo& caller = rig.caller;
    caller.game().Comenzar();
    // Two known numbers, drawn by calling drawTick directly instead of waiting for the timer.
    // After both, 12 is the current number, 45 has moved to the first previous place, and 90 - 2 =
    // 88 remain.
    fakes.random.appendNumbers({45, 12});
    caller.game().drawTick();
    caller.game().drawTick();

    QCOMPARE(nameOf(caller.lblNumero), QStringLiteral("Número cantado"));
    QCOMPARE(valueOf(caller.lblNumero), QStringLiteral("12"));
    QCOMPARE(nameOf(caller.lblVisor.at(6)), QStringLiteral("Número anterior 1"));
    QCOMPARE(valueOf(caller.lblVisor.at(6)), QStringLiteral("45"));
    QCOMPARE(nameOf(caller.lblCantados), QStringLiteral("Números cantados"));
    QCOMPARE(valueOf(caller.lblCantados), QStringLiteral("2"));
    QCOMPARE(nameOf(caller.lblFaltan), QStringLiteral("Números que faltan por cantar"));
    QCOMPARE(valueOf(caller.lblFaltan), QStringLiteral("88"));

    QCOMPARE(nameOf(caller.proVelocidad), QStringLiteral("Ritmo del sorteo"));
    // The same interface is read before and after speedUp, so the second reading shows that it
    // follows the control and does not keep the value it had when it was fetched.
    QAccessibleValueInterface* pace = accessible(caller.proVelocidad)->valueInterface();
    QVERIFY(pace != nullptr);
    QCOMPARE(pace->currentValue().toInt(), 400);
    caller.commands().speedUp();
    QCOMPARE(pace->currentValue().toInt(), 500);

    caller.commands().pauseOrResume();
    QCOMPARE(nameOf(caller.lblMensajes), QStringLiteral("Mensaje"));
    QCOMPARE(valueOf(caller.lblMensajes), QStringLiteral("Partida en pausa"));

    FrmComprobacion& board = forms.frmComprobacion();
    board.readGame(); // as it does when a claim opens it
    // 45 was drawn above and 46 was not, so these neighbours cover both descriptions. The state is
    // in the description because the name holds just the number.
    QCOMPARE(nameOf(board.lblComproba.at(45)), QStringLiteral("Número 45"));
    QCOMPARE(accessible(board.lblComproba.at(45))->text(QAccessible::Description), QStringLiteral("cantado"));
    QCOMPARE(accessible(board.lblComproba.at(46))->text(QAccessible::Description), QStringLiteral("sin cantar"));
}

// The class has Q_OBJECT in a .cpp file, so the moc output is included here at the end, after the
// class it needs to see.
BOLICANTO_TEST_MAIN(AccessTest)
#include "test_access.moc"

/*
 * Asks the quit question through QtQuestions and answers it from within, since the ask returns
 * only once the box has closed. A ModalWatcher callback is handed the box, checks its wording and
 * buttons, then acts as the row's "how" says. What it sees goes into three flags captured by
 * reference, which are verified after the ask, together with the answer it returned.
 */
#include "fakes/fakes.h"
#include "seams/locale.h"
#include "seams/qtquestions.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/testmain.h"
#include "support/windowtest.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// The test data columns hold values by meta type, so this must stand before Answer is used in
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Answer)

// The seams over Qt: the question box, in Spanish, with Yes as its default.
class SeamsTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void questionBoxIsSpanishWithYesAsDefault_data();
    void questionBoxIsSpanishWithYesAsDefault();
};

namespace {

// Button texts may carry the ampersand that marks their shortcut letter, so "&No" has to become
// "No" before it is compared.
QString plain(const QString& buttonText)
{
    return QString(buttonText).remove(QLatin1Char('&'));
}

} // namespace

void SeamsTest::questionBoxIsSpanishWithYesAsDefault_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Enter takes the default") << "default" << Answer::Yes;
    QTest::newRow("the No button") << "no" << Answer::No;
    // Its letter answers at once, with no click shown first that would hold the next key.
    QTest::newRow("the No button's letter") << "letter" << Answer::No;
    // Closed by the window manager or Escape: no answer, which no question takes for a No.
    QTest::newRow("closing the box") << "close" << Answer::Unanswered;
    QTest::newRow("Escape") << "escape" << Answer::Unanswered;
    // The Enter or Escape that asked the question, still held down, answers nothing; a key
    // pressed afterwards does.
    QTest::newRow("held Enter, then Escape") << "held enter" << Answer::Unanswered;
    // Enter, pressed afresh, takes the default button, so this row ends in Yes where the one above
    // ends unanswered.
    QTest::newRow("held Escape, then Enter") << "held escape" << Answer::Yes;
    // The No comes from the click made after the Space; a Space that pressed the default would
    // give Yes.
    QTest::newRow("Space") << "space" << Answer::No;
}

void SeamsTest::questionBoxIsSpanishWithYesAsDefault()
{
    QFETCH(QString, how);
    QFETCH(Answer, answer);
    installSpanishLocale(*QCoreApplication::instance());
    // A named local, so that it lives through the whole ask; a temporary would be gone at the end
    // of this line.
    const InputGuard guard(keys::guardClock());
    QtQuestions questions;
    // False until the callback has run, so a box that never shows fails the test. The two flags
    // below start true because only some rows set them.
    bool checked = false;
    bool stillAsking = true;
    bool answeredAtOnce = true;
    const ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A failure here leaves only the lambda, not the test function.
        QVERIFY(box != nullptr);
        // Kept in a flag rather than verified on the spot: with a wrong wording the box is still
        // answered, and the ask can return.
        checked = box->windowTitle() == QStringLiteral("Salir del programa") &&
                  box->text() == QStringLiteral("¿Queréis salir sin acabar la partida?") &&
                  box->icon() == QMessageBox::Question && box->defaultButton() == box->button(QMessageBox::Yes) &&
                  plain(box->button(QMessageBox::Yes)->text()) == QStringLiteral("Sí") &&
                  plain(box->button(QMessageBox::No)->text()) == QStringLiteral("No") && box->buttons().size() == 2;
        keys::pause(1000); // the operator reads the question first
        if (how == QLatin1String("default"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == QLatin1String("no"))
            box->button(QMessageBox::No)->click();
        else if (how == QLatin1String("letter")) {
            // The letter is taken from the button's own shortcut, so the row keeps working if the
            // label's letter changes.
            const QKeySequence letter = box->button(QMessageBox::No)->shortcut();
            QVERIFY(!letter.isEmpty());
            keys::tap(letter[0].key(), letter.toString().toLower());
            // Read straight after the tap, with no wait of its own, unlike the rows that check the
            // box is still there.
            answeredAtOnce = box->isHidden();
        } else if (how == QLatin1String("close"))
            box->close();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == QLatin1String("space")) {
            // The claim key, pressed on hearing a player call, answers nothing.
            keys::tap(Qt::Key_Space, QStringLiteral(" "));
            // Gives a late reaction to the key time to close the box before it is looked at.
            QTest::qWait(20);
            stillAsking = box->isVisible();
            box->button(QMessageBox::No)->click();
        } else {
            // Only the two held rows get here: "held enter" holds Enter and then taps Escape, and
            // "held escape" does the reverse.
            const bool enterHeld = how == QLatin1String("held enter");
            const keys::Named& held = keys::named(QLatin1String(enterHeld ? "Enter" : "Escape"));
            const keys::Named& then = keys::named(QLatin1String(enterHeld ? "Escape" : "Enter"));
            const QString heldText = QString::fromLatin1(held.text);
            // No first press is sent, as the key went down before the question: the box gets
            // repeats of both kinds, then the release.
            keys::repeat(held.qtKey, heldText, 10);
            keys::repeatUnflagged(held.qtKey, heldText, 10);
            keys::repeat(held.qtKey, heldText, 10);
            keys::release(held.qtKey, heldText);
            QTest::qWait(20);
            stillAsking = box->isVisible();
            keys::tap(then.qtKey, QString::fromLatin1(then.text));
        }
    });
    const Answer given = questions.ask(nullptr, QStringLiteral("Salir del programa"),
                                       QStringLiteral("¿Queréis salir sin acabar la partida?"));
    QVERIFY(checked);
    QVERIFY(stillAsking);
    QVERIFY(answeredAtOnce);
    QCOMPARE(given, answer);
}

BOLICANTO_TEST_MAIN(SeamsTest)
#include "test_seams.moc"

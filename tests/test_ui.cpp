#include "fakes/fakes.h"
#include "input/inputguard.h"
#include "support/keys.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/twips.h"

#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The controls and pictures every window is built from: lengths in twips, the flat buttons
// a key presses once, and numbers drawn from pictures of their digits.
class UiTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void flatButtonIsPressedOnlyOnPurpose();
    void numberFromDigitPicturesLooksAsText_data();
    void numberFromDigitPicturesLooksAsText();
    void twipsBecomeLogicalPixels_data();
    void twipsBecomeLogicalPixels();
};

void UiTest::twipsBecomeLogicalPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("caller window width") << 11910 << 794;
    QTest::newRow("caller window height") << 8520 << 568;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("half a pixel rounds up") << 8 << 1;
    QTest::newRow("less than half rounds down") << 7 << 0;
    QTest::newRow("zero") << 0 << 0;
}

void UiTest::twipsBecomeLogicalPixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(twips::toPixels(twips), pixels);
}

void UiTest::flatButtonIsPressedOnlyOnPurpose()
{
    const InputGuard guard(keys::guardClock());
    QWidget window;
    auto* button = new FlatButton(&window, {0, 0, 1500, 600}, QStringLiteral("LÍNEA CORRECTA"), look::kYellow,
                                  look::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    keys::pause(1000);

    // Enter held down presses it once, however its repeats come.
    const QString enter = QStringLiteral("\r");
    keys::press(Qt::Key_Return, enter);
    keys::repeatPresses(Qt::Key_Return, enter, 10);
    keys::repeat(Qt::Key_Return, enter, 5);
    keys::repeatUnflagged(Qt::Key_Return, enter, 5);
    keys::release(Qt::Key_Return, enter);
    QCOMPARE(clicks.size(), 1);
    // Space too, on its release.
    keys::press(Qt::Key_Space, QStringLiteral(" "));
    keys::repeatPresses(Qt::Key_Space, QStringLiteral(" "), 10);
    keys::release(Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(clicks.size(), 2);

    // Space held down while the window goes away: shown again, the button is up, and the
    // key's release clicks nothing.
    keys::press(Qt::Key_Space, QStringLiteral(" "));
    QVERIFY(button->isDown());
    window.hide();
    window.show();
    QVERIFY(!button->isDown());
    button->setFocus();
    keys::release(Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(clicks.size(), 2);
}

void UiTest::numberFromDigitPicturesLooksAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.5, 2.0})
        for (const char* text : {"7", "88", "90", "13", "Fin"})
            QTest::addRow("%s at %.1fx", text, ratio) << QString::fromLatin1(text) << ratio;
}

void UiTest::numberFromDigitPicturesLooksAsText()
{
    QFETCH(QString, text);
    QFETCH(qreal, ratio);
    // The caller window's big number, and the same label drawn as text.
    QWidget window;
    const QRect box{4620, 2940, 2775, 2775};
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(120);
    font.setBold(true);
    NumberLabel number(&window, box, font, look::kRed, Qt::yellow);
    ClassicLabel label(&window, box, font, look::kRed, Qt::yellow);
    number.setWordWrap(false);
    label.setWordWrap(false);
    const auto picture = [ratio](QWidget& widget) {
        QImage image(widget.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        widget.render(&image);
        return image;
    };
    for (int round = 0; round < 2; ++round) { // the second from pictures already made
        number.setText(text);
        label.setText(text);
        const QImage drawn = picture(number);
        const QImage expected = picture(label);
        int ink = 0;
        int off = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QColor a = expected.pixelColor(x, y);
                const QColor b = drawn.pixelColor(x, y);
                ink += a != QColor(Qt::yellow) ? 1 : 0;
                const int diff = std::max(
                    {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
                off += diff > 96 ? 1 : 0;
            }
        }
        QVERIFY(ink > 0);
        // The same ink in the same place, but for the edges of a glyph placed on a whole pixel.
        QVERIFY2(off <= ink / 20, qPrintable(QStringLiteral("%1 of %2 ink pixels differ").arg(off).arg(ink)));
    }
}

BOLICANTO_TEST_MAIN(UiTest)
#include "test_ui.moc"

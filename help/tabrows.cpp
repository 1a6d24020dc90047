#include "help/tabrows.h"

#include "ui/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kRowHeight = 23; // pixels; two rows end just above the pages' first controls
}

TabRows::TabRows(QWidget* parent, const QRect& twipsRect, const QStringList& captions, int tabsPerRow)
    : QWidget(parent), tabsPerRow_(tabsPerRow), captions_(captions)
{
    setGeometry(twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < count(); ++i) {
        auto* page = new QWidget(this);
        page->setGeometry(0, tabsHeight(), width(), height() - tabsHeight());
        page->setAccessibleName(QStringLiteral("Ficha ") + captions_.at(i));
        pages_.append(page);
    }
    setCurrentIndex(0);
}

void TabRows::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == current_)
        return;
    current_ = index;
    for (int i = 0; i < count(); ++i)
        pages_.at(i)->setVisible(i == current_);
    setAccessibleDescription(QStringLiteral("Ficha ") + captions_.at(current_));
    update();
    emit currentChanged(current_);
}

void TabRows::stepCurrent(int delta)
{
    if (count() > 0)
        setCurrentIndex(((current_ + delta) % count() + count()) % count());
}

int TabRows::rowCount() const
{
    return (count() + tabsPerRow_ - 1) / tabsPerRow_;
}

int TabRows::tabsHeight() const
{
    return rowCount() * kRowHeight;
}

QRect TabRows::tabRect(int index) const
{
    // Every tab stays where it stands, whichever is current: a tab that moved when chosen
    // would put another one under the pointer.
    const int row = index / tabsPerRow_;
    const int column = index % tabsPerRow_;
    const int left = width() * column / tabsPerRow_;
    const int right = width() * (column + 1) / tabsPerRow_;
    return {left, row * kRowHeight, right - left, kRowHeight};
}

void TabRows::paintEvent(QPaintEvent*)
{
    // Drawn here in the classic way with the palette's colours rather than by the style,
    // whose tab painting assumes a single row of a real QTabBar.
    QPainter painter(this);
    const QPalette& colours = palette();
    const QColor light = colours.color(QPalette::Light);
    const QColor shadow = colours.color(QPalette::Shadow);
    const QColor dark = colours.color(QPalette::Dark);

    // The pages' raised frame.
    const QRect pane(0, tabsHeight(), width(), height() - tabsHeight());
    painter.fillRect(pane, colours.color(QPalette::Window));
    auto raised = [&](const QRect& box, bool bottom) {
        painter.setPen(light);
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.drawLine(box.topLeft(), box.topRight());
        painter.setPen(shadow);
        painter.drawLine(box.topRight(), box.bottomRight());
        painter.setPen(dark);
        painter.drawLine(box.topRight() + QPoint(-1, 1), box.bottomRight() + QPoint(-1, 0));
        if (bottom) {
            painter.setPen(shadow);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.setPen(dark);
            painter.drawLine(box.bottomLeft() + QPoint(1, -1), box.bottomRight() + QPoint(-1, -1));
        }
    };
    raised(pane, true);

    painter.setFont(font());
    for (int i = 0; i < count(); ++i) {
        const bool selected = i == current_;
        // A tab stands two pixels lower unless it is the current one, which is a little
        // wider and opens onto its page.
        QRect box = tabRect(i);
        box = selected ? box.adjusted(-2, 0, 2, 1) : box.adjusted(0, 2, 0, 0);
        box &= rect();
        painter.fillRect(box.adjusted(1, 1, -1, 0),
                         selected ? colours.color(QPalette::Window) : colours.color(QPalette::Button).darker(108));
        // Rounded by cutting the two upper corners.
        painter.setPen(light);
        painter.drawLine(box.left(), box.top() + 2, box.left(), box.bottom());
        painter.drawLine(box.left() + 2, box.top(), box.right() - 2, box.top());
        painter.drawPoint(box.left() + 1, box.top() + 1);
        painter.setPen(shadow);
        painter.drawLine(box.right(), box.top() + 2, box.right(), box.bottom());
        painter.drawPoint(box.right() - 1, box.top() + 1);
        painter.setPen(dark);
        painter.drawLine(box.right() - 1, box.top() + 2, box.right() - 1, box.bottom());
        if (selected && tabRect(i).bottom() + 1 == tabsHeight()) { // no frame line between the tab and its page
            painter.setPen(colours.color(QPalette::Window));
            painter.drawLine(box.left() + 1, box.bottom(), box.right() - 2, box.bottom());
        }

        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(box, Qt::AlignCenter, captions_.at(i));
        if (selected && hasFocus()) {
            QRect mark =
                painter.fontMetrics().boundingRect(box, Qt::AlignCenter, captions_.at(i)).adjusted(-3, -1, 3, 1);
            painter.setPen(QPen(colours.color(QPalette::WindowText), 1, Qt::DotLine));
            painter.drawRect(mark);
        }
    }
}

void TabRows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            return;
        }
    }
}

void TabRows::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        event->ignore(); // Ctrl+Tab and its kin belong to the window
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        setCurrentIndex(current_ - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setCurrentIndex(current_ + 1);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(count() - 1);
        break;
    default:
        event->ignore();
    }
}

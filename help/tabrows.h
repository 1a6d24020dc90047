#pragma once

#include <QStringList>
#include <QWidget>

// A tab control whose tabs stand in rows of a fixed number, each tab always in its place;
// the current one is raised where it stands. Each page is a child widget under the tabs; only the current one
// shows. Click a tab, or use the arrow keys, Home and End while the control has the focus.
class TabRows : public QWidget
{
    Q_OBJECT
  public:
    // One empty page per caption, the first one current.
    TabRows(QWidget* parent, const QRect& twipsRect, const QStringList& captions, int tabsPerRow);

    int count() const { return static_cast<int>(captions_.size()); }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    // One step to the next or previous tab, round from the last to the first.
    void stepCurrent(int delta);
    QString tabText(int index) const { return captions_.at(index); }
    QWidget* page(int index) const { return pages_.at(index); }
    // Where a tab is drawn just now, in the control's own pixels.
    QRect tabRect(int index) const;
    // The height of the tab rows; the pages start below it.
    int tabsHeight() const;

  signals:
    void currentChanged(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int rowCount() const;

    int tabsPerRow_;
    QStringList captions_;
    QList<QWidget*> pages_;
    int current_ = -1;
};

#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// One Bolicanto at a time for a user and a session: the first one started holds a name of
// its own on the machine (game/localname: a crash leaves nothing behind and two starts at
// the same instant cannot both win); a later one finds it there, asks it to come to the
// front and ends.
class OneProgram : public QObject
{
    Q_OBJECT
  public:
    OneProgram() = default;
    ~OneProgram() override;
    OneProgram(const OneProgram&) = delete;
    OneProgram& operator=(const OneProgram&) = delete;

    // The name for this user and runtime folder.
    static QString socketName();

    // True when this program is the one: it now holds the name. False when another answered,
    // and was asked to come to the front.
    bool claim();

  signals:
    // A later start asked this one to come to the front.
    void frontAsked();

  private:
    void answer();

    int listening_ = -1;
    QSocketNotifier* asked_ = nullptr;
};

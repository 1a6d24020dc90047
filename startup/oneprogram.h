#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One Bolicanto at a time for a user and a session: the first one started listens on a
// local socket of its own (in the kernel's abstract namespace, so a crash leaves nothing
// behind and two starts at the same instant cannot both win); a later one finds it there,
// asks it to come to the front and ends.
class OneProgram : public QObject
{
    Q_OBJECT
  public:
    // The name of the socket for this user and runtime folder.
    static QString socketName();

    // True when this program is the one: it now listens. False when another answered, and
    // was asked to come to the front.
    bool claim();

  signals:
    // A later start asked this one to come to the front.
    void frontAsked();

  private:
    bool askRunningOne();
    QLocalServer server_;
};

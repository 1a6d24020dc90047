#include "startup/oneprogram.h"

#include "game/localname.h"

#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QByteArray kFront = QByteArrayLiteral("al frente\n");
constexpr int kPatienceMs = 2000; // an asking start has this long to say what it asks
constexpr qsizetype kLongestAsk = 256;

} // namespace

OneProgram::~OneProgram()
{
    if (listening_ >= 0)
        ::close(listening_);
}

QString OneProgram::socketName()
{
    // The abstract namespace is shared by every user of the machine: the name carries the
    // user and the session's runtime folder.
    const QByteArray runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toUtf8();
    return QStringLiteral("bolicanto-programa-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(QCryptographicHash::hash(runtime, QCryptographicHash::Sha256).toHex().left(16)));
}

bool OneProgram::claim()
{
    const QByteArray name = socketName().toUtf8();
    // The name is taken only if nobody holds it: a running one keeps it to its end. One that
    // has just taken it may not listen yet: asked again a moment later.
    for (int attempt = 0; attempt < 3; ++attempt) {
        listening_ = localname::hold(name);
        if (listening_ >= 0) {
            asked_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
            connect(asked_, &QSocketNotifier::activated, this, &OneProgram::answer);
            return true;
        }
        if (errno != EADDRINUSE)
            break;
        const int running = localname::reach(name);
        if (running >= 0) {
            const bool told = ::write(running, kFront.constData(), static_cast<size_t>(kFront.size())) ==
                              static_cast<ssize_t>(kFront.size());
            ::close(running);
            if (told)
                return false;
        }
        QThread::msleep(100);
    }
    // Neither holding the name nor answered (a socket the system refuses): run all the same.
    return true;
}

void OneProgram::answer()
{
    // Whatever connects is read without ever waiting for it (anybody on the machine can reach
    // the name): what it has sent when it has sent it, given up after a while or a few bytes.
    const int asking = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (asking < 0)
        return;
    auto* readable = new QSocketNotifier(asking, QSocketNotifier::Read, this);
    auto said = std::make_shared<QByteArray>();
    const auto done = [readable, asking] {
        readable->setEnabled(false);
        readable->deleteLater();
        ::close(asking);
    };
    connect(readable, &QSocketNotifier::activated, this, [this, readable, asking, said, done] {
        if (!readable->isEnabled())
            return;
        char buffer[64];
        ssize_t got = 0;
        while ((got = ::read(asking, buffer, sizeof buffer)) > 0 && said->size() < kLongestAsk)
            said->append(buffer, static_cast<qsizetype>(got));
        const bool front = said->contains(kFront.trimmed());
        if (front || got == 0 || said->size() >= kLongestAsk || (got < 0 && errno != EAGAIN))
            done();
        if (front)
            emit frontAsked();
    });
    QTimer::singleShot(kPatienceMs, readable, [readable, done] {
        if (readable->isEnabled())
            done();
    });
}

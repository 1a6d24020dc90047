#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// What the printing system says of a job or of its printer, in words for the operator: the
// reasons CUPS gives (its printer-state-reasons keywords) said in plain Spanish; empty for
// none worth saying.
QString printerTrouble(const QStringList& reasons);

// The print jobs handed to CUPS, followed until each is done, each on a thread of its own
// so that nothing waits for the printing system: not the window that printed, not a game
// begun meanwhile. A job that ends aborted, cancelled by the printer (not by a person), or
// stopped, or that still waits when its printer is stopped or after `patience`, is told
// once through `failed`; one still waiting is cancelled first, so that it cannot come out
// later when nobody expects it. A printing system that cannot be reached, from the start or
// for as long as that patience, is told too: nobody knows then what became of the job.
class PrintJobs : public QObject
{
    Q_OBJECT
  public:
    static constexpr int kPatience = 150000; // milliseconds: a couple of minutes

    explicit PrintJobs(QObject* parent = nullptr);
    ~PrintJobs() override;

    void follow(const QString& queue, int job, const QString& jobName, int patience = kPatience);
    // Jobs still being followed.
    int following() const;

  signals:
    // `mayHavePrinted`: the printing system could not be asked to the end.
    void failed(const QString& jobName, const QString& reason, bool mayHavePrinted);

  private:
    struct Follower {
        QThread* thread = nullptr;
        std::shared_ptr<std::atomic_bool> stop;
    };
    QList<Follower> followers_;
};

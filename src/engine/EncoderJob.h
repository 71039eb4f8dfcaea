#pragma once

#include "engine/EncoderCommandLine.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>

#include <array>

#include <sys/types.h>

class EncoderLog;

// One running encoder, driven by the event loop: it starts the encoder with an argument
// vector (never a shell), hands on its merged standard output and error as it arrives, and
// reports the end through ended(). Nothing here waits, except abort().
//
// The encoder leads a session and process group of its own, and every signal goes to the
// whole group, so that no helper process the encoder started is left behind: when the job
// ends the group is killed. The encoder's standard input is a pipe that stays open and
// receives nothing. No encoder outlives its EncoderJob.
class EncoderJob : public QObject {
    Q_OBJECT
public:
    static constexpr int readPieceBytes = 1024; // largest piece of output handled at once
    static constexpr int killGraceMs = 3000;    // time to end after a termination request

    explicit EncoderJob(QObject* parent = nullptr);
    ~EncoderJob() override; // aborts a running encoder

    // Starts the encoder; false when it could not be started (then ended() never comes).
    bool start(const EncoderInvocation& invocation);

    // Where the encoder's text is appended, in whole lines (text after the last line end
    // waits for the rest of its line or for the end of the job), so that jobs sharing a
    // log never mix their text within a line. Null, or a log that is not open, drops it.
    void setLog(EncoderLog* log) { log_ = log; }

    // Asks the encoder's group to end, so that the encoder can close its file properly; a
    // paused group is continued so that it can act on the request. The group is killed if
    // it has not ended killGraceMs later. A job ended this way counts as succeeded. False
    // when the request could not be sent to a running encoder.
    bool stop();

    // Suspends and continues the encoder's whole group.
    void pause();
    void resume();

    // Ends the encoder now and waits for it: terminates the group, kills it when it has not
    // ended by the deadline. The job then counts as failed; ended() is not emitted.
    void abort(QDeadlineTimer deadline = QDeadlineTimer(killGraceMs));

    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return groupId_; }

signals:
    // A piece of the encoder's text: decoded from UTF-8 (a character split between two
    // reads is kept whole), cut at its first NUL, line breaks fixed.
    void output(const QString& text);
    // The encoder has ended: succeeded when it exited normally with status 0 or was ended
    // by stop().
    void ended(bool succeeded);

private:
    void drain();
    void handlePiece(QByteArrayView bytes);
    void writeLog(bool wholeText);
    void processFinished();
    bool signalGroup(int signal);
    void killGroup();

    QProcess process_;
    pid_t groupId_ = 0;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    std::array<char, readPieceBytes> buffer_{};
    EncoderLog* log_ = nullptr;
    QString unloggedText_; // the start of a line not yet written to the log
    QTimer killTimer_;
    bool stopped_ = false;
    bool aborted_ = false;
};

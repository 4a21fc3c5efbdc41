#pragma once

// The hand-over of a file from a second start of the program to the one
// already running, in place of the shell's open command.
//
// The running program listens on a local socket in the user's runtime
// folder ($XDG_RUNTIME_DIR, which only the user may enter); the socket
// itself is the user's alone, and a peer of another user is refused. A
// request is one absolute path and nothing else: a 4-byte little-endian
// length, then that many bytes of UTF-8, at most kMaxPathBytes. The answer
// is one byte: 'A' accepted (the file will be opened) or 'R' refused. There
// is no command language: nothing but a path is ever acted on.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

class CAInstanceChannel : public QObject {
    Q_OBJECT
public:
    // The longest path a request may carry (the system's path limit).
    static constexpr int kMaxPathBytes = 4096;
    static constexpr char kAccepted = 'A';
    static constexpr char kRefused = 'R';

    enum class HandOver { Accepted, Refused, NoProgram };

    CAInstanceChannel();
    ~CAInstanceChannel() override;

    // The socket's path; empty when the user has no private runtime folder
    // (the program then runs without hand-over).
    static QString SocketPath();

    // Offers the path to a running program and waits for its answer.
    static HandOver Send(const QString& absolutePath, int timeoutMs = 5000);

    // A request's bytes as a path; false for anything but one absolute path
    // of bounded length in valid UTF-8 without NUL.
    static bool ParseRequest(const QByteArray& bytes, QString& path);
    static QByteArray MakeRequest(const QString& absolutePath);

    // Starts listening. A socket left by a program that is gone is
    // replaced; one that a running program answers on is left alone (false).
    bool Listen();
    bool IsListening() const;

signals:
    // An accepted request.
    void openRequested(const QString& path);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    std::unique_ptr<QLocalServer> m_server;
};

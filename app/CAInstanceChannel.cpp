/*
 * Carries a file path between two runs of the program over a local socket. In the sending run,
 * Send connects to SocketPath, writes the bytes of MakeRequest and waits for one byte. In the
 * listening run, Listen opens the same path, OnNewConnection checks each peer, and OnReadyRead
 * gathers the bytes until ParseRequest can judge them and openRequested can be emitted. What is
 * known of a connection is kept in properties of its socket, so several can be served at once.
 */
#include "app/CAInstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kHeaderBytes = 4;
// A client that has not sent its request by then is dropped.
constexpr int kRequestTimeoutMs = 3000;

// The user's runtime folder ($XDG_RUNTIME_DIR, or the one Qt makes in the
// temporary folder without it), only when it is the user's alone.
QString PrivateRuntimeFolder() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // A relative path would mean a different folder for each run, depending on where it was
    // started.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return QString();
    const QFileInfo info(folder);
    // isDir follows a symbolic link, so the link has to be asked about separately.
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid()) return QString();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One permission bit for group or others is enough to turn the folder down: mode 0700 passes,
    // 0750 does not.
    if (info.permissions() & others) return QString();
    return folder;
}

// The peer of a connection runs as this user.
bool PeerIsThisUser(QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The descriptor is negative when the socket is not open; the peer then counts as another
    // user, as it does when the query fails.
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == ::getuid();
}

}  // namespace

CAInstanceChannel::CAInstanceChannel() = default;

CAInstanceChannel::~CAInstanceChannel() {
    // QLocalServer removes its socket when it closes.
    if (m_server) m_server->close();
}

QString CAInstanceChannel::SocketPath() {
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) return QString();
    // The length is counted in encoded bytes, not characters, and needs room for the closing NUL:
    // with the 108 bytes of sun_path on Linux, the longest path that passes has 107.
    const QString path = QDir(folder).filePath(QStringLiteral("banquora.socket"));
    // A socket path must fit the address structure.
    if (path.toLocal8Bit().size() >= static_cast<int>(sizeof(sockaddr_un::sun_path))) return QString();
    return path;
}

QByteArray CAInstanceChannel::MakeRequest(const QString& absolutePath) {
    const QByteArray path = absolutePath.toUtf8();
    QByteArray request;
    const quint32 size = static_cast<quint32>(path.size());
    // The lowest byte goes first: a length of 300 (0x12C) is sent as 2C 01 00 00. The length
    // counts UTF-8 bytes, not characters.
    for (int i = 0; i < kHeaderBytes; ++i) request.append(static_cast<char>((size >> (8 * i)) & 0xFF));
    request.append(path);
    return request;
}

bool CAInstanceChannel::ParseRequest(const QByteArray& bytes, QString& path) {
    if (bytes.size() < kHeaderBytes) return false;
    quint32 size = 0;
    // The step through quint8 matters where char is signed: a byte of C8 would otherwise widen to
    // FFFFFFC8 and spoil the higher bytes.
    for (int i = 0; i < kHeaderBytes; ++i) size |= static_cast<quint32>(static_cast<quint8>(bytes[i])) << (8 * i);
    // The bound comes before the cast to int below, which a huge length would overflow. Refusing 0
    // also makes raw.at(0) valid.
    if (size == 0 || size > static_cast<quint32>(kMaxPathBytes)) return false;
    if (bytes.size() != kHeaderBytes + static_cast<int>(size)) return false;
    const QByteArray raw = bytes.mid(kHeaderBytes);
    if (raw.contains('\0') || raw.at(0) != '/') return false;
    // Stateless makes a character cut off at the end an error instead of something kept for a next
    // call. Decoding happens on conversion to QString, so hasError is asked after it; path is
    // written only on success.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(raw);
    if (decode.hasError()) return false;
    path = text;
    return true;
}

// NoProgram means that nobody could be reached, Refused that a connection was made but no
// acceptance came back. The timeout holds for each wait separately, so the whole call may take
// longer.
CAInstanceChannel::HandOver CAInstanceChannel::Send(const QString& absolutePath, int timeoutMs) {
    const QString socketPath = SocketPath();
    if (socketPath.isEmpty()) return HandOver::NoProgram;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs)) return HandOver::NoProgram;
    const QByteArray request = MakeRequest(absolutePath);
    if (request.size() > kHeaderBytes + kMaxPathBytes) return HandOver::Refused;
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs)) return HandOver::Refused;
    // The bytes are counted before waiting, because the answer may have come in during the wait
    // for the write; waiting for more would then fail.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs)) return HandOver::Refused;
    char answer = 0;
    socket.getChar(&answer);
    socket.disconnectFromServer();
    return answer == kAccepted ? HandOver::Accepted : HandOver::Refused;
}

bool CAInstanceChannel::Listen() {
    const QString socketPath = SocketPath();
    if (socketPath.isEmpty()) return false;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath)) {
        // After another error the server object stays but does not listen, which is why
        // IsListening asks about both.
        if (m_server->serverError() != QAbstractSocket::AddressInUseError) return false;
        // Someone answers there: another program runs and keeps it.
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(500)) {
            probe.abort();
            m_server.reset();
            return false;
        }
        // Left by a program that is gone.
        QLocalServer::removeServer(socketPath);
        if (!m_server->listen(socketPath)) {
            m_server.reset();
            return false;
        }
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &CAInstanceChannel::OnNewConnection);
    return true;
}

bool CAInstanceChannel::IsListening() const { return m_server && m_server->isListening(); }

void CAInstanceChannel::OnNewConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is the timer's context, so a connection that ends earlier takes the timer
        // with it.
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void CAInstanceChannel::OnReadyRead(QLocalSocket* socket) {
    // The request is read whole before it is looked at, and never more than
    // the largest request allows.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray request = socket->property("request").toByteArray();
    const int limit = kHeaderBytes + kMaxPathBytes;
    // At most one byte over the limit is read in all, 4101 against 4100, which is enough to tell
    // that a request is too large.
    request += socket->read(limit + 1 - request.size());
    if (request.size() > limit) {
        socket->setProperty("answered", true);
        socket->write(QByteArray(1, kRefused));
        socket->flush();
        socket->disconnectFromServer();
        return;
    }
    socket->setProperty("request", request);
    if (request.size() < kHeaderBytes) return;
    quint32 size = 0;
    for (int i = 0; i < kHeaderBytes; ++i) size |= static_cast<quint32>(static_cast<quint8>(request[i])) << (8 * i);
    // Waits for the rest only when the announced length is allowed. A larger one goes straight on
    // to ParseRequest and is refused without waiting for its body.
    if (size <= static_cast<quint32>(kMaxPathBytes) && request.size() < kHeaderBytes + static_cast<int>(size)) return;

    QString path;
    const bool accepted = ParseRequest(request, path);
    socket->setProperty("answered", true);
    socket->write(QByteArray(1, accepted ? kAccepted : kRefused));
    socket->flush();
    socket->disconnectFromServer();
    // Emitted last, after the answer has been sent, so that a slow opening does not keep the
    // sender waiting; the socket is not touched after it.
    if (accepted) emit openRequested(path);
}

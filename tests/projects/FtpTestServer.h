#pragma once
// A throwaway FTP server for one test: listens on 127.0.0.1 on a free port, serves `root` to one
// user with write access, and is stopped when the object goes away.
#include <QProcess>
#include <QString>
#include <QStringList>

class FtpTestServer {
public:
    // How the server differs from a plain one.
    struct Ways {
        // Bytes a second it takes of an upload (0: as fast as they come).
        int bytesPerSecond = 0;
        // It refuses to rename a file onto one that exists, as some servers do.
        bool renamesOntoNoFile = false;
    };

    FtpTestServer(const QString& root, const QString& user, const QString& password) : FtpTestServer(root, user, password, Ways{}) {}
    FtpTestServer(const QString& root, const QString& user, const QString& password, const Ways& ways)
    {
        // Port 0 lets the system choose a free one; the server prints it once it listens.
        static const char* script = R"py(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
logging.disable(logging.CRITICAL)
root, user, password, rate, onto_no_file = sys.argv[1:6]
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm="elradfmw")
class Handler(FTPHandler):
    authorizer = auth
    auth_failed_timeout = 0
    def ftp_RNTO(self, path):
        if onto_no_file == "1" and os.path.exists(path):
            self._rnfr = None
            self.respond("550 A file of that name exists.")
            return
        return FTPHandler.ftp_RNTO(self, path)
if int(rate) > 0:
    class Slow(ThrottledDTPHandler):
        read_limit = int(rate)
    Handler.dtp_handler = Slow
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.2)
)py";
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({QStringLiteral("-c"), QLatin1String(script), root, user, password,
                               QString::number(ways.bytesPerSecond), ways.renamesOntoNoFile ? QStringLiteral("1") : QStringLiteral("0")});
        process_.start();
        if (!process_.waitForStarted(5000))
            return;
        while (port_ == 0 && process_.state() == QProcess::Running && process_.waitForReadyRead(10000)) {
            const QByteArray line = process_.readLine().trimmed();
            port_ = line.toInt();
        }
    }
    ~FtpTestServer()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    // 0 when the server could not be started (no FTP server library installed).
    int port() const { return port_; }
    QString portText() const { return QString::number(port_); }

    // Whether the FTP server library is there at all.
    static bool available()
    {
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

private:
    QProcess process_;
    int port_ = 0;
};

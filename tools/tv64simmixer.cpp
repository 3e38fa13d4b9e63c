/*
 * Starts the demo mixer on the UDP port given on the command line and runs its event loop. It
 * exits with 2 for a bad port and with 1 when listening fails.
 */
#include "demomixer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tv64simmixer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated TV6-4 mixer on 127.0.0.1 (UDP)."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("UDP port on 127.0.0.1; 0 picks a free one."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOption(portOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // ok is false for "abc" or "-1". 70000 does parse, but the cast to quint16 would turn it into
    // 4464.
    if (!ok || port > 65535) {
        QTextStream(stderr) << "tv64simmixer: not a port number: " << parser.value(portOption) << '\n';
        return 2;
    }

    DemoMixer mixer;
    if (!mixer.listen(static_cast<quint16>(port)))
        return 1;
    // Prints the port in use, as 0 asks for a free one.
    QTextStream(stdout) << "tv64simmixer listening on 127.0.0.1:" << mixer.port() << Qt::endl;
    return app.exec();
}

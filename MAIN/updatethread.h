#ifndef UPDATETHREAD_H
#define UPDATETHREAD_H

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

class QTimer;

// Sends a firmware image to the mixer's boot loader over the serial adapter:
// two handshakes, then the image in numbered frames of up to 128 bytes, each
// acknowledged by the device, then an empty end frame. Every frame is written
// up to MaxWrites times, ResendInterval apart, until the device accepts it.
//
// Runs in a thread of its own: its serial port and its resend timer are made
// by init, in that thread, and are deleted with it. Whoever owns the thread
// deletes the worker there (for instance from QThread::finished), which
// closes the port.
class UpdateThread : public QObject
{
    Q_OBJECT

public:
    // The codes that error() carries.
    enum Error {
        None = 0,
        NoResponse = 4,      // the port did not open, or a frame went unanswered
        DeviceError = 5,     // the serial port reported an error
        ImageUnreadable = 6, // the image is no regular file, or could not be read
        ImageEmpty = 7,
        ImageTooLarge = 8,   // more than MaxImageSize bytes
    };
    Q_ENUM(Error)

    static constexpr qint64 MaxImageSize = 16 * 1024 * 1024;
    static constexpr int MaxFrameData = 128;
    static constexpr int MaxWrites = 10;        // of one frame
    static constexpr int ResendInterval = 300;  // ms
    static constexpr int ReadyPause = 1000;     // ms between the device's ready answer and the first frame

    explicit UpdateThread(QObject *parent = nullptr);
    ~UpdateThread() override;

    // The percentage of total that done is, rounded down; done and total in
    // 64 bits, so that the product with 100 cannot overflow.
    static int progressOf(qint64 done, qint64 total);

    // What the bytes received so far answer to the frame in flight: frame
    // number 0 for the handshakes, 1-255 for the data frames.
    struct Answer {
        enum Kind {
            Partial,    // the beginning of the answer expected: wait for more
            Refused,    // not the answer expected: the frame is written again
            SendSecond, // 99 55 7F 01: the second handshake is wanted
            Ready,      // 99 55 7F FF: the data frames may follow
            Accepted,   // 01 01 n x c with the right check byte c
            WrongCheck, // 01 01 n x c with another check byte: ignored
        };
        Kind kind;
        quint8 check; // c of an accepted acknowledgement
    };
    static Answer readAnswer(int frameNumber, const QByteArray &received);

    // The data frame numbered number for the image's bytes from offset (0 to
    // the image's size) on: 01 01 number len data check, with at most
    // MaxFrameData of them, the check byte making the frame's sum 0 modulo
    // 256; at the image's end, the end frame 01 01 number 00 endCheck.
    static QByteArray imageFrame(const QByteArray &image, int offset, int number, quint8 endCheck);
    // The number of the data frame after the one numbered number: after 255
    // comes 1 (0 stands for the handshakes).
    static int nextFrameNumber(int number);

signals:
    // After each acknowledged frame, the share of the image acknowledged
    // before it; 100 when the end frame has been acknowledged.
    void progress(int percent);
    void error(int code);

public slots:
    // Reads the image at imagePath, opens portName and starts the transfer
    // with the first handshake. An image that is unreadable, empty or too
    // large is refused before the port is touched.
    void init(QString imagePath, QString portName, int baudRate);
    void closeSerial();
    void onRewrite();
    void onReadData();
    void onSerialError(QSerialPort::SerialPortError code);

private:
    Error loadImage(const QString &path);
    bool openPort(const QString &name, int baudRate);
    void judge(const Answer &answer);
    void secondHandshake();
    void startData();
    void frameAccepted(quint8 check);
    QByteArray dataFrame(quint8 endCheck);
    void writeFrame(const QByteArray &frame);
    void resend();
    void stop();
    void fail(Error code);

    QByteArray image;
    int acknowledged = 0; // image bytes in front of the current frame
    int writeCount = 0;   // writes of the current frame; 0 while no transfer runs
    int frameNumber = 0;  // of the current data frame; 0 during the handshakes
    QByteArray lastFrame;
    int lastLength = 0;   // data bytes in the last data frame
    QByteArray received;  // the device's answer so far
    QSerialPort *serialPort = nullptr;
    QTimer *resendTimer = nullptr;
};

#endif

/*
 * Sends a firmware image over a serial port one frame at a time, each new frame waiting for the
 * device's answer to the one before. init() loads the image, opens the port and sends the first
 * handshake; after that onReadData() gathers bytes, readAnswer() classifies them and judge()
 * chooses the next step, while a single-shot timer repeats a frame that got no usable answer.
 * writeCount ties these together: 0 means no transfer is running, otherwise it counts writes.
 * stop() ends a transfer silently, fail() also reports an error.
 */
#include "MAIN/updatethread.h"

#include "link/openserialport.h"
#include "share/frameformat.h"
#include "share/logging.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace {

// The handshakes end with the low byte of the sum of their three bytes before it.
const QByteArray FirstHandshake = QByteArray::fromHex("99 55 38 00 04 7F 01 7F FF");
const QByteArray SecondHandshake = QByteArray::fromHex("99 55 38 00 04 7F FF 7F FD");

// The device's answer to a handshake: 99 55 7F and what to do next.
const QByteArray HandshakeAnswerStart = QByteArray::fromHex("99 55 7F");
constexpr int HandshakeAnswerSize = 4;
constexpr char SendSecondHandshake = '\x01';
constexpr char ReadyForData = '\xFF';

// Data frames and their acknowledgements (01 01 n x c) begin alike.
constexpr int AckSize = 5;
constexpr int FrameLengthAt = 3; // of a data frame: 01 01 n len

QByteArray numbered(int number)
{
    QByteArray bytes = QByteArray::fromHex("01 01");
    bytes.append(static_cast<char>(number));
    return bytes;
}

// How the device closes its acknowledgement of frame number.
quint8 ackCheck(int number, quint8 x)
{
    // Up to a total of 256, the whole acknowledgement sums to 0 modulo 256: number 5 and x 0 give
    // 7, so the check is 249. Above that it is fixed at FF, as for number 255 and x 1 with a total
    // of 258.
    const int total = number + x + 2;
    return total <= 256 ? static_cast<quint8>(256 - total) : 0xFF;
}

quint8 byteAt(const QByteArray &bytes, int index)
{
    return static_cast<quint8>(bytes.at(index));
}

} // namespace

UpdateThread::UpdateThread(QObject *parent)
    : QObject(parent)
{
}

UpdateThread::~UpdateThread()
{
    closeSerial();
}

int UpdateThread::progressOf(qint64 done, qint64 total)
{
    // Rounds down, so 999 of 1000 bytes give 99 and 100 appears only when all are done.
    // UpdateDialog takes 100 as the end of the transfer.
    return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

void UpdateThread::init(QString imagePath, QString portName, int baudRate)
{
    // Puts the worker back to idle first, so a refused image or port leaves no earlier transfer
    // running.
    stop();
    const Error refusal = loadImage(imagePath);
    if (refusal != None) {
        qCWarning(lcShell) << "UpdateThread: image" << imagePath << "refused:" << refusal;
        fail(refusal);
        return;
    }
    if (!resendTimer) {
        resendTimer = new QTimer(this);
        resendTimer->setSingleShot(true);
        resendTimer->setInterval(ResendInterval);
        connect(resendTimer, &QTimer::timeout, this, &UpdateThread::onRewrite);
    }
    if (!openPort(portName, baudRate)) {
        qCWarning(lcShell) << "UpdateThread: port" << portName << "did not open";
        fail(NoResponse);
        return;
    }
    acknowledged = 0;
    // Number 0 marks the handshake phase for readAnswer(); data frames start at 1.
    frameNumber = 0;
    writeCount = 1;
    writeFrame(FirstHandshake);
}

UpdateThread::Error UpdateThread::loadImage(const QString &path)
{
    // Opening a pipe blocks until a writer comes, and a device may never end.
    if (!QFileInfo(path).isFile())
        return ImageUnreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ImageUnreadable;
    if (file.size() > MaxImageSize)
        return ImageTooLarge;
    // Read one byte more than fits, for files that do not tell their size.
    QByteArray bytes = file.read(MaxImageSize + 1);
    if (file.error() != QFileDevice::NoError)
        return ImageUnreadable;
    if (bytes.isEmpty())
        return ImageEmpty;
    if (bytes.size() > MaxImageSize)
        return ImageTooLarge;
    // The read may have reserved room for the whole limit; this gives the unused part back.
    bytes.squeeze();
    image = bytes;
    return None;
}

bool UpdateThread::openPort(const QString &name, int baudRate)
{
    if (!serialPort) {
        serialPort = new QSerialPort(this);
        connect(serialPort, &QSerialPort::readyRead, this, &UpdateThread::onReadData);
        connect(serialPort, &QSerialPort::errorOccurred, this, &UpdateThread::onSerialError);
    }
    return !name.isEmpty() && openSerialPort(*serialPort, name, baudRate);
}

void UpdateThread::closeSerial()
{
    stop();
    if (serialPort) {
        serialPort->close();
        // openPort() creates and connects a new port object when the next transfer needs one.
        delete serialPort;
        serialPort = nullptr;
    }
}

void UpdateThread::onRewrite()
{
    if (writeCount == 0)
        return;
    // The first write counts too, so no frame goes out more than MaxWrites times.
    if (writeCount >= MaxWrites) {
        fail(NoResponse);
        return;
    }
    resend();
}

void UpdateThread::onReadData()
{
    QByteArray bytes;
    // Bytes are drained even when no transfer runs, so leftovers do not pile up in the port and
    // reach a later one.
    while (serialPort && serialPort->bytesAvailable() > 0)
        bytes += serialPort->readAll();
    if (writeCount == 0 || bytes.isEmpty())
        return;
    received += bytes;
    const Answer answer = readAnswer(frameNumber, received);
    if (answer.kind == Answer::Partial)
        return;
    qCDebug(lcShell) << "UpdateThread: answer at write" << writeCount << "of frame" << frameNumber
                     << Logged::hex(received);
    // Whatever the verdict, everything received is dropped, including bytes beyond the answer's
    // size.
    received.clear();
    judge(answer);
}

// An answer is judged once its bytes are as many as an answer has, or as soon
// as they differ from the beginning of the answer expected.
UpdateThread::Answer UpdateThread::readAnswer(int frameNumber, const QByteArray &received)
{
    const bool handshaking = frameNumber == 0;
    const QByteArray start = handshaking ? HandshakeAnswerStart : numbered(frameNumber);
    const int size = handshaking ? HandshakeAnswerSize : AckSize;
    // With frame 5 outstanding, 01 01 is Partial and waits for more, while 01 02 can no longer
    // become the answer and is refused at once.
    if (received.size() < size && start.startsWith(received.left(start.size())))
        return {Answer::Partial, 0};
    if (received.size() < size || !received.startsWith(start))
        return {Answer::Refused, 0};
    if (handshaking) {
        switch (received.at(3)) {
        case SendSecondHandshake:
            return {Answer::SendSecond, 0};
        case ReadyForData:
            return {Answer::Ready, 0};
        default:
            return {Answer::Refused, 0};
        }
    }
    const quint8 check = byteAt(received, 4);
    if (check != ackCheck(frameNumber, byteAt(received, 3)))
        return {Answer::WrongCheck, check};
    return {Answer::Accepted, check};
}

void UpdateThread::judge(const Answer &answer)
{
    if (writeCount >= MaxWrites) {
        fail(NoResponse);
        return;
    }
    switch (answer.kind) {
    case Answer::Partial:
        break;
    case Answer::Refused:
        // Repeats the frame at once instead of waiting for the timer.
        resend();
        break;
    case Answer::SendSecond:
        secondHandshake();
        break;
    case Answer::Ready:
        startData();
        break;
    case Answer::Accepted:
        frameAccepted(answer.check);
        break;
    case Answer::WrongCheck:
        // Nothing is sent here. The resend timer is still running and repeats the frame unless a
        // good acknowledgement comes first.
        qCDebug(lcShell) << "UpdateThread: acknowledgement with a wrong check byte ignored";
        break;
    }
}

void UpdateThread::secondHandshake()
{
    // writeCount is not reset on the change to the second handshake, so both handshakes draw on
    // one allowance of writes.
    if (lastFrame == SecondHandshake)
        resend();
    else
        writeFrame(SecondHandshake);
}

void UpdateThread::startData()
{
    resendTimer->stop();
    // Blocks this thread's event loop, so no incoming bytes are handled during the pause.
    QThread::msleep(ReadyPause);
    frameNumber = 1;
    writeCount = 1;
    // No acknowledgement exists yet to derive an end check from. The 0 goes unused, because
    // loadImage() refuses an empty image and the first frame therefore carries data.
    writeFrame(dataFrame(0));
}

void UpdateThread::frameAccepted(quint8 check)
{
    // Reports the bytes acknowledged before this frame, so 100 comes only with the answer to the
    // end frame. If MaxFrameData were 100, a 150-byte image would report 0, 66 and 100.
    emit progress(progressOf(acknowledged, image.size()));
    if (acknowledged == image.size()) { // the end frame
        stop();
        return;
    }
    // The offset moves only here, so a repeated frame carries the same bytes.
    acknowledged += lastLength;
    frameNumber = nextFrameNumber(frameNumber);
    writeCount = 1;
    // Only the end frame uses this value. If data frame 5 was acknowledged with check 249, the end
    // frame is 01 01 06 00 and 248, which again sums to 256.
    writeFrame(dataFrame(static_cast<quint8>(check - 1)));
}

// The frame of the image bytes from acknowledged on; lastLength is its
// number of data bytes.
QByteArray UpdateThread::dataFrame(quint8 endCheck)
{
    const QByteArray frame = imageFrame(image, acknowledged, frameNumber, endCheck);
    // The unsigned cast keeps a length above 127 from turning negative. For the end frame the
    // length is 0.
    lastLength = static_cast<quint8>(frame.at(FrameLengthAt));
    return frame;
}

QByteArray UpdateThread::imageFrame(const QByteArray &image, int offset, int number, quint8 endCheck)
{
    QByteArray frame = numbered(number);
    const int length = qMin(image.size() - offset, MaxFrameData);
    // The offset has reached the end of the image, so this is the end frame, closed by the check
    // handed in instead of one computed here.
    if (length == 0) {
        frame.append('\0');
        frame.append(static_cast<char>(endCheck));
        return frame;
    }
    frame.append(static_cast<char>(length));
    frame.append(image.constData() + offset, length);
    // Brings the total to 256: a sum of 30 gives 226.
    frame.append(static_cast<char>(0x100 - FrameFormat::sum(frame)));
    return frame;
}

int UpdateThread::nextFrameNumber(int number)
{
    // Skips 0 on wrapping, because readAnswer() would take that number for the handshake phase.
    return number == 255 ? 1 : number + 1;
}

// A part of an answer held from an earlier write belongs to no answer to
// this one.
void UpdateThread::writeFrame(const QByteArray &frame)
{
    received.clear();
    lastFrame = frame;
    // Started before the write, so that if write() reports an error at once, stop() still finds
    // the timer running and ends it.
    resendTimer->start();
    if (serialPort && serialPort->isOpen())
        serialPort->write(frame);
}

void UpdateThread::resend()
{
    ++writeCount;
    writeFrame(lastFrame);
}

void UpdateThread::onSerialError(QSerialPort::SerialPortError code)
{
    if (code == QSerialPort::NoError)
        return;
    // The next transfer opens the port again.
    if (serialLineGone(code) && serialPort->isOpen())
        serialPort->close();
    // An error while opening the port also lands here, as init() has already set writeCount to 0;
    // init() then reports the failure itself.
    if (writeCount == 0)
        return;
    qCDebug(lcShell) << "UpdateThread::onSerialError" << code;
    fail(DeviceError);
}

void UpdateThread::stop()
{
    // The port is left as it is; closeSerial() is what releases it.
    writeCount = 0;
    if (resendTimer)
        resendTimer->stop();
    received.clear();
}

void UpdateThread::fail(Error code)
{
    // The worker is idle before the signal goes out, so a directly connected slot could start a
    // new transfer without having it stopped again.
    stop();
    emit error(code);
}

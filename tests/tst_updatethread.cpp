/*
 * Runs UpdateThread through WorkerRun, which owns the worker's thread and collects its progress
 * and error signals in the test's thread. init() opens a simulator and starts a worker without a
 * task; a test then prepares the simulator's answers, calls start() and polls finished(), which
 * turns true at 100 percent or at the first error. The recorded frames are compared afterwards: in
 * an undisturbed run the handshakes have index 0 and 1, data frame n has index n + 1 and the end
 * frame comes last. Polling idle() before the final counts makes sure that no resend is pending.
 */
#include "MAIN/updatethread.h"
#include "support/serialerror.h"
#include "support/settled.h"
#include "support/simbootloader.h"
#include "support/timing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The firmware worker in a thread of its own against the simulated boot
// loader on a pseudo-terminal: the frames on the line, the device's answers,
// resends, progress and errors.

namespace {

constexpr int Baud = 115200;
constexpr int ResendMs = 300;    // a silent device gets the frame again this long after each write
constexpr int ReadyPauseMs = 1000; // from the device's ready answer to the first data frame

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The two handshakes differ in the seventh and the last byte, so comparing whole frames tells
// which one was written.
const QByteArray FirstHandshake = hex("99 55 38 00 04 7F 01 7F FF");
const QByteArray SecondHandshake = hex("99 55 38 00 04 7F FF 7F FD");

// Data frame n: 01 01 n len data, closed by the byte that makes the sum of
// all its bytes 0 modulo 256.
QByteArray dataFrame(int n, const QByteArray &data)
{
    // For n = 1 and the single byte A5 the sum is 1 + 1 + 1 + 1 + 165 = 169, and 256 - 169 = 87 =
    // 57 hex closes the frame.
    QByteArray frame = hex("01 01");
    frame.append(static_cast<char>(n));
    // The length has one byte, so data must stay within 255 bytes; the worker puts at most 128
    // into a frame.
    frame.append(static_cast<char>(data.size()));
    frame.append(data);
    unsigned total = 0;
    for (const char byte : frame)
        total += static_cast<quint8>(byte);
    // The outer modulo turns 256 into 0 when the sum is already a multiple of 256.
    frame.append(static_cast<char>((256 - total % 256) % 256));
    return frame;
}

QByteArray pattern(int size)
{
    // As 7 is odd, 256 consecutive bytes are all different, so neighbouring 128-byte frames cannot
    // be mistaken for each other: byte 0 is 3, byte 128 is 899 & 0xFF = 131.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

// The worker as the update dialog runs it: in a thread of its own, deleted
// there when the thread ends. Its signals are recorded in the test's thread.
class WorkerRun : public QObject
{
public:
    WorkerRun()
        : worker(new UpdateThread)
    {
        // The worker has no parent, as moveToThread() requires. Nothing here deletes it directly:
        // the finished signal does so in the worker's own thread, so that its port and timers end
        // where they live.
        worker->moveToThread(&thread);
        connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
        // With this as context both connections are queued, because the worker lives in another
        // thread. The lambdas run in the test's thread, so the lists need no lock, but they fill
        // only while the test handles events, as QTRY and handlePostedEvents() do.
        connect(worker, &UpdateThread::progress, this, [this](int percent) { progress << percent; });
        connect(worker, &UpdateThread::error, this, [this](int code) { errors << code; });
        thread.start();
    }

    ~WorkerRun() override
    {
        // quit() ends the event loop, after which the thread still carries out the deferred
        // deletion of the worker. wait() returns after that, so the worker is gone by then;
        // destroying a QThread that still runs would abort the program.
        thread.quit();
        thread.wait();
    }

    void start(const QString &imagePath, const QString &portName)
    {
        // The call carries copies of the pointer, the path and the port name, since start()
        // returns before the worker's thread gets to it.
        UpdateThread *target = worker;
        QMetaObject::invokeMethod(worker, [target, imagePath, portName] { target->init(imagePath, portName, Baud); });
    }

    // Queued like start(), so the two are carried out in the order in which they were called. It
    // returns before the port is closed, which is why tests poll portOpens() afterwards.
    void closeSerial() { QMetaObject::invokeMethod(worker, &UpdateThread::closeSerial); }

    // The worker's port reports error times in a row.
    bool raiseSerialError(QSerialPort::SerialPortError error, int times)
    {
        // The :: selects the function of support/serialerror.h, which this member of the same name
        // hides.
        return ::raiseSerialError(worker, error, times);
    }

    // Whether the worker waits for nothing: no write of a frame is due again.
    // Blocks for a round trip to its thread; what it reported before is
    // recorded then.
    bool idle()
    {
        // The timer is looked at first and the posted events are handled second. In the reverse
        // order a report sent between the two steps would still be waiting when idle() returns.
        const bool resendDue = childTimerRuns(worker);
        handlePostedEvents();
        return !resendDue;
    }

    // Stays true once it is, since the lists are not cleared between two start() calls. A second
    // transfer in one test needs another condition, as in failedOpenGivesOneError().
    bool finished() const { return progress.contains(100) || !errors.isEmpty(); }

    // An object in the worker's thread, for a reference timer beside its own.
    QObject *workerObject() const { return worker; }

    QList<int> progress;
    QList<int> errors;

private:
    QThread thread;
    UpdateThread *worker;
};

} // namespace

// Each data row gets a new simulator and a new worker, because Qt Test calls init() and cleanup()
// around every row. The temporary folder is shared by all rows, so files of earlier rows are still
// there.
class TestUpdateThread : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void transfersTheImage_data();
    void transfersTheImage();
    void waitsASecondAfterTheDeviceIsReady();
    void frameNumbersWrapAfter255();
    void handshakeAnswers_data();
    void handshakeAnswers();
    void acknowledgementCheckByte_data();
    void acknowledgementCheckByte();
    void splitAnswersAreReassembled();
    void strayBytesGoWithAResend();
    void silenceFailsAfterTenWrites_data();
    void silenceFailsAfterTenWrites();
    void hangUpIsADeviceError();
    void lineGoneErrorsCloseThePort_data();
    void lineGoneErrorsCloseThePort();
    void serialErrorsWhileIdleAreIgnored_data();
    void serialErrorsWhileIdleAreIgnored();
    void badImageIsRefusedBeforeAnythingIsSent_data();
    void badImageIsRefusedBeforeAnythingIsSent();
    void largestImageIsAccepted();
    void failedOpenGivesOneError_data();
    void failedOpenGivesOneError();
    void closeSerialEndsTheTransfer();
    void progressIn64Bits_data();
    void progressIn64Bits();
    void answersRead_data();
    void answersRead();

private:
    QString writeImage(const QByteArray &bytes);
    // Frames received from the first data frame on.
    QList<QByteArray> dataFrames() const;

    QTemporaryDir dir;
    SimBootLoader *boot = nullptr;
    WorkerRun *run = nullptr;
};

void TestUpdateThread::init()
{
    QVERIFY(dir.isValid());
    boot = new SimBootLoader;
    QVERIFY(boot->openSerial());
    run = new WorkerRun;
}

void TestUpdateThread::cleanup()
{
    // The worker goes first, so that it closes its end of the line while the simulator still
    // exists.
    delete run;
    run = nullptr;
    delete boot;
    boot = nullptr;
}

QString TestUpdateThread::writeImage(const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    QFile file(path);
    // A failed or short write gives a null string. The file is closed, and so flushed, on return,
    // before the worker opens it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QList<QByteArray> TestUpdateThread::dataFrames() const
{
    // Drops the handshakes, which do not start with 01 01. The end frame does and stays as the
    // last entry, so the list is one longer than the number of data frames.
    QList<QByteArray> frames = boot->frameBytes();
    while (!frames.isEmpty() && !frames.first().startsWith(hex("01 01")))
        frames.removeFirst();
    return frames;
}

void TestUpdateThread::transfersTheImage_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QList<int>>("progress");

    // The acknowledgement of frame n with x = 00 closes with 256 - (n + 2);
    // the end frame carries that byte of the last data frame minus 1.
    const QByteArray image = pattern(300);
    // The last data frame is 3: 256 - (3 + 2) = 251 = FB, less 1 is FA, sent under the next number
    // 4 with length 0. Progress lags one frame behind: the acknowledgement of frame 1 reports 0,
    // that of frame 2 reports 128 * 100 / 300 = 42, that of frame 3 reports 85, and the end
    // frame's reports 100.
    QTest::newRow("300 bytes: 128, 128, 44, end")
        << image
        << QList<QByteArray>{FirstHandshake, SecondHandshake, dataFrame(1, image.left(128)),
                             dataFrame(2, image.mid(128, 128)), dataFrame(3, image.mid(256)), hex("01 01 04 00 FA")}
        << QList<int>{0, 42, 85, 100};
    // An image that fills its frame exactly needs no further data frame; the end frame follows at
    // once. The check byte is 256 - (1 + 1 + 1 + 128) = 125 = 7D.
    QTest::newRow("one full frame of zeros")
        << QByteArray(128, '\0')
        << QList<QByteArray>{FirstHandshake, SecondHandshake, hex("01 01 01 80") + QByteArray(128, '\0') + hex("7D"),
                             hex("01 01 02 00 FC")}
        << QList<int>{0, 100};
    QTest::newRow("one byte") << hex("A5")
                              << QList<QByteArray>{FirstHandshake, SecondHandshake, hex("01 01 01 01 A5 57"),
                                                   hex("01 01 02 00 FC")}
                              << QList<int>{0, 100};
}

void TestUpdateThread::transfersTheImage()
{
    QFETCH(QByteArray, image);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QList<int>, progress);

    run->start(writeImage(image), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    QCOMPARE(run->errors, QList<int>());
    QCOMPARE(run->progress, progress);
    QCOMPARE(boot->frameBytes(), frames);
    QCOMPARE(boot->image(), image);
    QVERIFY(boot->garbage().isEmpty());

    // Nothing more is written once the end frame has been acknowledged.
    QTRY_VERIFY(run->idle());
    QCOMPARE(boot->frameBytes().size(), frames.size());
    QCOMPARE(run->errors, QList<int>());
}

void TestUpdateThread::waitsASecondAfterTheDeviceIsReady()
{
    run->start(writeImage(pattern(10)), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    const QList<SimBootLoader::Frame> frames = boot->frames();
    // Two handshakes, one data frame for the 10 bytes and the end frame. The pause starts at the
    // ready answer, so the gap measured below holds the whole pause plus the time the answer took,
    // and its lower bound needs no tolerance.
    QCOMPARE(frames.size(), 4);
    QCOMPARE(frames.at(1).bytes, SecondHandshake);
    // The answer to the second handshake follows its receipt here.
    QVERIFY2(frames.at(2).receivedMs - frames.at(1).receivedMs >= ReadyPauseMs,
             qPrintable(QString::number(frames.at(2).receivedMs - frames.at(1).receivedMs)));
}

void TestUpdateThread::frameNumbersWrapAfter255()
{
    // 32641 bytes make 255 full frames and a 256th with a single byte. That one has to carry
    // number 1: the count goes from 255 back to 1 and leaves out 0.
    const QByteArray image = pattern(255 * 128 + 1);
    run->start(writeImage(image), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    QCOMPARE(run->errors, QList<int>());
    const QList<QByteArray> frames = dataFrames();
    // 256 data frames and the end frame, which dataFrames() keeps.
    QCOMPARE(frames.size(), 257);
    for (int i = 0; i < 255; ++i)
        QCOMPARE(static_cast<quint8>(frames.at(i).at(2)), static_cast<quint8>(i + 1));
    QCOMPARE(frames.at(255), dataFrame(1, image.right(1)));
    // The acknowledgement of frame 1 closes with FD.
    QCOMPARE(frames.at(256), hex("01 01 02 00 FC"));
    QCOMPARE(boot->image(), image);
    QCOMPARE(run->progress.size(), 257);
    // Entry 128 comes from the 129th acknowledgement, when 128 frames count as done: 1638400 /
    // 32641 gives 50.
    QCOMPARE(run->progress.at(128), 128 * 128 * 100 / image.size());
    QCOMPARE(run->progress.last(), 100);
}

void TestUpdateThread::handshakeAnswers_data()
{
    // frame is the index, from 0, of the received frame whose answer is replaced; the frames after
    // it are answered normally. handshakes lists what must be on the line before the first data
    // frame.
    QTest::addColumn<int>("frame");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<QByteArray>>("handshakes");

    // 99 55 7F 01 asks for the second handshake. Given as the answer to that very handshake, it
    // has the frame repeated and does not take the worker back to the first.
    QTest::newRow("asked for the second twice: it is written twice")
        << 1 << hex("99 55 7F 01") << QList<QByteArray>{FirstHandshake, SecondHandshake, SecondHandshake};
    // Here and in the two rows below, the answer to the first handshake is one the worker cannot
    // use. It starts over with the first, whose good answer then leads on to the second.
    QTest::newRow("an unknown state: the first again")
        << 0 << hex("99 55 7F 00") << QList<QByteArray>{FirstHandshake, FirstHandshake, SecondHandshake};
    QTest::newRow("another start: the first again")
        << 0 << hex("98 55 7F 01") << QList<QByteArray>{FirstHandshake, FirstHandshake, SecondHandshake};
    QTest::newRow("an acknowledgement: the first again")
        << 0 << hex("01 01 01 00 FC") << QList<QByteArray>{FirstHandshake, FirstHandshake, SecondHandshake};
}

void TestUpdateThread::handshakeAnswers()
{
    QFETCH(int, frame);
    QFETCH(QByteArray, answer);
    QFETCH(QList<QByteArray>, handshakes);

    boot->replaceAnswer(frame, answer);
    const QByteArray image = pattern(20);
    run->start(writeImage(image), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    QCOMPARE(run->errors, QList<int>());
    QCOMPARE(run->progress, (QList<int>{0, 100}));
    QCOMPARE(boot->frameBytes().mid(0, handshakes.size()), handshakes);
    // One data frame for the 20 bytes and the end frame follow the handshakes.
    QCOMPARE(boot->frameBytes().size(), handshakes.size() + 2);
    QCOMPARE(boot->image(), image);
}

void TestUpdateThread::acknowledgementCheckByte_data()
{
    // dataFrames is the length of the image in frames, ackByte the x in the simulator's
    // acknowledgements, and spoiled the number of the data frame whose first acknowledgement is
    // replaced. In the second row C8 is 200, the last data frame, so the end frame has to wait for
    // the resend.
    QTest::addColumn<int>("dataFrames");
    QTest::addColumn<int>("ackByte");
    QTest::addColumn<int>("spoiled");
    QTest::addColumn<QByteArray>("spoiledAnswer");

    // 5 + 0 + 2 = 7: F9 is right.
    QTest::newRow("frame 05 closed with FA") << 6 << 0x00 << 5 << hex("01 01 05 00 FA");
    // C8 + 40 + 2 = 10A: only FF is right, not F6, the low byte of 200 - 10A.
    QTest::newRow("frame C8, x 40, closed with F6") << 200 << 0x40 << 0xC8 << hex("01 01 C8 40 F6");
    // 255 + 0 + 2 = 257: FF.
    QTest::newRow("frame FF, x 00, closed with FF wanted, FE given") << 256 << 0x00 << 0xFF << hex("01 01 FF 00 FE");
}

// An acknowledgement with a wrong check byte is ignored: the frame goes out
// again when the resend timer runs out, and the transfer goes on.
void TestUpdateThread::acknowledgementCheckByte()
{
    QFETCH(int, dataFrames);
    QFETCH(int, ackByte);
    QFETCH(int, spoiled);
    QFETCH(QByteArray, spoiledAnswer);

    boot->setAckByte(static_cast<quint8>(ackByte));
    // The two handshakes come first, so data frame 5 is received at index 6.
    boot->replaceAnswer(2 + spoiled - 1, spoiledAnswer);
    const QByteArray image = pattern(dataFrames * 128);
    // Runs in the worker's thread beside the resend timer, so that whatever holds up the one holds
    // up the other. The interval is then judged by its ratio to the reference and not by the
    // clock, which a busy machine would upset.
    const ReferenceTimer reference(run->workerObject(), ResendMs);
    run->start(writeImage(image), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    QCOMPARE(run->errors, QList<int>());
    QCOMPARE(run->progress.last(), 100);
    QCOMPARE(boot->image(), image);

    const QList<SimBootLoader::Frame> frames = boot->frames();
    const SimBootLoader::Frame &first = frames.at(2 + spoiled - 1);
    // The resend directly follows the spoiled frame, as no new frame goes out before the current
    // one is acknowledged.
    const SimBootLoader::Frame &again = frames.at(2 + spoiled);
    QCOMPARE(static_cast<quint8>(first.bytes.at(2)), static_cast<quint8>(spoiled));
    QCOMPARE(again.bytes, first.bytes);
    // Written again a resend interval later, not at once. The worker's pause
    // before the first data frame holds the reference up too: its period is
    // taken from that frame on.
    const qint64 afterPause = frames.at(2).receivedMs;
    // Waits until the reference has timed a period after that moment, so that the ratio is taken
    // against a measured value.
    QTRY_VERIFY_WITH_TIMEOUT(reference.meanPeriodMs(afterPause) > 0, WaitMs);
    const RatioCheck resend = ratioCheck(again.receivedMs - first.receivedMs, reference.meanPeriodMs(afterPause), 2);
    QVERIFY2(resend.within, qPrintable(resend.text));
    // Two handshakes, the data frames, one resend and the end frame: 10 in the row with 6 data
    // frames.
    QCOMPARE(frames.size(), 2 + dataFrames + 1 + 1);
}

void TestUpdateThread::splitAnswersAreReassembled()
{
    // Answers go out byte by byte, so the worker has to keep an incomplete beginning and wait for
    // the rest.
    boot->setWriteSize(1);
    const QByteArray image = pattern(300);
    run->start(writeImage(image), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    QCOMPARE(run->errors, QList<int>());
    QCOMPARE(run->progress, (QList<int>{0, 42, 85, 100}));
    // Each frame once: no piece of an answer was taken for a wrong answer.
    QCOMPARE(boot->frameBytes().size(), 6);
    QCOMPARE(boot->image(), image);
}

// The device answers data frame 2 with a lone 01: the worker waits for the
// rest, then writes the frame again, and the good acknowledgement of that
// write is taken as it is.
void TestUpdateThread::strayBytesGoWithAResend()
{
    // Index 3 is data frame 2. If the lone 01 were kept, the good acknowledgement 01 01 02 00 FC
    // would be read as 01 01 01 02 00, with frame number 1 in place of 2.
    boot->replaceAnswer(3, hex("01"));
    const QByteArray image = pattern(300);
    run->start(writeImage(image), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    QCOMPARE(run->errors, QList<int>());
    QCOMPARE(run->progress, (QList<int>{0, 42, 85, 100}));
    const QList<QByteArray> frames = boot->frameBytes();
    QCOMPARE(frames.size(), 2 + 3 + 1 + 1); // handshakes, data frames, one resend, end frame
    QCOMPARE(frames.at(4), frames.at(3));
    QCOMPARE(frames.at(3), dataFrame(2, image.mid(128, 128)));
    QCOMPARE(boot->image(), image);
}

void TestUpdateThread::silenceFailsAfterTenWrites_data()
{
    // silentFrom is the index of the first frame left without an answer. With 3 that is data frame
    // 2: the acknowledgement of frame 1 has reported 0, and the 42 that frame 2 would bring must
    // not appear.
    QTest::addColumn<int>("silentFrom");
    QTest::addColumn<QByteArray>("unanswered");
    QTest::addColumn<QList<int>>("progress");

    const QByteArray image = pattern(300);
    QTest::newRow("from the first handshake") << 0 << FirstHandshake << QList<int>();
    QTest::newRow("from the second data frame") << 3 << dataFrame(2, image.mid(128, 128)) << QList<int>{0};
}

void TestUpdateThread::silenceFailsAfterTenWrites()
{
    QFETCH(int, silentFrom);
    QFETCH(QByteArray, unanswered);
    QFETCH(QList<int>, progress);

    // The frame just received is already counted, and the silence set here covers its answer. The
    // connection ends when cleanup() deletes boot, so it does not reach into the next row.
    connect(boot, &SimBootLoader::frameReceived, this, [this, silentFrom] {
        if (boot->frames().size() > silentFrom)
            boot->setSilent(true);
    });
    const ReferenceTimer reference(run->workerObject(), ResendMs);
    run->start(writeImage(pattern(300)), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    QCOMPARE(run->errors, QList<int>{UpdateThread::NoResponse});
    QCOMPARE(run->progress, progress);

    const QList<SimBootLoader::Frame> frames = boot->frames();
    // The limit of ten counts the writes of one frame, the first included. Frames answered earlier
    // come on top: 3 + 10 = 13 in the second row.
    QCOMPARE(frames.size(), silentFrom + 10);
    for (int i = silentFrom; i < frames.size(); ++i)
        QCOMPARE(frames.at(i).bytes, unanswered);
    // Nine resend intervals, against the reference beside the worker's timer.
    const qint64 firstAt = frames.at(silentFrom).receivedMs;
    const qint64 lastAt = frames.last().receivedMs;
    // Ten writes have nine gaps, nominally 2700 ms. The reference is averaged over the same
    // stretch of time, so a delay of the thread enters both sides.
    const RatioCheck resends = ratioCheck((lastAt - firstAt) / 9.0, reference.meanPeriodMs(firstAt, lastAt), 1.25);
    QVERIFY2(resends.within, qPrintable(resends.text));
    QTRY_VERIFY(run->idle());
    QCOMPARE(boot->frames().size(), frames.size());
    QCOMPARE(run->errors.size(), 1);
}

void TestUpdateThread::hangUpIsADeviceError()
{
    connect(boot, &SimBootLoader::frameReceived, this, [this] {
        // The fourth frame is data frame 2. Silence is set before the hang-up, so its
        // acknowledgement cannot slip out and add 128 * 100 / 1000 = 12 to the progress.
        if (boot->frames().size() == 4) {
            boot->setSilent(true);
            boot->hangUpSerial();
        }
    });
    run->start(writeImage(pattern(1000)), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    QCOMPARE(run->errors, QList<int>{UpdateThread::DeviceError});
    QCOMPARE(run->progress, QList<int>{0});
    QTRY_COMPARE(boot->portOpens(), 0);
    QTRY_VERIFY(run->idle());
    QCOMPARE(run->errors, QList<int>{UpdateThread::DeviceError});
}

void TestUpdateThread::lineGoneErrorsCloseThePort_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::newRow("resource: the device was removed") << QSerialPort::ResourceError;
    QTest::newRow("read") << QSerialPort::ReadError;
    QTest::newRow("write") << QSerialPort::WriteError;
}

// Each error by which a dead line shows, reported again and again during a
// transfer: one device error, and the port is closed.
void TestUpdateThread::lineGoneErrorsCloseThePort()
{
    QFETCH(QSerialPort::SerialPortError, error);
    // Without an answer the worker stays at the first handshake with a resend pending, so the
    // errors raised below meet a running transfer.
    boot->setSilent(true);
    run->start(writeImage(pattern(10)), boot->serialPath());
    QTRY_COMPARE(boot->frameBytes().value(0), FirstHandshake);
    QCOMPARE(boot->portOpens(), 1);

    // The first error has to end the transfer and close the port; the second and third then meet a
    // worker that is done and must not add a report.
    QVERIFY(run->raiseSerialError(error, 3));
    // Not polled: the port has to be closed by the time the call above returns.
    QCOMPARE(boot->portOpens(), 0);
    QTRY_VERIFY(run->idle());
    QCOMPARE(run->errors, QList<int>{UpdateThread::DeviceError});
}

void TestUpdateThread::serialErrorsWhileIdleAreIgnored_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("after the transfer") << false;
    QTest::newRow("after a failed transfer") << true;
}

// The port stays open after the transfer ended; pulling the adapter then
// reports nothing, and the dead port is closed.
void TestUpdateThread::serialErrorsWhileIdleAreIgnored()
{
    QFETCH(bool, silent);
    boot->setSilent(silent);
    run->start(writeImage(pattern(10)), boot->serialPath());
    QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
    // Empty after the good transfer, one NoResponse after the silent one. Pulling the adapter must
    // leave either list as it is.
    const QList<int> errors = run->errors;
    QCOMPARE(boot->portOpens(), 1);
    boot->hangUpSerial();
    QTRY_COMPARE(boot->portOpens(), 0);
    QTRY_VERIFY(run->idle());
    QCOMPARE(run->errors, errors);
}

void TestUpdateThread::badImageIsRefusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("error");

    QTest::newRow("missing") << QStringLiteral("missing.bin") << int(UpdateThread::ImageUnreadable);
    QTest::newRow("a folder") << QStringLiteral("folder.bin") << int(UpdateThread::ImageUnreadable);
    QTest::newRow("a pipe") << QStringLiteral("pipe.bin") << int(UpdateThread::ImageUnreadable);
    // Reading /dev/zero never reaches an end, so it has to be refused for not being a regular
    // file, before its content is read.
    QTest::newRow("a device") << QStringLiteral("/dev/zero") << int(UpdateThread::ImageUnreadable);
    QTest::newRow("empty") << QStringLiteral("empty.bin") << int(UpdateThread::ImageEmpty);
    QTest::newRow("one byte over 16 MiB") << QStringLiteral("large.bin") << int(UpdateThread::ImageTooLarge);
}

void TestUpdateThread::badImageIsRefusedBeforeAnythingIsSent()
{
    QFETCH(QString, image);
    QFETCH(int, error);

    // Each row makes all the files anew in the shared folder. mkpath() accepts a folder that
    // exists, and opening for writing truncates a file left by the row before.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.bin")));
    QFile empty(dir.filePath(QStringLiteral("empty.bin")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile large(dir.filePath(QStringLiteral("large.bin")));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(16 * 1024 * 1024 + 1));
    large.close();
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe.bin")));
    // mkfifo() fails on a name that exists, and the pipe of the row before is still there. In the
    // first row there is nothing to remove, so the result is not checked.
    QFile::remove(QFile::decodeName(pipe));
    QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
    // A worker that opened the pipe would wait for a writer: this one lets
    // it go on, so that a failure does not hang the test.
    const auto unblock = qScopeGuard([&pipe] {
        // With O_NONBLOCK this fails at once when nobody reads the pipe, which is the expected
        // outcome; the guard cannot block by itself.
        const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });

    // filePath() returns an absolute path unchanged, so /dev/zero is not looked for in the
    // temporary folder.
    run->start(QDir(dir.path()).filePath(image), boot->serialPath());
    QTRY_VERIFY(run->finished());
    QCOMPARE(run->errors, QList<int>{error});
    QCOMPARE(boot->portOpens(), 0);
    QTRY_VERIFY(run->idle());
    QVERIFY(boot->frames().isEmpty());
    QCOMPARE(run->errors.size(), 1);
}

void TestUpdateThread::largestImageIsAccepted()
{
    QFile large(dir.filePath(QStringLiteral("large.bin")));
    // 16777216 bytes, the limit itself; one byte more is refused in the test above.
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(16 * 1024 * 1024));
    large.close();
    boot->setSilent(true);
    run->start(large.fileName(), boot->serialPath());
    // The first handshake is proof enough that the image was accepted. A complete transfer would
    // take 131072 data frames, so the silent simulator holds it here until closeSerial() ends it.
    QTRY_COMPARE(boot->frameBytes().value(0), FirstHandshake);
    QVERIFY(run->errors.isEmpty());
    run->closeSerial();
}

void TestUpdateThread::failedOpenGivesOneError_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("afterTransfer");
    QTest::newRow("no such port") << QStringLiteral("/dev/tv64-no-such-port") << false;
    QTest::newRow("no such port after a transfer") << QStringLiteral("/dev/tv64-no-such-port") << true;
    QTest::newRow("no adapter found") << QString() << false;
    QTest::newRow("adapter pulled") << QStringLiteral("pulled") << false;
}

void TestUpdateThread::failedOpenGivesOneError()
{
    QFETCH(QString, port);
    QFETCH(bool, afterTransfer);
    const QString image = writeImage(pattern(10));
    if (afterTransfer) {
        run->start(image, boot->serialPath());
        QTRY_VERIFY_WITH_TIMEOUT(run->finished(), WaitMs);
        // Queued ahead of the start() further down and so carried out before it: the failing open
        // meets a worker whose earlier port is already closed.
        run->closeSerial();
        boot->clearRecords();
    }
    // The data function runs before init() has made a simulator, so it cannot name the path. The
    // word stands in for it and is replaced here, once the path is known.
    if (port == QLatin1String("pulled")) {
        port = boot->serialPath();
        boot->hangUpSerial();
    }
    run->start(image, port);
    // finished() would already be true after a first transfer, whose 100 stays in the list, so the
    // test waits for an error.
    QTRY_VERIFY(!run->errors.isEmpty());
    QTRY_VERIFY(run->idle());
    // A port that cannot be opened counts as no response. DeviceError is what a line lost during a
    // transfer gives, as in hangUpIsADeviceError().
    QCOMPARE(run->errors, QList<int>{UpdateThread::NoResponse});
    QVERIFY(boot->frames().isEmpty());
}

// Closing the port in the middle of a transfer ends it: no resend is due to
// the deleted port, and nothing is reported later.
void TestUpdateThread::closeSerialEndsTheTransfer()
{
    boot->setSilent(true);
    run->start(writeImage(pattern(10)), boot->serialPath());
    // The second frame from a silent device is a resend, so the timer is known to be running when
    // the port is closed.
    QTRY_COMPARE(boot->frames().size(), 2);
    run->closeSerial();
    QTRY_COMPARE(boot->portOpens(), 0);
    const int written = boot->frames().size();
    QTRY_VERIFY(run->idle());
    QCOMPARE(boot->frames().size(), written);
    QVERIFY(run->errors.isEmpty());
    QVERIFY(run->progress.isEmpty());
}

void TestUpdateThread::progressIn64Bits_data()
{
    // The percentage is done * 100 / total rounded down, so 100 appears when done equals total and
    // not shortly before.
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent");

    QTest::newRow("nothing yet") << qint64(0) << qint64(300) << 0;
    // 25600 / 300 = 85.33, which gives 85.
    QTest::newRow("rounded down") << qint64(256) << qint64(300) << 85;
    QTest::newRow("all") << qint64(300) << qint64(300) << 100;
    // One frame short of the largest accepted image is 99.9992 percent and must not show as 100.
    QTest::newRow("16 MiB less one frame") << qint64(16 * 1024 * 1024 - 128) << qint64(16 * 1024 * 1024) << 99;
    // 30 000 000 x 100 is beyond 32 bits.
    QTest::newRow("beyond 32 bits") << qint64(30000000) << qint64(30000001) << 99;
    QTest::newRow("all of a large one") << qint64(30000001) << qint64(30000001) << 100;
}

void TestUpdateThread::progressIn64Bits()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(int, percent);
    QCOMPARE(UpdateThread::progressOf(done, total), percent);
}

void TestUpdateThread::answersRead_data()
{
    // frame tells what the worker has sent: 0 for a handshake, otherwise the number of the data
    // frame. check is compared in the Accepted rows alone; the 0 in the others is a filler.
    QTest::addColumn<int>("frame");
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("check");

    using A = UpdateThread::Answer;
    // Two of the four bytes of a handshake answer; an acknowledgement has five. A right beginning
    // is Partial, which is different from a refusal: more bytes may complete it.
    QTest::newRow("half a handshake answer") << 0 << hex("99 55") << int(A::Partial) << 0;
    QTest::newRow("the second handshake wanted") << 0 << hex("99 55 7F 01") << int(A::SendSecond) << 0;
    QTest::newRow("ready for data") << 0 << hex("99 55 7F FF") << int(A::Ready) << 0;
    QTest::newRow("an unknown state") << 0 << hex("99 55 7F 00") << int(A::Refused) << 0;
    // No answer begins with 98, so a single byte is enough to refuse, where a right first byte
    // would mean waiting for more.
    QTest::newRow("another first byte, at once") << 0 << hex("98") << int(A::Refused) << 0;
    QTest::newRow("an acknowledgement to a handshake") << 0 << hex("01 01 01 00 FC") << int(A::Refused) << 0;
    // The same four bytes are Ready after a handshake: what counts as an answer depends on the
    // frame that was sent.
    QTest::newRow("a handshake answer to a data frame") << 1 << hex("99 55 7F FF") << int(A::Refused) << 0;
    QTest::newRow("the start of an acknowledgement") << 5 << hex("01 01 05 00") << int(A::Partial) << 0;
    // 5 + 0 + 2 = 7: F9.
    QTest::newRow("frame 05 acknowledged") << 5 << hex("01 01 05 00 F9") << int(A::Accepted) << 0xF9;
    QTest::newRow("frame 05 closed with FA") << 5 << hex("01 01 05 00 FA") << int(A::WrongCheck) << 0;
    // 6 + 0 + 2 = 8, and 256 - 8 = F8 is the right check byte for frame 06. The refusal is
    // therefore due to the frame number and not to the check byte.
    QTest::newRow("frame 06 acknowledged instead") << 5 << hex("01 01 06 00 F8") << int(A::Refused) << 0;
    // 255 + 0 + 2 = 257: FF.
    QTest::newRow("frame FF acknowledged") << 255 << hex("01 01 FF 00 FF") << int(A::Accepted) << 0xFF;
    // The first five bytes make the acknowledgement; a byte after them does not spoil it.
    QTest::newRow("a byte after the acknowledgement") << 5 << hex("01 01 05 00 F9 01") << int(A::Accepted) << 0xF9;
}

void TestUpdateThread::answersRead()
{
    QFETCH(int, frame);
    QFETCH(QByteArray, received);
    QFETCH(int, kind);
    QFETCH(int, check);

    const UpdateThread::Answer answer = UpdateThread::readAnswer(frame, received);
    QCOMPARE(int(answer.kind), kind);
    if (answer.kind == UpdateThread::Answer::Accepted)
        QCOMPARE(int(answer.check), check);
}

QTEST_MAIN(TestUpdateThread)
#include "tst_updatethread.moc"

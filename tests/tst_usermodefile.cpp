/*
 * Checks UserModeFile: reading an image file, writing one, and the two dialogs that choose its
 * name. init gives each test an empty temporary folder, and path builds names inside it. Read
 * tests compare the returned bytes with a known pattern. Tests of failing writes record the target
 * or the folder's listing first and expect the same afterwards. Dialog tests install an answer
 * before they call the chooser, and that answer ends the dialog.
 */
#include "MAIN/usermodefile.h"
#include "support/filebytes.h"
#include "support/filedialoganswer.h"
#include "support/filesizelimit.h"
#include "support/nofile.h"
#include "support/pipewatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {

// Size of a full user-mode image; read returns no more than this from a longer file.
constexpr int kImageSize = 7576;

// Byte n is n * 7 + 3 modulo 256: 3, 10, 17 and so on, wrapping to 6 at n = 37. Neighbouring bytes
// differ, so shifted data shows. A shorter pattern is the start of a longer one, which
// longerFileGivesItsImage relies on.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int n = 0; n < size; ++n)
        bytes[n] = char(n * 7 + 3);
    return bytes;
}

// What a file dialog showed before the test answered it.
struct SeenDialog {
    QString caption;
    QString folder;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

// Keeps just the last part of the folder's path, since the rest depends on the temporary folder.
SeenDialog seen(QFileDialog *dialog)
{
    return {dialog->windowTitle(), QDir(dialog->directory()).dirName(), dialog->nameFilters(),
            dialog->acceptMode()};
}

}

class TestUserModeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsRegularFile_data();
    void readsRegularFile();
    void longerFileGivesItsImage_data();
    void longerFileGivesItsImage();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();

    void writesWholeImage();
    void replacesLongerFileWhole();
    void unwritablePlaceLeavesNothing_data();
    void unwritablePlaceLeavesNothing();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void leavesWhatIsNoRegularFile_data();
    void leavesWhatIsNoRegularFile();

    void dialogs_data();
    void dialogs();
    void dialogCancelled();

private:
    // Set by init; path dereferences it and so must not be called earlier.
    std::unique_ptr<QTemporaryDir> folder;
    QString path(const QString &name) const { return folder->filePath(name); }
};

void TestUserModeFile::init()
{
    // The assignment destroys the previous QTemporaryDir, which by default removes its folder with
    // all contents.
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestUserModeFile::readsRegularFile_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("an image") << kImageSize;
    // An image without its seven maximum volumes. Short files, even an empty one, are read
    // successfully and returned at their own length.
    QTest::newRow("maximum volumes cut") << 7569;
    QTest::newRow("empty") << 0;
}

// The bytes are read as they are; what they hold is the image's check.
void TestUserModeFile::readsRegularFile()
{
    QFETCH(int, size);
    QVERIFY(writeFile(path("a.vl"), pattern(size)));
    // The old content shows whether read replaces the buffer or appends to it.
    QByteArray image = "old";
    QVERIFY(UserModeFile::read(path("a.vl"), &image));
    QCOMPARE(image, pattern(size));
}

void TestUserModeFile::longerFileGivesItsImage_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("one byte more") << qint64(kImageSize + 1);
    QTest::newRow("24 bytes more") << qint64(kImageSize + 24);
    QTest::newRow("1 GiB") << (qint64(1) << 30);
}

// What follows an image is ignored; a huge file is not read whole.
void TestUserModeFile::longerFileGivesItsImage()
{
    QFETCH(qint64, size);
    QFile file(path("long.vl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(pattern(kImageSize + 1)), qint64(kImageSize + 1));
    QVERIFY(file.resize(size)); // sparse beyond what was written
    file.close();
    QByteArray image = "old";
    QVERIFY(UserModeFile::read(file.fileName(), &image));
    QCOMPARE(image, pattern(kImageSize));
}

// A pipe would block the reading, a device never end it.
void TestUserModeFile::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("device") << "device";
    QTest::newRow("folder") << "folder";
    QTest::newRow("missing") << "missing";
}

void TestUserModeFile::refusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QString target;
    if (kind == QLatin1String("pipe")) {
        target = path("pipe.vl");
        // Mode 0600 lets the owner read and write, so the refusal comes from the kind of file and
        // not from its permissions.
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        target = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("folder")) {
        target = path("folder.vl");
        QVERIFY(QDir().mkpath(target));
    } else {
        target = path("missing.vl");
    }
    QByteArray image = "old";
    QVERIFY(!UserModeFile::read(target, &image));
    // A failed read leaves the caller's buffer as it was.
    QCOMPARE(image, QByteArray("old"));
}

void TestUserModeFile::writesWholeImage()
{
    QVERIFY(UserModeFile::write(path("a.vl"), pattern(kImageSize)));
    QCOMPARE(fileBytes(path("a.vl")), pattern(kImageSize));
}

void TestUserModeFile::replacesLongerFileWhole()
{
    // Longer than the 7576 bytes written over it, so a leftover tail would show.
    QVERIFY(writeFile(path("a.vl"), QByteArray(9000, 'x')));
    QVERIFY(UserModeFile::write(path("a.vl"), pattern(kImageSize)));
    QCOMPARE(fileBytes(path("a.vl")), pattern(kImageSize));
}

// Root may write anywhere; a folder in the way stops everyone.
void TestUserModeFile::unwritablePlaceLeavesNothing_data()
{
    QTest::addColumn<QString>("name");
    // A folder to create before the write; empty when none is needed.
    QTest::addColumn<QString>("inTheWay");
    QTest::newRow("the name is a folder") << "taken.vl" << "taken.vl";
    // The parent folder is missing, and write must not create it.
    QTest::newRow("no such folder") << "none/a.vl" << "";
    // Here the parent is the regular file that the test makes for each row.
    QTest::newRow("a file as folder") << "file/a.vl" << "";
}

void TestUserModeFile::unwritablePlaceLeavesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, inTheWay);
    if (!inTheWay.isEmpty())
        QVERIFY(QDir().mkpath(path(inTheWay)));
    QVERIFY(writeFile(path("file"), "keep"));
    // Listed after the setup, so a later difference can only come from write.
    const QStringList before = QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(!UserModeFile::write(path(name), pattern(kImageSize)));
    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(fileBytes(path("file")), QByteArray("keep"));
}

// The file-size limit fails the writes beyond it as a full disk does: the
// image is taken whole or not at all, and nothing is left beside the file.
void TestUserModeFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("no room") << 0 << true;
    QTest::newRow("room for a block") << 4096 << true;
    // With room for 7575 bytes, just the last byte of the image does not fit.
    QTest::newRow("one byte short") << kImageSize - 1 << true;
    QTest::newRow("no old file") << 4096 << false;
}

void TestUserModeFile::fullDiskKeepsTheOldFile()
{
    QFETCH(int, room);
    QFETCH(bool, oldFile);
    // As long as the new image, so the size could not tell the two apart and the bytes must be
    // compared.
    const QByteArray old(kImageSize, '\x5a');
    if (oldFile)
        QVERIFY(writeFile(path("existing.vl"), old));
    const QStringList before = QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    bool written = true;
    {
        // Has its own block so that the limit object lives for the write and not for the checks
        // after it.
        const FileSizeLimit limit{rlim_t(room)};
        QVERIFY(limit.isSet());
        written = UserModeFile::write(path("existing.vl"), pattern(kImageSize));
    }
    QVERIFY(!written);
    // Without an old file the list was empty, so the failed write may leave neither the target nor
    // a partial file.
    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    if (oldFile)
        QCOMPARE(fileBytes(path("existing.vl")), old);
}

void TestUserModeFile::leavesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : NoFile::kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// Saved onto a pipe, a device node, a socket, a folder, a link to one of
// them, a link to itself or a link that leads nowhere: nothing is saved,
// and the name and what it leads to stay as they were (no file renamed over
// them, none made where a link leads). A pipe is never opened.
void TestUserModeFile::leavesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    const QString name = path("mode.vl");
    const QString made = NoFile::make(kind, name);
    // A nonempty result tells why this kind could not be made here; the test is then skipped, not
    // failed.
    if (!made.isEmpty())
        QSKIP(qPrintable(made));
    const QString thing = NoFile::target(kind, name);
    const QString before = NoFile::state(name);
    const QString thingBefore = NoFile::state(thing);
    bool written = true;
    int opened = 0;
    {
        // Only kinds with a pipe get a watch, links to a pipe among them; for the others opened
        // stays 0. The readers must be asked for inside the block, because its end destroys the
        // watch.
        const std::unique_ptr<PipeWatch> watch =
            kind.contains(QLatin1String("pipe")) ? std::make_unique<PipeWatch>(thing) : nullptr;
        written = UserModeFile::write(name, pattern(kImageSize));
        opened = watch ? watch->readers() : 0;
    }
    QVERIFY(!written);
    QCOMPARE(opened, 0);
    QCOMPARE(NoFile::state(name), before);
    QCOMPARE(NoFile::state(thing), thingBefore);
}

void TestUserModeFile::dialogs_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("open") << false << "a.vl" << "打开数据" << "a.vl";
    // No suffix is typed and no such file exists; the chooser must return the name with .vl added.
    QTest::newRow("save adds the suffix") << true << "show" << "保存数据" << "show.vl";
}

// Both start in the folder "data" and offer user-mode files only.
void TestUserModeFile::dialogs()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(QString, chosen);
    // The dialogs' folder "data" is relative, so the working directory of the whole process moves
    // to the temporary folder.
    QVERIFY(QDir::setCurrent(folder->path()));
    QVERIFY(QDir().mkpath(QStringLiteral("data")));
    QVERIFY(writeFile(QStringLiteral("data/a.vl"), pattern(10)));
    SeenDialog shown;
    // Must exist before the chooser is called. It records the dialog first, since typing and
    // accepting may change what it shows.
    const FileDialogAnswer files([&](QFileDialog *dialog) {
        shown = seen(dialog);
        typeAndAccept(dialog, typed);
    });
    const QString path = save ? UserModeFile::chooseToSave(nullptr) : UserModeFile::chooseToOpen(nullptr);
    QCOMPARE(shown.caption, caption);
    QCOMPARE(shown.folder, QStringLiteral("data"));
    QCOMPARE(shown.filters, QStringList{QStringLiteral("Velor Files(*.vl)")});
    QCOMPARE(shown.mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(QFileInfo(path).fileName(), chosen);
    // Both sides are made canonical because the temporary folder may itself be reached through a
    // link. The local variable path hides the method, hence this->path.
    QCOMPARE(QFileInfo(QFileInfo(path).path()).canonicalFilePath(), QFileInfo(this->path("data")).canonicalFilePath());
}

void TestUserModeFile::dialogCancelled()
{
    const FileDialogAnswer files([](QFileDialog *dialog) { dialog->reject(); });
    // Cancelling gives an empty name.
    QCOMPARE(UserModeFile::chooseToOpen(nullptr), QString());
}

QTEST_MAIN(TestUserModeFile)
#include "tst_usermodefile.moc"

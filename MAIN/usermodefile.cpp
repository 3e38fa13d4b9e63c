/*
 * Lets the user pick a user-mode file and moves its bytes between disk and memory. The dialogs
 * return a path, or an empty string on cancel, and reading or writing then works on that path.
 * Failures are logged under lcStore and reported as false; no state is kept between calls.
 */
#include "MAIN/usermodefile.h"

#include "share/alldata.h"
#include "share/logging.h"
#include "share/wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

const QString UserModeFile::Folder = QStringLiteral("data");
const QString UserModeFile::Filter = QStringLiteral("Velor Files(*.vl)");

namespace {

const QString kSuffix = QStringLiteral("vl");

QString choose(QWidget *parent, const QString &caption, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, UserModeFile::Folder, UserModeFile::Filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        // Added to a name typed without a suffix: "show1" comes back as "show1.vl".
        dialog.setDefaultSuffix(kSuffix);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString UserModeFile::chooseToOpen(QWidget *parent)
{
    return choose(parent, QCoreApplication::translate("UserModeFile", "打开数据"), QFileDialog::AcceptOpen);
}

QString UserModeFile::chooseToSave(QWidget *parent)
{
    return choose(parent, QCoreApplication::translate("UserModeFile", "保存数据"), QFileDialog::AcceptSave);
}

bool UserModeFile::read(const QString &path, QByteArray *image)
{
    // Checked before opening, since opening a pipe can block until a writer appears.
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcStore) << "user-mode file refused: not a regular file:" << path;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore) << "user-mode file refused:" << path << file.errorString();
        return false;
    }
    // What follows an image is ignored, and never read.
    const QByteArray bytes = file.read(AllData::UserModeSize);
    // A failed read can come back empty just as an empty file does, so error() has to tell them
    // apart. A file shorter than UserModeSize still succeeds, and image is left untouched on
    // failure.
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcStore) << "user-mode file refused:" << path << file.errorString();
        return false;
    }
    *image = bytes;
    return true;
}

bool UserModeFile::write(const QString &path, const QByteArray &image)
{
    QString error;
    if (!WholeFile::replace(path, image, &error)) {
        qCWarning(lcStore) << "user-mode file not saved:" << path << error;
        return false;
    }
    return true;
}

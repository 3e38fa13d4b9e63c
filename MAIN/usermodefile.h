#ifndef USERMODEFILE_H
#define USERMODEFILE_H

#include <QByteArray>
#include <QString>

class QWidget;

// User-mode files on the computer: the dialogs that choose them, and the
// reading and writing of their image (AllData::saveUserMode, loadUserMode).
class UserModeFile
{
public:
    UserModeFile() = delete;

    static constexpr int Mode = 2; // the mode byte of every user-mode file
    static const QString Folder;   // "data", where the dialogs start
    static const QString Filter;   // "Velor Files(*.vl)"

    // The open and save dialogs, run modally; empty when nothing was chosen.
    // Qt's own dialogs: the same everywhere, and a test can fill them in.
    static QString chooseToOpen(QWidget *parent);
    static QString chooseToSave(QWidget *parent);

    // The first bytes of a regular file, at most an image's worth (what
    // follows is ignored); false for any other file (a folder, a device or
    // a pipe is not read at all).
    static bool read(const QString &path, QByteArray *image);
    // Replaces the file with the image as a whole or leaves it as it was;
    // true only once every byte has been committed. What is no regular file
    // (a pipe, a device; a link: what it leads to) is left alone: false.
    static bool write(const QString &path, const QByteArray &image);
};

#endif

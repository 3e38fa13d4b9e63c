#ifndef UPDATEDIALOG_H
#define UPDATEDIALOG_H

#include <QDialog>
#include <QString>
#include <QThread>

namespace Ui {
class UpdateDialog;
}

// The firmware update: the user picks an image file and starts the transfer
// to the mixer's boot loader behind the serial adapter. The transfer runs in
// the worker UpdateThread, in a thread of its own; the dialog talks to it
// only through signals. The dialog cannot be closed while a transfer runs.
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateDialog(QWidget *parent = nullptr);
    // Closes the worker's serial port in the worker's thread and ends that thread.
    ~UpdateDialog() override;

    // Runs the dialog modally until the user closes it. The transfer opens the
    // adapter's serial port itself: the caller makes sure first that no link
    // to the mixer is open or being opened.
    static void run(QWidget *parent = nullptr);

    // The close button arrives here too (QDialog::closeEvent).
    void reject() override;

signals:
    void ReadyWrite(QString imagePath, QString portName, int baudRate);
    void closeSerial();

private slots:
    void on_file_select_clicked();
    void on_updata_clicked();
    void UpData_wait(int value);
    void error_window(int code);

private:
    void setTransferring(bool on);
    void inform(const QString &text);

    Ui::UpdateDialog *ui;
    QString portName;
    int baudRate;
    QThread workerThread; // runs the UpdateThread, which is deleted as the thread ends
    bool transferring = false;
};

#endif

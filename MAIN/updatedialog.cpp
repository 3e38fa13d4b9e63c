/*
 * Front end of the firmware transfer: it collects the image path and the port name, hands them to
 * a worker in another thread and shows what comes back. ReadyWrite starts a transfer and locks the
 * dialog; progress then moves the bar until either the value 100 or an error arrives, and both
 * unlock it again.
 */
#include "MAIN/updatedialog.h"
#include "ui_updatedialog.h"

#include "MAIN/serialportlist.h"
#include "MAIN/updatethread.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

const QString BoxTitle = QStringLiteral("更新");

struct ErrorText {
    int code;
    const char *text;
};

const ErrorText ErrorTexts[] = {
    {UpdateThread::NoResponse, "设备没有响应"},
    {UpdateThread::DeviceError, "设备出现错"},
    {UpdateThread::ImageUnreadable, "更新文件无法读取!"},
    {UpdateThread::ImageEmpty, "更新文件是空的!"},
    {UpdateThread::ImageTooLarge, "更新文件大于16MB!"},
};

QString errorText(int code)
{
    // A code without an entry gives an empty text.
    for (const ErrorText &entry : ErrorTexts) {
        if (entry.code == code)
            return QString::fromUtf8(entry.text);
    }
    return QString();
}

} // namespace

UpdateDialog::UpdateDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UpdateDialog)
    , baudRate(SerialPortList::AdapterBaudRate)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    // Created without a parent, since an object that has one cannot be moved to another thread.
    auto *worker = new UpdateThread;
    workerThread.setObjectName(QStringLiteral("UpdateThread"));
    worker->moveToThread(&workerThread);
    connect(&workerThread, &QThread::finished, worker, &QObject::deleteLater);
    // Sender and receiver live in different threads, so these signals are delivered through the
    // receiver's event loop and no lock is needed.
    connect(this, &UpdateDialog::ReadyWrite, worker, &UpdateThread::init);
    connect(worker, &UpdateThread::progress, ui->progressBar, &QProgressBar::setValue);
    connect(worker, &UpdateThread::progress, this, &UpdateDialog::UpData_wait);
    connect(worker, &UpdateThread::error, this, &UpdateDialog::error_window);
    connect(this, &UpdateDialog::closeSerial, worker, &UpdateThread::closeSerial);
    workerThread.start();
}

UpdateDialog::~UpdateDialog()
{
    // The worker is deleted in its thread as the thread ends; that closes the port.
    workerThread.quit();
    // Blocks until the thread has ended; a QThread must not be destroyed while it still runs.
    workerThread.wait();
    delete ui;
}

void UpdateDialog::run(QWidget *parent)
{
    UpdateDialog dialog(parent);
    dialog.exec();
}

void UpdateDialog::reject()
{
    if (transferring) {
        inform(QStringLiteral("请等待固件更新完成!"));
        return;
    }
    QDialog::reject();
}

void UpdateDialog::on_file_select_clicked()
{
    // Cancelling the file dialog returns an empty string, which also clears an earlier choice.
    ui->label_address->setText(QFileDialog::getOpenFileName(this, QStringLiteral("打开数据"), QString(),
                                                            QStringLiteral("Velor Files(*.bin)")));
}

void UpdateDialog::on_updata_clicked()
{
    const QString imagePath = ui->label_address->text();
    if (imagePath.isEmpty()) {
        inform(QStringLiteral("请先选择更新文件!"));
        return;
    }
    // The adapter listed last wins; with none the port of an earlier transfer stays.
    const QStringList adapters = SerialPortList::adapterNames();
    if (!adapters.isEmpty())
        portName = adapters.last();
    // If no adapter was ever found, portName is still empty; the worker then reports NoResponse
    // once it has loaded the image.
    setTransferring(true);
    emit ReadyWrite(imagePath, portName, baudRate);
}

void UpdateDialog::UpData_wait(int value)
{
    if (value != 100)
        return;
    // Comes before the message, which holds this slot until the user dismisses it; the port is
    // released meanwhile.
    emit closeSerial();
    setTransferring(false);
    inform(QStringLiteral("更新已经完成"));
    ui->progressBar->setValue(0);
}

void UpdateDialog::error_window(int code)
{
    setTransferring(false);
    inform(errorText(code));
    ui->progressBar->setValue(0);
}

void UpdateDialog::setTransferring(bool on)
{
    // The flag makes reject() refuse to close; disabling the dialog keeps the buttons from
    // starting a second transfer.
    transferring = on;
    setEnabled(!on);
}

void UpdateDialog::inform(const QString &text)
{
    QMessageBox::information(this, BoxTitle, text);
}

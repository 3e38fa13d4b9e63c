/*
 * Edits one address string through a modal dialog. The caller's string fills the input when the
 * dialog is built and is overwritten just before accept(), so cancelling leaves it as it was.
 */
#include "networkdialog.h"
#include "ui_networkdialog.h"

#include "share/alldata.h"

#include <QMessageBox>

NetWorkDialog::NetWorkDialog(QWidget *parent, QString *address)
    : QDialog(parent)
    , ui(new Ui::NetWorkDialog)
    , address(address)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (address)
        ui->lineEdit_net->setIp(*address);
}

NetWorkDialog::~NetWorkDialog()
{
    delete ui;
}

void NetWorkDialog::editAddress(QWidget *parent, QString *address)
{
    NetWorkDialog dialog(parent, address);
    dialog.exec();
}

void NetWorkDialog::changeEvent(QEvent *event)
{
    // The event ends here without reaching QDialog, and nothing sets the texts again.
    if (event->type() == QEvent::LanguageChange)
        return;
    QDialog::changeEvent(event);
}

// OK closes the dialog only with a usable address; anything else keeps it open.
void NetWorkDialog::on_buttonBox_clicked(QAbstractButton *button)
{
    if (ui->buttonBox->buttonRole(button) != QDialogButtonBox::AcceptRole)
        return;
    const QString entered = AllData::canonicalAddress(ui->lineEdit_net->ip());
    if (entered.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("目标IP地址无效，请输入四段0-255的数字！"));
        return;
    }
    // Stores the canonical form, not the text as typed. With a null pointer the dialog still
    // closes normally and the entry is dropped.
    if (address)
        *address = entered;
    accept();
}

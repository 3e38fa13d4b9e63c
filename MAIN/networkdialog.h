#ifndef NETWORKDIALOG_H
#define NETWORKDIALOG_H

#include <QDialog>

class QAbstractButton;

namespace Ui {
class NetWorkDialog;
}

// Modal dialog that edits the target address the program looks for a mixer at.
class NetWorkDialog : public QDialog
{
    Q_OBJECT

public:
    NetWorkDialog(QWidget *parent, QString *address);
    ~NetWorkDialog() override;

    // Runs the dialog modally; OK stores the new address in *address.
    static void editAddress(QWidget *parent, QString *address);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    Ui::NetWorkDialog *ui;
    QString *address;
};

#endif

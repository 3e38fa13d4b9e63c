#ifndef DABOUT_H
#define DABOUT_H

#include <QDialog>

namespace Ui {
class DAbout;
}

// Modal box that shows the program's version, the mixer model and the date.
class DAbout : public QDialog
{
    Q_OBJECT

public:
    DAbout(QWidget *parent, const QString &text, const QString &title);
    ~DAbout() override;

private:
    Ui::DAbout *ui;
};

#endif

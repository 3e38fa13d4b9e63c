/*
 * Plain text dialog whose caller supplies title and body; the generated form belongs to it until
 * destruction.
 */
#include "dabout.h"
#include "ui_dabout.h"

DAbout::DAbout(QWidget *parent, const QString &text, const QString &title)
    : QDialog(parent)
    , ui(new Ui::DAbout)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(title);
    ui->textBrowser->setText(text);
}

DAbout::~DAbout()
{
    delete ui;
}

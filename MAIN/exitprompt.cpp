#include "exitprompt.h"
#include "ui_exitprompt.h"

exitPrompt::exitPrompt(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::exitPrompt)
{
    ui->setupUi(this);
    // Paint the form's dark background also when placed in a sub-window.
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(QStringLiteral("TV6-4"));
}

exitPrompt::~exitPrompt()
{
    delete ui;
}

void exitPrompt::on_comboBox_currentIndexChanged(int index)
{
    mode = index + 1;
}

void exitPrompt::on_pushButton_saveData_clicked()
{
    emit sigMode(mode);
}

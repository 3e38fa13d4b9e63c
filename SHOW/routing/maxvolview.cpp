#include "SHOW/routing/maxvolview.h"
#include "ui_maxvolview.h"

MaxVolView::MaxVolView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MaxVolView)
{
    ui->setupUi(this);
    setWindowTitle(tr("最大音量"));
}

MaxVolView::~MaxVolView()
{
    delete ui;
}

void MaxVolView::refresh()
{
}

#include "SHOW/console/homewindow.h"
#include "ui_homewindow.h"

#include "SHOW/strips/inputitem.h"

#include <QDebug>
#include <QPainter>
#include <QStyleOption>

namespace {
// Meter captions by ChannelNumber, in the order they are set.
struct MeterCaption {
    int number;
    const char *caption;
};
constexpr MeterCaption kMonoMeters[] = {
    {0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}, {5, "6"},
    {11, "A1"}, {12, "A2"}, {13, "A3"}, {14, "A4"}, {15, "A5"}, {16, "A6"},
};
constexpr MeterCaption kStereoMeters[] = {
    {6, "ST"}, {7, "C1"}, {8, "B1"}, {9, "1"}, {10, "2"}, {17, "M"},
};
constexpr double kMeterMax = 11;
constexpr double kMeterMin = 0;

const char *const kFrameUnlinked =
    "{                        border:0px;                        background-color: rgb(185, 107, 28, 0);}";
const char *const kFrameLinked =
    "{                        border:0px;                        background-color: rgb(185, 107, 28);}";

template <class Strip>
void routeTo(const QList<Strip *> &strips, const MessageCtl &msg)
{
    if (msg.index < strips.size())
        strips.at(msg.index)->handleMessage(msg);
}
}

HomeWindow::HomeWindow(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HomeWindow)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));

    inputs = {ui->widget_1, ui->widget_2, ui->widget_3, ui->widget_4, ui->widget_5, ui->widget_6};

    ui->widget->setVisible(false);
    forwardStripSignals();
}

HomeWindow::~HomeWindow()
{
    delete ui;
}

void HomeWindow::forwardStripSignals()
{
    auto forward = [this](auto *strip, auto stripSignal, auto pageSignal) {
        connect(strip, stripSignal, this, pageSignal);
    };

    for (InputItem *strip : inputs)
        forward(strip, &InputItem::sigSendWind, &HomeWindow::sigSendWind);
    for (InputItem *strip : inputs)
        forward(strip, &InputItem::sigGateWind, &HomeWindow::sigGateWind);
    for (InputItem *strip : inputs)
        forward(strip, &InputItem::sigCompWind, &HomeWindow::sigCompWind);
    for (InputItem *strip : inputs)
        forward(strip, &InputItem::sigPeqWind, &HomeWindow::sigPeqWind);
    for (InputItem *strip : inputs)
        forward(strip, &InputItem::sigLHPassWind, &HomeWindow::sigLHPassWind);
    for (InputItem *strip : inputs)
        forward(strip, &InputItem::sigDynamicBassWind, &HomeWindow::sigDynamicBassWind);
    for (InputItem *strip : inputs)
        forward(strip, &InputItem::sigCopyWind, &HomeWindow::sigCopyWind);
    for (InputItem *strip : inputs)
        forward(strip, &InputItem::sigDataChange, &HomeWindow::sigDataChange);
}

void HomeWindow::onMessageHandle(MessageCtl msg)
{
    switch (msg.type) {
    case CH:
        routeTo(inputs, msg);
        break;
    default:
        break;
    }
}

void HomeWindow::refreshAll()
{
    for (int i = 0; i < inputs.size(); ++i)
        inputs.at(i)->loadChannel(CH, static_cast<quint8>(i), AllData::AllChData[i]);

    for (const MeterCaption &meter : kMonoMeters) {
        NewVumeter1 *widget = getLevel_1_Object(meter.number);
        widget->setText(QString::fromLatin1(meter.caption));
        widget->setMaxValue(kMeterMax);
        widget->setMinValue(kMeterMin);
    }
    for (const MeterCaption &meter : kStereoMeters) {
        NewVumeter2 *widget = getLevel_2_Object(meter.number);
        widget->setText(QString::fromLatin1(meter.caption));
        widget->setMaxValue(kMeterMax);
        widget->setMinValue(kMeterMin);
    }

    showLinkFrames();
    showLinkTexts();
}

void HomeWindow::updateLevels()
{
    for (InputItem *strip : inputs)
        strip->updateLevel();
}

NewVumeter1 *HomeWindow::getLevel_1_Object(int num) const
{
    NewVumeter1 *const meters[] = {
        ui->widget_LEV_1, ui->widget_LEV_2, ui->widget_LEV_3,
        ui->widget_LEV_4, ui->widget_LEV_5, ui->widget_LEV_6,
    };
    NewVumeter1 *const outMeters[] = {
        ui->widget_OUT_1, ui->widget_OUT_2, ui->widget_OUT_3,
        ui->widget_OUT_4, ui->widget_OUT_5, ui->widget_OUT_6,
    };
    if (num >= 0 && num <= 5)
        return meters[num];
    if (num >= 11 && num <= 16)
        return outMeters[num - 11];
    qDebug() << __FILE__ << __LINE__ << "HomeWindow::getLevel_1_Object Error" << num;
    return nullptr;
}

NewVumeter2 *HomeWindow::getLevel_2_Object(int num) const
{
    NewVumeter2 *const meters[] = {
        ui->widget_LEV_ST1, ui->widget_LEV_DIG_1, ui->widget_LEV_DIG_2,
        ui->widget_LEV_FX1, ui->widget_LEV_FX2,
    };
    if (num >= 6 && num <= 10)
        return meters[num - 6];
    if (num == 17)
        return ui->widget_LEV_MAIN;
    qDebug() << __FILE__ << __LINE__ << "HomeWindow::getLevel_2_Object Error" << num;
    return nullptr;
}

QFrame *HomeWindow::getLinkFrameObj(int pair) const
{
    QFrame *const frames[] = {ui->frame_Link_1, ui->frame_Link_2, ui->frame_Link_3};
    if (pair >= 0 && pair <= 2)
        return frames[pair];
    qDebug() << __FILE__ << __LINE__ << "HomeWindow::getLinkFrameObj Error" << pair;
    return nullptr;
}

void HomeWindow::showLinkFrames()
{
    for (int pair = 0; pair < 3; ++pair) {
        QFrame *frame = getLinkFrameObj(pair);
        const bool linked = AllData::LinkPartner[2 * pair] != AllData::NotLinked;
        frame->setStyleSheet(QLatin1Char('#') + frame->objectName()
                             + QLatin1String(linked ? kFrameLinked : kFrameUnlinked));
    }
}

void HomeWindow::showLinkTexts()
{
    const QString pattern = tr("通道") + QStringLiteral("%1") + tr("<联调>") + tr("通道") + QStringLiteral("%2");
    QToolButton *const buttons[] = {
        ui->toolButton_Link1, ui->toolButton_Link2, ui->toolButton_Link3,
        ui->toolButton_Link4, ui->toolButton_Link5, ui->toolButton_Link6,
    };
    for (int n = 0; n < 6; ++n) {
        const int first = 3 + 2 * (n / 2);
        buttons[n]->setText(pattern.arg(first).arg(first + 1));
    }
}

void HomeWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

/*
 * Turns a click on a level meter into a strip selection. eventFilter() remembers the press and, on
 * a release close to it, finds the watched meter in a table and passes its channel address and
 * scroll position to selectStrip(), which scrolls the matching area and restarts the blink timer.
 * onTimerCH() then moves blinkPhase from 0 to 3, marking and clearing the container of the channel
 * held in selType and selIndex. Channel numbers 0 to 17 tie the meter table to the container list,
 * whose order must follow them.
 */
#include "SHOW/console/homewindow.h"
#include "ui_homewindow.h"

#include "share/stylesheet.h"
#include "widgets/newvumeter1.h"
#include "widgets/newvumeter2.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <iterator>

// Strip selection: a click on a meter scrolls its strip into view and
// blinks a cyan border around the strip's container twice.

namespace {
// The meter of each channel and the scroll position that shows its strip:
// 270 per input pair, 94 per strip from the stereo line input on and per
// aux output; FX2 goes to the end of the input area.
struct MeterSelection {
    int number;
    int position;
};
constexpr MeterSelection kMeterSelections[] = {
    {0, 0},     {1, 0},     {2, 270},   {3, 270},  {4, 540},  {5, 540},
    {6, 831},   {7, 925},   {8, 1019},  {9, 1113}, {10, 2505},
    {11, 0},    {12, 94},   {13, 188},  {14, 282}, {15, 376}, {16, 470},
    {17, 0},
};

// A release this close to its press is a click: x - 4 … x + 5, y - 4 … y + 5.
const QPoint kClickBefore(4, 4);
const QPoint kClickAfter(5, 5);

constexpr int kBlinkMs = 300;

const QString kMarkStyle = QStringLiteral("QWidget#%1{ border:1px solid rgb(85, 255, 255);}");
// The background is repeated in both sheets of the main strip, so that blinking changes its border
// and nothing else.
const QString kMainMarked =
    QStringLiteral("QWidget#widget_MAIN{ background-color: rgb(80, 80,80);border:1px solid rgb(85, 255, 255);}");
const QString kMainPlain = QStringLiteral("QWidget#widget_MAIN{background-color: rgb(80, 80,80);}");
}

bool HomeWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Global coordinates keep press and release comparable whichever watched widget reports
        // them. The press is consumed here; a release within the click range is passed on.
        pressPos = static_cast<QMouseEvent *>(event)->globalPos();
        return true;
    case QEvent::MouseButtonRelease: {
        const QRect click(pressPos - kClickBefore, pressPos + kClickAfter);
        if (!click.contains(static_cast<QMouseEvent *>(event)->globalPos()))
            return true;
        for (const MeterSelection &row : kMeterSelections) {
            if (meter(row.number) != watched)
                continue;
            quint8 type = 0;
            quint8 index = 0;
            getChannelAddress(row.number, &type, &index);
            selectStrip(type, index, row.position);
            break;
        }
        return false;
    }
    default:
        return false;
    }
}

// Selecting MAIN scrolls nothing. A type without a scroll area is still stored as the selection,
// but does not blink.
void HomeWindow::selectStrip(int type, int index, int pos)
{
    selType = static_cast<quint8>(type);
    selIndex = static_cast<quint8>(index);
    // A new click can arrive in the middle of a blink; without this stop and clear the previous
    // strip could keep its border.
    blinkTimer->stop();
    clearStripMarks();
    if (type != MAIN) {
        QScrollArea *area = stripArea(type);
        if (!area)
            return;
        area->horizontalScrollBar()->setValue(pos);
    }
    blinkPhase = 0;
    blinkTimer->start(kBlinkMs);
}

// With a tick every 300 ms the border appears at 300, goes at 600, returns at 900 and goes for
// good at 1200, when the timer stops.
void HomeWindow::onTimerCH()
{
    switch (blinkPhase) {
    case 0:
    case 2:
        markStrip(getChannelNumber(selType, selIndex));
        ++blinkPhase;
        break;
    case 1:
        clearStripMarks();
        blinkPhase = 2;
        break;
    default:
        clearStripMarks();
        blinkTimer->stop();
        break;
    }
}

QWidget *HomeWindow::meter(int num) const
{
    const ChannelTraits *traits = ChannelTraits::ofNumber(num);
    if (!traits || num >= AllData::ChannelRows)
        return nullptr;
    // The cast gives both branches the common type QWidget *, which two unrelated meter pointers
    // would not have.
    return traits->stereo ? static_cast<QWidget *>(getLevel_2_Object(num)) : getLevel_1_Object(num);
}

QWidget *HomeWindow::stripContainer(int num) const
{
    // Indexed by channel number: inputs 0 to 5, ST 6, DIG 7 and 8, FX 9 and 10, AUX 11 to 16, MAIN
    // 17.
    QWidget *const containers[] = {
        ui->widget_CH1,  ui->widget_CH2,  ui->widget_CH3,  ui->widget_CH4,  ui->widget_CH5,  ui->widget_CH6,
        ui->widget_ST1,  ui->widget_DIG1, ui->widget_DIG2, ui->widget_FX1,  ui->widget_FX2,
        ui->widget_AUX1, ui->widget_AUX2, ui->widget_AUX3, ui->widget_AUX4, ui->widget_AUX5, ui->widget_AUX6,
        ui->widget_MAIN,
    };
    if (num < 0 || num >= int(std::size(containers)))
        return nullptr;
    return containers[num];
}

QScrollArea *HomeWindow::stripArea(int type) const
{
    switch (type) {
    case CH:
    case DIG:
    case FX:
    case ST:
        return ui->scrollArea_in;
    case AUX:
        return ui->scrollArea_out;
    default:
        return nullptr;
    }
}

void HomeWindow::markStrip(int num)
{
    QWidget *container = stripContainer(num);
    if (!container)
        return;
    StyleSheet::apply(container, container == ui->widget_MAIN ? kMainMarked : kMarkStyle.arg(container->objectName()));
}

void HomeWindow::clearStripMarks()
{
    // The null pointer for number 18 ends the loop, so a null entry inside the list would leave
    // the later strips uncleared.
    for (int num = 0; QWidget *container = stripContainer(num); ++num)
        StyleSheet::apply(container, container == ui->widget_MAIN ? kMainPlain : QString());
}

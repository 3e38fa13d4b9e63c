/*
 * Edits the stored volume maxima through a table that ties an output number to its caption, edit
 * and fader. Fader changes and Return in an edit pass through two QSignalMappers, which turn the
 * sending widget into that number. Both handlers then write AllData::MaxVolume, bring the other
 * control into line and end in changeMaximum. Values the window sets itself also raise
 * valueChanged, so the shared flag ready is lowered around them. The event filter only swaps an
 * edit's text between the bare number and the number with its unit.
 */
#include "SHOW/routing/maxvolview.h"
#include "ui_maxvolview.h"

#include "SHOW/channeltitle.h"
#include "SHOW/volumefader.h"
#include "share/logging.h"
#include "share/ops.h"

#include <QEvent>
#include <QSignalMapper>

namespace {
// Captions name the outputs plainly: "辅助输出1", "主输出".
const ChannelTitleRule kCaption = {"MaxVolView", "", "", false, nullptr, false};

using Form = Ui::MaxVolView;

// One column per output, by its ChannelNumber.
struct OutputColumn {
    int number;
    // Pointers to members of the form let one constant table serve any window; the widget itself
    // is reached with ui->*column.edit.
    QLabel *Form::*caption;
    QLineEdit *Form::*edit;
    CS_Slider *Form::*fader;
};

const OutputColumn kColumns[] = {
    {11, &Form::label, &Form::lineEdit_Vol1, &Form::horizontalSlider_Vol},
    {12, &Form::label_2, &Form::lineEdit_Vol2, &Form::horizontalSlider_Vol_2},
    {13, &Form::label_3, &Form::lineEdit_Vol3, &Form::horizontalSlider_Vol_3},
    {14, &Form::label_4, &Form::lineEdit_Vol4, &Form::horizontalSlider_Vol_4},
    {15, &Form::label_5, &Form::lineEdit_Vol5, &Form::horizontalSlider_Vol_5},
    {16, &Form::label_6, &Form::lineEdit_Vol6, &Form::horizontalSlider_Vol_6},
    {17, &Form::label_7, &Form::lineEdit_Vol7, &Form::horizontalSlider_Vol_7},
};

// Searches by number, not by position, so rows may be reordered: 13 finds the third row, 18 finds
// none.
const OutputColumn *columnOf(int num)
{
    for (const OutputColumn &column : kColumns) {
        if (column.number == num)
            return &column;
    }
    return nullptr;
}

// A maximum as the edit shows it outside editing.
QString valueText(int position)
{
    return AllData::faderToText(position) + QStringLiteral("dB");
}
}

MaxVolView::MaxVolView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MaxVolView)
    , sliderMapper(new QSignalMapper(this))
    , editMapper(new QSignalMapper(this))
{
    ui->setupUi(this);
    setWindowTitle(tr("最大音量"));

    for (const OutputColumn &column : kColumns) {
        QLineEdit *edit = ui->*column.edit;
        CS_Slider *fader = ui->*column.fader;
        edit->installEventFilter(this);
        // The scale is set before the fader is connected, so a value change caused by it cannot be
        // taken for the user's.
        VolumeFader::setScale(fader);
        // Fader and edit of a row are mapped to the same number, the one the handlers look up
        // again with columnOf.
        sliderMapper->setMapping(fader, column.number);
        connect(fader, &CS_Slider::valueChanged, sliderMapper, QOverload<>::of(&QSignalMapper::map));
        editMapper->setMapping(edit, column.number);
        connect(edit, &QLineEdit::returnPressed, editMapper, QOverload<>::of(&QSignalMapper::map));
    }
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &MaxVolView::onSliderValueChange);
    connect(editMapper, &QSignalMapper::mappedInt, this, &MaxVolView::onEditReturnPressed);
    setChannelLabels();
}

MaxVolView::~MaxVolView()
{
    delete ui;
}

QLineEdit *MaxVolView::getCHTextObj(int num) const
{
    if (const OutputColumn *column = columnOf(num))
        return ui->*column->edit;
    qCDebug(lcWindows) << "MaxVolView::getCHTextObj Error" << num;
    return nullptr;
}

CS_Slider *MaxVolView::getSliderObj(int num) const
{
    if (const OutputColumn *column = columnOf(num))
        return ui->*column->fader;
    qCDebug(lcWindows) << "MaxVolView::getSliderObj Error" << num;
    return nullptr;
}

void MaxVolView::setChannelLabels()
{
    for (const OutputColumn &column : kColumns) {
        quint8 type = 0;
        quint8 index = 0;
        getChannelAddress(column.number, &type, &index);
        (ui->*column.caption)->setText(channelTitle(kCaption, type, index));
    }
}

void MaxVolView::refresh()
{
    for (const OutputColumn &column : kColumns)
        showMaximum(column.number);
}

// Relies on num coming from kColumns, as it does in refresh: both lookups are used without a null
// check.
void MaxVolView::showMaximum(int num)
{
    const int maximum = AllData::maxVolume(num);
    // setValue emits valueChanged while ready is still false, so onSliderValueChange returns
    // before it stores or sends. Without the flag, showing the window would send a message for a
    // fader that merely moved to its stored value.
    ready = false;
    getSliderObj(num)->setValue(maximum);
    getCHTextObj(num)->setText(valueText(maximum));
    ready = true;
}

void MaxVolView::onSliderValueChange(int num)
{
    CS_Slider *fader = getSliderObj(num);
    if (!ready || !fader)
        return;
    const int position = fader->value();
    AllData::MaxVolume[num] = position;
    qCDebug(lcWindows) << "maximum volume: fader" << position << "stored" << AllData::MaxVolume[num]
                       << "output" << num;
    getCHTextObj(num)->setText(valueText(position));
    changeMaximum(num);
}

void MaxVolView::onEditReturnPressed(int num)
{
    QLineEdit *edit = getCHTextObj(num);
    if (!ready || !edit)
        return;
    int position = 0;
    // Text that gives no level leaves MaxVolume alone: the edit returns to the stored maximum and
    // nothing is sent.
    if (!VolumeFader::typedPosition(edit->text(), &position)) {
        qCDebug(lcWindows) << "maximum volume: no level in" << Logged::text(edit->text()) << "output" << num;
        edit->setText(valueText(AllData::maxVolume(num)));
        edit->clearFocus();
        return;
    }
    AllData::MaxVolume[num] = position;
    // The fader follows the typed value with its handler held off; otherwise one entry would be
    // reported twice, once by the fader and once below.
    ready = false;
    getSliderObj(num)->setValue(position);
    AllData::setFaderText(edit, position);
    ready = true;
    changeMaximum(num);
    // Losing the focus brings FocusOut to eventFilter, which rewrites the text from MaxVolume, so
    // the new maximum has to be stored by now.
    edit->clearFocus();
}

// Expects the new maximum in MaxVolume already: the signal carries only the output number, and the
// message has -1 as its value. The signal is emitted before the message.
void MaxVolView::changeMaximum(int num)
{
    quint8 type = 0;
    quint8 index = 0;
    getChannelAddress(num, &type, &index);
    emit sigMaxVolChange(num);
    sendMessage(Op::MaxVolume, type, index, -1);
}

void MaxVolView::sendMessage(int op, int type, int index, int value)
{
    emit sigDataChange(MessageCtl{static_cast<qint16>(op), static_cast<quint8>(type), static_cast<quint8>(index),
                                  value, 0, 0, {}});
}

int MaxVolView::numberOfEdit(const QObject *watched) const
{
    for (const OutputColumn &column : kColumns) {
        if (watched == ui->*column.edit)
            return column.number;
    }
    // 0 can stand for "no edit" because the outputs start at 11.
    return 0;
}

bool MaxVolView::eventFilter(QObject *watched, QEvent *event)
{
    const int num = numberOfEdit(watched);
    if (num == 0)
        return false;
    auto *edit = static_cast<QLineEdit *>(watched);
    // A click strips the unit for typing; losing the focus puts it back and drops text that was
    // not confirmed with Return. The result stays false so that the edit still gets the event.
    if (event->type() == QEvent::MouseButtonPress)
        edit->setText(AllData::faderToText(AllData::maxVolume(num)));
    else if (event->type() == QEvent::FocusOut)
        edit->setText(valueText(AllData::maxVolume(num)));
    return false;
}

void MaxVolView::showEvent(QShowEvent *event)
{
    // Maxima that changed while the window was hidden are picked up here.
    refresh();
    QWidget::showEvent(event);
}

#ifndef TEXTFIT_H
#define TEXTFIT_H

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

// Whether the texts of a window fit the room their widgets have for them:
// each shown label, button, line edit and combo box, measured with its own
// font against the part of the widget that the text is drawn in.
namespace TextFit {

// Widest line of a text as the widget draws it (mnemonic ampersands hidden).
inline int textWidth(const QWidget *widget, const QString &text)
{
    const QFontMetrics metrics = widget->fontMetrics();
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    return widest;
}

inline int lineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // QLineEdit keeps 2 pixels free at each side of the text.
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

inline int pushButtonRoom(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

inline int comboBoxRoom(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
}

// Path of object names from below top down to widget, for the report.
inline QString pathOf(const QWidget *widget, const QWidget *top)
{
    QStringList names;
    for (const QWidget *w = widget; w && w != top; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(w->objectName());
    }
    return names.join(QLatin1Char('/'));
}

inline QString clip(const QWidget *widget, const QWidget *top, const QString &text, int room)
{
    const int width = textWidth(widget, text);
    if (width <= room)
        return QString();
    return QStringLiteral("%1 \"%2\" at %3 pt: %4 > %5")
        .arg(pathOf(widget, top), text)
        .arg(widget->font().pointSizeF())
        .arg(width)
        .arg(room);
}

// Every text shown in top (itself included) that does not fit, one line
// each.
inline QStringList clippedTexts(QWidget *top)
{
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    QStringList clipped;
    auto add = [&clipped](const QString &line) {
        if (!line.isEmpty())
            clipped << line;
    };
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(top) && w != top)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->wordWrap() && label->pixmap(Qt::ReturnByValue).isNull())
                add(clip(w, top, label->text(), label->contentsRect().width() - 2 * label->margin()));
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            add(clip(w, top, push->text(), pushButtonRoom(push)));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            add(clip(w, top, button->text(), button->contentsRect().width()));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!qobject_cast<QComboBox *>(edit->parentWidget()))
                add(clip(w, top, edit->text(), lineEditRoom(edit)));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            const int room = comboBoxRoom(combo);
            for (int i = 0; i < combo->count(); ++i)
                add(clip(w, top, combo->itemText(i), room));
        }
    }
    return clipped;
}

} // namespace TextFit

#endif

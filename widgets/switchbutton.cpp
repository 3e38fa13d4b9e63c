#include "widgets/switchbutton.h"

#include <QMap>

#include <tuple>

namespace {

// Each rule of a sheet written for a plain QToolButton, kept to some states
// of the button. Rules for other widgets (a label inside) stay as they are.
QString keptTo(const char *sheet, QLatin1String state)
{
    return QString::fromLatin1(sheet).replace(QLatin1String("QToolButton"), QLatin1String("QToolButton") + state);
}

// One sheet holding all the looks, made once for each set of them.
const QString &allLooks(SwitchLooks looks)
{
    using Key = std::tuple<const char *, const char *, const char *>;
    static QMap<Key, QString> sheets;
    const Key key(looks.off, looks.on, looks.disabled);
    auto it = sheets.find(key);
    if (it == sheets.end()) {
        QString sheet;
        if (looks.disabled) {
            sheet = keptTo(looks.off, QLatin1String(":enabled:!checked"))
                    + keptTo(looks.on, QLatin1String(":enabled:checked"))
                    + keptTo(looks.disabled, QLatin1String(":disabled"));
        } else {
            sheet = keptTo(looks.off, QLatin1String(":!checked")) + keptTo(looks.on, QLatin1String(":checked"));
        }
        it = sheets.insert(key, sheet);
    }
    return *it;
}

} // namespace

SwitchButton::SwitchButton(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(true);
}

void SwitchButton::showLook(SwitchLooks looks, bool on)
{
    if (!(looks == m_looks)) {
        m_looks = looks;
        setStyleSheet(allLooks(looks));
    }
    setChecked(on);
}

QString SwitchButton::look() const
{
    if (!m_looks.on)
        return styleSheet();
    if (m_looks.disabled && !isEnabled())
        return QString::fromLatin1(m_looks.disabled);
    return QString::fromLatin1(isChecked() ? m_looks.on : m_looks.off);
}

// The look follows the tables, never the click.
void SwitchButton::nextCheckState()
{
}

#ifndef OUTPUTSTRIP_H
#define OUTPUTSTRIP_H

#include "SHOW/strips/delaycontrol.h"
#include "SHOW/strips/stripbase.h"

#include <vector>

// What the aux output and main output strips share: a volume that never
// rises above the output's MaxVolume entry, the delay edits and sliders, and
// the rules of their watched edits (nothing is swallowed).
class OutputStrip : public StripBase
{
    Q_OBJECT

protected:
    explicit OutputStrip(QWidget *parent);

    // The output's MaxVolume entry, bounded to the fader's range.
    int volumeLimit() const;
    // Fader moved: stores the position, at most the limit, and sends op 41.
    // With ClampShown::AtOnce a position above the limit first moves the
    // fader and the edit back to the limit.
    void moveVolume(int position, ClampShown shown);
    // Return in the volume edit, limited like the fader.
    void returnLimitedVolume(ClampShown shown);

    // Delays are numbered in the order they are added; the number is the
    // value of their op 43.
    void addDelay(QLineEdit *edit, CS_Slider *slider, DelayControl::Field field, const QString &label);
    void showDelayOf(int which, int samples) const;
    void moveDelay(int which, int position);
    // Return in a delay edit: the typed delay is stored and sent; a text
    // that is no one number stores and sends nothing.
    void returnDelay(int which);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const DelayControl *delay(int which) const;
    void filterDelayEdit(const DelayControl &delay, QEvent *event) const;

    std::vector<DelayControl> m_delays;
};

#endif

#ifndef EFFECTPAGE_H
#define EFFECTPAGE_H

#include "SHOW/effects/effectpagedesc.h"

#include <QVector>
#include <QWidget>

struct ChannelData;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QSlider;

// One effect parameter page, built from its row of EffectPages: sliders
// that each store one byte of the page's group and show its text, choice
// buttons and an algorithm list whose entries load their default values
// and enable the sliders they use. The user's changes are written into the
// record at once and reported; a chosen algorithm reports its byte, then
// the group with its defaults. Showing a record reports nothing.
class EffectPage : public QWidget
{
    Q_OBJECT

public:
    explicit EffectPage(const EffectPageDesc &desc, QWidget *parent = nullptr);

    const EffectPageDesc &desc() const;
    // Shows the bytes of record; the user's changes go into it from now on.
    void load(ChannelData *record);

signals:
    // A byte of the page's group changed; group is the page's own.
    void sigGroupChanged(int group);
    // The algorithm byte, FxParam.Mode[mode], changed.
    void sigAlgorithmChanged(int mode);

private:
    struct Param {
        QSlider *slider;
        QLabel *value;
    };

    void buildBoxes();
    void buildParams();
    void buildChoices();
    void buildSelector();

    void onSliderMoved(int param, int position);
    void onChoiceClicked(int value);
    void onAlgorithmChosen(int algorithm);

    void showParams();
    // The algorithm's enable rule; nothing for a number without one.
    void enableFor(int algorithm);
    // The algorithm's default values into the record; nothing for a number without them.
    void loadDefaults(int algorithm);
    const EffectAlgorithmDesc *algorithm(int number) const;
    quint8 &byteAt(int number) const;
    quint8 &algorithmByte() const;

    const EffectPageDesc &m_desc;
    QVector<QGridLayout *> m_grids;
    QVector<Param> m_params;
    QButtonGroup *m_choices = nullptr;
    QComboBox *m_selector = nullptr;
    ChannelData *m_record = nullptr;
};

#endif

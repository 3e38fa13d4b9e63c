#ifndef EFFPARAM_H
#define EFFPARAM_H

#include "SHOW/editorwindow.h"

#include <QVector>

class EffectPage;

namespace Ui {
class EffParam;
}

// The editor of one effect return: the effect parameter pages on one face,
// the preset page on the other, and a button with the return's preset name
// that switches between them.
class EffParam : public EditorWindow
{
    Q_OBJECT

public:
    // The page number of the preset face; 0-4 name the parameter pages.
    static constexpr int PresetPage = -1;

    explicit EffParam(QWidget *parent = nullptr);
    ~EffParam() override;

    // Shows an effect return on the preset face (PresetPage) or a parameter
    // page; any other channel changes nothing.
    void setChannel(ChannelId channel, int page);

signals:
    // A preset was loaded: its number and the return's ChannelNumber.
    void sigFxText(int value, int channel);

public slots:
    // The preset page loaded preset value into channel CH.
    void SetText(int value, int CH);

protected:
    bool accepts(ChannelId channel) const override;
    void load() override;

private slots:
    void on_toolButton_mode_clicked();
    void onTabBarClicked(int index);

private:
    void loadPages();
    void showPresetFace();
    void showPresetName();

    Ui::EffParam *ui;
    QVector<EffectPage *> m_pages;
    int m_page = PresetPage;
};

#endif

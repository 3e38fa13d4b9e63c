#ifndef EFFUSERMODE_H
#define EFFUSERMODE_H

#include "SHOW/editorwindow.h"

#include <array>

class QPushButton;

namespace Ui {
class EffUserMode;
}

// The preset page of the effects editor: the 22 factory presets and the 20
// user effect slots of one effect return as buttons on two tabs. It marks
// the return's current preset, loads a picked preset into the return and
// stores the return's settings into a picked user slot; the box that reports
// either comes once the mixer has answered.
class EffUserMode : public EditorWindow
{
    Q_OBJECT

public:
    static constexpr int PresetCount = 42;
    enum Tab { PresetTab = 0, UserTab = 1 };

    explicit EffUserMode(QWidget *parent = nullptr);
    ~EffUserMode() override;

    // Whether a channel is an effect return; the effects editor shows no other.
    static bool isEffectReturn(ChannelId channel);

    // Shows the page for an effect return: the tab of its preset, the
    // preset marked. Any other channel changes nothing.
    void setChannel(ChannelId channel);
    // The button of preset number index + 1 (index 0-41); nullptr for any other index.
    QPushButton *getModeButton(int index) const;

signals:
    // A preset was loaded: its number and the return's ChannelNumber.
    void sigFxText(int value, int channel);

protected:
    bool accepts(ChannelId channel) const override;
    void load() override;

private slots:
    void on_Btn_SaveMode_clicked();
    void on_Btn_LoadMode_clicked();
    void on_tabWidget_currentChanged(int index);

private:
    void buildButtons();
    // The user clicked the button of preset number mode.
    void pick(int mode);
    void highlightMode(int mode);
    void showTab(int tab);
    bool selectionFitsTab() const;
    // Refuses an action while no mixer is connected; true when refused.
    bool refusedUnconnected() const;

    Ui::EffUserMode *ui;
    std::array<QPushButton *, PresetCount> m_buttons{};
    int highlightedMode = -1;
    int selectedMode = -1;
    int currentTab = PresetTab;
};

#endif

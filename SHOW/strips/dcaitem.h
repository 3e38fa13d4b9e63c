#ifndef DCAITEM_H
#define DCAITEM_H

#include "SHOW/strips/stripbase.h"

class QButtonGroup;

namespace Ui {
class DcaItem;
}

// Console strip of one DCA group (type 11, index 0-3): the group's level and
// mute and its member channels, one button per ChannelNumber 0-17. A channel
// belongs to at most one group: a channel of another group cannot be added.
// The fader reports every change of its value but while the strip loads.
class DcaItem : public StripBase
{
    Q_OBJECT

public:
    explicit DcaItem(QWidget *parent = nullptr);
    ~DcaItem() override;

    void loadChannel(quint8 type, quint8 index, DcaData data);
    void handleMessage(const MessageCtl &msg);

    // Members of this group green, others grey; channels that belong to
    // another group disabled.
    void updateMemberButtons();
    // A linked input channel's partner follows the channel's membership in
    // this group and leaves the other groups.
    void copyMemberToLinkPartner(int channel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_horizontalSlider_Vol_valueChanged(int value);
    void on_lineEdit_Vol_returnPressed();
    void on_toolButton_mute_clicked();
    void on_toolButton_delete_clicked();
    void allButtonDCA(int id);

private:
    void showTitle();
    void showMute(int value);
    // The membership of channel number in group, as the group holds it.
    void sendMember(ChannelId group, int number);

    Ui::DcaItem *ui;
    QButtonGroup *memberGroup;
    bool loading = false;
};

#endif

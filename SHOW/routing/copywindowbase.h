#ifndef COPYWINDOWBASE_H
#define COPYWINDOWBASE_H

#include "SHOW/editorwindow.h"

#include <QList>

#include <functional>

class QButtonGroup;

namespace Ui {
class CopyWindows;
}

// A channel copy window: six target buttons for the channels of the
// source's type, "清除" and "确定". The window keeps its own picks, in pick
// order, and hands them to CopyList only at OK; a linked input is picked
// and unpicked together with its partner.
class CopyWindowBase : public EditorWindow
{
    Q_OBJECT

public:
    ~CopyWindowBase() override;

    // Points the window at a source channel of its type; the picks start empty.
    void setChannel(ChannelId channel);
    // After a link change: a linked pair of which one is picked becomes
    // picked as a whole, unless the missing one is the source.
    void selectLinkPartner(ChannelId channel);
    // The picked targets by ChannelNumber, in pick order.
    const QList<int> &picks() const;

    // Whether the targets may take the phantom power of the source, by
    // ChannelNumber; a copy that it refuses is not made and the window
    // stays open. Without one the window's channels have no 48 V.
    using PhantomGuard = std::function<bool(int source, const QList<int> &targets)>;
    void setPhantomGuard(PhantomGuard guard);

protected:
    // What sets one window apart: the type of its channels and the caption
    // of its target buttons (nullptr keeps the form's "通道3" … "通道8").
    struct Targets {
        quint8 type;
        const char *caption;
    };

    CopyWindowBase(const ChannelTitleRule &title, const Targets &targets, QWidget *parent);

    bool accepts(ChannelId channel) const override;
    void load() override;

private slots:
    void allButtonPointSlot(int id);
    void on_pushButton_OK_clicked();
    void on_pushButton_cancel_clicked();

private:
    void updateTexts(const char *caption);
    void setPicked(int id, bool picked);
    void setTargetStyle(int id, const char *style);
    void setTargetEnabled(int id, bool enabled);

    Ui::CopyWindows *ui;
    QButtonGroup *targetGroup;
    const ChannelTraits &traits;
    int sourceNumber = -1;
    QList<int> picked;
    PhantomGuard phantomGuard;
};

#endif

/*
 * Declares the network settings form, which takes addresses through setAddresses and reports
 * button presses by signal.
 */
#ifndef NETWORKSET_H
#define NETWORKSET_H

#include <QWidget>

namespace Ui {
class NetworkSet;
}

// The mixer's own network settings: address, subnet mask and gateway.
class NetworkSet : public QWidget
{
    Q_OBJECT

public:
    explicit NetworkSet(QWidget *parent = nullptr);
    ~NetworkSet() override;

    void setAddresses(const QString &ip, const QString &mask, const QString &gateway);

signals:
    // Emitted after the edited addresses are in AllData.
    void sigNetworkReset();
    // Emitted without touching the fields or AllData.
    void sigNetworkRefresh();

private slots:
    void on_toolButton_Refresh_clicked();
    void on_toolButton_Reset_clicked();

private:
    bool addressesValid();

    Ui::NetworkSet *ui;
};

#endif

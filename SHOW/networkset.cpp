/*
 * Edits the mixer's address, mask and gateway and asks for them to be read or applied.
 * setAddresses fills the three fields; Reset checks the link and the fields, copies the texts to
 * AllData and then emits a signal. The signals carry no values, so whoever handles sigNetworkReset
 * finds the new settings in AllData.
 */
#include "networkset.h"
#include "ui_networkset.h"

#include "share/alldata.h"
#include "share/linkstate.h"

#include <QMessageBox>

namespace {
const QString BoxTitle = QStringLiteral("设置网络");
const QString UnlinkedTitle = QStringLiteral("RM12-6");
}

NetworkSet::NetworkSet(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NetworkSet)
{
    ui->setupUi(this);
}

NetworkSet::~NetworkSet()
{
    delete ui;
}

void NetworkSet::setAddresses(const QString &ip, const QString &mask, const QString &gateway)
{
    setWindowTitle(BoxTitle);
    ui->lineEdit_IP->setIp(ip);
    ui->lineEdit_Mask->setIp(mask);
    ui->lineEdit_gateway->setIp(gateway);
}

// The window stays in the area when the link drops; without a mixer its
// buttons change nothing.
void NetworkSet::on_toolButton_Refresh_clicked()
{
    if (!LinkState::connectedOrRefuse(this, UnlinkedTitle))
        return;
    emit sigNetworkRefresh();
}

void NetworkSet::on_toolButton_Reset_clicked()
{
    // The link is tested first; when it is missing, addressesValid() does not run and the user
    // gets no second box.
    if (!LinkState::connectedOrRefuse(this, UnlinkedTitle) || !addressesValid())
        return;
    if (LinkState::overNetwork()
        && QMessageBox::information(this, BoxTitle,
                                    QStringLiteral("当前网口连接，设置网络后会导致连接断开！"),
                                    QMessageBox::Ok)
               != QMessageBox::Ok)
        return;
    // All three are stored before the signal, so a directly connected handler sees one complete
    // set.
    AllData::IpAddress = ui->lineEdit_IP->ip();
    AllData::SubnetMask = ui->lineEdit_Mask->ip();
    AllData::Gateway = ui->lineEdit_gateway->ip();
    emit sigNetworkReset();
}

// A malformed address would leave the mixer unreachable, so none is sent.
bool NetworkSet::addressesValid()
{
    // Pairs each field with its label, whose text names the bad field in the warning.
    const struct {
        const QLineEditIP *edit;
        const QLabel *label;
    } fields[] = {
        {ui->lineEdit_IP, ui->label_IP},
        {ui->lineEdit_Mask, ui->label_Mask},
        {ui->lineEdit_gateway, ui->label_gateway},
    };
    for (const auto &field : fields) {
        if (!QLineEditIP::isValidIp(field.edit->ip())) {
            QMessageBox::warning(this, BoxTitle,
                                 QStringLiteral("%1无效，请输入四段0-255的数字！")
                                     .arg(field.label->text()));
            // Stops at the first bad field, so several mistakes are reported one at a time.
            return false;
        }
    }
    return true;
}

#ifndef QLINEEDITIP_H
#define QLINEEDITIP_H

#include <QLineEdit>

// One-line editor for an IPv4 address shown as four right-aligned fields of
// three characters separated by " . ", edited field by field.
class QLineEditIP : public QLineEdit
{
    Q_OBJECT

public:
    explicit QLineEditIP(QWidget *parent = nullptr);

    void setIp(const QString &address);
    QString ip() const;

    static QString formatIp(QString address);
    // Exactly four decimal parts of one to three digits, each 0-255.
    static bool isValidIp(const QString &address);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void typeDigit(QChar digit);
    void eraseBackward();
    void eraseForward();
    void eraseSelection();
    void stepLeft(const QString &left, int pos);
    void stepRight(const QString &right, int pos);
    void applyEdit(const QString &left, const QString &inserted, const QString &right);
    void cursorAfterEdit(const QString &left, const QString &inserted, const QString &right);
};

#endif

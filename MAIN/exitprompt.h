#ifndef EXITPROMPT_H
#define EXITPROMPT_H

#include <QWidget>

namespace Ui {
class exitPrompt;
}

// Asks, while a mixer is connected, into which user mode to save before exit.
class exitPrompt : public QWidget
{
    Q_OBJECT

public:
    explicit exitPrompt(QWidget *parent = nullptr);
    ~exitPrompt() override;

signals:
    void sigMode(int mode);

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_pushButton_saveData_clicked();

private:
    Ui::exitPrompt *ui;
    int mode = 1;
};

#endif

#ifndef MENUS_H
#define MENUS_H

#include "MAIN/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The main window's menu entries by their texts.
inline QAction *menuEntry(const MainWindow *window, const QString &text)
{
    for (QAction *action : window->menuBar()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// "&加载" (load) or "&保存" (save) under "&加载/保存".
inline QMenu *modeMenu(const MainWindow *window, const QString &text)
{
    for (QAction *action : menuEntry(window, QStringLiteral("&加载/保存"))->menu()->actions()) {
        if (action->text() == text)
            return action->menu();
    }
    return nullptr;
}

inline QMenu *loadMenu(const MainWindow *window)
{
    return modeMenu(window, QStringLiteral("&加载"));
}

inline QMenu *saveMenu(const MainWindow *window)
{
    return modeMenu(window, QStringLiteral("&保存"));
}

inline QAction *entryOf(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The numbers of the checked mode entries of a menu, in order.
inline QList<int> checkedModes(const QMenu *menu)
{
    QList<int> result;
    const QList<QAction *> actions = menu->actions();
    for (int n = 0; n < actions.size(); ++n) {
        if (actions.at(n)->isChecked())
            result << n + 1;
    }
    return result;
}

#endif

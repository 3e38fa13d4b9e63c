/*
 * Holds the exact style sheet texts that strip tests compare with what a widget's styleSheet()
 * returns. That call gives back the text as it was set, so the comparison is by character: a
 * changed space fails a test even where the look stays the same. Adjacent literals join with
 * nothing between them, so the blanks at the ends of the pieces belong to the text.
 */
#ifndef STRIPSTYLES_H
#define STRIPSTYLES_H

#include <QString>

// The style part of the strip test kit: the style sheets written out as the
// strips must show them.
namespace StripTestKit {

inline const QString RedOn = QStringLiteral(
    "QToolButton{    border: 1px solid rgb(50,50,50);    border-radius: 3px;    color: rgb(255,255,255);"
    "    background-color: rgb(160, 51, 51);}QToolButton:hover{    background-color: rgb(180, 58, 58);}"
    "QToolButton:pressed{    background-color: rgb(180, 58, 58);}");
// checkPhaseQuestion expects this on the phase button once the stored phase is 127, and Off once
// it is back at 0.
inline const QString YellowOn = QStringLiteral(
    "QToolButton{    border: 1px solid rgb(50,50,50);    border-radius: 3px;    color: rgb(255,255,255);"
    "    background-color: rgb(160,160,50);}QToolButton:hover{    background-color: rgb(180, 180, 56);}"
    "QToolButton:pressed{    background-color: rgb(180, 180, 56);}QToolButton::menu-indicator{image:none;}"
    " QLabel{color:rgb(0,0,0);}");
// The last colour is split across two pieces; the blank after "49," must stay for the joined text
// to read rgb(49, 100, 49).
inline const QString RouteOn = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color:rgb(255,255,255);    background-color: rgb(41, 83, 41);}"
    "QToolButton:hover{    background-color: rgb(49, 100, 49);}QToolButton:pressed{    background-color: rgb(49, "
    "100, 49);}");
inline const QString RouteOff = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color: rgb(255,255,255);    background-color: rgb(60, 60,60);}"
    "QToolButton:hover{    background-color: rgb(80, 80,80);    border-right:0px;}QToolButton:pressed{    "
    "background-color: rgb(80, 80,80);    border-right:0px;}");
inline const QString RedChunk = QStringLiteral("QProgressBar::chunk{background-color: rgb(229, 74, 74);}");
// checkSendBarsFromTable expects this on progressBar_A1 although the record it passes has
// auxSendMode[0] at 127, because the colour must follow the table.
inline const QString GreenChunk = QStringLiteral("QProgressBar::chunk{background-color: rgb(125, 248, 123);}");
// Same greens as RouteOn, but with a border and a QLabel rule, so the two are not interchangeable
// in a comparison.
inline const QString GreenOn = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color:rgb(255,255,255);    border: 1px solid rgb(50,50,50);"
    "    background-color: rgb(41, 83, 41);}QToolButton:hover{    background-color: rgb(49, 100, 49);}"
    "QToolButton:pressed{    background-color: rgb(49, 100, 49);}QLabel{color:rgb(0,0,0);}");
// The background has alpha 0, so the parent shows through, and hover and press change only the
// border.
inline const QString Off = QStringLiteral(
    "QToolButton{    border: 1px solid rgb(40,40,40);    border-radius: 3px;    color: rgb(150,150,150);"
    "    background-color: rgba(83, 26, 26,0);}QToolButton:hover{    border: 1px solid rgb(150,150,150);}"
    "QToolButton:pressed{    border: 1px solid rgb(150,150,150);} QToolButton::menu-indicator{image:none;}"
    " QLabel{color:rgb(0,0,0);}");

} // namespace StripTestKit

#endif

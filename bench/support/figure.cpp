/*
 * Formats benchmark results as text and prints each figure as one line with fields separated by
 * "|".
 */
#include "figure.h"

#include <QTextStream>

void Figure::print() const
{
    QTextStream out(stdout);
    out << QStringLiteral("FIGURE|%1|%2|%3|%4|%5|%6")
               .arg(name, measured, reference, result, target, pass ? QStringLiteral("pass") : QStringLiteral("FAIL"))
        << Qt::endl;
}

QString ratioText(double ratio)
{
    return QString::number(ratio, 'f', 2) + QLatin1Char('x');
}

QString percentText(double share)
{
    return QString::number(100.0 * share, 'f', 1) + QLatin1Char('%');
}

QString msText(double ms)
{
    // Two decimals below 10 ms, one from there: "5.13 ms", "189.0 ms".
    return QString::number(ms, 'f', ms < 10 ? 2 : 1) + QStringLiteral(" ms");
}

#ifndef FIGURE_H
#define FIGURE_H

#include <QString>

// One line of the benchmark table: what was measured, against what, and
// whether the target is met. Each benchmark prints its figures with print();
// scripts/bench collects the lines that start with "FIGURE|".
struct Figure {
    QString name;
    QString measured;   // e.g. "5.1 ms"
    QString reference;  // e.g. "serial transfer 189 ms"
    QString result;     // the ratio or count compared with the target
    QString target;     // e.g. "<= 3%"
    bool pass = false;

    void print() const;
};

// A ratio as "2.31x" and a share as "4.2%".
QString ratioText(double ratio);
QString percentText(double share);
QString msText(double ms);

#endif

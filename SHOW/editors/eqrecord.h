#ifndef EQRECORD_H
#define EQRECORD_H

#include "share/alldata.h"
#include "widgets/eqchartdata.h"

class Chartview;

// The EQ fields of a channel record as the two EQ editors read them, and
// how each editor's response chart shows them.
namespace EqRecord {

// Band types 0..2 have a gain; the all-pass types above them have none.
constexpr int kLastGainType = 2;

// Gain position of a band (180 = 0 dB, 0.1 dB steps), as stored: signed, so
// that a damaged negative value reads as one.
int gainPosition(const ChannelData &record, int band);
bool hasGain(const ChannelData &record, int band);

// The chart model of a record: its first bandCount bands and both cut filters.
EqChartData chartData(const ChannelData &record, int bandCount);

// What a chart draws: the band handles and curves (EQ editor) or only the
// two cut handles (cut editor); a chart with eqOn false shows the bypass.
struct ChartLook {
    bool bands;
    bool eqOn;
};

// Replaces the chart's model in one step; clears its selection.
void showOnChart(Chartview *chart, const EqChartData &data, const ChartLook &look);

}

#endif

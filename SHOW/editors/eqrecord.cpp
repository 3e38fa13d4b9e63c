/*
 * Translates the EQ fields of a channel record into the chart's model and hands that model to a
 * chart. chartData() reads the record without changing it, and showOnChart() applies the result.
 */
#include "SHOW/editors/eqrecord.h"

#include "widgets/chartview.h"

int EqRecord::gainPosition(const ChannelData &record, int band)
{
    return record.bandGain[band];
}

bool EqRecord::hasGain(const ChannelData &record, int band)
{
    return record.bandType[band] <= kLastGainType;
}

EqChartData EqRecord::chartData(const ChannelData &record, int bandCount)
{
    EqChartData data;
    // Keeps the loop inside the band arrays; the cast gives qBound() three arguments of one type.
    data.bandCount = qBound(0, bandCount, static_cast<int>(ChannelTraits::MaxEqBands));
    for (int b = 0; b < data.bandCount; ++b) {
        data.frequency[b] = static_cast<float>(record.bandFreq[b]);
        data.gain[b] = AllData::gainToDb(gainPosition(record, b));
        // Q is stored in tenths, so 7 becomes 0.7.
        data.q[b] = static_cast<float>(record.bandQ[b]) / 10.0f;
        data.type[b] = record.bandType[b];
    }
    data.lowCutHz = static_cast<float>(record.lowCutFreq);
    data.highCutHz = static_cast<float>(record.highCutFreq);
    data.lowCutType = record.lowCutType;
    data.highCutType = record.highCutType;
    return data;
}

void EqRecord::showOnChart(Chartview *chart, const EqChartData &data, const ChartLook &look)
{
    // The chart is marked not ready until its flags and its model agree again.
    chart->setReady(false);
    chart->setShowHpfHandle(!look.bands);
    chart->setShowLpfHandle(!look.bands);
    chart->setCutHitEnabled(true);
    chart->setDrawHandles(look.bands);
    chart->setDrawBandCurves(look.bands);
    chart->setEqOn(look.eqOn);
    chart->setEqData(data);
    chart->setReady(true);
}

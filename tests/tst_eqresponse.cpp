/*
 * Checks the equalizer curve calculations of EqResponse and the pixel mappings of EqPlotGeometry
 * without opening a window. The first group evaluates single bands, cut filters, their sum and the
 * sampled curves, and compares them in double precision with the formulas below or with limits
 * that must hold exactly. The second group fixes the plot layout at 670 x 210 pixels and tests the
 * conversions between frequency, level, pixel and slider position. The tests share no state; each
 * builds its own model or plot.
 */
#include "widgets/eqplotgeometry.h"
#include "widgets/eqresponse.h"

#include <QTest>

#include <cmath>

// Expected values come from the textbook magnitude formulas, evaluated here
// in double precision.
namespace {

// Takes a power ratio, hence the factor 10 and not 20: the formulas below work with squared
// magnitudes. A ratio of 2 gives 3.01 dB, 4 gives 6.02 dB.
double db(double powerRatio)
{
    return 10.0 * std::log10(powerRatio);
}

// |H|^2 of the analog peaking prototype (s^2 + s A/Q + 1) / (s^2 + s/(A Q) + 1).
double peakingDb(double f, double f0, double gainDb, double q)
{
    // The divisor is 40 because A enters the result four times. At the centre w is 1 and e is 0,
    // so the ratio is (a/q)^2 over (1/(a q))^2, which is a^4, and 10 log10(a^4) is the gain
    // whatever Q is.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = f / f0;
    const double e = 1.0 - w * w;
    return db((e * e + std::pow(w * a / q, 2)) / (e * e + std::pow(w / (a * q), 2)));
}

// |H|^2 of the analog low shelf A (s^2 + s sqrt(A)/Q + A) / (A s^2 + s sqrt(A)/Q + 1).
double lowShelfDb(double f, double f0, double gainDb, double q)
{
    // Three points follow from the formula: far below f0 the ratio tends to a^4, the full gain; at
    // f0 num equals den and a^2 remains, half the gain; far above it tends to 1, which is 0 dB.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = f / f0;
    const double num = std::pow(a - w * w, 2) + a * std::pow(w / q, 2);
    const double den = std::pow(1.0 - a * w * w, 2) + a * std::pow(w / q, 2);
    return db(a * a * num / den);
}

// The bands get non-zero gains on purpose (12, 11, 10 and so on), so a Flat band whose gain leaked
// into the curve would show. The count must not exceed the 15 bands the model has room for. The
// cut filters keep the defaults of EqChartData.
EqChartData flatModel(int bands)
{
    EqChartData data;
    data.bandCount = bands;
    for (int b = 0; b < bands; ++b) {
        data.type[b] = EqResponse::Flat;
        data.frequency[b] = 100.0f * (b + 1);
        data.gain[b] = 12.0f - b;
        data.q[b] = 0.5f + b;
    }
    return data;
}

}

class TestEqResponse : public QObject
{
    Q_OBJECT

private slots:
    void peakingGivesItsGainAtItsCentre_data();
    void peakingGivesItsGainAtItsCentre();
    void peakingFollowsItsPrototype();
    void shelfGivesHalfItsGainAtItsCorner_data();
    void shelfGivesHalfItsGainAtItsCorner();
    void shelvesReachTheirGainFarAway();
    void highShelfMirrorsLowShelf();
    void flatAndZeroGainAreExactlyZero();
    void unknownBandTypeContributesNothing();
    void cutAttenuation_data();
    void cutAttenuation();
    void unknownCutTypeIsBypass();
    void totalAddsBandsAndCuts();
    void onlyUsedBandsCount();
    void clampsKeepEvaluationFinite_data();
    void clampsKeepEvaluationFinite();
    void gainsEvaluatedWithinDeviceRange();
    void totalSamples();
    void bandSamples();
    void allFlatModelLiesOnZero();

    void layoutAt670x210();
    void mappingsAt670x210();
    void inverseMapping_data();
    void inverseMapping();
    void sliderToHz_data();
    void sliderToHz();
    void sliderPosition_data();
    void sliderPosition();
    void noAreaIsSafe();
};

// The rows pair narrow and wide bands with gains up to the limits of 18 dB either way, and include
// a centre at 20 Hz, the lower end of the plot.
void TestEqResponse::peakingGivesItsGainAtItsCentre_data()
{
    QTest::addColumn<float>("centre");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::newRow("+6 dB at 1 kHz, Q 1.4") << 1000.0f << 6.0f << 1.4f;
    QTest::newRow("-12 dB at 100 Hz, Q 0.5") << 100.0f << -12.0f << 0.5f;
    QTest::newRow("+18 dB at 15 kHz, Q 10") << 15000.0f << 18.0f << 10.0f;
    QTest::newRow("-18 dB at 20 Hz, Q 0.3") << 20.0f << -18.0f << 0.3f;
}

void TestEqResponse::peakingGivesItsGainAtItsCentre()
{
    QFETCH(float, centre);
    QFETCH(float, gain);
    QFETCH(float, q);
    QVERIFY(qAbs(EqResponse::bandDb(EqResponse::Peaking, centre, gain, q, centre) - gain) < 0.001f);
}

void TestEqResponse::peakingFollowsItsPrototype()
{
    for (const double f : {20.0, 200.0, 707.0, 1000.0, 1414.0, 2000.0, 5000.0, 20000.0}) {
        const float actual = EqResponse::bandDb(EqResponse::Peaking, 1000.0f, 6.0f, 1.4f, static_cast<float>(f));
        // The frequency is passed as the message because the loop has no data rows that would name
        // the failing point.
        QVERIFY2(qAbs(actual - peakingDb(f, 1000, 6, 1.4)) < 0.001, qPrintable(QString::number(f)));
    }
    // An octave away a Q 1.4 band has lost most of its gain.
    QVERIFY(EqResponse::bandDb(EqResponse::Peaking, 1000.0f, 6.0f, 1.4f, 2000.0f) < 1.5f);
    // Nine octaves below the centre the band must have faded out completely.
    QVERIFY(qAbs(EqResponse::bandDb(EqResponse::Peaking, 10000.0f, 6.0f, 1.4f, 20.0f)) < 0.01f);
}

void TestEqResponse::shelfGivesHalfItsGainAtItsCorner_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("gain");
    QTest::newRow("low +6") << int(EqResponse::LowShelf) << 6.0f;
    QTest::newRow("low -10") << int(EqResponse::LowShelf) << -10.0f;
    QTest::newRow("high +12") << int(EqResponse::HighShelf) << 12.0f;
    QTest::newRow("high -18") << int(EqResponse::HighShelf) << -18.0f;
}

void TestEqResponse::shelfGivesHalfItsGainAtItsCorner()
{
    QFETCH(int, type);
    QFETCH(float, gain);
    // At the corner the Q terms of numerator and denominator are equal and cancel, so the same
    // half gain is expected for three different Q values.
    for (const float q : {0.5f, 0.707f, 2.0f})
        QVERIFY(qAbs(EqResponse::bandDb(type, 500.0f, gain, q, 500.0f) - gain / 2) < 0.001f);
}

void TestEqResponse::shelvesReachTheirGainFarAway()
{
    QVERIFY(qAbs(EqResponse::bandDb(EqResponse::LowShelf, 2000.0f, 9.0f, 0.7f, 20.0f) - 9.0f) < 0.01f);
    QVERIFY(qAbs(EqResponse::bandDb(EqResponse::LowShelf, 200.0f, 9.0f, 0.7f, 20000.0f)) < 0.01f);
    // The gain is -9 dB, so adding 9 to the result gives the deviation from it.
    QVERIFY(qAbs(EqResponse::bandDb(EqResponse::HighShelf, 200.0f, -9.0f, 0.7f, 20000.0f) + 9.0f) < 0.01f);
    QVERIFY(qAbs(EqResponse::bandDb(EqResponse::HighShelf, 2000.0f, -9.0f, 0.7f, 20.0f)) < 0.01f);
    for (const double f : {50.0, 100.0, 300.0, 1000.0})
        QVERIFY(qAbs(EqResponse::bandDb(EqResponse::LowShelf, 200.0f, 9.0f, 0.7f, static_cast<float>(f))
                     - lowShelfDb(f, 200, 9, 0.7))
                < 0.001);
}

void TestEqResponse::highShelfMirrorsLowShelf()
{
    // The high shelf at f is the low shelf at f0^2 / f.
    for (const double f : {100.0, 700.0, 1000.0, 3000.0, 12000.0}) {
        // With w replaced by 1/w the low shelf becomes the high shelf. At 3000 Hz the expected
        // value is thus the low shelf at 1000 * 1000 / 3000, about 333 Hz.
        const float actual = EqResponse::bandDb(EqResponse::HighShelf, 1000.0f, 5.0f, 1.0f, static_cast<float>(f));
        QVERIFY(qAbs(actual - lowShelfDb(1000.0 * 1000.0 / f, 1000, 5, 1)) < 0.001);
    }
}

void TestEqResponse::flatAndZeroGainAreExactlyZero()
{
    for (float f = 20.0f; f <= 20000.0f; f *= 1.37f) {
        // The fuzzy comparison of QCOMPARE scales its tolerance by the smaller value, so against 0
        // it leaves none: the result has to be zero exactly.
        QCOMPARE(EqResponse::bandDb(EqResponse::Flat, 1000.0f, 12.0f, 0.7f, f), 0.0f);
        QCOMPARE(EqResponse::bandDb(EqResponse::Peaking, 1000.0f, 0.0f, 0.7f, f), 0.0f);
    }
}

void TestEqResponse::unknownBandTypeContributesNothing()
{
    for (const int type : {-1, 4, 5, 99})
        QCOMPARE(EqResponse::bandDb(type, 1000.0f, 12.0f, 1.0f, 1000.0f), 0.0f);
}

void TestEqResponse::cutAttenuation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("atCorner");
    QTest::addColumn<double>("octaveOut");
    QTest::addColumn<double>("tolerance");
    // One set of expected values serves both filters, since a low cut at half its corner frequency
    // loses as much as a high cut at twice its own.
    const double r = 2.0;   // an octave beyond the corner
    // With r = 2 the power falls to 1/17, which is -12.30 dB; the next two lines give 1/21 or
    // -13.22 dB, and 1/25 or -13.98 dB.
    const double butterworth2 = -db(1 + std::pow(r, 4));
    const double bessel2 = -db(std::pow(r, 4) + r * r + 1);   // Q = 1/sqrt(3)
    const double linkwitz2 = -2 * db(1 + r * r);
    QTest::newRow("0 bypass") << 0 << 0.0 << 0.0 << 1e-6;
    QTest::newRow("1 Butterworth 12") << 1 << -db(2) << butterworth2 << 0.01;
    QTest::newRow("2 Bessel 12") << 2 << -db(3) << bessel2 << 0.01;
    QTest::newRow("3 Linkwitz 12") << 3 << -db(4) << linkwitz2 << 0.001;
    QTest::newRow("4 Butterworth 24") << 4 << -db(2) << -db(1 + std::pow(r, 8)) << 0.01;
    // Two equal second-order sections in series, so both values of set 2 double, and the tolerance
    // with them.
    QTest::newRow("5 Bessel 24") << 5 << -2 * db(3) << 2 * bessel2 << 0.02;
    QTest::newRow("6 Linkwitz 24") << 6 << -2 * db(2) << 2 * butterworth2 << 0.01;
    // Set 7 is an eighth-order Butterworth with 2.536 for 2.563: its corner
    // is the product of its Q values, an octave out it is within 0.02 dB of
    // the Butterworth.
    QTest::newRow("7") << 7 << 20 * std::log10(2.536 * 0.9 * 0.601 * 0.51) << -db(1 + std::pow(r, 16)) << 0.02;
    // Four sections of set 2 in series: about -19.1 dB at the corner.
    QTest::newRow("8") << 8 << -4 * db(3) << 4 * bessel2 << 0.03;
    QTest::newRow("9") << 9 << -2 * db(2) << -2 * db(1 + std::pow(r, 8)) << 0.02;
}

void TestEqResponse::cutAttenuation()
{
    QFETCH(int, type);
    QFETCH(double, atCorner);
    QFETCH(double, octaveOut);
    QFETCH(double, tolerance);
    // The filter under test is always paired with the bypass set on the other side, so the sum
    // contains its loss alone.
    const EqResponse::CutQSet set = EqResponse::cutQSet(type);
    const EqResponse::CutQSet none = EqResponse::cutQSet(0);
    // Low cut at 1 kHz: an octave out is 500 Hz; high cut: 2 kHz.
    QVERIFY(qAbs(EqResponse::cutsDb(1000, set, 20000, none, 1000) - atCorner) < tolerance);
    QVERIFY(qAbs(EqResponse::cutsDb(1000, set, 20000, none, 500) - octaveOut) < tolerance);
    QVERIFY(qAbs(EqResponse::cutsDb(20, none, 1000, set, 1000) - atCorner) < tolerance);
    QVERIFY(qAbs(EqResponse::cutsDb(20, none, 1000, set, 2000) - octaveOut) < tolerance);
    // Five octaves inside the pass band almost nothing is lost.
    QVERIFY(qAbs(EqResponse::cutsDb(20, set, 20000, set, 632)) < 0.1);
}

void TestEqResponse::unknownCutTypeIsBypass()
{
    for (const int type : {-1, 10, 127, 255}) {
        const EqResponse::CutQSet set = EqResponse::cutQSet(type);
        QCOMPARE(set, EqResponse::cutQSet(0));
        // Both corners are put on the frequency evaluated, where sets 1 to 9 lose at least 3 dB; a
        // filter that was not bypassed could not go unnoticed.
        QCOMPARE(EqResponse::cutsDb(1000, set, 1000, set, 1000), 0.0f);
    }
    // With no bands in use, the total consists of the cut filters alone, and both types are out of
    // range.
    EqChartData data = flatModel(0);
    data.lowCutHz = 1000;
    data.lowCutType = 12;
    data.highCutHz = 1000;
    data.highCutType = -3;
    QCOMPARE(EqResponse::totalDb(data, 1000), 0.0f);
}

void TestEqResponse::totalAddsBandsAndCuts()
{
    EqChartData data = flatModel(0);
    data.bandCount = 3;
    data.type[0] = EqResponse::Peaking;
    data.frequency[0] = 1000;
    data.gain[0] = 6;
    data.q[0] = 1.4f;
    data.type[1] = EqResponse::LowShelf;
    data.frequency[1] = 200;
    data.gain[1] = -4;
    data.q[1] = 0.7f;
    // Its gain of 18 dB must not appear in the sum; 8000 Hz in the list below is near enough to
    // reveal it.
    data.type[2] = EqResponse::Flat;
    data.frequency[2] = 5000;
    data.gain[2] = 18;
    data.q[2] = 1;
    data.lowCutHz = 80;
    data.lowCutType = 3;    // one section, Q 0.5: -20 log10(1 + (fc/f)^2)
    // A bypassed filter ignores its corner, so highCutHz is left as it was.
    data.highCutType = 0;
    for (const double f : {40.0, 200.0, 1000.0, 8000.0}) {
        // At 40 Hz the cut term is -2 * 10 log10(1 + 4), about -14 dB; at 200 Hz the shelf stands
        // at its corner and adds -2 dB. Levels in dB add because the filters are in series.
        const double expected = peakingDb(f, 1000, 6, 1.4) + lowShelfDb(f, 200, -4, 0.7)
                                - 2 * db(1 + std::pow(80 / f, 2));
        QVERIFY2(qAbs(EqResponse::totalDb(data, static_cast<float>(f)) - expected) < 0.002,
                 qPrintable(QString::number(f)));
    }
}

void TestEqResponse::onlyUsedBandsCount()
{
    EqChartData data = flatModel(0);
    // Band 0 is filled in while bandCount is still 0, so the zero totals below come from the count
    // and not from an empty band.
    data.type[0] = EqResponse::Peaking;
    data.frequency[0] = 1000;
    data.gain[0] = 6;
    data.q[0] = 1;
    QCOMPARE(EqResponse::totalDb(data, 1000), 0.0f);   // bandCount 0
    data.bandCount = -1;
    QCOMPARE(EqResponse::totalDb(data, 1000), 0.0f);
    data.bandCount = 1;
    QVERIFY(qAbs(EqResponse::totalDb(data, 1000) - 6) < 0.001f);
    data.bandCount = 40;   // never reads past the arrays
    QCOMPARE(EqResponse::usedBands(data), 15);
    // Bands 1 to 14 were never set by flatModel(0), so only a finite result is required here, not
    // a particular value.
    QVERIFY(std::isfinite(EqResponse::totalDb(data, 1000)));
}

void TestEqResponse::clampsKeepEvaluationFinite_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("limit");
    QTest::newRow("Q 0") << 0.0f << EqResponse::kMinQ;
    QTest::newRow("Q negative") << -2.0f << EqResponse::kMinQ;
    // NaN fails each ordered comparison, so a limit check has to be written so that NaN ends at
    // the minimum instead of passing through.
    QTest::newRow("Q NaN") << std::numeric_limits<float>::quiet_NaN() << EqResponse::kMinQ;
    QTest::newRow("Q huge") << 1e30f << EqResponse::kMaxQ;
}

void TestEqResponse::clampsKeepEvaluationFinite()
{
    QFETCH(float, value);
    QFETCH(float, limit);
    for (const int type : {0, 1, 2}) {
        for (const float f : {20.0f, 1000.0f, 20000.0f}) {
            const float db = EqResponse::bandDb(type, 1000.0f, 6.0f, value, f);
            QVERIFY(std::isfinite(db));
            // Same result as with the limit itself, so the value was clamped to exactly that Q and
            // not merely made finite.
            QCOMPARE(db, EqResponse::bandDb(type, 1000.0f, 6.0f, limit, f));
        }
    }
}

void TestEqResponse::gainsEvaluatedWithinDeviceRange()
{
    for (const int type : {0, 1, 2}) {
        for (const float f : {20.0f, 1000.0f, 20000.0f}) {
            // Gains beyond 18 dB either way are evaluated as 18 or -18, for the peaking band and
            // both shelves alike.
            QCOMPARE(EqResponse::bandDb(type, 1000, 400, 1, f), EqResponse::bandDb(type, 1000, 18, 1, f));
            QCOMPARE(EqResponse::bandDb(type, 1000, -1e9f, 1, f), EqResponse::bandDb(type, 1000, -18, 1, f));
        }
    }
    QVERIFY(qAbs(EqResponse::bandDb(0, 1000, 6535.5f, 1, 1000) - 18) < 0.001f);
}

void TestEqResponse::totalSamples()
{
    const QVector<EqResponse::Sample> samples = EqResponse::totalSamples(flatModel(2));
    // The grid has 72 points an octave. From 15.625 to 16000 Hz are ten octaves or 720 steps, so
    // the points run from step 27 to step 743, which makes 717.
    QCOMPARE(samples.size(), 717);
    QVERIFY(qAbs(samples.first().hz - 15.625 * std::pow(2.0, 27.0 / 72)) < 0.001);   // 20.26 Hz
    QVERIFY(qAbs(samples.last().hz - 16000 * std::pow(2.0, 23.0 / 72)) < 0.01);      // 19965.6 Hz
    // Neighbours must have a constant ratio of 2^(1/72), about 1.0097, which gives points of equal
    // spacing on a logarithmic axis.
    for (int i = 1; i < samples.size(); ++i)
        QVERIFY(qAbs(samples.at(i).hz / samples.at(i - 1).hz - std::pow(2.0, 1.0 / 72)) < 1e-5);
}

void TestEqResponse::bandSamples()
{
    EqChartData data = flatModel(1);
    data.type[0] = EqResponse::Peaking;
    data.frequency[0] = 1000;
    data.gain[0] = -6;
    data.q[0] = 2;
    const QVector<EqResponse::Sample> samples = EqResponse::bandSamples(data, 0);
    // Here the grid has 24 points an octave. Steps 8 to 247 give 240 samples, and five more at the
    // upper limit bring the count to 245.
    QCOMPARE(samples.size(), 245);
    QVERIFY(qAbs(samples.first().hz - 15.625 * std::pow(2.0, 8.0 / 24)) < 0.001);   // 19.69 Hz
    QVERIFY(qAbs(samples.at(239).hz - 16000 * std::pow(2.0, 7.0 / 24)) < 0.01);     // 19575 Hz
    // The last five samples all sit on 20000 Hz, so the band's curve reaches the right edge of the
    // plot although its grid stops at about 19575 Hz.
    for (int i = 240; i < 245; ++i)
        QCOMPARE(samples.at(i).hz, 20000.0f);
    for (const EqResponse::Sample &s : samples)
        QVERIFY(qAbs(s.db - peakingDb(s.hz, 1000, -6, 2)) < 0.001);
    // A band alone ignores the cut filters.
    data.lowCutHz = 1000;
    data.lowCutType = 6;
    // Sample 100 is at about 354 Hz, where this low cut would take away some 36 dB if it were
    // applied.
    QCOMPARE(EqResponse::bandSamples(data, 0).at(100).db, samples.at(100).db);
    // A type without a meaning must leave the whole curve on zero, not only the value at the
    // centre.
    data.type[0] = 7;
    for (const EqResponse::Sample &s : EqResponse::bandSamples(data, 0))
        QCOMPARE(s.db, 0.0f);
}

void TestEqResponse::allFlatModelLiesOnZero()
{
    // All 15 bands are in use with gains from 12 down to -2 dB, so the zero comes from the Flat
    // type and not from the gains.
    for (const EqResponse::Sample &s : EqResponse::totalSamples(flatModel(15)))
        QCOMPARE(s.db, 0.0f);
}

void TestEqResponse::layoutAt670x210()
{
    const EqPlotGeometry plot(670, 210);
    QVERIFY(plot.hasArea());
    QCOMPARE(plot.left, 25.0f);
    QCOMPARE(plot.top, 15.0f);
    QCOMPARE(plot.width, 630.0f);
    QCOMPARE(plot.height, 175.0f);
    // The edges follow from the sizes: 25 + 630 = 655 and 15 + 175 = 190.
    QCOMPARE(plot.right, 655);
    QCOMPARE(plot.bottom, 190);
    // The scale runs from +18 dB at the top to -24 dB at the bottom, 42 dB in all. One dB is about
    // 4.17 pixels, which puts 0 dB at 15 + 18 * 175 / 42 = 90.
    QVERIFY(qAbs(plot.pxPerDb - 175.0 / 42) < 1e-5);
    // The width covers ln(20000 / 20) = 3 ln 10, about 6.91, so one unit of the natural logarithm
    // takes about 91.2 pixels.
    QVERIFY(qAbs(plot.pxPerLn - 630 / (3 * std::log(10.0))) < 1e-4);
    QVERIFY(qAbs(plot.zeroDbY - 90) < 1e-4);
    // A factor of 1.25 above 20 Hz: the text stands at the x of 25 Hz, about 45.4, and at the y of
    // -15 dB, since 15 + 33 * 175 / 42 is 152.5.
    QVERIFY(qAbs(plot.infoPos.x() - (25 + 630 / (3 * std::log(10.0)) * std::log(1.25))) < 1e-3);
    QVERIFY(qAbs(plot.infoPos.y() - 152.5) < 1e-3);
    const QVector<float> ys = plot.dbLineYs();
    // A line every 3 dB: 42 / 3 gives 14 gaps of 12.5 pixels, hence 15 lines with the last on the
    // bottom edge at 190.
    QCOMPARE(ys.size(), 15);
    for (int n = 0; n < ys.size(); ++n)
        QVERIFY(qAbs(ys.at(n) - (15 + 12.5 * n)) < 1e-3);
}

void TestEqResponse::mappingsAt670x210()
{
    const EqPlotGeometry plot(670, 210);
    // Three decades over 630 pixels: 210 pixels a decade from x = 25.
    QVERIFY(qAbs(plot.x(20) - 25) < 1e-3);
    QVERIFY(qAbs(plot.x(200) - 235) < 1e-3);
    QVERIFY(qAbs(plot.x(2000) - 445) < 1e-3);
    QVERIFY(qAbs(plot.x(20000) - 655) < 1e-3);
    QVERIFY(qAbs(plot.x(1000) - (25 + 210 * std::log10(50.0))) < 1e-3);
    // 175 pixels for 42 dB from y = 15.
    QVERIFY(qAbs(plot.y(18) - 15) < 1e-4);
    QVERIFY(qAbs(plot.y(0) - 90) < 1e-4);
    QVERIFY(qAbs(plot.y(-24) - 190) < 1e-4);
    QVERIFY(qAbs(plot.y(6) - 65) < 1e-4);
    // dbAt is the inverse of y, so the pixels 65 and 190 from above must lead back to 6 and -24
    // dB.
    QVERIFY(qAbs(plot.dbAt(65) - 6) < 1e-4);
    QVERIFY(qAbs(plot.dbAt(190) + 24) < 1e-4);
}

void TestEqResponse::inverseMapping_data()
{
    QTest::addColumn<float>("x");
    QTest::newRow("left edge") << 25.0f;
    QTest::newRow("200 Hz") << 235.0f;
    QTest::newRow("1 kHz") << 381.78f;
    QTest::newRow("7 kHz") << 560.0f;
    QTest::newRow("right edge") << 655.0f;
}

void TestEqResponse::inverseMapping()
{
    QFETCH(float, x);
    const EqPlotGeometry plot(670, 210);
    // f = 2.71828 ^ ((x - 25) / pxPerLn + ln 20), truncated.
    const double pxPerLn = 630 / (3 * std::log(10.0));
    const double expected = std::pow(2.71828, (x - 25) / pxPerLn + std::log(20.0));
    // One hertz is allowed because the plot calculates in float: a value close to a whole number
    // may be truncated to either side of it.
    QVERIFY2(qAbs(plot.frequencyAt(x) - std::floor(expected)) <= 1,
             qPrintable(QStringLiteral("%1 for %2").arg(plot.frequencyAt(x)).arg(expected)));
    QCOMPARE(plot.frequencyAt(655), 19999);   // the base 2.71828 falls short of 20 kHz
}

void TestEqResponse::sliderToHz_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("hz");
    QTest::newRow("0") << 0 << 20;
    QTest::newRow("1000") << 1000 << 20000;
    // The middle of the slider is the geometric mean, 20 * sqrt(1000) = 632.46 Hz, cut down to
    // 632. Positions outside 0 to 1000 are taken as the nearest end.
    QTest::newRow("500") << 500 << 632;
    QTest::newRow("below") << -5 << 20;
    QTest::newRow("above") << 1200 << 20000;
}

void TestEqResponse::sliderToHz()
{
    QFETCH(int, position);
    QFETCH(int, hz);
    // The position is a fraction of the frequency range, so the size of the plot must not change
    // the result.
    for (const QSize size : {QSize(670, 210), QSize(1200, 400), QSize(300, 200)})
        QCOMPARE(EqPlotGeometry(size.width(), size.height()).sliderToHz(position), hz);
    // Inner points: about 20 x 1000^(p/1000).
    const EqPlotGeometry plot(670, 210);
    for (const int p : {1, 100, 333, 667, 900, 999}) {
        const double expected = 20 * std::pow(1000.0, p / 1000.0);
        // The tolerance grows with the frequency: 1 Hz for the truncation and 0.01 percent for the
        // rounded base and float arithmetic. At p = 999 about 19862 Hz is expected and nearly 3 Hz
        // are allowed.
        QVERIFY2(qAbs(plot.sliderToHz(p) - expected) <= 1 + expected * 1e-4,
                 qPrintable(QStringLiteral("%1: %2").arg(p).arg(plot.sliderToHz(p))));
    }
}

void TestEqResponse::sliderPosition_data()
{
    QTest::addColumn<float>("hz");
    QTest::addColumn<int>("position");
    QTest::newRow("20 Hz") << 20.0f << 0;
    QTest::newRow("200 Hz") << 200.0f << 333;
    // The exact value is 1000 * ln(31.6) / ln(1000) = 499.9, and the fraction is dropped. Turning
    // 500 into hertz and back can therefore lose one step.
    QTest::newRow("632 Hz") << 632.0f << 499;
    QTest::newRow("1 kHz") << 1000.0f << 566;
    QTest::newRow("2 kHz") << 2000.0f << 666;
    QTest::newRow("below range") << 10.0f << 0;
    // Zero has no logarithm, so it has to be caught and placed at the lower end like other values
    // below 20 Hz.
    QTest::newRow("zero") << 0.0f << 0;
    QTest::newRow("above range") << 30000.0f << 1000;
}

void TestEqResponse::sliderPosition()
{
    QFETCH(float, hz);
    QFETCH(int, position);
    const int actual = EqPlotGeometry(670, 210).sliderPosition(hz);
    // One step either way is accepted, since 200 Hz and 2 kHz fall on fractions of a step and
    // rounding in float may shift the result.
    QVERIFY2(qAbs(actual - position) <= 1, qPrintable(QString::number(actual)));
}

void TestEqResponse::noAreaIsSafe()
{
    // A default plot has had no size yet. A position then comes back as -1, which no real slider
    // has, and a pixel gives 20 Hz, the lower end of the range.
    const EqPlotGeometry never;
    QVERIFY(!never.hasArea());
    QCOMPARE(never.sliderPosition(1000), -1);
    QCOMPARE(never.frequencyAt(300), 20);
    // This direction needs no pixels, so it must give its usual values even before the first
    // layout.
    QCOMPARE(never.sliderToHz(500), 632);
    QCOMPARE(never.sliderToHz(1000), 20000);
    // At 670 x 210 the margins take 40 pixels across and 35 down, so a widget of 30 x 30 has no
    // room left for a plot.
    const EqPlotGeometry tiny(30, 30);
    QVERIFY(!tiny.hasArea());
    QCOMPARE(tiny.sliderPosition(1000), -1);
    QCOMPARE(tiny.sliderToHz(500), 632);
}

// Runs without an application object, which is enough because the tests only calculate and create
// no widgets.
QTEST_APPLESS_MAIN(TestEqResponse)
#include "tst_eqresponse.moc"

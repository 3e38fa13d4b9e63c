/*
 * Draws the EQ chart in layers and turns mouse drags into changes of the curve data. A resize
 * makes the grid layer, the base layer adds the band areas except that of one left-out item, and
 * the frame layer holds the picture that paintEvent() copies to the screen. A redraw does nothing
 * before a grid exists or while drawing is stopped. Painting a handle stores its square; a press
 * tests those squares, selects an item and arms the drag. The shared selection may name a band
 * that this chart lacks, so isBand() or isCut() must come before its use as an index.
 */
#include "widgets/chartview.h"

#include "widgets/eqchartpainter.h"
#include "widgets/eqresponse.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cstdlib>
#include <cstring>

namespace {
constexpr float kDragMinQ = 0.3f;
constexpr float kDragMaxQ = 15.0f;
constexpr float kPixelsPerQ = 10.0f;
constexpr int kDragSlack = 1;   // a right drag this small leaves Q alone

float clampedHz(float hz)
{
    return EqResponse::clamped(hz, EqResponse::kMinHz, EqResponse::kMaxHz);
}

float clampedGain(float db)
{
    return EqResponse::clamped(db, EqResponse::kMinGainDb, EqResponse::kMaxGainDb);
}
}

int Chartview::selectedItem = Chartview::NoItem;

Chartview::Chartview(QWidget *parent)
    : QWidget(parent)
{
    // Registered by name so that valueChange() can also carry a GEQ_Param through a queued
    // connection.
    qRegisterMetaType<GEQ_Param>("GEQ_Param");
    resize(670, 210);
}

void Chartview::setEqData(const EqChartData &eq)
{
    EqChartData shown = eq;
    // -1 means no data, 0 means data without bands. The upper bound keeps the loops over the bands
    // inside the arrays.
    shown.bandCount = qBound(-1, eq.bandCount, static_cast<int>(EqChartData::kMaxBands));
    for (int b = 0; b < shown.bandCount; ++b)
        shown.frequency[b] = clampedHz(shown.frequency[b]);
    // Done before the comparison, so even equal data makes the next press start a fresh hit test.
    clearHits();
    // Every field is 4 bytes wide: the model has no padding to compare.
    if (std::memcmp(&shown, &data, sizeof data) == 0)
        return;
    data = shown;
    // setReady(false) resets this flag, so a change made while drawing runs does not count at the
    // next setReady(true).
    heldChange = true;
    baseValid = false;
    redrawAll();
}

EqChartData Chartview::eqData() const
{
    return data;
}

// A hold that changed nothing, over a chart with nothing selected, leaves
// the chart as it is drawn.
void Chartview::setReady(bool on)
{
    // Without a preceding stop, setReady(true) always asks for a redraw.
    const bool held = !ready;
    ready = on;
    if (!on) {
        heldChange = false;
        return;
    }
    const bool drawn = held && !heldChange && selectedItem == NoItem;
    selectedItem = NoItem;
    clearHits();
    if (!drawn)
        redrawAll();
}

void Chartview::setEqOn(bool on)
{
    if (on == eqOn)
        return;
    eqOn = on;
    heldChange = true;
    redraw();
}

void Chartview::setSelected(int item)
{
    if (item != NoItem && !isBand(item) && !isCut(item))
        return;
    selectedItem = item;
    // While drawing is stopped only the value is stored, and setReady(true) clears it again.
    if (!ready)
        return;
    if (item == NoItem) {
        redrawAll();
        return;
    }
    buildBaseLayer(item);
    redrawSelected();
}

int Chartview::selected() const
{
    return selectedItem;
}

void Chartview::setSelectedFrequency(float hz)
{
    if (!isBand(selectedItem))
        return;
    // Whole hertz, cut off after clamping: 1234.7 is stored as 1234. The selected band is left out
    // of the base layer, so its change needs no rebuild of that layer.
    data.frequency[selectedItem] = static_cast<float>(static_cast<int>(clampedHz(hz)));
    redrawSelected();
}

void Chartview::setSelectedGain(float db)
{
    if (!isBand(selectedItem))
        return;
    // Stored as given; the handle and the info text clamp the gain when they are drawn, whereas a
    // drag stores a clamped gain.
    data.gain[selectedItem] = db;
    redrawSelected();
}

void Chartview::setSelectedQ(float q)
{
    if (!isBand(selectedItem))
        return;
    data.q[selectedItem] = q;
    redrawSelected();
}

void Chartview::setBandType(int band, int type)
{
    if (!isBand(band))
        return;
    data.type[band] = type;
    // The area of any band but the excluded one is part of the base layer, which is stale once the
    // type changes.
    if (band != baseExcludes)
        baseValid = false;
    redraw();
}

int Chartview::bandType(int band) const
{
    // Answers for every array slot, also for one at or above the band count.
    return band >= 0 && band < EqChartData::kBandSlots ? data.type[band] : -1;
}

void Chartview::setLowCutType(int type)
{
    data.lowCutType = type;
    // The cut filters enter only the total curve, which each redraw paints anew, so the base layer
    // stays valid.
    redraw();
}

void Chartview::setHighCutType(int type)
{
    data.highCutType = type;
    redraw();
}

void Chartview::setCutFrequency(int which, int hz)
{
    if (!isCut(selectedItem) || (which != 0 && which != 1))
        return;
    // Either cut can be set while either handle is selected; `which` need not be the selected one.
    cutHz(which) = clampedHz(static_cast<float>(hz));
    redrawSelected();
}

void Chartview::setCutFrequencyFromX(int which, int x)
{
    if (!isCut(selectedItem) || (which != 0 && which != 1))
        return;
    if (moveCutTo(which, x))
        redrawSelected();
}

int Chartview::sliderToCutFrequency(int which, int position)
{
    if (!isCut(selectedItem) || (which != 0 && which != 1))
        return 0;
    cutHz(which) = clampedHz(static_cast<float>(plot.sliderToHz(position)));
    redrawSelected();
    return static_cast<int>(cutHz(which));
}

int Chartview::cutSliderPosition(int which) const
{
    if (which != 0 && which != 1)
        return -1;
    return plot.sliderPosition(cutHz(which));
}

void Chartview::setShowHpfHandle(bool show)
{
    setSwitch(showHpfHandle, show);
}

void Chartview::setShowLpfHandle(bool show)
{
    setSwitch(showLpfHandle, show);
}

void Chartview::setCutHitEnabled(bool enabled)
{
    setSwitch(cutHitEnabled, enabled);
}

void Chartview::setDrawHandles(bool draw)
{
    setSwitch(drawHandles, draw);
}

void Chartview::setDrawBandCurves(bool draw)
{
    // The band areas are painted into the base layer, so switching them makes it stale.
    if (setSwitch(drawBandCurves, draw))
        baseValid = false;
}

bool Chartview::setSwitch(bool &field, bool on)
{
    if (field == on)
        return false;
    field = on;
    // Nothing is redrawn here: the switch shows at the next redraw, and the flag makes
    // setReady(true) do one after a stop.
    heldChange = true;
    return true;
}

float Chartview::frequencyToX(float hz) const
{
    return plot.x(hz);
}

int Chartview::xToFrequency(float x) const
{
    return plot.frequencyAt(x);
}

float Chartview::plotLeft() const
{
    return plot.left;
}

int Chartview::plotRight() const
{
    return plot.right;
}

void Chartview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, frameLayer);
}

void Chartview::mousePressEvent(QMouseEvent *event)
{
    buttonDown = true;
    pressPos = event->localPos().toPoint();
    if (!hasData())
        return;
    // Repeated presses step through overlapping handles. If bands 2 and 5 overlap, the first press
    // picks 5 and leaves 2 in the list, the second picks 2, and the third finds the list empty,
    // tests afresh and picks 5 again.
    const int item = !hitList.isEmpty() && hitRegion.contains(pressPos) ? hitList.takeLast() : hitTest(pressPos);
    buildBaseLayer(item);
    selectedItem = item;
    // Emitted before the redraw, so values set by directly connected slots are already in the
    // picture.
    emit selectChang(item);
    if (item == NoItem) {
        redrawAll();
        dragArmed = false;
        setFocus();
        return;
    }
    dragArmed = true;
    // A right drag is measured from the Q and the position at the press, not from the previous
    // move.
    if (isBand(item))
        pressQ = data.q[item];
    redrawSelected();
}

void Chartview::mouseReleaseEvent(QMouseEvent *)
{
    // Releasing one button ends the drag even while another is held.
    buttonDown = false;
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    const int item = selectedItem;
    if (!buttonDown || !dragArmed || item == NoItem || !plot.hasArea())
        return;
    const QPoint pos = event->localPos().toPoint();
    // An exact comparison: with both buttons down neither kind of drag runs.
    if (event->buttons() == Qt::LeftButton) {
        if (isCut(item)) {
            // A cut handle already resting at the edge causes neither a redraw nor a
            // valueChange().
            if (!moveCutTo(cutOf(item), pos.x()))
                return;
        } else if (isBand(item)) {
            data.frequency[item] = static_cast<float>(frequencyAtX(pos.x()));
            const int type = data.type[item];
            // Only types from Peaking to HighShelf take their gain from the pointer's height; for
            // the others a vertical move changes nothing.
            if (type >= EqResponse::Peaking && type <= EqResponse::HighShelf)
                data.gain[item] = clampedGain(plot.dbAt(static_cast<float>(pos.y())));
        } else {
            return;
        }
    } else if (event->buttons() == Qt::RightButton && isBand(item)) {
        const int dx = pos.x() - pressPos.x();
        // From Q 2.0 at the press, 25 pixels to the right give 2.5 + 2.0 = 4.5, and 30 to the left
        // give -1.0, clamped to 0.3. Within the slack Q keeps its last value, though valueChange()
        // is still emitted.
        if (std::abs(dx) > kDragSlack)
            data.q[item] = EqResponse::clamped(static_cast<float>(dx) / kPixelsPerQ + pressQ, kDragMinQ, kDragMaxQ);
    } else {
        return;
    }
    redrawSelected();
    emit valueChange(param());
}

void Chartview::resizeEvent(QResizeEvent *event)
{
    plot = EqPlotGeometry(static_cast<float>(event->size().width()), static_cast<float>(event->size().height()));
    gridLayer = EqChartPainter::grid(plot, event->size());
    baseValid = false;
    // Emitted once the new geometry is in place, so receivers can already convert between pixels
    // and hertz.
    emit RangeChange();
    // This frame stands if setSelected() ignores the selection because it names a band that this
    // chart lacks.
    redrawAll();
    if (selectedItem != NoItem)
        setSelected(selectedItem);
    emit sizeChange();
}

bool Chartview::canDraw() const
{
    return ready && !gridLayer.isNull();
}

void Chartview::redraw()
{
    if (selectedItem == NoItem)
        redrawAll();
    else
        redrawSelected();
}

void Chartview::redrawAll()
{
    if (!canDraw())
        return;
    // Starts from the bare grid and paints every band area itself, so the base layer is neither
    // used nor changed.
    startFrame(gridLayer);
    if (hasData() && plot.hasArea()) {
        QPainter painter(&frameLayer);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBandAreas(painter, NoItem);
        paintTotal(painter);
        for (int b = 0; b < data.bandCount; ++b)
            paintBandHandle(painter, b, false);
        paintCutHandle(painter, 0, false);
        paintCutHandle(painter, 1, false);
        if (!eqOn)
            EqChartPainter::bypass(painter, plot);
    }
    update();
}

void Chartview::redrawSelected()
{
    if (!canDraw())
        return;
    if (!hasData() || !plot.hasArea()) {
        startFrame(gridLayer);
        update();
        return;
    }
    const int item = selectedItem;
    // The base may be stale, have been built for another selection (another chart can change the
    // shared one) or have an old size.
    if (!baseValid || baseExcludes != item || baseLayer.size() != gridLayer.size())
        buildBaseLayer(item);
    startFrame(baseLayer);
    QPainter painter(&frameLayer);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one area missing from the base is painted over the others, so a drag repaints a single
    // band area instead of all of them.
    if (isBand(item) && drawBandCurves)
        paintBandArea(painter, item);
    paintTotal(painter);
    for (int b = 0; b < data.bandCount; ++b) {
        if (b != item)
            paintBandHandle(painter, b, false);
    }
    // The selected handle is painted last so that the others cannot cover it.
    if (item == LowCutItem) {
        paintCutHandle(painter, 1, false);
        paintCutHandle(painter, 0, true);
    } else {
        paintCutHandle(painter, 0, false);
        paintCutHandle(painter, 1, item == HighCutItem);
    }
    if (isBand(item))
        paintBandHandle(painter, item, true);
    paintInfo(painter);
    if (!eqOn)
        EqChartPainter::bypass(painter, plot);
    update();
}

void Chartview::startFrame(const QPixmap &layer)
{
    // The old pixmap is reused only if size, alpha channel and pixel ratio match; otherwise the
    // layer is copied into a new one.
    if (frameLayer.isNull() || frameLayer.size() != layer.size()
        || frameLayer.hasAlphaChannel() != layer.hasAlphaChannel()
        || frameLayer.devicePixelRatio() != layer.devicePixelRatio()) {
        frameLayer = layer.copy();
        return;
    }
    QPainter painter(&frameLayer);
    // Source mode replaces the old pixels, alpha included. With the default mode the previous
    // frame would show through transparent parts of the layer.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, layer);
}

void Chartview::buildBaseLayer(int exclude)
{
    // Shares the grid's pixels until the painter below detaches the copy, so the grid layer itself
    // is never painted on.
    baseLayer = gridLayer;
    baseExcludes = exclude;
    baseValid = true;
    if (baseLayer.isNull() || !hasData() || !plot.hasArea())
        return;
    QPainter painter(&baseLayer);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBandAreas(painter, exclude);
}

void Chartview::paintBandAreas(QPainter &painter, int exclude) const
{
    if (!drawBandCurves)
        return;
    for (int b = 0; b < data.bandCount; ++b) {
        if (b != exclude)
            paintBandArea(painter, b);
    }
}

void Chartview::paintBandArea(QPainter &painter, int band) const
{
    EqChartPainter::bandArea(painter, plot, bandCurve(band));
}

void Chartview::paintTotal(QPainter &painter) const
{
    EqChartPainter::totalCurve(painter, plot, totalCurve());
}

void Chartview::paintBandHandle(QPainter &painter, int band, bool selected)
{
    if (!drawHandles)
        return;
    // The handle sits at whole hertz, the same value that param() reports.
    const float hz = static_cast<float>(static_cast<int>(data.frequency[band]));
    const QPointF centre(plot.x(hz), plot.y(clampedGain(data.gain[band])));
    // hitTest() checks this square, so the place that reacts to a press is where the handle was
    // last painted.
    bandRects[band] = EqChartPainter::bandHandle(painter, centre, band, selected);
}

void Chartview::paintCutHandle(QPainter &painter, int which, bool selected)
{
    if (!(which == 0 ? showHpfHandle : showLpfHandle) || !hasData())
        return;
    // Clamped here because setEqData() limits the band frequencies but not those of the cuts. Cut
    // handles lie on the 0 dB line.
    const QPointF centre(plot.x(clampedHz(cutHz(which))), plot.zeroDbY);
    cutRects[which] = EqChartPainter::cutHandle(painter, centre, which, selected);
}

void Chartview::paintInfo(QPainter &painter) const
{
    const int item = selectedItem;
    if (isBand(item))
        EqChartPainter::infoText(painter, plot,
                                 EqChartPainter::bandInfoText(data.frequency[item], clampedGain(data.gain[item]),
                                                              data.q[item]));
    else if (isCut(item))
        EqChartPainter::infoText(painter, plot, EqChartPainter::cutInfoText(clampedHz(cutHz(cutOf(item)))));
}

QVector<QPointF> Chartview::bandCurve(int band) const
{
    QVector<QPointF> points;
    for (const EqResponse::Sample &s : EqResponse::bandSamples(data, band))
        points.append(QPointF(plot.x(s.hz), plot.y(s.db)));
    return points;
}

QVector<QPointF> Chartview::totalCurve() const
{
    QVector<QPointF> points;
    for (const EqResponse::Sample &s : EqResponse::totalSamples(data))
        points.append(QPointF(plot.x(s.hz), plot.y(s.db)));
    return points;
}

// Collects every handle under the point and returns the last one found, so higher bands win over
// lower ones and cuts over bands. The rest stay in hitList for further presses inside hitRegion,
// the rectangle enclosing all squares hit.
int Chartview::hitTest(QPointF point)
{
    clearHits();
    if (!hasData())
        return NoItem;
    const auto hit = [this, point](const QRectF &square, int item) {
        if (!square.contains(point))
            return;
        hitList.append(item);
        hitRegion = hitRegion.united(square);
    };
    for (int b = 0; b < data.bandCount; ++b)
        hit(bandRects[b], b);
    if (cutHitEnabled) {
        hit(cutRects[0], LowCutItem);
        hit(cutRects[1], HighCutItem);
    }
    return hitList.isEmpty() ? NoItem : hitList.takeLast();
}

void Chartview::clearHits()
{
    hitList.clear();
    hitRegion = QRectF();
}

int Chartview::frequencyAtX(int x) const
{
    // At or beyond an edge of the plot the result is pinned to the end of the frequency range.
    if (x <= plot.left)
        return static_cast<int>(EqResponse::kMinHz);
    if (x >= plot.left + plot.width)
        return static_cast<int>(EqResponse::kMaxHz);
    return plot.frequencyAt(static_cast<float>(x));
}

bool Chartview::moveCutTo(int which, int x)
{
    const bool atEdge = x <= plot.left || x >= plot.left + plot.width;
    const float hz = static_cast<float>(frequencyAtX(x));
    // Beyond the right edge the first move stores kMaxHz and later ones return false, so a pointer
    // outside the plot does not repeat the same report.
    if (atEdge && cutHz(which) == hz)
        return false;
    cutHz(which) = clampedHz(hz);
    return true;
}

// Needs a selected band or cut: anything else would be read as the low cut. A cut has no gain or Q
// and reports 0 for both.
GEQ_Param Chartview::param() const
{
    const int item = selectedItem;
    if (isBand(item))
        return {data.gain[item], data.q[item], GEQ_Param::makeId(item, static_cast<int>(data.frequency[item]))};
    return {0, 0, GEQ_Param::makeId(item, static_cast<int>(cutHz(cutOf(item))))};
}

/*
 * Sets up the shared copy window for aux outputs, giving the base class its title rule, channel
 * type and button caption.
 */
#include "SHOW/routing/copyoutview.h"

namespace {
const ChannelTitleRule kTitle = {"CopyOutView", "复制 ", "", false, nullptr, true};
const char *const kCaption = QT_TRANSLATE_NOOP("CopyWindowBase", "辅助");
}

CopyOutView::CopyOutView(QWidget *parent)
    : CopyWindowBase(kTitle, {AUX, kCaption}, parent)
{
}

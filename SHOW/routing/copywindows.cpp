/*
 * Sets the copy window up for input channels, keeping the form's button captions.
 */
#include "SHOW/routing/copywindows.h"

namespace {
const ChannelTitleRule kTitle = {"CopyWindows", "复制 ", "", false, nullptr, true};
}

CopyWindows::CopyWindows(QWidget *parent)
    : CopyWindowBase(kTitle, {CH, nullptr}, parent)
{
}

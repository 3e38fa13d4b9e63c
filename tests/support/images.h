#ifndef IMAGES_H
#define IMAGES_H

#include <QtGlobal>

// The image resources live in the core static library; a test that shows
// them has to pull them in, as the program's entry point does.
inline void initImages()
{
    Q_INIT_RESOURCE(image);
}

#endif

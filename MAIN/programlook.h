#ifndef PROGRAMLOOK_H
#define PROGRAMLOOK_H

// What every window of the program shares whatever the desktop: the
// application icon, and the size of the interface font that the forms are
// laid out for in pixels (a desktop default of 10 or 12 points clips their
// texts).
class ProgramLook
{
public:
    ProgramLook() = delete;

    // Gives the application its icon and its font the interface size, in the
    // desktop's family. Sizes that the forms, the menus (menuPointSize, read
    // from the desktop's font before) and the tips set themselves stay.
    static void apply();
};

#endif

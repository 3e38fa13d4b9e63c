#ifndef PROGRAMLOOK_H
#define PROGRAMLOOK_H

// What every window of the program shares whatever the desktop.
class ProgramLook
{
public:
    ProgramLook() = delete;

    // Gives the application its icon, which every window shows.
    static void apply();
};

#endif

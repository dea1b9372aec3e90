#include "u_CallAbout.h"

#include "u_about.h"

void ShowAbout(Tfrm_about *about)
{
    about->show();
    about->raise();
    about->activateWindow();
}

/*
 * Fills the shared aboutInfo first and brings the window forward second, because the window copies
 * these values into its labels as it is shown.
 */
#include "u_CallAbout.h"

#include "u_about.h"
#include "windowstacking.h"

void ShowAbout(Tfrm_about *about)
{
    aboutInfo.InfoProductName_en = QStringLiteral("Horix");
    aboutInfo.InfoVersion = QStringLiteral("1.0");
    aboutInfo.InfoProductEmail_en = QStringLiteral("horix@velto.example");
    aboutInfo.InfoCompanyWeb_en = makerWebAddress();
    aboutInfo.InfoCompanyEmail_en = makerEmailAddress();
    WindowStacking::bringForward(about);
}

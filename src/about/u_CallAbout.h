#pragma once

class Tfrm_about;

// Shows the about window, or brings it to the front when it is open already.
void ShowAbout(Tfrm_about *about);

#pragma once

class Tfrm_about;

// Sets the product's name, version and e-mail address and the maker's web
// and e-mail addresses, then shows the about window without making it modal,
// in front and with the focus; a window that is shown already is brought to
// the front as it is.
void ShowAbout(Tfrm_about *about);

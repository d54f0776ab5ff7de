// What the host look needs when the program, not the library, owns the QApplication: the colour
// scheme, the icon bundle, the primary style and its paint resources. Made by the first style the
// plugin creates for an application and released when that application is destroyed.
#pragma once

#include <QtCore/QByteArray>

namespace ZOVEKQtManager {

// Environment variable with the host brightness: a number from 0.0 (darkest) to 1.0 (brightest)
// or one of the anchor levels "light", "medium-light", "medium-dark", "dark". Default: light.
inline constexpr char BrightnessVariable[] = "ZOVEK_SPECTRUM_BRIGHTNESS";
// Environment variable naming a PNG file: when set, the first top-level window the program shows
// is saved to it and the program quits (screenshots of programs that cannot be scripted). Off
// unless set.
inline constexpr char ScreenshotVariable[] = "ZOVEK_SPECTRUM_SCREENSHOT";

// The brightness a value of BrightnessVariable stands for; light for an empty value, and light
// with a warning that names the variable and its forms for an unreadable one.
double BrightnessFromSetting(const QByteArray &setting);

// Makes everything the host look needs for the running application, once per application.
void EnsureHostLook();
bool HostLookReady();

} // namespace ZOVEKQtManager

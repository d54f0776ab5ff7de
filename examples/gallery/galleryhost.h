// The interactive gallery's host window: a control panel beside the plug-in dialog that switches
// the scheme's brightness live, the layout direction, the device pixel ratio (by restarting the
// library's application) and a comparison with the same dialog under Fusion.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QStyle;
QT_END_NAMESPACE

class GalleryDialog;

// Object names of the host window's controls.
inline constexpr char BrightnessControlName[] = "brightness";
inline constexpr char AnchorControlName[] = "anchorLevel";
inline constexpr char DirectionControlName[] = "rightToLeft";
inline constexpr char RatioControlName[] = "ratio";
inline constexpr char CompareControlName[] = "compare";

class GalleryHost : public QWidget
{
    Q_OBJECT

public:
    // The exit code of the event loop that asks main() to start the application again, at
    // requestedRatio().
    static constexpr int RestartExitCode = 1000;

    GalleryHost(double brightness, int ratio, bool rightToLeft);
    ~GalleryHost() override;

    double brightness() const;
    int requestedRatio() const { return ratio; }
    bool rightToLeft() const;

    // For the check of the live controls (livecheck.h).
    GalleryDialog *pluginDialog() const { return dialog.get(); }
    GalleryDialog *comparisonDialog() const { return comparison.get(); }

private:
    void applyBrightness(int level);
    void applyDirection(bool rightToLeft);
    void requestRatio(int index);
    void showComparison(bool shown);

    int ratio;
    QSlider *brightnessSlider = nullptr;
    QLabel *levelLabel = nullptr;
    QCheckBox *directionBox = nullptr;
    QComboBox *ratioBox = nullptr;
    std::unique_ptr<GalleryDialog> dialog;
    std::unique_ptr<QStyle> fusion;
    std::unique_ptr<GalleryDialog> comparison;
};

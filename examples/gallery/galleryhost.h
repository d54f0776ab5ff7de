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

// A plug-in dialog with a representative widget of every kind the host look covers.
#pragma once

#include <QtWidgets/QDialog>

class GalleryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GalleryDialog(QWidget *parent = nullptr);
};

// The example plug-in's dialog: a few controls in the host look.
#pragma once

#include <QtWidgets/QDialog>

class ExampleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ExampleDialog(QWidget *parent);
};

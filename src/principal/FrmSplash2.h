#pragma once
// The splash shown while the main window is made.
#include <QWidget>

class QLabel;

class TFrmSplash2 : public QWidget {
    Q_OBJECT
public:
    explicit TFrmSplash2(QWidget* parent = nullptr);
    // Gives the window the splash outline: a panel with a raised tab and stepped corners.
    static void CreateOddWindow(QWidget* janela, bool bTitulo);
    QLabel* LblCarregando = nullptr;
    QLabel* ImgProduto = nullptr;
};

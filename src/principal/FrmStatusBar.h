#pragma once
// The status bar docked at the bottom of the main window: two lines of panels.
#include <QWidget>

class QLabel;
class QProgressBar;

class TFrmStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TFrmStatusBar(QWidget* parent = nullptr);

    // first line
    QLabel* PnlCC = nullptr;
    QLabel* PnlVersao = nullptr;
    QLabel* PnlDataHora = nullptr; // the PC's date and time, written by the main window's clock
    QLabel* PnlServidor = nullptr;
    QLabel* PnlUsuario = nullptr;
    QLabel* lblAtualizando = nullptr; // the update's state; a click on "Concluir atualização" installs it
    QProgressBar* ProgressGeral = nullptr;
    // second line
    QLabel* PnlIP = nullptr;
    QLabel* PnlLog = nullptr;
    QLabel* PnlFotos = nullptr;
    QLabel* PnlContato = nullptr;
    QLabel* PnlPesquisa = nullptr; // the finder's suffix worker at work (hidden when idle)

    bool bAlertaIP = false;
};

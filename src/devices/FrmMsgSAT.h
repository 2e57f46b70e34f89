#pragma once
// The SAT's two boxes: the wait box TFrmMsgSAT (no title-bar buttons, over every window, one big
// bold text beside a picture; not modal, its text set by the operation running) and the return
// box TFrmMsgRetornoSAT (modal, over every window: the operation's title in PanelTitulo and one
// row per line in ScrollBox1 on white, a short line a label, a long one a read-only wrapping
// text; "OK" closes it).
#include <QDialog>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class TDMPrincipal;

class TFrmMsgSAT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsgSAT(TDMPrincipal& principal, QWidget* parent = nullptr);
    QLabel* PANEL = nullptr;

protected:
    void closeEvent(class QCloseEvent* e) override;
};

class TFrmMsgRetornoSAT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsgRetornoSAT(TDMPrincipal& principal, QWidget* parent = nullptr);
    QLabel* PanelTitulo = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    // One row below the last: a trimmed text under 70 characters a label, a longer one a text box.
    void CriaPainel(const QString& sTexto);
    // Below 70 characters a text is a one-line row.
    static bool Curto(const QString& sTexto) { return sTexto.trimmed().size() < 70; }

private:
    QVBoxLayout* m_linhas = nullptr;
};

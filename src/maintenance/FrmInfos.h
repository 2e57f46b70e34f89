#pragma once
// The information window: a few lines of text and an OK button; bBck marks the backup advice.
// In the services report's mode (bRelatSv, set with its lines sLinhas by whoever opens it by
// name) it offers "Apenas fechar" and "Fechar e não mostrar mais essa mensagem" instead.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmInfos : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bRelatSv MEMBER bRelatSv)
    Q_PROPERTY(QStringList sLinhas MEMBER sLinhas)
public:
    TFrmInfos(TDMPrincipal& principal, QWidget* parent = nullptr);
    bool bBck = false;
    bool bRelatSv = false;
    QStringList sLinhas;
    QPlainTextEdit* Memo1;
    QPushButton* BtnOk;
    QPushButton* BtnFechar = nullptr;     // "&Apenas fechar"
    QPushButton* BtnNaoMostrar = nullptr; // "&Fechar e não mostrar mais essa mensagem"
    void Adiciona(const QStringList& linhas);
    // The services report's note is not shown again: CM_INF_RSV "False", committed.
    void NaoMostrarMaisClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_montado = false;
};

#pragma once
// The FGMAISS return box, TFrmMsgRetornoNFseFGMAISS: the caller's bold title over the lines of the
// provider's answer stacked from the top (a short line as a label, a long one as a read-only
// wrapped text), and "OK".
#include <QDialog>
#include <QStringList>

class QGroupBox;
class QPushButton;
class QVBoxLayout;
class TDMPrincipal;

class TFrmMsgRetornoNFseFGMAISS : public QDialog {
    Q_OBJECT
public:
    TFrmMsgRetornoNFseFGMAISS(TDMPrincipal& principal, QWidget* pai = nullptr);

    QGroupBox* PanelTitulo = nullptr;
    QPushButton* BtnOK = nullptr;

    void DefineTitulo(const QString& sTitulo);
    // One line below the others: up to 69 characters (trimmed) a label, else a wrapped text.
    void CriaPainel(const QString& sTexto);
    const QStringList& Linhas() const { return m_linhas; }

private:
    QVBoxLayout* m_caixa = nullptr;
    QStringList m_linhas;
};

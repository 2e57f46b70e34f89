#pragma once
// "CONFIGURAÇÕES INICIAIS": at the first start the shop says which vehicle kinds it works with;
// the system vehicle table keeps only those, and the question is not asked again.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TDMPrincipal;

class TPergVec {
public:
    explicit TPergVec(TDMPrincipal& principal) : m_p(principal) {}

    enum class TFim {
        Fica,       // nothing written: nothing ticked, or a question answered No
        Confirmado, // written, and CM_PERG_VEC is "N"
        Falhou      // a database error, shown; nothing written, so the question returns next start
    };
    // Asks its questions, then in one transaction gives the rows without a kind the kind
    // "CARRO", deletes the rows of the kinds not ticked (all of them for "Nenhum") and marks the
    // question as answered.
    TFim Confirma(bool bLeves, bool bPesados, bool bMotos, bool bNenhum);

private:
    TDMPrincipal& m_p;
};

class TFrmPergVec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPergVec(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* LblTexto = nullptr;
    QCheckBox* ChkLeves = nullptr;
    QCheckBox* ChkPesados = nullptr;
    QCheckBox* ChkMotos = nullptr;
    QCheckBox* ChkNenhum = nullptr;
    QPushButton* BtnConfirmar = nullptr;

public slots:
    void BtnConfirmarClick();
    void reject() override; // Esc and the close shortcut only point at "Confirmar"

private:
    TDMPrincipal& m_p;
};
